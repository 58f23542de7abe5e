#include "game/CGameClientView.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "app/MessageBoxStyles.h"
#include "cl/CL_Exception.h"
#include "cl/CL_FontDescription.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_PopupMenu.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "game/GameMessages.h"
#include "interfaces/ServerAttribute.h"
#include "panels/CScreenCapture.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_FloatScore.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/GiftAnimations.h"
#include "view/CTableModeFlags.h"
#include "view/FormatNumber.h"
#include "view/GetCardFaceCell.h"
#include "view/ITableSound.h"
#include "view/TableFiles.h"
#include "view/TableTextDrawing.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton_Pushed.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"
#include "platform/DebugOutput.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* InitFailureText = "Error!InitClanLib False.";
constexpr const char* TableTypeface = "宋体";
constexpr int NameFontHeight = 12;
constexpr int BoldFontHeight = 16;
constexpr int BoldFontWeight = 800;
const CL_Colorf White(1.0f, 1.0f, 1.0f, 1.0f);
const CL_Colorf Yellow(1.0f, 1.0f, 0.0f, 1.0f);

constexpr CL_Size CardCell(80, 105);
constexpr CL_Size CardCellBig(119, 159);
constexpr int ReplaySideHandWidth = 140;
constexpr int CallScoreRowGap = 5;
constexpr CL_Point CallTrumpMarkOffset(10, 0);
constexpr CL_Point MatchClockHours(5, 8);
constexpr CL_Point MatchClockMinutes(45, 8);
constexpr CL_Point MatchClockSeconds(85, 8);
// The main window from which the big layout is used.
constexpr int BigWindowWidth = 1440;
constexpr int BigWindowHeight = 838;
// The seat face: the avatar's box around the "UserFace%1" point.
constexpr CL_Point SeatFaceCorner(45, 69);
constexpr CL_Size SeatFaceSize(91, 138);
constexpr int SettlementRaise = 100;
// Only until the next layout centres the history like the other screens.
constexpr int HistoryRaise = 60;
constexpr const char* MatchRewardFileName = "玛朵_奖状.bmp";
constexpr int MatchInfoTop = 300;
constexpr int MatchInfoBottom = 605;
constexpr std::uint16_t MatchRoom = SERVER_TYPE_MATCH;
constexpr std::uint16_t AutoSeatRoomType = 5;

// What the seat drawing adds to the layout points.
constexpr int OwnNameShift = 52;
constexpr int OwnScoreLineShift = 120;
constexpr int OtherScoreLineDrop = 20;
constexpr int ReplayScoreShift = 100;
constexpr CL_Size BankerNameBox(110, 20);
constexpr CL_Size WinningCallBox(100, 20);
constexpr CL_Size CatchTotalBox(70, 20);
constexpr std::array<CL_Point, 3> CatchDigitOffsets{{{9, 7}, {30, 7}, {51, 7}}};
constexpr int TrumpColourCount = 5;

// Card-row geometry of the normal and the big layout.
struct CardGeometry {
    const char* sheet;
    CL_Size cell;
    int handSpace;
    int handLineSpace;
    int handLift;
    int playedSpace;
    int bottomSpace;
    CL_Pointf indexOffset;
};
constexpr CardGeometry NormalCards{table_files::CardSheet, CardCell, 20, 40, 20, 22, 20, {2.0f, 100.0f}};
constexpr CardGeometry BigCards{table_files::CardSheetBig, CardCellBig, 30, 65, 30, 32, 32, {4.0f, 150.0f}};

// The tractor animation's place beside a seat's played cards.
constexpr std::array<CL_Point, 4> TractorOffsets{{{0, 40}, {60, 40}, {0, 40}, {-60, 40}}};

// Message codes of the plain buttons, in the order of CGameClientView::Button; 0 for the
// buttons with a callback of their own.
constexpr std::array<std::uint32_t, 16> ButtonMessages{
    0, WM_TRUSTEE, WM_SIGNAL_CARD, WM_SHOW_CONCEAL, WM_LAST_TURN, WM_HISTORY_SCORE, WM_REPLAY, 0,
    WM_STOP_TRUSTEE, 0, WM_START_GAME, WM_OUT_CARD, WM_OUT_PROMPT, WM_SEND_CONCEAL, WM_CHANGE_TABLE,
    WM_SIGN_NEXT_MATCH};

constexpr std::size_t Index(auto value)
{
    return static_cast<std::size_t>(value);
}

static_assert(table_files::SingleButtons.size() == Index(CGameClientView::Button::Count));
static_assert(ButtonMessages.size() == Index(CGameClientView::Button::Count));
static_assert(table_files::SeatPointNames.size() == Index(CGameClientView::SeatPoint::Count));
static_assert(table_files::TablePointNames.size() == Index(CGameClientView::TablePoint::Count));
static_assert(table_files::CallScoreButtons.size() == CGameClientView::CallScoreButtonCount);
static_assert(table_files::CallColorButtons.size() == CGameClientView::CallColorButtonCount);
static_assert(table_files::ReplayButtons.size() == CGameClientView::ReplayButtonCount);

CL_Point Truncated(const CL_Pointf& point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

CL_Rect BoxAt(const CL_Point& corner, const CL_Size& size)
{
    return CL_Rect(corner, size);
}

} // namespace

// Construction -------------------------------------------------------------------------

CGameClientView::CGameClientView() = default;

CGameClientView::~CGameClientView()
{
    DeleteWidgets();
}

bool CGameClientView::InitClanLib()
{
    CGameFrameView::InitClanLib();
    try {
        BuildTable();
    } catch (const CL_Exception&) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox(InitFailureText, MB_OK, 0);
        return false;
    }
    return true;
}

// Creation order is stacking order: a later widget lies above an earlier one.
void CGameClientView::BuildTable()
{
    using namespace table_files;
    const bool review = CTableModeFlags::Instance().IsReviewMode();
    m_pTableResources = std::make_unique<CL_ResourceManager>(CL_System::resolve_file(TableResources).string());
    const std::array<const char*, 8> framePieces{FrameTopLeft,    FrameTop,    FrameTopRight,   FrameLeft,
                                                 FrameRight,      FrameBottomLeft, FrameBottom, FrameBottomRight};
    for (std::size_t piece = 0; piece < framePieces.size(); ++piece)
        m_Pictures.frame[piece] = LoadPicture(framePieces[piece]);
    m_Pictures.background = LoadPicture(Background);
    m_Pictures.centre = LoadPicture(Centre);
    m_Pictures.infoBack = LoadPicture(InfoBack);

    GiveStrip(*CreateButton(Button::QrCode), SingleButtons[Index(Button::QrCode)].strip,
              SingleButtons[Index(Button::QrCode)].cells);
    m_Pictures.trumpColours = LoadPicture(TrumpColourCells);
    m_Pictures.catchScoreBack = LoadPicture(CatchScoreBack);
    m_Pictures.catchScoreDigits = LoadPicture(CatchScoreDigits);
    m_Pictures.callScoreDigits = LoadPicture(CallScoreDigits);

    for (Button button : {Button::Trustee, Button::SignalCard, Button::ShowConceal, Button::LastTurn,
                          Button::HistroyScore, Button::Replay, Button::Voice})
        CreateButton(button);

    CreateCardRows();
    if (review) {
        for (std::uint16_t seat : {0, 1, 3})
            m_HandCards[seat]->set_visible(true);
        m_HandCards[1]->SetMaxWidth(ReplaySideHandWidth);
        m_HandCards[3]->SetMaxWidth(ReplaySideHandWidth);
    }

    CreateActionButtons();
    GiveButtonsTheirStrips();
    BindButtonClicks();
    SetInitialButtonStates();
    CreateMarks();
    CreateSeatAnimations();
    CreateClocks();
    CreateSeatMenu();
    CreateTableDialogs();

    m_NameFont = CL_Font(GetRootComponent()->get_gc(), TableTypeface, NameFontHeight);
    CL_FontDescription bold;
    bold.set_typeface_name(TableTypeface);
    bold.set_height(BoldFontHeight);
    bold.set_weight(BoldFontWeight);
    m_BoldFont = CL_Font(GetRootComponent()->get_gc(), bold);
    m_ReplayBoldFont = CL_Font(GetRootComponent()->get_gc(), bold);
    BindTableInput();
    m_bTableBuilt = true;
}

// A picture the table cannot do without: a missing one fails the construction.
CL_Image CGameClientView::LoadPicture(const char* file)
{
    return CL_Image(GetRootComponent()->get_gc(), file);
}

// LastTurnBtn is the one two-state button.
CLE_ImageButton* CGameClientView::CreateButton(Button button)
{
    CLE_ImageButton* created = button == Button::LastTurn ? new CLE_ImageButton_Pushed(GetRootComponent())
                                                          : new CLE_ImageButton(GetRootComponent());
    created->set_id_name(table_files::SingleButtons[Index(button)].layoutName);
    m_Buttons[Index(button)] = created;
    return created;
}

void CGameClientView::GiveStrip(CLE_ImageButton& button, const char* file, int cells)
{
    const CL_Image strip = LoadPicture(file);
    if (cells == 3)
        button.SetImage_3s(strip);
    else
        button.SetImage_4s(strip);
}

