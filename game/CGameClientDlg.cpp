// The game dialog: construction, start-up and the resets of the hand's state.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "cl/CL_PictureFile.h"
#include "game/CGameClientDlg_Shared.h"
#include "game/GameSoundFiles.h"
#include "platform/FileRewrite.h"
#include "platform/IniFile.h"
#include "skin/CSkinButton.h"
#include "skin/CUtilitFun.h"
#include "skin/CWindowTracker.h"
#include "skin/ScreenPlacement.h"
#include "skin/SkinColor.h"
#include "view/CTableModeFlags.h"
#include "widgets/CLE_GameCard_SS.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

using namespace game_dialog;

namespace {

constexpr int OwnRowColorGap = 10;

bool IsOn(std::string_view file, std::string_view section, std::string_view key)
{
    return platform::IniFile::GetInt(file, section, key, 1) != 0;
}

} // namespace

// The view is a member: the frame keeps only its address until the window is created.
CGameClientDlg::CGameClientDlg() : CGameFrameDlg(&m_GameClientView, &m_FacePanel)
{
    SetViewChairOffset(OwnViewSeat);
    m_State.gameFolder = g_GlobalOption.GetGameFolder();
    m_GameClientView.SetSound(&m_CatalogueSound);
}

// The caption pictures join with the frame's looks; the window already takes the table's
// size and place.
bool CGameClientDlg::OnInitDialog()
{
    if (!CGameFrameDlg::OnInitDialog())
        return false;
    for (const char* file : GameSoundFiles)
        LoadGameSound(file);
    if (!LoadCaptionPictures(FramePictureFolder()))
        FailOnFramePicture();
    ShowCaptionButton(IdRestore, false);
    ShowCaptionButton(IdHelp, false);
    SetMaximizeDisabled(CTableModeFlags::Instance().IsReviewMode());
    // A replay needs neither the side panel nor a save of the last hand, and keeps its size.
    if (CTableModeFlags::Instance().IsReviewMode()) {
        GetCaptionButton(IdMaximize)->setEnabled(false);
        m_pSaveRecordButton->hide();
        if (CGameFrameControl* panel = GetFacePanel())
            panel->hide();
    } else {
        // The side page's browser would only delay the table.
        m_GameClientView.CallAfterFirstFrame([this] { m_FacePanel.CreateWebView(); });
    }
    setMinimumSize(LeastWindowWidth, LeastWindowHeight);
    setGeometry(StartGeometry(CWindowTracker::WorkArea(*this)));
    if (CTableModeFlags::Instance().IsReviewMode())
        setWindowTitle(QString::fromUtf8(ReplayTitle));
    show();
    if (QWidget* table = m_GameClientView.GetHwnd())
        table->setFocus();
    return true;
}

// The table's size, as much of it as the work area holds but never less than the least window
// the layouts are drawn for: a smaller window would lay the table's widgets over each other.
// Centred on the work area; a window larger than the work area (a screen smaller than the least
// window) keeps its top-left corner there, so that its title band with the caption buttons
// stays on the screen and the window can be moved, minimised and closed.
QRect CGameClientDlg::StartGeometry(const QRect& workArea)
{
    const QSize least(LeastWindowWidth, LeastWindowHeight);
    const QSize table(WindowWidth, WindowHeight);
    if (workArea.isEmpty())
        return {QPoint(0, 0), table};
    QRect window(QPoint(0, 0), table.boundedTo(workArea.size()).expandedTo(least));
    window.moveCenter(workArea.center());
    return KeepInside(window, workArea);
}

bool CGameClientDlg::InitGameFrame()
{
    SetGameIcon();
    RemoveRewriteLeftovers();
    ReadUserOptions();
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
        if (CLE_GameCard_SS* row = m_GameClientView.GetHandCards(seat))
            row->SetGameLogic(&m_GameLogic);
    SetHandRowGaps();
    const std::string frame = FramePictureFolder();
    m_pComplaintButton = new CSkinButton(this);
    m_pSaveRecordButton = new CSkinButton(this);
    for (auto [button, file] :
         {std::pair{m_pComplaintButton, ComplaintPicture}, std::pair{m_pSaveRecordButton, SaveRecordPicture}}) {
        button->setFocusPolicy(Qt::NoFocus);
        // The strips are drawn on magenta outside their rounded faces.
        if (CUtilitFun::LoadButtonImage(*button, frame + file, CSkinButton::LayoutFiveCells))
            button->ButtonImage()->SetTransparentColor(SkinKeyColorRef);
        button->show();
    }
    connect(m_pComplaintButton, &CSkinButton::clicked, this, [this] { OnComplaint(); });
    connect(m_pSaveRecordButton, &CSkinButton::clicked, this, [this] { OnSaveRecord(); });
    return true;
}

