/*
 * Builds the right-hand side panel's widgets, lays them out, and routes player, chat and menu
 * events between them, the client kernel and the owning frame dialog. The constructor makes the
 * controls. Create parents the panel, links its message port and runs OnInitDialog, which sets up
 * the lists, quick phrases and prop bar, then sets m_bInitialised so RectifyControl starts placing
 * controls. The kernel's user events keep the user-list rows, the chat-target combo and
 * m_ChatTargetIds in step. Chat sending, the user menu and look-on links go through m_pKernel and
 * m_pFrameDlg, and m_dwCurrentUser names the user a menu command acts on.
 */
#include "panels/CGameFrameControl.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "core/CMatchGameTeam.h"
#include "interfaces/HallCommandLine.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/ServerAttribute.h"
#include "panels/CChatView.h"
#include "panels/CPropertyDlg.h"
#include "panels/CSCEdit.h"
#include "panels/CScreenCapture.h"
#include "panels/CTeamListView.h"
#include "panels/CUserListView.h"
#include "panels/LookonLink.h"
#include "skin/SkinColor.h"
#include "platform/IniFile.h"
#include "platform/OpenUrlInBrowser.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinComboBox.h"
#include "skin/CSkinMenu.h"
#include "skin/CSkinScrollBar.h"

#include <QApplication>
#include <algorithm>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <chrono>

namespace {

constexpr const char* Everybody = "所有人";
constexpr const char* TooFastText = "温馨提示：对不起，您说话太快了，坐下来，泡杯茶休息会儿吧！";
constexpr const char* MutedText = "对不起,您被限制发言.如有疑问,请联系管理员!";
constexpr const char* StaleCommandText = "用户状态发生变化,命令已无效.";
constexpr int ToolRowFromBottom = 61;
constexpr int RowGap = 6;
constexpr int Margin = 10;
constexpr int QuickPhraseLength = 256;
// A count far above any list of phrases a player picks from; a damaged count beyond it would
// otherwise hold the start for minutes filling the list with empty phrases.
constexpr std::int32_t MaxQuickPhrases = 1000;
constexpr const char* HeaderPicture = "images/frame/Header.bmp";
constexpr const char* HeaderSeparatorPicture = "images/frame/span.bmp";
constexpr std::uint32_t TeamListTextBackColor = 0xFEF3DD;
constexpr std::uint32_t TeamListSelectedRowColor = 0xCCCBB5;
constexpr const char* ScrollBarPicturePath = "Res/Common/scrollbar/scrollbar.bmp";

// Truncated to 32 bits, so the count wraps after 2^32 ms (about 49.7 days). It is monotonic, so
// changing the wall clock does not disturb the chat interval it measures as the default m_clock.
std::uint32_t SteadyTickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A name in a menu or on a button: '&' stays a literal '&'.
QString MenuText(const std::string& text)
{
    // For example, "A&B" becomes "A&&B", which Qt shows as "A&B" instead of treating '&' as a
    // mnemonic marker.
    return QString::fromStdString(text).replace('&', "&&");
}

std::string ApplicationCommandLine()
{
    // Without an application object the server type is derived from an empty command line.
    CGameFrameApp* app = CGameFrameApp::GetApp();
    return app != nullptr ? app->GetCommandLine() : std::string();
}

} // namespace

CGameFrameControl::CGameFrameControl()
    : m_wServerType(ServerTypeFromCommandLine(ApplicationCommandLine())), m_clock(SteadyTickCount), m_port(*this)
{
    CreateControls();
}

CGameFrameControl::~CGameFrameControl()
{
    // Detaches the user list from the kernel and releases the panel's kernel interface.
    SetClientKernel(nullptr);
}