void CGameClientView::CreateCardRows()
{
    CL_GUIComponent* root = GetRootComponent();
    auto prepare = [this](CLE_GameCards& row) {
        row.FuncCardCell().set([](CLE_GameCards* cards, CardByte card, CL_Point& cell) {
            GetCardFaceCell(cards, card, cell);
        });
        row.FuncSizeChanged().set(this, &CGameClientView::RecentreCardRow);
    };
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        m_OutCards[seat] = new CLE_GameCards(root);
        prepare(*m_OutCards[seat]);
        m_OutCards[seat]->SetCardSize(CardCell);
        m_HandCards[seat] = new CLE_GameCard_SS(root);
        prepare(*m_HandCards[seat]);
    }
    // Only the own hand shows outside replay mode; the others' rows keep their counts hidden.
    for (CLE_GameCard_SS* hand : m_HandCards)
        hand->set_visible(false);
    CLE_GameCard_SS& own = *m_HandCards[OwnSeat];
    own.set_visible(true);
    own.LoadSelectMaskImage(table_files::RangeMask);
    own.EnableRangeSelect(true);
    own.FuncSelectChanged().set(this, &CGameClientView::OnHandSelectChanged);
    own.FuncRightClick().set(this, &CGameClientView::OnHandRightClick);
    own.EnableDoubleClickSelect(true);

    m_pConcealCards = new CLE_GameCards(root);
    prepare(*m_pConcealCards);
    m_pConcealCards->SetCardSize(CardCell);
    GiveCardSheet(table_files::CardSheet);
}

std::array<CLE_GameCards*, 2 * CGameClientView::SeatCount + 1> CGameClientView::CardRows() const
{
    return {m_HandCards[0], m_HandCards[1], m_HandCards[2], m_HandCards[3], m_OutCards[0],
            m_OutCards[1],  m_OutCards[2],  m_OutCards[3],  m_pConcealCards};
}

// The sheet is read once and shared by every row: it is the largest picture of the table.
void CGameClientView::GiveCardSheet(const char* file)
{
    CL_Image sheet;
    if (!CLE_ImageLoader::Load(*GetRootComponent(), file, sheet))
        return;
    for (CLE_GameCards* row : CardRows())
        row->SetCardImage(sheet);
}

void CGameClientView::CreateActionButtons()
{
    CL_GUIComponent* root = GetRootComponent();
    CreateButton(Button::StopTrustee);
    m_pCallTrumpFlag = CreateFlag(table_files::CallTrumpMark);
    for (CLE_ImageButton*& button : m_CallScoreButtons) {
        button = new CLE_ImageButton(root);
        button->set_id_name(table_files::CallScoreRow);
    }
    CreateButton(Button::CallScorePass);
    for (CLE_ImageButton*& button : m_CallColorButtons) {
        button = new CLE_ImageButton(root);
        button->set_id_name(table_files::CallColorRow);
    }
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::ChangeTable})
        CreateButton(button);
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        m_ReplayButtons[index] = new CLE_ImageButton(root);
        m_ReplayButtons[index]->set_id_name(table_files::ReplayButtons[index].layoutName);
    }
    CreateButton(Button::SignNextMatch);
}

void CGameClientView::GiveButtonsTheirStrips()
{
    using namespace table_files;
    for (std::size_t index = 0; index < m_Buttons.size(); ++index) {
        if (index != Index(Button::QrCode))
            GiveStrip(*m_Buttons[index], SingleButtons[index].strip, SingleButtons[index].cells);
    }
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index)
        GiveStrip(*m_CallScoreButtons[index], CallScoreButtons[index].strip, 4);
    for (std::size_t index = 0; index < m_CallColorButtons.size(); ++index)
        GiveStrip(*m_CallColorButtons[index], CallColorButtons[index].strip, 4);
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        GiveStrip(*m_ReplayButtons[index], ReplayButtonStrip, 4);
        m_ReplayButtons[index]->SetText(ReplayButtons[index].caption);
    }
}

void CGameClientView::BindButtonClicks()
{
    for (std::size_t index = 0; index < m_Buttons.size(); ++index) {
        if (const std::uint32_t code = ButtonMessages[index]; code != 0)
            m_Buttons[index]->FuncClicked().set([this, code] { PostCommand(code); });
    }
    m_Buttons[Index(Button::QrCode)]->FuncClicked().set(this, &CGameClientView::OnToggleQrCodeDlg);
    m_Buttons[Index(Button::Voice)]->FuncClicked().set(this, &CGameClientView::OnToggleVoiceDlg);
    m_Buttons[Index(Button::CallScorePass)]->FuncClicked().set([this] { OnCallScoreButton(0); });
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index) {
        const std::uint16_t score = table_files::CallScoreButtons[index].value;
        m_CallScoreButtons[index]->FuncClicked().set([this, score] { OnCallScoreButton(score); });
    }
    for (std::size_t index = 0; index < m_CallColorButtons.size(); ++index) {
        const auto suit = static_cast<std::uint8_t>(table_files::CallColorButtons[index].value);
        m_CallColorButtons[index]->FuncClicked().set([this, suit] { OnCallColorButton(suit); });
    }
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        const auto code = static_cast<std::uint8_t>(ReplayControlLoad + index);
        m_ReplayButtons[index]->FuncClicked().set([this, code] { OnReplayButton(code); });
    }
}

void CGameClientView::SetInitialButtonStates()
{
    const bool review = CTableModeFlags::Instance().IsReviewMode();
    for (CLE_ImageButton* button : m_Buttons)
        button->set_visible(false);
    HideCallScoreRow();
    HideSuitRow();
    for (Button shown : {Button::ShowConceal, Button::LastTurn, Button::QrCode})
        m_Buttons[Index(shown)]->set_visible(!review);
    m_Buttons[Index(Button::Voice)]->set_visible(true);
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        m_ReplayButtons[index]->set_visible(review);
        // Only loading a replay is possible before one is loaded.
        m_ReplayButtons[index]->set_enabled(index < 2);
    }
    for (Button disabled : {Button::Trustee, Button::StopTrustee, Button::ShowConceal, Button::LastTurn})
        m_Buttons[Index(disabled)]->set_enabled(false);
}

CLE_ImageFlag* CGameClientView::CreateFlag(const char* file)
{
    auto* flag = new CLE_ImageFlag(GetRootComponent());
    flag->SetImage(LoadPicture(file), 1, 1);
    flag->set_visible(false);
    return flag;
}

void CGameClientView::CreateMarks()
{
    using namespace table_files;
    m_pBankerFlag = CreateFlag(BankerMark);
    const std::array<const char*, Index(SeatFlag::Count)> marks{ReadyMark, EscapeMark, OfflineMark, PassMark};
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        for (std::size_t flag = 0; flag < marks.size(); ++flag)
            m_SeatFlags[flag][seat] = CreateFlag(marks[flag]);
    }
}

void CGameClientView::CreateClocks()
{
    CL_GUIComponent* root = GetRootComponent();
    m_pSeatClock = new CLE_Timer(root);
    m_pSeatClock->SetImg(LoadPicture(table_files::ClockBack), LoadPicture(table_files::ClockDigits));
    m_pSeatClock->FuncSecond().set(this, &CGameClientView::OnClockEvent);
    m_pSeatClock->FuncTimeOut().set(this, &CGameClientView::OnClockEvent);
    m_pSeatClock->set_visible(false);

    m_pMatchClock = new CLE_TimerEx(root);
    m_pMatchClock->set_id_name(table_files::MatchClockName);
    m_pMatchClock->SetImg(LoadPicture(table_files::MatchClockBack), LoadPicture(table_files::MatchClockDigits));
    m_pMatchClock->FuncTimeOut().set(this, &CGameClientView::OnClockEvent);
    m_pMatchClock->SetFieldPositions(MatchClockHours, MatchClockMinutes, MatchClockSeconds);
    m_pMatchClock->set_visible(false);
    CreatePlayAnimations();
}

// A sprite missing from the table's resources leaves its animation empty: it never shows.
CLE_AniFrame* CGameClientView::CreateAnimation(const char* sprite)
{
    auto* animation = new CLE_AniFrame(GetRootComponent());
    animation->LoadSprite(GetRootComponent()->get_gc(), sprite, m_pTableResources.get());
    animation->set_visible(false, false);
    return animation;
}

void CGameClientView::CreateSeatAnimations()
{
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
        AttachScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat),
                     CreateAnimation(table_files::TrusteeSprite));
}

// Stacked above the clocks: the wait and tractor animations, then the prompt.
void CGameClientView::CreatePlayAnimations()
{
    AttachScreen(Screen::WaitAnimation, CreateAnimation(table_files::WaitSprite));
    CLE_AniFrame* tractor = CreateAnimation(table_files::TractorSprite);
    tractor->FuncFinished().set([this](CLE_AniFrame* animation) { OnAniFrameFinished(animation); });
    AttachScreen(Screen::TractorAnimation, tractor);
    auto* prompt = new CLE_Prompt(GetRootComponent());
    AttachScreen(Screen::Prompt, prompt);
}

// In replay mode the dialogs made on first use exist from the start.
void CGameClientView::CreateTableDialogs()
{
    auto* qrCode = new CLE_QrCodeDlg(GetRootComponent());
    AttachScreen(Screen::QrCodeDlg, qrCode);
    auto* phrases = new CLE_SndDlg(GetRootComponent());
    phrases->LoadPhrases(CL_System::resolve_file(table_files::Phrases).string());
    phrases->SetSound(m_pSound);
    phrases->FuncPhraseSelected().set(this, &CGameClientView::OnPhraseChosen);
    AttachScreen(Screen::VoiceDlg, phrases);
    if (CTableModeFlags::Instance().IsReviewMode()) {
        CreateEndDlg();
        CreateSignalCardDlg();
        CreateHistoryScoreDlg();
        CreateSetupDlg();
    }
}