// The window's icon, for the desktop's task bar and window list; the application's as well,
// so that every window of the program shows it. A picture that is missing is left out.
void CGameClientDlg::SetGameIcon()
{
    QIcon icon;
    for (const char* file : IconPictures) {
        const QImage picture = CL_PictureFile::load(QString::fromStdString(FramePictureFolder() + file));
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    if (icon.isNull())
        return;
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

// A client killed while it rewrote a file leaves the temporary file behind, as big as the
// file: the next start removes those of the files it rewrites, the last hand's replay, the
// user options and the score histories. The temporary file lies beside the linked file.
void CGameClientDlg::RemoveRewriteLeftovers()
{
    using platform::FileRewrite;
    for (const std::filesystem::path file : {DefaultReplayPath(), g_GlobalOption.UserConfigFile()}) {
        const std::filesystem::path target = FileRewrite::FinalTarget(file);
        FileRewrite::RemoveLeftovers(target.parent_path(),
                                     [&target](std::string_view name) { return name == target.filename().string(); });
    }
    FileRewrite::RemoveLeftovers(std::filesystem::path(m_State.gameFolder) / ScoreHistoryStore::DataFolder,
                                 ScoreHistoryStore::IsUserFileName);
}

// The own hand keeps its colours apart; the seat across shows its cards closed up.
void CGameClientDlg::SetHandRowGaps()
{
    if (CLE_GameCard_SS* across = m_GameClientView.GetHandCards(0))
        across->SetColorGap(0);
    if (CLE_GameCard_SS* own = OwnRow())
        own->SetColorGap(OwnRowColorGap);
}

// Any non-zero value turns an option on; a missing one is on.
void CGameClientDlg::ReadUserOptions()
{
    const std::string file = m_State.gameFolder + "UserConfig.ini";
    m_State.autoActivate = IsOn(file, "GameOption", "AutoActive");
    CTableModeFlags::Instance().SetPlayAnimation(IsOn(file, "GameOption", "PlayAni") ? 1 : 0);
    SetSoundOn(IsOn(file, "GameOption", "GameSound"));
    // The dialog's own colour: the global chat colour keeps what the options read (the
    // user's file, else Config.ini) and is what is saved at exit.
    m_State.chatSendColor = static_cast<std::uint32_t>(platform::IniFile::GetInt(file, "Color", "ChatTextColor", 0));
}

// A new connection: the hand's chairs and cards go, but the trump colour, the hands in the
// server's order and the time limits stay for the scene that follows.
void CGameClientDlg::ResetGameFrame()
{
    m_State.sceneReceived = false;
    ClearChairsAndBid();
    ZeroHandsTricksAndBottom();
    StopHandTimers();
    ResumeGameMessages(true);
    m_State.timeoutCount = 0;
    m_State.closeRequestCount = 0;
    m_State.passedDeals = 0;
}

// A new hand waits for no settlement of an earlier one: the seats its leavers kept (a hand
// that ended unseen, say while the client was away) empty now.
void CGameClientDlg::ClearHandData()
{
    FireDeferredSeatClears();
    KillTimer(TimerMatchContinue);
    ClearChairsAndBid();
    m_State.trumpColor = 0;
    m_GameLogic.SetTrumpColor(0);
    ZeroHandsTricksAndBottom();
    ZeroServerOrderHands();
    m_State.trickLeader = kNoChair;
    m_State.timeoutCount = 0;
    m_State.closeRequestCount = 0;
    m_State.autoPlay = false;
    m_State.matchMode = false;
    m_State.matchContinuationDue = false;
    m_State.concealSent = false;
    SetButton(Button::ChangeTable, false, false);
    SetHandRowGaps();
}

// The scene tells the rules its trump colour itself.
void CGameClientDlg::ResetSceneData()
{
    ClearChairsAndBid();
    m_State.trumpColor = 0;
    ZeroHandsTricksAndBottom();
    ZeroServerOrderHands();
    m_State.dealStep = 0;
    m_State.trickLeader = kNoChair;
    m_State.timeoutCount = 0;
    m_State.closeRequestCount = 0;
    m_State.passedDeals = 0;
    m_State.timeLimits = {};
    m_State.concealSent = false;
}

void CGameClientDlg::ClearChairsAndBid()
{
    m_State.bankerUser = kNoChair;
    m_State.currentUser = kNoChair;
    m_State.firstBidder = kNoChair;
    m_State.bestBidder = kNoChair;
    m_State.bestBid = GameDialogState::kNoBid;
}

void CGameClientDlg::ZeroHandsTricksAndBottom()
{
    m_State.handCards = {};
    m_State.handCounts = {};
    m_State.trickCards = {};
    m_State.trickCounts = {};
    m_State.lastTrickCards = {};
    m_State.lastTrickCounts = {};
    m_State.bottomCards = {};
    m_State.bottomCount = 0;
}

void CGameClientDlg::ZeroServerOrderHands()
{
    m_State.serverHandCards = {};
    m_State.serverHandCounts = {};
}

std::uint16_t CGameClientDlg::ChairToViewSeat(std::uint16_t chair)
{
    return chair < kGameChairCount ? SwitchViewChairID(chair) : kNoChair;
}