void CGameFrameControl::CreateControls()
{
    m_pUserList = new CUserListView(this);
    m_pTeamList = new CTeamListView(this);
    // Starts with the player list showing; ShowTeamList swaps the two, which share one rectangle.
    m_pTeamList->hide();
    m_pChatView = new CChatView(this);
    m_pChatView->SetLinkHandler([this](std::int32_t position) { OnChatLink(position); });
    m_pChatTarget = new CSkinComboBox(this);
    m_pChatInput = new CSkinComboBox(this);
    m_pChatInput->setEditable(true);
    // NoInsert keeps sent lines out of the quick-phrase entries.
    m_pChatInput->setInsertPolicy(QComboBox::NoInsert);
    m_pChatEdit = new CSCEdit(m_pChatInput);
    // The combo's line edit is replaced by the CSCEdit, which posts WM_SEND_CHAT on Return.
    m_pChatInput->setLineEdit(m_pChatEdit);
    // Every list row carries its user id at column 0 under Qt::UserRole; menus and commands read
    // it back from there.
    connect(m_pUserList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { m_dwCurrentUser = item->data(0, Qt::UserRole).toUInt(); });
    connect(m_pUserList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_dwCurrentUser = item->data(0, Qt::UserRole).toUInt();
        // Double-clicking your own row does not select a chat target. Before the own user is
        // known, any row selects one.
        if (m_pMeUserItem == nullptr || m_dwCurrentUser != m_pMeUserItem->GetUserID())
            SelectChatTarget(m_dwCurrentUser);
    });
    m_pUserList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pUserList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowUserMenu(at); });

    connect(AddButton(IdEmotion, "表情"), &QPushButton::clicked, this, [this] { ShowEmotionPicker(); });
    connect(AddButton(IdColor, "设置"), &QPushButton::clicked, this, [this] { ChooseChatColor(); });
    connect(AddButton(IdClear, "清屏"), &QPushButton::clicked, this, [this] { m_pChatView->ClearAll(); });
    connect(AddButton(IdScreenshot, "截屏"), &QPushButton::clicked, this, [this] { TakeChatScreenshot(); });
    connect(AddButton(IdSend, "发送"), &QPushButton::clicked, this, [this] { SendChat(); });
    connect(AddButton(IdTask, "任务"), &QPushButton::clicked, this, [this] {
        if (m_pKernel != nullptr)
            m_pKernel->ShowTaskPage();
    });
    // With no tip these two buttons get no text. OnInitDialog shows them only in match rooms.
    connect(AddButton(IdMatchReward, nullptr), &QPushButton::clicked, this, [this] { ShowMatchReward(); });
    connect(AddButton(IdMatchDetail, nullptr), &QPushButton::clicked, this, [this] { ShowMatchDetail(); });
    // The two wider buttons show their whole tip until a skin gives them a picture.
    GetButton(IdSend)->setText("发送");
    GetButton(IdSend)->setFixedSize(48, 24);
    GetButton(IdTask)->setText("任务");
    GetButton(IdTask)->setFixedSize(48, 22);
}

QPushButton* CGameFrameControl::AddButton(int id, const char* tip)
{
    auto* button = new CSkinButton(this);
    // NoFocus keeps a tool click from taking keyboard focus away from the chat edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 22);
    if (tip != nullptr) {
        button->setToolTip(tip);
        // Until a skin supplies a picture, the button shows the first character of its tip.
        button->setText(QString::fromUtf8(tip).left(1));
    }
    // A repeated id replaces the map entry, but the earlier button stays a child widget.
    m_Buttons[id] = button;
    return button;
}

QPushButton* CGameFrameControl::GetButton(int id) const
{
    const auto found = m_Buttons.find(id);
    // Returns null for an id never added. Callers in this file dereference only ids added in
    // CreateControls.
    return found != m_Buttons.end() ? found->second : nullptr;
}

bool CGameFrameControl::Create(CGameFrameDlg* owner)
{
    setParent(owner);
    // Chains the panel's port to the owner's port, or clears the link when there is no owner.
    m_port.SetParentPort(owner != nullptr ? &owner->GetMessagePort() : nullptr);
    const bool ready = OnInitDialog();
    // Shown even when OnInitDialog returned false. An exception from OnInitDialog propagates
    // before show().
    show();
    return ready;
}