void CGameClientView::CreateSeatMenu()
{
    m_pSeatMenu = std::make_unique<CL_PopupMenu>();
    const std::pair<const char*, void (CGameClientView::*)()> entries[] = {
        {"呼叫", &CGameClientView::OnSeatMenuCall},        {"测试网速", &CGameClientView::OnSeatMenuTestSpeed},
        {"送鲜花", &CGameClientView::OnSeatMenuFlower},    {"送爱心", &CGameClientView::OnSeatMenuLove},
        {"砸鸡蛋", &CGameClientView::OnSeatMenuThrowEgg},  {"放礼花", &CGameClientView::OnSeatMenuFireworks}};
    for (std::size_t index = 0; index < std::size(entries); ++index) {
        m_pSeatMenu->insert_item(entries[index].first).func_clicked().set(this, entries[index].second);
        if (index == 1)
            m_pSeatMenu->insert_separator();
    }
}

void CGameClientView::BindTableInput()
{
    CL_GUIComponent* root = GetRootComponent();
    root->func_input_doubleclick().set(this, &CGameClientView::OnTableDoubleClick);
    root->func_input_released().set(this, &CGameClientView::OnTableInputReleased);
    root->func_input_pressed().set(this, &CGameClientView::OnTableInputPressed);
    root->set_focus(true);
}

// Seat by seat first, then the rest; whatever InitClanLib did not get to is null.
void CGameClientView::DeleteWidgets()
{
    auto release = [](auto*& widget) {
        delete widget;
        widget = nullptr;
    };
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        release(m_HandCards[seat]);
        release(m_OutCards[seat]);
        for (auto& flags : m_SeatFlags)
            release(flags[seat]);
    }
    release(m_pConcealCards);
    for (auto* button : m_Buttons)
        delete button;
    for (auto* button : m_CallScoreButtons)
        delete button;
    for (auto* button : m_CallColorButtons)
        delete button;
    for (auto* button : m_ReplayButtons)
        delete button;
    m_Buttons = {};
    m_CallScoreButtons = {};
    m_CallColorButtons = {};
    m_ReplayButtons = {};
    release(m_pBankerFlag);
    release(m_pCallTrumpFlag);
    release(m_pSeatClock);
    release(m_pMatchClock);
    for (auto*& screen : m_Screens)
        release(screen);
    if (m_pSeatMenu)
        m_pSeatMenu->close();
    m_pSeatMenu.reset();
    for (Transient& transient : m_Transients)
        delete transient.widget;
    m_Transients.clear();
    m_pGiftAnimations.reset();
    m_pTableResources.reset();
}

// Layout ------------------------------------------------------------------------------

CL_Pointf CGameClientView::LayoutPass::Point(const std::string& name) const
{
    return TableLayoutFile::Point(root, name, width, height, own);
}

CL_Point CGameClientView::LayoutPass::Pixels(const std::string& name) const
{
    return TableLayoutFile::Round(Point(name));
}

CL_Pointf CGameClientView::GetLayoutPoint(const TiXmlElement* root, const std::string& elementName, int width,
                                          int height, const OwnBasePoints& ownBasePoints) const
{
    return TableLayoutFile::Point(root, elementName, width, height, ownBasePoints);
}

void CGameClientView::ApplyBasePoint(CL_Pointf& point, int anchorKind, int width, int height)
{
    TableLayoutFile::ApplyBasePoint(point, anchorKind, width, height);
}

// The main window's outer size decides; before it has a window the normal layout is used.
bool CGameClientView::IsMainWindowBig() const
{
    const QWidget* view = GetHwnd();
    if (view == nullptr)
        return false;
    const QRect outer = view->window()->frameGeometry();
    return outer.width() >= BigWindowWidth && outer.height() >= BigWindowHeight;
}

void CGameClientView::RectifyComponents(int width, int height)
{
    CGameFrameView::RectifyComponents(width, height);
    if (!m_bTableBuilt)
        return;
    m_bBigLayout = IsMainWindowBig();
    if (CTableModeFlags::Instance().IsReviewMode())
        m_strLayoutFile = table_files::LayoutReview;
    else
        m_strLayoutFile = m_bBigLayout ? table_files::LayoutBig : table_files::LayoutNormal;
    TableLayoutFile file;
    // Without a readable layout file the widgets stay where they are.
    if (!file.Load(CL_System::resolve_file(m_strLayoutFile).string())) {
        platform::DebugOutput::Write(file.Error());
        return;
    }
    const LayoutPass layout{file.Root(), width, height,
                            TableLayoutFile::ReadOwnBasePoints(file.Root(), width, height)};
    PlaceButtonRows(layout);
    GiveStrip(*m_Buttons[Index(Button::StopTrustee)],
              m_bBigLayout ? table_files::StopTrusteeStripBig : table_files::StopTrusteeStrip, 3);
    PlaceSingleWidgets(layout);
    StoreLayoutPoints(layout);
    // The seats' panels in the table's layer stand at the layout's points.
    m_TableLayer.invalidate();
    PlaceSeatWidgets(layout);
    CentreScreens(width, height);
    LoadCardImages(m_bBigLayout);
    PlaceClocks();
}

// Only the first button of each row takes its place from the file; the others follow it.
void CGameClientView::PlaceButtonRows(const LayoutPass& layout)
{
    const CL_Point first = layout.Pixels(table_files::CallScoreRow);
    const int callStep = m_CallScoreButtons[0]->get_width() + CallScoreRowGap;
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index)
        m_CallScoreButtons[index]->CenterAt(first.x + static_cast<int>(index) * callStep, first.y);
    const CL_Point pass = layout.Pixels(table_files::SingleButtons[Index(Button::CallScorePass)].layoutName);
    m_Buttons[Index(Button::CallScorePass)]->CenterAt(pass.x, pass.y);

    const CL_Point suit = layout.Pixels(table_files::CallColorRow);
    const int suitStep = m_CallColorButtons[0]->get_width();
    for (std::size_t index = 0; index < m_CallColorButtons.size(); ++index)
        m_CallColorButtons[index]->CenterAt(suit.x + static_cast<int>(index) * suitStep, suit.y);
    m_pCallTrumpFlag->CenterAt(suit + CallTrumpMarkOffset);
}

void CGameClientView::PlaceSingleWidgets(const LayoutPass& layout)
{
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::Trustee,
                          Button::StopTrustee, Button::SignalCard, Button::ShowConceal, Button::LastTurn,
                          Button::Voice, Button::ChangeTable, Button::HistroyScore, Button::Replay,
                          Button::SignNextMatch}) {
        const CL_Point at = layout.Pixels(table_files::SingleButtons[Index(button)].layoutName);
        m_Buttons[Index(button)]->CenterAt(at.x, at.y);
    }
    const CL_Point qrCode = layout.Pixels(table_files::SingleButtons[Index(Button::QrCode)].layoutName);
    m_Buttons[Index(Button::QrCode)]->MoveTo(qrCode.x, qrCode.y);
    if (CL_GUIComponent* dialog = GetScreen(Screen::QrCodeDlg)) {
        const CL_Point at = layout.Pixels(table_files::QrCodeDialogName);
        CLE_Placement::MoveTo(*dialog, at.x, at.y);
    }
    const CL_Point matchClock = layout.Pixels(table_files::MatchClockName);
    m_pMatchClock->CenterAt(matchClock.x, matchClock.y);
    for (const auto& [screen, name] : {std::pair{Screen::VoiceDlg, table_files::PhraseDialogName},
                                       std::pair{Screen::Prompt, table_files::PromptName}}) {
        if (CL_GUIComponent* widget = GetScreen(screen))
            CLE_Placement::CenterAt(*widget, layout.Pixels(name).x, layout.Pixels(name).y);
    }
    if (CTableModeFlags::Instance().IsReviewMode()) {
        for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
            const CL_Point at = layout.Pixels(table_files::ReplayButtons[index].layoutName);
            m_ReplayButtons[index]->CenterAt(at.x, at.y);
        }
    }
}

void CGameClientView::StoreLayoutPoints(const LayoutPass& layout)
{
    using table_files::SeatPointNames;
    using table_files::TablePointNames;
    for (std::size_t point = 0; point < TablePointNames.size(); ++point)
        m_TablePoints[point] = layout.Point(TablePointNames[point]);
    for (std::size_t family = 0; family < SeatPointNames.size(); ++family) {
        for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
            m_SeatPoints[family][seat] = layout.Point(table_files::SeatName(SeatPointNames[family], seat));
    }
}

void CGameClientView::PlaceSeatWidgets(const LayoutPass& layout)
{
    // Ready, escape and offline marks in the order of SeatFlag, then the trustee animation.
    const auto& marks = table_files::SeatMarkNames;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        for (SeatFlag flag : {SeatFlag::Ready, SeatFlag::Escape, SeatFlag::Offline})
            m_SeatFlags[Index(flag)][seat]->CenterAt(layout.Pixels(table_files::SeatName(marks[Index(flag)], seat)));
        if (CL_GUIComponent* trustee = GetScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat))) {
            const CL_Point at = layout.Pixels(table_files::SeatName(marks[3], seat));
            CLE_Placement::CenterAt(*trustee, at.x, at.y);
        }
        const CL_Point face = SeatPointPixels(SeatPoint::UserFace, seat);
        m_SeatFaceRects[seat] = BoxAt(face - SeatFaceCorner, SeatFaceSize);
        m_SeatFlags[Index(SeatFlag::CallScorePass)][seat]->CenterAt(SeatPointPixels(SeatPoint::UserCallScore, seat));
    }
}

