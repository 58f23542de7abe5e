#include "game/CGameClientDlg.h"

#include "app/CGlobalOption.h"
#include "game/GameMessageRefusal.h"
#include "platform/IniFile.h"
#include "view/CTableModeFlags.h"

#include <QScreen>

#include <cstring>
#include <exception>

namespace {

constexpr std::uint8_t GameStatusFree = 0;
constexpr std::uint8_t GameStatusCallScore = 101;
constexpr std::uint8_t GameStatusPlay = 104;

constexpr const char* SessionKeyPlaceholders[] = {"$USER_SESSION_KEY$", "$SessionKey$"};

void ReplaceEvery(std::string& text, std::string_view placeholder, const std::string& value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

bool IsOn(std::string_view file, std::string_view section, std::string_view key)
{
    return platform::IniFile::GetInt(file, section, key, 1) != 0;
}

} // namespace

// The view is a member: the frame keeps only its address until the window is created.
CGameClientDlg::CGameClientDlg() : CGameFrameDlg(&m_GameClientView, nullptr)
{
    SetViewChairOffset(OwnViewSeat);
    m_State.gameFolder = g_GlobalOption.GetGameFolder();
}

// The table's sounds and the caption pictures join with the frame's looks; the window
// already takes the table's size and place.
bool CGameClientDlg::OnInitDialog()
{
    if (!CGameFrameDlg::OnInitDialog())
        return false;
    setGeometry(0, 0, WindowWidth, WindowHeight);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (CTableModeFlags::Instance().IsReviewMode())
        setWindowTitle(QString::fromUtf8("玛朵复盘"));
    show();
    if (QWidget* table = m_GameClientView.GetHwnd())
        table->setFocus();
    return true;
}

bool CGameClientDlg::InitGameFrame()
{
    ReadUserOptions();
    return true;
}

// Any non-zero value turns an option on; a missing one is on.
void CGameClientDlg::ReadUserOptions()
{
    const std::string file = m_State.gameFolder + "UserConfig.ini";
    m_State.autoActivate = IsOn(file, "GameOption", "AutoActive");
    CTableModeFlags::Instance().SetPlayAnimation(IsOn(file, "GameOption", "PlayAni") ? 1 : 0);
    SetSoundOn(IsOn(file, "GameOption", "GameSound"));
    g_GlobalOption.SetChatTextColor(
        static_cast<std::uint32_t>(platform::IniFile::GetInt(file, "Color", "ChatTextColor", 0)));
}

// A new connection: the hand's chairs and cards go, but the trump colour, the hands in the
// server's order and the time limits stay for the scene that follows.
void CGameClientDlg::ResetGameFrame()
{
    m_State.sceneReceived = false;
    ClearChairsAndBid();
    ZeroHandsTricksAndBottom();
    KillTimer(TimerShowConceal);
    KillTimer(TimerDealCards);
    ResumeGameMessages(true);
    m_State.timeoutCount = 0;
    m_State.closeRequestCount = 0;
    m_State.passedDeals = 0;
}

void CGameClientDlg::ClearHandData()
{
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

void CGameClientDlg::OnGameOptionSet() {}

bool CGameClientDlg::OnServerAttribute(const ServerAttribute& room)
{
    CGameFrameDlg::OnServerAttribute(room);
    if (IsAutoTableRoom())
        Kernel()->RequestChangeTable();
    setWindowTitle(QString::fromUtf8(room.szServerName, static_cast<qsizetype>(
                                                            strnlen(room.szServerName, sizeof room.szServerName))));
    update();
    return true;
}

void CGameClientDlg::ActivateFrame()
{
    if (m_State.autoActivate)
        CGameFrameDlg::ActivateFrame();
}

std::string CGameClientDlg::ExpandUrlTemplate(const std::string& urlTemplate)
{
    std::string url = CGameFrameDlg::ExpandUrlTemplate(urlTemplate);
    if (!m_State.sessionKey.empty()) {
        for (const char* placeholder : SessionKeyPlaceholders)
            ReplaceEvery(url, placeholder, m_State.sessionKey);
    }
    return url;
}

std::uint16_t CGameClientDlg::ChairToViewSeat(std::uint16_t chair)
{
    return chair < kGameChairCount ? SwitchViewChairID(chair) : kNoChair;
}

// The rest of the scene, the table rebuilt from its body, joins with the hand's phases.
bool CGameClientDlg::OnGameScene(std::uint8_t status, std::uint8_t, const void*, std::uint16_t)
{
    if (status != GameStatusFree && (status < GameStatusCallScore || status > GameStatusPlay))
        return false;
    m_State.sceneReceived = true;
    m_State.matchMode = false;
    return true;
}

// A message the dialog does not use, or one whose body is short or out of range, is
// answered true and dropped.
bool CGameClientDlg::OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    const MessageHandler handler = HandlerOf(subCmd);
    if (handler == nullptr)
        return true;
    try {
        return (this->*handler)(data, size);
    } catch (const std::exception&) {
        return true;
    }
}

CGameClientDlg::MessageHandler CGameClientDlg::HandlerOf(std::uint16_t subCmd) const
{
    return m_State.sceneReceived ? HandlerAfterScene(subCmd) : HandlerBeforeScene(subCmd);
}

CGameClientDlg::MessageHandler CGameClientDlg::HandlerBeforeScene(std::uint16_t subCmd)
{
    switch (subCmd) {
    case SUB_S_SESSION_KEY:
        return &CGameClientDlg::OnSubSessionKey;
    case SUB_S_TABLE_FLAGS:
        return &CGameClientDlg::OnSubTableFlags;
    default:
        return nullptr;
    }
}

CGameClientDlg::MessageHandler CGameClientDlg::HandlerAfterScene(std::uint16_t subCmd)
{
    switch (subCmd) {
    case SUB_S_GAME_START:
        return &CGameClientDlg::OnSubGameStart;
    case SUB_S_SEND_CARD:
        return &CGameClientDlg::OnSubSendCard;
    case SUB_S_CALL_SCORE:
        return &CGameClientDlg::OnSubCallScore;
    case SUB_S_TRUMP_COLOR:
        return &CGameClientDlg::OnSubTrumpColor;
    case SUB_S_BANKER_BOTTOM:
        return &CGameClientDlg::OnSubBankerBottom;
    case SUB_S_GAME_PLAY:
        return &CGameClientDlg::OnSubGamePlay;
    case SUB_S_OUT_CARD:
        return &CGameClientDlg::OnSubOutCard;
    case SUB_S_GAME_END:
        return &CGameClientDlg::OnSubGameEnd;
    case SUB_S_TRUSTEE:
        return &CGameClientDlg::OnSubTrustee;
    case SUB_S_TRICK_END:
        return &CGameClientDlg::OnSubTrickEnd;
    case SUB_S_SIGNAL_CARD:
        return &CGameClientDlg::OnSubSignalCards;
    case SUB_S_CARD_MARK:
        return &CGameClientDlg::OnSubCardMark;
    case SUB_S_BANKER_INFO:
        return &CGameClientDlg::OnSubBankerInfo;
    case SUB_S_HURRY:
        return &CGameClientDlg::OnSubHurry;
    case SUB_S_REFEREE_PENALTY:
        return &CGameClientDlg::OnSubRefereePenalty;
    case SUB_S_GAME_PAUSE:
        return &CGameClientDlg::OnSubGamePause;
    case SUB_S_GAME_CONTINUE:
        return &CGameClientDlg::OnSubGameContinue;
    default:
        return nullptr;
    }
}

// The handlers of the hand's phases, the settlement and the table's events read their
// messages whole; what each then does joins with its phase.

bool CGameClientDlg::OnSubGameStart(const void* data, std::uint16_t size)
{
    ReadBody<ServerGameStart>(data, size);
    return true;
}

bool CGameClientDlg::OnSubSendCard(const void* data, std::uint16_t size)
{
    ReadBody<ServerSendCard>(data, size);
    return true;
}

// A bid from no chair carries nothing to show.
bool CGameClientDlg::OnSubCallScore(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerCallScore>(data, size);
    return message.callChair != kNoChair;
}

bool CGameClientDlg::OnSubTrumpColor(const void* data, std::uint16_t size)
{
    ReadBody<ServerTrumpColor>(data, size);
    return true;
}

bool CGameClientDlg::OnSubBankerBottom(const void* data, std::uint16_t size)
{
    ReadBody<ServerBankerBottom>(data, size);
    return true;
}

bool CGameClientDlg::OnSubGamePlay(const void* data, std::uint16_t size)
{
    ReadBody<ServerGamePlay>(data, size);
    return true;
}

bool CGameClientDlg::OnSubOutCard(const void* data, std::uint16_t size)
{
    ReadBody<ServerOutCard>(data, size);
    return true;
}

bool CGameClientDlg::OnSubGameEnd(const void* data, std::uint16_t size)
{
    ReadBody<ServerGameEnd>(data, size);
    return true;
}

bool CGameClientDlg::OnSubTrustee(const void* data, std::uint16_t size)
{
    ReadBody<ServerTrustee>(data, size);
    return true;
}

bool CGameClientDlg::OnSubTrickEnd(const void* data, std::uint16_t size)
{
    ReadBody<ServerTrickEnd>(data, size);
    return true;
}

// Signal cards for a seat outside the table are answered false, whatever follows the
// chair; any other refusal drops the message like a short body.
bool CGameClientDlg::OnSubSignalCards(const void* data, std::uint16_t size)
{
    try {
        ReadBody<ServerSignalCard>(data, size);
    } catch (const GameMessageRefusal& refusal) {
        if (refusal.GetReason() == GameMessageRefusal::Reason::ChairOutOfRange)
            return false;
        throw;
    }
    return true;
}

bool CGameClientDlg::OnSubCardMark(const void* data, std::uint16_t size)
{
    ReadBody<ServerCardMark>(data, size);
    return true;
}

bool CGameClientDlg::OnSubBankerInfo(const void* data, std::uint16_t size)
{
    ReadBody<ServerBankerInfo>(data, size);
    return true;
}

bool CGameClientDlg::OnSubHurry(const void* data, std::uint16_t size)
{
    ReadBody<ServerHurry>(data, size);
    return true;
}

bool CGameClientDlg::OnSubRefereePenalty(const void* data, std::uint16_t size)
{
    ReadBody<ServerRefereePenalty>(data, size);
    return true;
}

bool CGameClientDlg::OnSubGamePause(const void* data, std::uint16_t size)
{
    ReadBody<ServerGamePause>(data, size);
    return true;
}

bool CGameClientDlg::OnSubGameContinue(const void* data, std::uint16_t size)
{
    ReadBody<ServerGameContinue>(data, size);
    return true;
}

// The key is an optional tail: a body without the whole of it keeps the stored key.
bool CGameClientDlg::OnSubSessionKey(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerSessionKey>(data, size);
    if (message.sessionKey)
        m_State.sessionKey = *message.sessionKey;
    return true;
}

// Either flag may be missing; a short body keeps the flags that arrived.
bool CGameClientDlg::OnSubTableFlags(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTableFlags>(data, size);
    if (message.keepSeat)
        m_State.keepSeat = *message.keepSeat != 0;
    if (message.manualStart)
        m_State.manualStart = *message.manualStart != 0;
    return true;
}