bool CGameFrameControl::OnInitDialog()
{
    BeforeInitControls();
    // The base LoadSkinImages always returns true; only an override can make this throw.
    if (!LoadSkinImages())
        throw std::runtime_error("加载右控件资源失败");
    m_pUserList->SetupList(g_GlobalOption.GetPlatformFolder());
    m_pUserList->SetHeaderPictures(g_GlobalOption.GetGameFolder() + HeaderPicture,
                                   g_GlobalOption.GetGameFolder() + HeaderSeparatorPicture);
    m_pUserList->SetRankManager(g_GlobalOption.GetGameRankManager());
    m_pUserList->SetFacePictures(g_GlobalOption.GetUserFaceRes(), g_GlobalOption.GetCustomFaceRes());
    InitUserListColumns();
    m_pTeamList->SetupList(g_GlobalOption.GetGameFolder());
    m_pTeamList->SetHeaderPictures(g_GlobalOption.GetGameFolder() + HeaderPicture,
                                   g_GlobalOption.GetGameFolder() + HeaderSeparatorPicture);
    m_pTeamList->SetCustomColors(CSkinListCtrl::NoColor, TeamListTextBackColor);
    m_pTeamList->SetSelectedRowColor(TeamListSelectedRowColor);
    InitTeamListColumns();
    m_pChatView->SetBackgroundColor(g_GlobalOption.GetChatBackColor());
    AttachScrollBars();
    // Entry 0 is always the Everybody entry with ChatTargetEverybody. Removal, selection, reset
    // and sending all treat index 0 specially and user entries as starting at 1.
    m_pChatTarget->addItem(Everybody, ChatTargetEverybody);
    m_pChatTarget->setCurrentIndex(0);
    // From here on, RectifyControl places controls on any resize.
    m_bInitialised = true;
    LoadQuickPhrases();
    m_pChatEdit->SetOwner(&m_port, WM_SEND_CHAT);
    const bool matchRoom = m_wServerType == SERVER_TYPE_MATCH;
    GetButton(IdMatchReward)->setVisible(matchRoom);
    GetButton(IdMatchDetail)->setVisible(matchRoom);
    // The prop bar is made before AfterInitControls, so a derived panel can already use
    // GetPropBar.
    CreatePropBar();
    AfterInitControls();
    m_EmotionHelper.SetModuleDllName(g_GlobalOption.GetPlatformFolder() + SHARED_MODULE_DLL_NAME);
    // The emotion failures come last, so a false result still leaves a fully set-up panel.
    if (!m_EmotionHelper.CreateInstance())
        return false;
    IEmotionDlg* emotions = m_EmotionHelper.GetInterface();
    if (!emotions->Create(this) || !emotions->HasWindow())
        return false;
    emotions->SetEmotionFolder((g_GlobalOption.GetPlatformFolder() + "Res/Emotion/").c_str());
    return true;
}

CPropertyDlg* CGameFrameControl::NewPropertyDlg()
{
    return new CPropertyDlg(g_GlobalOption.GetPropManager());
}

void CGameFrameControl::CreatePropBar()
{
    m_pPropBar = NewPropertyDlg();
    m_pPropBar->Create(this);
    // The sink is null unless SetFrameDlg was called before Create.
    m_pPropBar->SetActionSink(m_pFrameDlg != nullptr ? static_cast<IPropActionSink*>(m_pFrameDlg) : nullptr);
    m_pPropBar->show();
    GetButton(IdTask)->hide();
}

bool CGameFrameControl::LoadSkinImages()
{
    LoadScrollBarPicture(g_GlobalOption.GetPlatformFolder() + ScrollBarPicturePath);
    return true;
}

bool CGameFrameControl::LoadScrollBarPicture(const std::string& path)
{
    return m_ScrollBarPicture.Load(path);
}

// Without the picture the lists keep Qt's plain bars.
void CGameFrameControl::AttachScrollBars()
{
    if (!m_ScrollBarPicture.IsLoaded())
        return;
    AttachSkinScrollBars(*m_pUserList, &m_ScrollBarPicture);
    AttachSkinScrollBars(*m_pTeamList, &m_ScrollBarPicture);
    AttachSkinScrollBars(*m_pChatView, &m_ScrollBarPicture);
}

void CGameFrameControl::LoadQuickPhrases()
{
    const std::string file = g_GlobalOption.GetGameFolder() + "Config.ini";
    // A missing, zero or negative Count gives no phrases, and the clamp caps the loop. For
    // example, Count=3 reads Msg1 to Msg3, and an absent key still adds an empty phrase.
    const std::int32_t count =
        std::min(platform::IniFile::GetInt(file, "ChatShortMessage", "Count", 0), MaxQuickPhrases);
    QStringList phrases;
    for (std::int32_t index = 1; index <= count; ++index) {
        const std::string phrase =
            platform::IniFile::GetString(file, "ChatShortMessage", "Msg" + std::to_string(index), "");
        // Each phrase is cut to QuickPhraseLength (256) characters.
        phrases.append(QString::fromStdString(phrase).left(QuickPhraseLength));
    }
    // In one insertion: the list and the box measure themselves once, not once a phrase.
    m_pChatInput->addItems(phrases);
    // Adding items to the empty editable combo makes the first phrase current, so the edit is
    // emptied again.
    m_pChatEdit->clear();
}