void CGameClientView::CentreScreens(int width, int height)
{
    const CL_Point centre(width / 2, height / 2);
    if (CL_GUIComponent* settlement = GetScreen(Screen::EndDlg))
        CLE_Placement::CenterAt(*settlement, centre.x, centre.y - SettlementRaise);
    for (Screen screen : {Screen::SetupDlg, Screen::SignalCardDlg, Screen::HistoryScoreDlg, Screen::MatchRewardDlg}) {
        if (CL_GUIComponent* dialog = GetScreen(screen))
            CLE_Placement::CenterAt(*dialog, centre.x, centre.y);
    }
    if (CL_GUIComponent* matchInfo = GetScreen(Screen::MatchInfoPrompt))
        matchInfo->set_geometry(CL_Rect(0, MatchInfoTop, width, MatchInfoBottom));
}

void CGameClientView::LoadCardImages(bool big)
{
    const CardGeometry& geometry = big ? BigCards : NormalCards;
    const auto rows = CardRows();
    if (std::ranges::find(rows, nullptr) != rows.end())
        return;
    GiveCardSheet(geometry.sheet);
    for (CLE_GameCards* row : rows)
        row->SetCardSize(geometry.cell);
    for (CLE_GameCard_SS* hand : m_HandCards) {
        hand->SetCardHSpace(geometry.handSpace);
        hand->SetCardVSpace(geometry.handLineSpace);
        hand->SetShootAltitude(geometry.handLift);
    }
    for (CLE_GameCards* played : m_OutCards)
        played->SetCardHSpace(geometry.playedSpace);
    m_pConcealCards->SetCardHSpace(geometry.bottomSpace);
    m_HandCards[OwnSeat]->SetIndexOffset(geometry.indexOffset);
    for (CLE_GameCards* row : rows)
        RecentreCardRow(row);
}

void CGameClientView::PlaceClocks()
{
    if (m_pSeatClock == nullptr)
        return;
    const std::uint16_t seat = IsSeat(m_wClockSeat) ? m_wClockSeat : 0;
    const CL_Point clock = SeatPointPixels(SeatPoint::Timer, seat);
    m_pSeatClock->CenterAt(clock.x, clock.y);
    if (CL_GUIComponent* wait = GetScreen(Screen::WaitAnimation))
        CLE_Placement::CenterAt(*wait, clock.x, clock.y);
    if (IsSeat(m_wBankerUser))
        m_pBankerFlag->CenterAt(SeatPointPixels(SeatPoint::FlagBanker, m_wBankerUser));
}

// The side seats' hands grow away from the table's edge; their points are truncated, every
// other row's rounded.
void CGameClientView::RecentreCardRow(CLE_GameCards* row)
{
    if (row == nullptr)
        return;
    const int halfWidth = row->get_width() / 2;
    const int halfHeight = row->get_height() / 2;
    auto centreOn = [&](const CL_Pointf& point) {
        const CL_Point at = TableLayoutFile::Round(point);
        row->MoveTo(at.x - halfWidth, at.y - halfHeight);
    };
    if (row == m_pConcealCards) {
        centreOn(GetTablePoint(TablePoint::ConcealCard));
        return;
    }
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        const bool hand = row == m_HandCards[seat];
        if (!hand && row != m_OutCards[seat])
            continue;
        const CL_Pointf point = GetSeatPoint(hand ? SeatPoint::HandCard : SeatPoint::OutCard, seat);
        if (seat == 0 || seat == OwnSeat) {
            centreOn(point);
            return;
        }
        const CL_Point at = hand ? Truncated(point) : TableLayoutFile::Round(point);
        const int left = seat == 1 ? at.x : at.x - row->get_width();
        row->MoveTo(left, at.y - halfHeight);
        return;
    }
}

// Seat state ---------------------------------------------------------------------------

void CGameClientView::SetUserStatus(std::uint16_t seat, IClientUserItem* user)
{
    if (!IsSeat(seat))
        return;
    CLE_ImageFlag* ready = m_SeatFlags[Index(SeatFlag::Ready)][seat];
    CLE_ImageFlag* offline = m_SeatFlags[Index(SeatFlag::Offline)][seat];
    if (user == nullptr) {
        ShowWidget(ready, false);
        ShowWidget(offline, false);
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
        return;
    }
    const std::uint8_t status = user->GetUserStatus();
    const bool isReady = (status & 0x0F) == US_READY;
    ShowWidget(ready, isReady);
    ShowWidget(offline, (status & US_OFFLINE_FLAG) != 0);
    if (!isReady)
        return;
    if (m_OutCards[seat] != nullptr)
        m_OutCards[seat]->Clear();
    m_Seats[seat].callScore = NoScore;
    RefreshView();
}

void CGameClientView::SetUserAvatar(std::uint16_t seat, const char* imagePath)
{
    if (!IsSeat(seat))
        return;
    m_Seats[seat].avatar = CL_Image();
    if (imagePath != nullptr && GetRootComponent() != nullptr) {
        try {
            m_Seats[seat].avatar = CL_Image(GetRootComponent()->get_gc(), imagePath);
        } catch (const CL_Exception&) {
        }
    }
    RefreshView();
}

void CGameClientView::SetUserTrustee(std::uint16_t seat, std::uint8_t on, std::uint8_t keepButtons)
{
    if (!IsSeat(seat))
        return;
    ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), on != 0);
    if (seat != OwnSeat || keepButtons != 0 || !m_bTableBuilt)
        return;
    CLE_ImageButton* shown = GetButton(on != 0 ? Button::StopTrustee : Button::Trustee);
    shown->set_visible(true);
    shown->set_enabled(true);
    GetButton(on != 0 ? Button::Trustee : Button::StopTrustee)->set_visible(false);
}

// A pass only shows the seat's pass mark: the call stored before it stays.
void CGameClientView::SetUserCallScore(std::uint16_t seat, std::uint16_t score)
{
    if (seat == NoSeat) {
        for (std::uint16_t each = 0; each < SeatCount; ++each) {
            m_Seats[each].callScore = NoScore;
            ShowWidget(m_SeatFlags[Index(SeatFlag::CallScorePass)][each], false);
        }
        RefreshView();
        return;
    }
    if (!IsSeat(seat))
        return;
    CLE_ImageFlag* pass = m_SeatFlags[Index(SeatFlag::CallScorePass)][seat];
    if (score == 0) {
        ShowWidget(pass, true);
        return;
    }
    if (score == NoScore)
        ShowWidget(pass, false);
    m_Seats[seat].callScore = score;
    RefreshView();
}

void CGameClientView::SetUserCatchScore(std::uint16_t seat, std::uint16_t points)
{
    if (!IsSeat(seat) || m_Seats[seat].catchScore == points)
        return;
    m_Seats[seat].catchScore = points;
    if (seat != m_wBankerUser)
        m_wCatchTotal = NonBankerCatchSum();
    RefreshView();
}

void CGameClientView::AddUserCatchScore(std::uint16_t seat, int delta)
{
    if (IsSeat(seat))
        SetUserCatchScore(seat, static_cast<std::uint16_t>(m_Seats[seat].catchScore + delta));
}

void CGameClientView::SetBankerUser(std::uint16_t seat)
{
    if (!IsSeat(seat) && seat != NoSeat)
        return;
    m_wBankerUser = seat;
    if (m_pBankerFlag == nullptr)
        return;
    if (seat == NoSeat) {
        m_pBankerFlag->set_visible(false);
        return;
    }
    m_pBankerFlag->CenterAt(SeatPointPixels(SeatPoint::FlagBanker, seat));
    m_pBankerFlag->set_visible(true);
}

void CGameClientView::SetUserClock(std::uint16_t seat, std::uint16_t seconds, std::uint32_t userData)
{
    if (!IsSeat(seat) || m_pSeatClock == nullptr)
        return;
    m_pSeatClock->SetUserData(userData);
    const CL_Point at = SeatPointPixels(SeatPoint::Timer, seat);
    m_pSeatClock->CenterAt(at.x, at.y);
    m_pSeatClock->ShowTimer(seconds);
    m_wClockSeat = seat;
}

// Table state --------------------------------------------------------------------------

void CGameClientView::SetTrumpColor(std::uint8_t index)
{
    m_cbTrumpColor = index;
    RefreshView();
}

void CGameClientView::SetCallScore(std::uint16_t, std::uint16_t score)
{
    m_wCallScore = score;
    RefreshView();
}

void CGameClientView::AddBottomScore(std::uint16_t points, std::uint8_t multiple)
{
    m_wCatchTotal = static_cast<std::uint16_t>(points * multiple + NonBankerCatchSum());
}

void CGameClientView::ResetScoreData()
{
    m_wBankerUser = NoSeat;
    m_wCatchTotal = 0;
    m_wCallScore = NoScore;
    m_cbTrumpColor = NoTrumpColor;
    for (SeatPlayer& seat : m_Seats) {
        seat.catchScore = 0;
        seat.callScore = NoScore;
    }
}

void CGameClientView::ClearAllCards()
{
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (m_HandCards[seat] != nullptr)
            m_HandCards[seat]->Clear();
        if (m_OutCards[seat] != nullptr)
            m_OutCards[seat]->Clear();
    }
    if (m_pConcealCards != nullptr)
        m_pConcealCards->Clear();
}

void CGameClientView::RefreshView()
{
    if (CL_GUIComponent* root = GetRootComponent())
        root->request_repaint();
}

// Buttons and timers --------------------------------------------------------------------

// The calls below the best one so far are open; with 80 or below there is none left.
void CGameClientView::ShowCallScoreButtons(std::uint8_t hide, std::uint16_t bestCall)
{
    if (!m_bTableBuilt)
        return;
    if (hide != 0 || bestCall <= kLowestBid) {
        HideCallScoreRow();
        return;
    }
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index) {
        m_CallScoreButtons[index]->set_visible(true);
        m_CallScoreButtons[index]->set_enabled(table_files::CallScoreButtons[index].value < bestCall);
    }
    CLE_ImageButton* pass = m_Buttons[Index(Button::CallScorePass)];
    pass->set_visible(true);
    pass->set_enabled(true);
}

void CGameClientView::ShowCallColorButtons(std::uint8_t show)
{
    ShowWidget(m_pCallTrumpFlag, show != 0);
    for (CLE_ImageButton* button : m_CallColorButtons)
        ShowWidget(button, show != 0);
}

void CGameClientView::ShowChangeTableButton(std::uint8_t show)
{
    ShowWidget(GetButton(Button::ChangeTable), show != 0);
    if (show != 0) {
        ShowWidget(GetButton(Button::Start), false);
        ShowWidget(GetButton(Button::SignNextMatch), false);
    }
}

void CGameClientView::ShowSignNextMatchButton(std::uint8_t show)
{
    ShowWidget(GetButton(Button::SignNextMatch), show != 0);
    if (show != 0) {
        ShowWidget(GetButton(Button::Start), false);
        ShowWidget(GetButton(Button::ChangeTable), false);
    }
}

void CGameClientView::HideActionButtons()
{
    HideCallScoreRow();
    HideSuitRow();
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::ChangeTable})
        ShowWidget(GetButton(button), false);
}

void CGameClientView::HideTimersAndPopups()
{
    ShowWidget(m_pSeatClock, false);
    ShowWidget(m_pMatchClock, false);
    for (Screen screen : {Screen::WaitAnimation, Screen::EndDlg, Screen::Prompt})
        ShowScreen(screen, false);
}

void CGameClientView::HideCallScoreRow()
{
    for (CLE_ImageButton* button : m_CallScoreButtons)
        ShowWidget(button, false);
    ShowWidget(GetButton(Button::CallScorePass), false);
}

// The four suit buttons and the trump-call mark beside them.
void CGameClientView::HideSuitRow()
{
    ShowCallColorButtons(0);
}

// Resets --------------------------------------------------------------------------------

// A match room, and a room where the system seats the players, keep their table.
void CGameClientView::ResetGameView()
{
    const std::uint16_t serverType = GetServerType();
    if (serverType == MatchRoom || (serverType == AutoSeatRoomType && IsAutoTableRoom()))
        return;
    ResetTable();
}

// Without a kernel the room is an ordinary one.
bool CGameClientView::IsAutoTableRoom()
{
    const ServerAttribute* room = GetKernel() != nullptr ? GetKernel()->GetServerAttribute() : nullptr;
    return room != nullptr && (room->dwServerRule & SERVER_RULE_AUTO_TABLE) != 0;
}

// In a room where the system seats the players, the cards, the prompt and the settlement
// stay on the table.
void CGameClientView::ResetTable()
{
    const bool autoTable = IsAutoTableRoom();
    m_wBankerUser = NoSeat;
    m_wCatchTotal = 0;
    m_cbReplayLoaded = 0;
    for (SeatPlayer& seat : m_Seats)
        seat.catchScore = 0;
    m_wClockSeat = NoSeat;
    m_cbPaused = 0;
    HideCallScoreRow();
    for (CLE_ImageButton* button : m_CallColorButtons)
        ShowWidget(button, false);
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal})
        ShowWidget(GetButton(button), false);
    ShowScreen(Screen::HistoryScoreDlg, false);
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        for (SeatFlag flag : {SeatFlag::Ready, SeatFlag::Offline, SeatFlag::CallScorePass})
            ShowWidget(m_SeatFlags[Index(flag)][seat], false);
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
    }
    ShowWidget(m_pBankerFlag, false);
    ShowWidget(m_pCallTrumpFlag, false);
    ShowWidget(m_pSeatClock, false);
    ShowWidget(m_pMatchClock, false);
    ShowScreen(Screen::WaitAnimation, false);
    ShowScreen(Screen::VoiceDlg, false);
    if (autoTable)
        return;
    ShowWidget(GetButton(Button::ChangeTable), false);
    ShowScreen(Screen::Prompt, false);
    ShowScreen(Screen::EndDlg, false);
    for (CLE_GameCards* played : m_OutCards) {
        if (played != nullptr)
            played->Clear();
    }
    if (m_HandCards[OwnSeat] != nullptr)
        m_HandCards[OwnSeat]->Clear();
    if (m_pConcealCards != nullptr)
        m_pConcealCards->Clear();
}

void CGameClientView::ClearTable(std::uint8_t hideReadyFlags, std::uint8_t keepMatchWidgets)
{
    m_wCatchTotal = 0;
    m_cbReplayLoaded = 0;
    m_wCallScore = NoScore;
    m_cbTrumpColor = NoTrumpColor;
    for (SeatPlayer& seat : m_Seats)
        seat.catchScore = 0;
    SetUserCallScore(NoSeat, 0);
    m_cbPaused = 0;
    HideCallScoreRow();
    for (CLE_ImageButton* button : m_CallColorButtons)
        ShowWidget(button, false);
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::StopTrustee})
        ShowWidget(GetButton(button), false);
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (hideReadyFlags != 0)
            ShowWidget(m_SeatFlags[Index(SeatFlag::Ready)][seat], false);
        for (SeatFlag flag : {SeatFlag::Escape, SeatFlag::Offline, SeatFlag::CallScorePass})
            ShowWidget(m_SeatFlags[Index(flag)][seat], false);
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
        if (m_OutCards[seat] != nullptr) {
            m_OutCards[seat]->set_visible(true);
            m_OutCards[seat]->Clear();
        }
    }
    if (m_HandCards[OwnSeat] != nullptr) {
        m_HandCards[OwnSeat]->set_visible(true);
        m_HandCards[OwnSeat]->Clear();
    }
    ShowWidget(m_pCallTrumpFlag, false);
    if (m_pConcealCards != nullptr)
        m_pConcealCards->Clear();
    ShowWidget(m_pSeatClock, false);
    for (Screen screen : {Screen::WaitAnimation, Screen::VoiceDlg, Screen::EndDlg})
        ShowScreen(screen, false);
    if (keepMatchWidgets == 0) {
        ShowWidget(m_pMatchClock, false);
        ShowScreen(Screen::Prompt, false);
        ShowWidget(GetButton(Button::ChangeTable), false);
        ShowWidget(GetButton(Button::SignNextMatch), false);
        ShowScreen(Screen::MatchInfoPrompt, false);
    }
    RefreshView();
}

void CGameClientView::StopAllAnimations()
{
    ShowScreen(Screen::TractorAnimation, false);
    for (Transient& transient : m_Transients)
        delete transient.widget;
    m_Transients.clear();
    if (m_pGiftAnimations)
        m_pGiftAnimations->HideAll();
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
        ShowScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), false);
}

// Sounds and animations -----------------------------------------------------------------

void CGameClientView::PlayCallScoreSound(std::uint16_t score)
{
    PlaySound("m_" + std::to_string(score));
}

// A single or a pair names its card in lower-case hexadecimal: m_1a, m2_5f.
void CGameClientView::PlayCardSound(std::uint8_t cardType, CardByte firstCard)
{
    constexpr std::uint8_t Single = 1;
    constexpr std::uint8_t Pair = 2;
    constexpr std::uint8_t Tractor = 5;
    if (cardType == Tractor) {
        PlaySound("tractor");
        return;
    }
    const int colour = firstCard & 0xF0;
    const int value = firstCard & 0x0F;
    const bool namedCard = colour >= 0x10 && colour <= 0x50 && value >= 1 && value <= 15;
    if ((cardType != Single && cardType != Pair) || !namedCard)
        return;
    PlaySound(std::string(cardType == Single ? "m_" : "m2_") + FormatNumber(firstCard, 16, true));
}

// Started again while it runs, it begins from its first frame at the new seat.
bool CGameClientView::PlayTractorAnimation(std::uint16_t seat)
{
    CLE_AniFrame* tractor = GetAnimation(Screen::TractorAnimation);
    if (!CTableModeFlags::Instance().IsPlayAnimation() || !IsSeat(seat) || tractor == nullptr ||
        !tractor->HasSprite())
        return false;
    const CL_Point at = SeatPointPixels(SeatPoint::OutCard, seat) + TractorOffsets[seat];
    tractor->CenterAt(at.x, at.y);
    tractor->ShowAndReStart();
    return true;
}

// A score whose digit strip is missing would never fade out: none is started then.
bool CGameClientView::ShowFloatScore(std::uint16_t seat, int points)
{
    if (!CTableModeFlags::Instance().IsPlayAnimation() || !IsSeat(seat) || GetRootComponent() == nullptr)
        return false;
    auto* score = new CLE_FloatScore(GetRootComponent());
    score->set_accept_input_msg(false);
    if (!score->LoadImage(table_files::FloatScoreDigits) || !score->Show(points, GetSeatPoint(SeatPoint::FloatScore, seat))) {
        delete score;
        return false;
    }
    AddTransient(score, [score] { return score->Update(); });
    return true;
}

// The one way every screen is made: an existing one is kept, none is made without the
// table's GUI, and `prepare` binds the new one or refuses it; kept centred `raise` pixels
// above the table's centre.
template <typename Dialog, typename Prepare>
Dialog* CGameClientView::MakeScreen(Screen screen, int raise, bool visible, Prepare prepare)
{
    if (CL_GUIComponent* made = GetScreen(screen))
        return dynamic_cast<Dialog*>(made);
    CL_GUIComponent* root = GetRootComponent();
    if (root == nullptr)
        return nullptr;
    auto dialog = std::make_unique<Dialog>(root);
    if (!prepare(*dialog))
        return nullptr;
    dialog->set_visible(visible, false);
    dialog->CenterAt(root->get_width() / 2, root->get_height() / 2 - raise);
    Dialog* kept = dialog.release();
    AttachScreen(screen, kept);
    return kept;
}