void CGameFrameControl::InitUserListColumns()
{
    m_pUserList->SetLayout(m_wServerType, UserListLayoutFor(m_wServerType));
}

void CGameFrameControl::InitTeamListColumns()
{
    m_pTeamList->InitColumns();
}

void CGameFrameControl::ShowTeamList(bool show)
{
    m_pUserList->setVisible(!show);
    m_pTeamList->setVisible(show);
}

std::uint32_t CGameFrameControl::OwnTeamId() const
{
    void* match = nullptr;
    // A negative QueryInterface result is a failure. A user without the match interface has team
    // 0.
    if (m_pMeUserItem == nullptr || m_pMeUserItem->QueryInterface(IID_IMatchUserItem, &match) < 0 || match == nullptr)
        return 0;
    return static_cast<IMatchUserItem*>(match)->GetTeamID();
}

void CGameFrameControl::SetOwnTeam(std::uint32_t teamId)
{
    m_pTeamList->SetOwnTeamId(teamId);
    m_pTeamList->SortAll();
    update();
}

void CGameFrameControl::InsertTeamItems(const std::vector<const CMatchGameTeam*>& teams)
{
    // The own team is set before inserting, so SortAll places its row correctly. Rows are inserted
    // unsorted (false) and sorted once at the end.
    m_pTeamList->SetOwnTeamId(OwnTeamId());
    for (const CMatchGameTeam* team : teams) {
        if (team != nullptr)
            m_pTeamList->InsertTeam(*team, false);
    }
    m_pTeamList->SortAll();
}

void CGameFrameControl::DeleteTeamItem(const CMatchGameTeam* team)
{
    if (team != nullptr)
        m_pTeamList->DeleteTeam(team->GetTeamId());
}

void CGameFrameControl::CreateWebView()
{
    // Only one web view is ever made. If MakeWebView returns null, a later call tries again.
    if (m_pWebView != nullptr)
        return;
    m_pWebView = MakeWebView(this, &m_port);
    if (m_pWebView == nullptr)
        return;
    m_pWebView->Widget().setGeometry(m_rcWeb);
    const std::string& side = g_GlobalOption.GetAdvUrl();
    // The frame dialog expands the options' advert URL template; without it the URL is used as it
    // stands.
    m_pWebView->Navigate(m_pFrameDlg != nullptr ? m_pFrameDlg->ExpandUrlTemplate(side) : side);
}

void CGameFrameControl::SetClientKernel(IClientKernel* kernel)
{
    m_pUserList->SetKernel(kernel);
    // The old interface is released before the new one is queried, so passing the same kernel
    // releases and re-queries it. A null kernel or a failed query leaves m_pKernel null.
    if (m_pKernel != nullptr)
        m_pKernel->Release();
    m_pKernel = nullptr;
    void* out = nullptr;
    if (kernel != nullptr && kernel->QueryInterface(IID_IClientKernel, &out) >= 0)
        m_pKernel = static_cast<IClientKernel*>(out);
}

IChatView* CGameFrameControl::GetChatView() const
{
    return m_pChatView;
}

std::uint32_t CGameFrameControl::RoomFlags() const
{
    const ServerAttribute* room = m_pKernel != nullptr ? m_pKernel->GetServerAttribute() : nullptr;
    // Without a kernel or server attribute this is 0, so no rule bit, SERVER_RULE_REFUSE_CHAT
    // included, counts as set.
    return room != nullptr ? room->dwServerRule : 0;
}

IClientUserItem* CGameFrameControl::FindUser(std::uint32_t userId) const
{
    // Id 0 is the "no user" value of m_dwCurrentUser and is never looked up.
    return m_pKernel != nullptr && userId != 0 ? m_pKernel->SearchUserItem(userId) : nullptr;
}

void CGameFrameControl::SystemLine(const std::string& text)
{
    if (m_pFrameDlg != nullptr)
        m_pFrameDlg->InsertSystemString(text.c_str());
}

void CGameFrameControl::GameInfoLine(const std::string& text)
{
    if (m_pFrameDlg != nullptr)
        m_pFrameDlg->InsertGameInfoString(text.c_str());
}

int CGameFrameControl::MessageBox(const std::string& text, std::uint32_t style)
{
    CGameFrameApp* app = CGameFrameApp::GetApp();
    // Without an application object the answer is IDNO, so Yes/No questions read as declined.
    return app != nullptr ? app->DoMessageBox(text, style, 0) : IDNO;
}