bool CGameClientView::CreateSetupDlg()
{
    return MakeScreen<CLE_SetupDlg>(Screen::SetupDlg, 0, false, [this](CLE_SetupDlg& dialog) {
        dialog.SetSound(m_pSound);
        dialog.FuncChanged().set(this, &CGameClientView::OnSetupChanged);
        return true;
    }) != nullptr;
}

bool CGameClientView::CreateSignalCardDlg()
{
    return MakeScreen<CLE_SignalCardDlg>(Screen::SignalCardDlg, 0, false, [this](CLE_SignalCardDlg& dialog) {
        dialog.FuncChosen().set(this, &CGameClientView::OnSignalCardChosen);
        return true;
    }) != nullptr;
}

// A screen without its background is not made; a later call tries again.
bool CGameClientView::CreateHistoryScoreDlg()
{
    return MakeScreen<CLE_HistoryScoreDlg>(Screen::HistoryScoreDlg, HistoryRaise, false,
                                           [](CLE_HistoryScoreDlg& dialog) { return dialog.Load(); }) != nullptr;
}

bool CGameClientView::CreateEndDlg()
{
    return MakeScreen<CLE_EndDlg>(Screen::EndDlg, SettlementRaise, false, [this](CLE_EndDlg& dialog) {
        if (!dialog.Load())
            return false;
        dialog.FuncMoved().set([this](CLE_DragComponent*) { OnEndDlgMoved(); });
        dialog.FuncClosed().set([this] { PostCommand(WM_END_DLG_CLOSED); });
        return true;
    }) != nullptr;
}

CLE_MatchRewardDlg* CGameClientView::GetMatchRewardDlg()
{
    return MakeScreen<CLE_MatchRewardDlg>(Screen::MatchRewardDlg, 0, true, [this](CLE_MatchRewardDlg& certificate) {
        certificate.FuncShare().set(this, &CGameClientView::OnShareMatchReward);
        return true;
    });
}

GiftAnimations& CGameClientView::Gifts()
{
    if (!m_pGiftAnimations)
        m_pGiftAnimations = std::make_unique<GiftAnimations>(GetRootComponent(), m_pTableResources.get());
    return *m_pGiftAnimations;
}

bool CGameClientView::PlayGainedRewardAnimation()
{
    return m_bTableBuilt && Gifts().PlayGainedReward();
}

// The three bursts play at fixed places of the table, whoever gave and received them.
bool CGameClientView::PlayFireworks(std::uint16_t, std::uint16_t, std::int32_t index, std::uint8_t preloadOnly)
{
    return m_bTableBuilt && Gifts().PlayFireworks(index, preloadOnly != 0);
}

bool CGameClientView::PlayLoveAnimation(std::uint16_t, std::uint16_t receiver)
{
    return m_bTableBuilt && IsSeat(receiver) && Gifts().PlayLove(SeatPointPixels(SeatPoint::UserFace, receiver));
}

bool CGameClientView::PlayFlowerAnimation(std::uint16_t, std::uint16_t receiver)
{
    return m_bTableBuilt && IsSeat(receiver) && Gifts().PlayFlower(SeatPointPixels(SeatPoint::UserFace, receiver));
}

bool CGameClientView::PlayThrowEggAnimation(std::uint16_t sender, std::uint16_t receiver)
{
    if (!m_bTableBuilt || !IsSeat(sender) || !IsSeat(receiver))
        return false;
    return Gifts().PlayThrowEgg(receiver == OwnSeat, SeatPointPixels(SeatPoint::UserFace, sender),
                                SeatPointPixels(SeatPoint::UserFace, receiver));
}

void CGameClientView::PlaySound(const std::string& name)
{
    if (m_pSound != nullptr)
        m_pSound->PlaySound(name, 0, 0);
}

// Callbacks -----------------------------------------------------------------------------

void CGameClientView::OnCallScoreButton(std::uint16_t score)
{
    PostToMainWindow(WM_CALL_SCORE, score);
}

void CGameClientView::OnCallColorButton(std::uint8_t suit)
{
    PostToMainWindow(WM_CALL_COLOR, suit);
}

void CGameClientView::OnReplayButton(std::uint8_t code)
{
    PostToMainWindow(WM_REPLAY_CONTROL, code);
}

void CGameClientView::PostCommand(std::uint32_t messageCode)
{
    PostToMainWindow(messageCode);
}

void CGameClientView::OnHandSelectChanged(CLE_GameCards* row, unsigned short index, bool selected)
{
    if (row != nullptr)
        PostToMainWindow(WM_HAND_SELECT, row->GetCard(index), selected ? 1 : 0);
}

void CGameClientView::OnHandRightClick(CLE_GameCards*, int)
{
    PostToMainWindow(WM_HAND_RIGHT_CLICK);
}

// The seat clock ticks and times out; any other clock only times out.
void CGameClientView::OnClockEvent(CLE_Timer* clock)
{
    if (clock == nullptr)
        return;
    const std::uint32_t code = clock == m_pSeatClock ? WM_CLOCK_TICK : WM_MATCH_CLOCK_TIMEOUT;
    PostToMainWindow(code, static_cast<std::uint32_t>(clock->GetRemainTime()), clock->GetUserData());
}

void CGameClientView::OnSignalCardChosen(CLE_GameCards* chosenRow)
{
    PostToMainWindow(WM_SIGNAL_CARD_CHOSEN, reinterpret_cast<std::uintptr_t>(chosenRow));
}

void CGameClientView::OnSetupChanged()
{
    PostToMainWindow(WM_SETUP_CHANGED);
}

void CGameClientView::OnPhraseChosen(int phraseIndex)
{
    PostToMainWindow(WM_PHRASE_CHOSEN, static_cast<std::uint32_t>(phraseIndex));
}

void CGameClientView::OnSeatMenuCall()
{
    SendToMainWindow(WM_CALL_USER, m_dwSeatMenuTarget);
}

void CGameClientView::OnSeatMenuTestSpeed()
{
    SendToMainWindow(WM_TEST_SPEED, m_dwSeatMenuTarget);
}

void CGameClientView::OnSeatMenuFlower()
{
    SendGift(GIFT_FLOWER);
}

void CGameClientView::OnSeatMenuLove()
{
    SendGift(GIFT_LOVE);
}

void CGameClientView::OnSeatMenuThrowEgg()
{
    SendGift(GIFT_THROW_EGG);
}

void CGameClientView::OnSeatMenuFireworks()
{
    SendGift(GIFT_FIREWORKS);
}

void CGameClientView::SendGift(std::uint32_t gift)
{
    SendToMainWindow(WM_SEND_GIFT, m_dwSeatMenuTarget, gift);
}

// The handler reads the event while it is alive: the message is sent, not posted.
bool CGameClientView::OnTableInputPressed(const CL_InputEvent& event)
{
    SendToMainWindow(WM_TABLE_INPUT_PRESSED, static_cast<std::uint32_t>(event.id),
                     reinterpret_cast<std::intptr_t>(&event));
    return true;
}

bool CGameClientView::OnTableInputReleased(const CL_InputEvent& event)
{
    m_dwSeatMenuTarget = 0;
    if (!OpensSeatMenu(event))
        SendToMainWindow(WM_TABLE_INPUT_RELEASED, static_cast<std::uint32_t>(event.id),
                         reinterpret_cast<std::intptr_t>(&event));
    return true;
}

// A left or right release over another occupied seat's face opens its menu.
bool CGameClientView::OpensSeatMenu(const CL_InputEvent& event)
{
    const bool button = event.is_pointer() && (event.id == CL_MOUSE_LEFT || event.id == CL_MOUSE_RIGHT);
    if (!button || m_pSeatMenu == nullptr)
        return false;
    for (std::uint16_t seat : {0, 1, 3}) {
        IClientUserItem* user = GetUserItem(seat);
        if (user == nullptr || !m_SeatFaceRects[seat].contains(event.mouse_pos))
            continue;
        CL_Point at = event.mouse_pos;
        // The right seat's menu opens to the left of the pointer, inside the table.
        if (seat == 3)
            at.x -= m_pSeatMenu->get_preferred_width();
        m_dwSeatMenuTarget = user->GetUserID();
        m_pSeatMenu->start(GetRootComponent(), GetRootComponent()->component_to_screen_coords(at));
        return true;
    }
    return false;
}

bool CGameClientView::OnTableDoubleClick(const CL_InputEvent& event)
{
    if (event.is_pointer() && event.id == CL_MOUSE_LEFT && m_HandCards[OwnSeat] != nullptr)
        m_HandCards[OwnSeat]->ShootAllCard(false);
    return true;
}

void CGameClientView::OnToggleVoiceDlg()
{
    if (CLE_SndDlg* dialog = GetPhraseDialog())
        dialog->ShowDialog(!dialog->is_visible());
}

void CGameClientView::OnToggleQrCodeDlg()
{
    if (CL_GUIComponent* dialog = GetScreen(Screen::QrCodeDlg))
        dialog->set_visible(!dialog->is_visible());
}

void CGameClientView::OnEndDlgMoved()
{
    RefreshView();
}

void CGameClientView::SetSound(ITableSound* sound)
{
    m_pSound = sound;
    if (CLE_SndDlg* phrases = GetPhraseDialog())
        phrases->SetSound(sound);
    if (CLE_SetupDlg* options = GetSetupDlg())
        options->SetSound(sound);
}

void CGameClientView::OnShareMatchReward(const QImage& picture)
{
    CScreenCapture::CopyToClipboard(picture);
    CScreenCapture::AskAndSaveBitmap(picture, MatchRewardFileName, GetHwnd());
}

void CGameClientView::OnAniFrameFinished(CL_GUIComponent* animation)
{
    ShowWidget(animation, false);
}

platform::MessagePort* CGameClientView::MainWindow() const
{
    if (m_pMessageTarget != nullptr)
        return m_pMessageTarget;
    CGameFrameApp* app = CGameFrameApp::GetApp();
    CGameFrameDlg* dialog = app != nullptr ? app->GetMainDialog() : nullptr;
    return dialog != nullptr && dialog->IsWindowAlive() ? &dialog->GetMessagePort() : nullptr;
}

void CGameClientView::PostToMainWindow(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (platform::MessagePort* window = MainWindow())
        window->PostMessage(code, wParam, lParam);
}

void CGameClientView::SendToMainWindow(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (platform::MessagePort* window = MainWindow())
        window->SendMessage(code, wParam, lParam);
}

// Drawing -------------------------------------------------------------------------------

void CGameClientView::Render(CL_GraphicContext& gc, const CL_Rect&)
{
    CL_GUIComponent* root = GetRootComponent();
    if (root == nullptr || !m_bTableBuilt)
        return;
    const CL_Size size = root->get_size();
    const std::uint8_t panels = CatchPanelSeats();
    if (panels != m_LayerPanelSeats) {
        m_LayerPanelSeats = panels;
        m_TableLayer.invalidate();
    }
    m_TableLayer.draw(gc, size, [this, size, panels](CL_GraphicContext& layer) {
        RenderFrame(layer, size.width, size.height);
        RenderCatchPanels(layer, panels);
    });
    RenderSeats(gc);
    RenderTableTexts(gc);
}

void CGameClientView::RenderFrame(CL_GraphicContext& gc, int width, int height)
{
    const TablePictures& p = m_Pictures;
    if (!p.background.is_null() && p.background.get_width() > 0 && p.background.get_height() > 0) {
        for (int x = 0; x < width; x += p.background.get_width())
            for (int y = 0; y < height; y += p.background.get_height())
                p.background.draw(gc, x, y);
    }
    const CL_Image& top = p.frame[1];
    const CL_Image& bottom = p.frame[6];
    for (int x = 0; top.get_width() > 0 && x < width; x += top.get_width()) {
        top.draw(gc, x, 0);
        bottom.draw(gc, x, height - bottom.get_height());
    }
    const CL_Image& left = p.frame[3];
    const CL_Image& right = p.frame[4];
    for (int y = 0; right.get_height() > 0 && y < height; y += right.get_height()) {
        left.draw(gc, 0, y);
        right.draw(gc, width - right.get_width(), y);
    }
    p.frame[0].draw(gc, 0, 0);
    p.frame[2].draw(gc, width - p.frame[2].get_width(), 0);
    p.frame[5].draw(gc, 0, height - p.frame[5].get_height());
    p.frame[7].draw(gc, width - p.frame[7].get_width(), height - p.frame[7].get_height());
    p.centre.draw(gc, width / 2 - p.centre.get_width() / 2, height / 2 - p.centre.get_height() / 2);
    if (!p.infoBack.is_null())
        p.infoBack.draw(gc, 10, 10);
}

CGameClientView::SeatLook CGameClientView::GetSeatLook(std::uint16_t seat) const
{
    if (CTableModeFlags::Instance().IsReviewMode())
        return IsReplayLoaded() ? SeatLook::Result : SeatLook::Empty;
    if (GetUserItem(seat) == nullptr)
        return IsKeepSeat() && !m_Seats[seat].keptName.empty() ? SeatLook::KeptName : SeatLook::Empty;
    return IsReplayLoaded() ? SeatLook::Empty : SeatLook::Player;
}

std::uint8_t CGameClientView::CatchPanelSeats() const
{
    std::uint8_t seats = 0;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (GetSeatLook(seat) != SeatLook::Empty)
            seats |= static_cast<std::uint8_t>(1u << seat);
    }
    return seats;
}

// Into the table's layer: the panels show under the caught points, which change far more often.
void CGameClientView::RenderCatchPanels(CL_GraphicContext& gc, std::uint8_t seats)
{
    const TablePictures& p = m_Pictures;
    if (p.catchScoreBack.is_null() || p.catchScoreDigits.is_null())
        return;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if ((seats >> seat & 1u) == 0)
            continue;
        const CL_Point panel = SeatPointPixels(SeatPoint::UserCatchScore, seat);
        p.catchScoreBack.draw(gc, panel.x, panel.y);
    }
}

void CGameClientView::RenderSeats(CL_GraphicContext& gc)
{
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        switch (GetSeatLook(seat)) {
        case SeatLook::Player: RenderSeatPlayer(gc, seat, *GetUserItem(seat)); break;
        case SeatLook::KeptName: RenderSeatScores(gc, seat); break;
        case SeatLook::Result: RenderSeatResult(gc, seat); break;
        case SeatLook::Empty: break;
        }
    }
}

void CGameClientView::RenderSeatPlayer(CL_GraphicContext& gc, std::uint16_t seat, IClientUserItem& user)
{
    RenderSeatAvatar(gc, seat);
    CL_Point name = SeatPointPixels(SeatPoint::UserName, seat);
    if (seat == OwnSeat)
        name.x += OwnNameShift;
    std::string text = user.GetNickName() != nullptr ? user.GetNickName() : "";
    // Without the identity flag the others read as their name and a number 1 to 3.
    if (seat != OwnSeat && !AreSeatLinesShown())
        text += std::to_string((seat + 2) % SeatCount);
    DrawAlignedText(gc, m_NameFont, name, text, White, 0);
    if (seat == OwnSeat || AreSeatLinesShown()) {
        CL_Point line = name + (seat == OwnSeat ? CL_Point(OwnScoreLineShift, 0) : CL_Point(0, OtherScoreLineDrop));
        const UserScoreRecord* score = user.GetUserScore();
        const std::string value = GetServerType() == SERVER_TYPE_GOLD_EGGS
                                      ? "金蛋: " + std::to_string(user.GetGoldEggs())
                                      : "积分: " + std::to_string(score != nullptr ? score->lScore : 0);
        DrawAlignedText(gc, m_NameFont, line, value, White, 0);
    }
    RenderCatchAndCallScores(gc, seat);
}

// A seat whose player left while the table keeps seats.
void CGameClientView::RenderSeatScores(CL_GraphicContext& gc, std::uint16_t seat)
{
    RenderSeatAvatar(gc, seat);
    CL_Point name = SeatPointPixels(SeatPoint::UserName, seat);
    if (seat == OwnSeat)
        name.x += OwnNameShift;
    DrawAlignedText(gc, m_NameFont, name, m_Seats[seat].keptName, White, 0);
    RenderCatchAndCallScores(gc, seat);
}

void CGameClientView::RenderSeatResult(CL_GraphicContext& gc, std::uint16_t seat)
{
    const CL_Point name = SeatPointPixels(SeatPoint::UserName, seat);
    DrawAlignedText(gc, m_NameFont, name, m_Seats[seat].replayName, White, 0);
    const bool across = seat == 0 || seat == OwnSeat;
    const CL_Point line = name + (across ? CL_Point(ReplayScoreShift, 0) : CL_Point(0, OtherScoreLineDrop));
    DrawAlignedText(gc, m_NameFont, line, "成绩: " + std::to_string(m_Seats[seat].replayScore), White, 0);
    RenderCatchAndCallScores(gc, seat);
}

void CGameClientView::RenderSeatAvatar(CL_GraphicContext& gc, std::uint16_t seat)
{
    const CL_Image& avatar = m_Seats[seat].avatar;
    if (avatar.is_null())
        return;
    const CL_Point face = SeatPointPixels(SeatPoint::UserFace, seat);
    avatar.draw(gc, face.x - avatar.get_width() / 2, face.y - avatar.get_height() / 2);
}

// Three digits of the caught points always show (005; 1234 reads 234); a call shows unless
// it is none or a pass.
void CGameClientView::RenderCatchAndCallScores(CL_GraphicContext& gc, std::uint16_t seat)
{
    const TablePictures& p = m_Pictures;
    if (!p.catchScoreBack.is_null() && !p.catchScoreDigits.is_null()) {
        const CL_Point panel = SeatPointPixels(SeatPoint::UserCatchScore, seat);
        const int cellWidth = p.catchScoreDigits.get_width() / 10;
        const int cellHeight = p.catchScoreDigits.get_height();
        const int points = m_Seats[seat].catchScore;
        const int digits[] = {points / 100 % 10, points / 10 % 10, points % 10};
        for (std::size_t place = 0; place < CatchDigitOffsets.size(); ++place) {
            const CL_Point at = panel + CatchDigitOffsets[place];
            const int source = digits[place] * cellWidth;
            p.catchScoreDigits.draw(gc, CL_Rect(source, 0, source + cellWidth, cellHeight),
                                    CL_Rect(at.x, at.y, at.x + cellWidth, at.y + cellHeight));
        }
    }
    const std::uint16_t call = m_Seats[seat].callScore;
    if (call != 0 && call != NoScore && !p.callScoreDigits.is_null()) {
        const CL_Point at = SeatPointPixels(SeatPoint::UserCallScore, seat);
        DrawDigitStrip(gc, p.callScoreDigits, at.x, at.y, call, false, TextAlignCenter);
    }
}