void CGameFrameControl::ResetUserList()
{
    // Removes every user entry but keeps Everybody at index 0. The id set is cleared with it so
    // the two stay in step.
    while (m_pChatTarget->count() > 1)
        m_pChatTarget->removeItem(1);
    m_ChatTargetIds.clear();
    m_pChatTarget->setCurrentIndex(0);
    m_pUserList->DeleteAllRows();
    m_pMeUserItem = nullptr;
    m_dwCurrentUser = 0;
    m_pChatView->ClearAll();
}

bool CGameFrameControl::SetMeUserItem(IClientUserItem* user)
{
    m_pMeUserItem = user;
    return true;
}

bool CGameFrameControl::InsertUserItem(IClientUserItem* user, bool isMe)
{
    if (user == nullptr)
        return false;
    if (isMe) {
        SetMeUserItem(user);
        m_dwCurrentUser = user->GetUserID();
        // Entering as yourself grants one look-on request; OnUserMenuCommand spends it.
        m_nLookonAllowance = 1;
        // The own team is re-marked only while the team list is showing.
        if (m_pTeamList->isVisible())
            SetOwnTeam(OwnTeamId());
        update();
    } else {
        // Only other users become chat targets; you cannot choose yourself.
        AddChatTarget(*user);
    }
    // A watcher's own row names the player he watches: it changes when that player comes.
    if (!isMe && m_pMeUserItem != nullptr && user->IsLookonMode() == 0 && m_pMeUserItem->IsLookonMode() != 0)
        m_pUserList->UpdateUserItem(*m_pMeUserItem);
    // Both the own user and others get a row.
    return m_pUserList->InsertUserItem(*user);
}

bool CGameFrameControl::UpdateUserItem(IClientUserItem* user)
{
    // Until the own user is set, updates are refused with false.
    if (user == nullptr || m_pMeUserItem == nullptr)
        return false;
    // Repaints the panel when the updated user is the selected one.
    if (user->GetUserID() == m_dwCurrentUser)
        update();
    return m_pUserList->UpdateUserItem(*user);
}

bool CGameFrameControl::DeleteUserItem(IClientUserItem* user)
{
    if (user == nullptr)
        return false;
    // The chat entry and the current-user mark are dropped before the row, so no later command
    // acts on the departed id.
    RemoveChatTarget(user->GetUserID());
    if (m_dwCurrentUser == user->GetUserID())
        m_dwCurrentUser = 0;
    return m_pUserList->DeleteUserItem(user->GetUserID());
}

// One entry per user, however often he enters.
void CGameFrameControl::AddChatTarget(IClientUserItem& user)
{
    // insert returns false for a duplicate, so a repeated entry adds nothing.
    if (!m_ChatTargetIds.insert(user.GetUserID()).second)
        return;
    m_pChatTarget->addItem(QString::fromUtf8(user.GetNickName()), user.GetUserID());
}

void CGameFrameControl::RemoveChatTarget(std::uint32_t userId)
{
    // A user who never had an entry, such as yourself, is ignored.
    if (m_ChatTargetIds.erase(userId) == 0)
        return;
    const int entry = m_pChatTarget->findData(userId);
    // Index 0 is Everybody and -1 means not found; neither is removed.
    if (entry <= 0)
        return;
    const bool selected = m_pChatTarget->currentIndex() == entry;
    m_pChatTarget->removeItem(entry);
    // The target falls back to Everybody instead of whatever entry the removal leaves selected.
    if (selected)
        m_pChatTarget->setCurrentIndex(0);
}

bool CGameFrameControl::SelectChatTarget(std::uint32_t userId)
{
    // A linear search from entry 1. It returns false for a user with no entry, such as yourself.
    for (int entry = 1; entry < m_pChatTarget->count(); ++entry) {
        if (m_pChatTarget->itemData(entry).toUInt() == userId) {
            m_pChatTarget->setCurrentIndex(entry);
            return true;
        }
    }
    return false;
}

void CGameFrameControl::SendChat()
{
    // A room that refuses chat fails silently; a muted user gets a system line instead.
    if (m_pKernel == nullptr || m_pMeUserItem == nullptr || (RoomFlags() & SERVER_RULE_REFUSE_CHAT) != 0)
        return;
    if ((m_pMeUserItem->GetChatRights() & CHAT_RIGHT_TALK) == 0) {
        SystemLine(MutedText);
        return;
    }
    // The interval is checked before the input is read, so a too-fast attempt leaves the typed
    // text intact.
    if (!m_SendRules.PassInterval(m_clock())) {
        if (m_pFrameDlg != nullptr)
            m_pFrameDlg->InsertTextEx(TooFastText, g_GlobalOption.GetGameInfoColor(), 1);
        return;
    }
    const std::string input = m_pChatEdit->text().toStdString();
    const std::string line(ChatSendRules::ReadInput(input));
    switch (ChatSendRules::Check(line)) {
    case ChatSendRules::Line::Empty:
        m_pChatEdit->setFocus();
        return;
    case ChatSendRules::Line::TooLong:
    // An over-long line or one with too many slashes is not sent and stays in the edit.
    case ChatSendRules::Line::TooManySlashes:
        return;
    case ChatSendRules::Line::Send:
        break;
    }
    const int entry = m_pChatTarget->currentIndex();
    // Index 0 (Everybody) or -1 (no selection) sends to ChatTargetEverybody.
    const std::uint32_t target = entry > 0 ? m_pChatTarget->itemData(entry).toUInt() : ChatTargetEverybody;
    // The edit is cleared before sending, so focus returns to an empty line.
    m_pChatEdit->clear();
    m_pKernel->SendChatMessage(target, line.c_str(), g_GlobalOption.GetChatTextColor(), -1);
    m_pChatEdit->setFocus();
}

void CGameFrameControl::AnswerLookonRequest(std::uint32_t userId, bool allow)
{
    if (m_pKernel == nullptr)
        return;
    IClientUserItem* user = FindUser(userId);
    IClientUserItem* me = m_pKernel->GetMeUserItem();
    // The answer stands only while the requester is still watching, you are a player, and both of
    // you are at the same chair. Otherwise the request is reported as stale.
    if (user == nullptr || me == nullptr || user->IsLookonMode() == 0 || me->IsLookonMode() != 0
        || user->GetChairID() != me->GetChairID()) {
        SystemLine(StaleCommandText);
        return;
    }
    m_pKernel->SetLookonRight(userId, allow ? 1 : 0);
    SystemLine(std::string(allow ? "您允许了 " : "您拒绝了 ") + user->GetNickName() + " 的旁观请求.");
}

bool CGameFrameControl::OnUrlCommand(const char* text)
{
    if (text == nullptr)
        return false;
    const std::optional<LookonLink> link = LookonLink::Parse(text);
    if (!link)
        return false;
    AnswerLookonRequest(link->userId, link->allow);
    return true;
}

// A link of the chat is a look-on link of the platform or a web address; the one opener
// refuses whatever is not a plain http or https address.
void CGameFrameControl::OnChatLink(std::int32_t position)
{
    if (m_pFrameDlg == nullptr)
        return;
    const std::string text = m_pFrameDlg->ChatLinkAt(position);
    // An empty link text does nothing.
    if (!text.empty() && !OnUrlCommand(text.c_str()))
        platform::OpenUrlInBrowser(text);
}

bool CGameFrameControl::UserCommandAllowed(IClientUserItem* user) const
{
    // Without a frame dialog, any non-null user is allowed.
    return user != nullptr && (m_pFrameDlg == nullptr || m_pFrameDlg->AllowUserCommand(user));
}

std::vector<UserMenuEntry> CGameFrameControl::UserMenuFor(std::uint32_t userId)
{
    IClientUserItem* me = m_pKernel != nullptr ? m_pKernel->GetMeUserItem() : nullptr;
    if (!OffersUserMenu(RoomFlags(), me))
        return {};
    // The id is recorded even if the user lookup below fails, and menu commands act on this
    // recorded id.
    m_dwCurrentUser = userId;
    IClientUserItem* user = FindUser(userId);
    if (user == nullptr)
        return {};
    return BuildUserMenu({me, user, m_pUserList->Values().DisplayId(*user), m_wServerType, m_nLookonAllowance});
}