void CGameClientView::RenderTableTexts(CL_GraphicContext& gc)
{
    if (IsSeat(m_wBankerUser)) {
        const CL_Rect box = BoxAt(Truncated(GetTablePoint(TablePoint::CallCardUser)), BankerNameBox);
        IClientUserItem* banker = GetUserItem(m_wBankerUser);
        if (banker != nullptr && banker->GetNickName() != nullptr)
            DrawTextEllipsis(gc, m_BoldFont, box, banker->GetNickName(), Yellow, 0);
        else if (banker == nullptr && CTableModeFlags::Instance().IsReviewMode())
            DrawTextInRect(gc, m_ReplayBoldFont, box, m_Seats[m_wBankerUser].replayName, Yellow, 0,
                           GetRootComponent());
    }
    const CL_Image& colours = m_Pictures.trumpColours;
    if (!colours.is_null() && m_cbTrumpColor < TrumpColourCount) {
        const int cell = colours.get_width() / TrumpColourCount;
        const CL_Point at = Truncated(GetTablePoint(TablePoint::CallCardFlag));
        colours.draw(gc, CL_Rect(m_cbTrumpColor * cell, 0, (m_cbTrumpColor + 1) * cell, colours.get_height()),
                     CL_Rect(at.x, at.y, at.x + cell, at.y + colours.get_height()));
    }
    if (m_wCallScore != NoScore)
        DrawWrappedText(gc, m_BoldFont, BoxAt(Truncated(GetTablePoint(TablePoint::CallScore)), WinningCallBox),
                        std::to_string(m_wCallScore), Yellow, 0, 0);
    DrawWrappedText(gc, m_BoldFont, BoxAt(Truncated(GetTablePoint(TablePoint::CatchScore)), CatchTotalBox),
                    std::to_string(m_wCatchTotal), Yellow, 0, 0);
}

// Per-tick update -----------------------------------------------------------------------

// Clocks count whole seconds of the library clock themselves; the trustee animations run on
// it too, every other animation on the elapsed time.
void CGameClientView::Update(unsigned int elapsedMs)
{
    CGameFrameView::Update(elapsedMs);
    const int elapsed = static_cast<int>(elapsedMs);
    UpdateAnimation(Screen::WaitAnimation, elapsed);
    if (m_pSeatClock != nullptr)
        m_pSeatClock->Update();
    if (m_pMatchClock != nullptr)
        m_pMatchClock->Update();
    // The settlement dialog counts its own automatic close.
    if (auto* settlement = dynamic_cast<CLE_EndDlg*>(GetScreen(Screen::EndDlg)))
        settlement->Update(elapsedMs);
    UpdateAnimation(Screen::TractorAnimation, elapsed);
    UpdateTransients();
    if (m_pGiftAnimations)
        m_pGiftAnimations->UpdateFlyingEgg(elapsedMs);
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
        UpdateAnimation(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), -1);
    if (m_pGiftAnimations)
        m_pGiftAnimations->UpdateEffects(elapsedMs);
}

void CGameClientView::UpdateAnimation(Screen screen, int elapsedMs)
{
    CLE_AniFrame* animation = GetAnimation(screen);
    if (animation != nullptr && animation->is_visible())
        animation->Update(elapsedMs);
}

// Each widget present at the start is visited once; a hidden one waits, untouched.
void CGameClientView::UpdateTransients()
{
    const std::size_t count = m_Transients.size();
    for (std::size_t visited = 0; visited < count && !m_Transients.empty(); ++visited) {
        Transient front = std::move(m_Transients.front());
        m_Transients.erase(m_Transients.begin());
        if (front.widget != nullptr && front.widget->is_visible() && !front.update()) {
            delete front.widget;
            continue;
        }
        m_Transients.push_back(std::move(front));
    }
}

// Access --------------------------------------------------------------------------------

void CGameClientView::ShowWidget(CL_GUIComponent* widget, bool show)
{
    if (widget != nullptr)
        widget->set_visible(show);
}

void CGameClientView::ShowScreen(Screen screen, bool show)
{
    ShowWidget(GetScreen(screen), show);
}

std::uint16_t CGameClientView::NonBankerCatchSum() const
{
    std::uint16_t sum = 0;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if (seat != m_wBankerUser)
            sum = static_cast<std::uint16_t>(sum + m_Seats[seat].catchScore);
    }
    return sum;
}

CL_Point CGameClientView::SeatPointPixels(SeatPoint family, std::uint16_t seat) const
{
    return TableLayoutFile::Round(GetSeatPoint(family, seat));
}

CLE_ImageButton* CGameClientView::GetButton(Button button) const
{
    return button < Button::Count ? m_Buttons[Index(button)] : nullptr;
}

CLE_ImageButton_Pushed* CGameClientView::GetLastTurnButton() const
{
    return static_cast<CLE_ImageButton_Pushed*>(GetButton(Button::LastTurn));
}

CLE_ImageButton* CGameClientView::GetCallScoreButton(int index) const
{
    return index >= 0 && index < CallScoreButtonCount ? m_CallScoreButtons[index] : nullptr;
}

CLE_ImageButton* CGameClientView::GetCallColorButton(int index) const
{
    return index >= 0 && index < CallColorButtonCount ? m_CallColorButtons[index] : nullptr;
}

CLE_ImageButton* CGameClientView::GetReplayButton(int index) const
{
    return index >= 0 && index < ReplayButtonCount ? m_ReplayButtons[index] : nullptr;
}

CLE_ImageFlag* CGameClientView::GetSeatFlag(SeatFlag flag, std::uint16_t seat) const
{
    return flag < SeatFlag::Count && IsSeat(seat) ? m_SeatFlags[Index(flag)][seat] : nullptr;
}

CLE_GameCard_SS* CGameClientView::GetHandCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_HandCards[seat] : nullptr;
}

CLE_GameCards* CGameClientView::GetOutCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_OutCards[seat] : nullptr;
}

void CGameClientView::AttachScreen(Screen screen, CL_GUIComponent* component)
{
    if (screen >= Screen::Count)
        return;
    CL_GUIComponent*& slot = m_Screens[Index(screen)];
    if (slot != component)
        delete slot;
    slot = component;
}

CL_GUIComponent* CGameClientView::GetScreen(Screen screen) const
{
    return screen < Screen::Count ? m_Screens[Index(screen)] : nullptr;
}

CLE_Prompt* CGameClientView::GetPrompt() const
{
    return dynamic_cast<CLE_Prompt*>(GetScreen(Screen::Prompt));
}

CLE_SndDlg* CGameClientView::GetPhraseDialog() const
{
    return dynamic_cast<CLE_SndDlg*>(GetScreen(Screen::VoiceDlg));
}

CLE_SetupDlg* CGameClientView::GetSetupDlg() const
{
    return dynamic_cast<CLE_SetupDlg*>(GetScreen(Screen::SetupDlg));
}

CLE_SignalCardDlg* CGameClientView::GetSignalCardDlg() const
{
    return dynamic_cast<CLE_SignalCardDlg*>(GetScreen(Screen::SignalCardDlg));
}

CLE_HistoryScoreDlg* CGameClientView::GetHistoryScoreDlg() const
{
    return dynamic_cast<CLE_HistoryScoreDlg*>(GetScreen(Screen::HistoryScoreDlg));
}

CLE_AniFrame* CGameClientView::GetAnimation(Screen screen) const
{
    return dynamic_cast<CLE_AniFrame*>(GetScreen(screen));
}

void CGameClientView::AddTransient(CL_GUIComponent* widget, std::function<bool()> update)
{
    if (widget != nullptr)
        m_Transients.push_back({widget, std::move(update)});
}

std::uint16_t CGameClientView::GetUserCatchScore(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].catchScore : 0;
}

std::uint16_t CGameClientView::GetUserCallScore(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].callScore : NoScore;
}

const CL_Image& CGameClientView::GetUserAvatar(std::uint16_t seat) const
{
    static const CL_Image none;
    return IsSeat(seat) ? m_Seats[seat].avatar : none;
}

void CGameClientView::SetKeptName(std::uint16_t seat, const std::string& name)
{
    if (IsSeat(seat))
        m_Seats[seat].keptName = name;
}

std::string CGameClientView::GetKeptName(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].keptName : std::string();
}

void CGameClientView::SetReplayPlayer(std::uint16_t seat, const std::string& name, std::int32_t score)
{
    if (!IsSeat(seat))
        return;
    m_Seats[seat].replayName = name;
    m_Seats[seat].replayScore = score;
}

void CGameClientView::SetSignalCards(std::uint16_t seat, std::span<const CardByte> cards)
{
    if (!IsSeat(seat))
        return;
    const std::size_t kept = std::min(cards.size(), MaxSignalCards);
    m_Seats[seat].signalCards.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(kept));
}

std::span<const CardByte> CGameClientView::GetSignalCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? std::span<const CardByte>(m_Seats[seat].signalCards) : std::span<const CardByte>();
}

CL_Pointf CGameClientView::GetSeatPoint(SeatPoint family, std::uint16_t seat) const
{
    return family < SeatPoint::Count && IsSeat(seat) ? m_SeatPoints[Index(family)][seat] : CL_Pointf();
}

CL_Pointf CGameClientView::GetTablePoint(TablePoint point) const
{
    return point < TablePoint::Count ? m_TablePoints[Index(point)] : CL_Pointf();
}

CL_Rect CGameClientView::GetSeatFaceRect(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_SeatFaceRects[seat] : CL_Rect();
}