void CGameFrameControl::ShowUserMenu(const QPoint& at)
{
    QTreeWidgetItem* row = m_pUserList->itemAt(at);
    if (row == nullptr)
        return;
    const std::vector<UserMenuEntry> entries = UserMenuFor(row->data(0, Qt::UserRole).toUInt());
    if (entries.empty())
        return;
    CSkinMenu menu(this);
    for (const UserMenuEntry& entry : entries) {
        if (entry.command == MenuSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(MenuText(entry.text));
        // Each action's data is its command. Separators get no action, so they can never be
        // chosen.
        action->setData(entry.command);
    }
    // exec blocks until the menu closes and gives null when it is dismissed.
    if (QAction* chosen = menu.exec(m_pUserList->viewport()->mapToGlobal(at)))
        OnUserMenuCommand(chosen->data().toUInt());
}

void CGameFrameControl::OnUserMenuCommand(std::uint32_t command)
{
    if (command == MenuRequestLookon) {
        if (m_pFrameDlg != nullptr && m_nLookonAllowance > 0) {
            m_pFrameDlg->OnRequestLookon();
            // With the single allowance granted on entry, a second request is ignored until you
            // enter again.
            --m_nLookonAllowance;
        }
        return;
    }
    if (command == MenuKick) {
        // Kicking has its own checks in DecideKick, so it bypasses the user checks below.
        KickCurrentUser();
        return;
    }
    IClientUserItem* user = FindUser(m_dwCurrentUser);
    // Every remaining command needs the current user present and allowed, and a kernel.
    if (!UserCommandAllowed(user) || m_pKernel == nullptr)
        return;
    switch (command) {
    case MenuAllowLookon:
    case MenuForbidLookon:
        m_pKernel->SetLookonRight(m_dwCurrentUser, command == MenuAllowLookon ? 1 : 0);
        break;
    case MenuHurry:
        if (m_pFrameDlg != nullptr)
            m_pFrameDlg->HurryUser(m_dwCurrentUser);
        break;
    case MenuNetSpeed:
        m_pKernel->TestNetSpeed(m_dwCurrentUser);
        break;
    default:
        break;
    }
}

void CGameFrameControl::KickCurrentUser()
{
    IClientUserItem* me = m_pKernel != nullptr ? m_pKernel->GetMeUserItem() : nullptr;
    IClientUserItem* user = FindUser(m_dwCurrentUser);
    const KickDecision decision = DecideKick(RoomFlags(), me, user);
    switch (decision.action) {
    case KickDecision::Action::Nothing:
        return;
    case KickDecision::Action::Tell:
        MessageBox(decision.text, MB_OK);
        return;
    case KickDecision::Action::OfferMembership:
        // Yes opens the shop; any other answer, including IDNO when there is no app, does nothing.
        if (MessageBox(decision.text, MB_YESNO) == IDYES && m_pKernel != nullptr)
            m_pKernel->OpenShop();
        return;
    case KickDecision::Action::Kick:
        // Only a Kick decision consults UserCommandAllowed and the frame dialog.
        if (m_pFrameDlg != nullptr && UserCommandAllowed(user))
            m_pFrameDlg->KickUser(m_dwCurrentUser);
        return;
    }
}

void CGameFrameControl::ShowEmotionPicker()
{
    IEmotionDlg* emotions = m_EmotionHelper.GetInterface();
    if (emotions == nullptr || !emotions->HasWindow())
        return;
    CSkinMenu picker(this);
    for (std::uint32_t index = 0; index < emotions->GetEmotionCount(); ++index) {
        const EmotionRecord* emotion = emotions->GetEmotion(index);
        if (emotion == nullptr)
            break;
        QAction* action = picker.addAction(QIcon(QString::fromUtf8(emotion->szPicture)),
                                           MenuText(std::string(emotion->szName, strnlen(emotion->szName, sizeof emotion->szName))));
        action->setData(index);
    }
    // An empty menu would still take the mouse until the next click.
    if (picker.actions().isEmpty())
        return;
    QPushButton* button = GetButton(IdEmotion);
    const QSize size = picker.sizeHint();
    // Aligns the menu's right edge with the button's and puts its bottom 1 pixel above the button.
    // For example, a 22-pixel button and a 120x200 menu give (-98, -201) in button coordinates.
    const QPoint corner = button->mapToGlobal(QPoint(button->width() - size.width(), -size.height() - 1));
    if (QAction* chosen = picker.exec(corner))
        emotions->ChooseEmotion(chosen->data().toUInt());
}

void CGameFrameControl::OnEmotionChosen(const EmotionRecord& emotion)
{
    // The code is appended after the current text and bounded by its field like the names.
    m_pChatEdit->setText(m_pChatEdit->text() + QString::fromUtf8(emotion.szCode, strnlen(emotion.szCode, sizeof emotion.szCode)));
    // Moves the cursor to the end, without selecting, so typing continues after the emotion.
    m_pChatEdit->end(false);
    m_pChatEdit->setFocus();
}

void CGameFrameControl::ChooseChatColor()
{
    const QColor chosen = QColorDialog::getColor(ColorFromColorRef(g_GlobalOption.GetChatTextColor()), this);
    // Cancelling gives an invalid colour, so nothing is stored or saved. SaveChatColor is empty in
    // the base panel.
    if (chosen.isValid()) {
        g_GlobalOption.SetChatTextColor(ColorRefFromRgb(chosen.red(), chosen.green(), chosen.blue()));
        SaveChatColor();
    }
    m_pChatEdit->setFocus();
}

void CGameFrameControl::TakeChatScreenshot()
{
    const QImage picture = CScreenCapture::CaptureWidgetRect(*m_pChatView, m_pChatView->rect());
    // Clipboard and file are independent: each success reports its own line, and either may fail
    // alone.
    if (CScreenCapture::CopyToClipboard(picture))
        GameInfoLine("聊天截屏已保存到剪贴板");
    if (CScreenCapture::AskAndSaveBitmap(picture, "聊天截图.bmp", this))
        GameInfoLine("聊天截屏已保存到文件");
}

std::intptr_t CGameFrameControl::OnWindowMessage(std::uint32_t code, std::uintptr_t, std::intptr_t)
{
    // Only WM_SEND_CHAT, posted by the chat edit, is handled; both parameters are ignored.
    if (code == WM_SEND_CHAT)
        SendChat();
    return 0;
}

// Return anywhere else in the panel sends too; the chat edit handles its own Return, so a
// key press sends once.
void CGameFrameControl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Key_Enter is the keypad key. Accepting the event keeps it from reaching the parent
        // dialog.
        event->accept();
        SendChat();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CGameFrameControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RectifyControl(width(), height());
}

void CGameFrameControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The base DrawMatchInfo paints nothing; a derived panel draws here.
    DrawMatchInfo(painter);
}

void CGameFrameControl::RectifyControl(int width, int height)
{
    // Nothing is placed before initialisation or at a zero size.
    if (!m_bInitialised || width == 0 || height == 0)
        return;
    const int toolsY = height - ToolRowFromBottom;
    // Empty m_rc rectangles mean the computed defaults; a derived panel sets its own. For a height
    // of 500: toolsY=439, lists=(0,0,w,173) ending at row 172, and chat starts at 179 with height
    // 254. That ends at 432 and leaves a 6-pixel gap above the tools.
    const QRect lists = m_rcLists.isEmpty() ? QRect(0, 0, width, (toolsY - RowGap) * 2 / 5) : m_rcLists;
    const QRect chat = m_rcChat.isEmpty()
        ? QRect(0, lists.bottom() + 1 + RowGap, width, toolsY - RowGap - lists.bottom() - 1 - RowGap)
        : m_rcChat;
    // The web view and the prop bar are placed only from their m_rc rectangles.
    if (m_pWebView != nullptr)
        m_pWebView->Widget().setGeometry(m_rcWeb);
    m_pUserList->setGeometry(lists);
    m_pTeamList->setGeometry(lists);
    if (m_pPropBar != nullptr)
        m_pPropBar->setGeometry(m_rcPropBar);
    m_pChatView->setGeometry(chat);
    const QSize tool = GetButton(IdColor)->size();
    const int toolIds[] = {IdColor, IdEmotion, IdClear, IdScreenshot};
    for (int slot = 0; slot < 4; ++slot)
        GetButton(toolIds[slot])->move(Margin + slot * tool.width(), toolsY);
    const int secondRow = toolsY + tool.height() + RowGap;
    m_pChatTarget->setGeometry(Margin, secondRow + 2, 60, 20);
    m_pChatInput->setGeometry(75, secondRow + 2, 100, 20);
    GetButton(IdSend)->move(185, secondRow);
    QPushButton* task = GetButton(IdTask);
    // A null m_rcTask puts the task button at the right edge on the tool row; otherwise it goes 8
    // pixels below m_rcTask's top.
    task->move(m_rcTask.isNull() ? width - task->width() - Margin : m_rcTask.left(),
               m_rcTask.isNull() ? toolsY : m_rcTask.top() + 8);
}
