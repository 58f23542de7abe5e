#include "game/CGameClientDlg.h"

#include "app/CArchive.h"
#include "app/CArchiveException.h"
#include "app/CGameFrameApp.h"
#include "app/MessageBoxStyles.h"
#include "app/CGlobalOption.h"
#include "app/CSafeMemFile.h"
#include "app/UrlTemplate.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_InputEvent.h"
#include "game/FrameTitle.h"
#include "game/GameMessageRefusal.h"
#include "game/GameSoundFiles.h"
#include "game/GameMessageWriter.h"
#include "game/ReplayRecordWriter.h"
#include "game/ReplaySummary.h"
#include "game/SettlementText.h"
#include "platform/IniFile.h"
#include "platform/OpenUrlInBrowser.h"
#include "skin/CSkinButton.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/CTableModeFlags.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_TimerEx.h"

#include <QDateTime>
#include <QPainter>
#include <QFileDialog>
#include <QProcess>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

using Button = CGameClientView::Button;
using Screen = CGameClientView::Screen;
using SeatFlag = CGameClientView::SeatFlag;

// A best call above every bid: all five call buttons enabled.
constexpr std::uint16_t AllCallsOpen = 200;
constexpr int DealTickMs = 30;
constexpr int ShowConcealMs = 3000;
constexpr int LastTurnMs = 2000;
constexpr int ClearTrickMs = 1500;
constexpr int RefereePenaltyMs = 3000;
constexpr int MatchContinueMs = 10000;
constexpr std::int32_t MatchEndDialogSeconds = 10;
constexpr std::uint16_t MatchServerType = 4;
constexpr std::int32_t PlayWarningSeconds = 5;
constexpr std::int32_t StartWarningSeconds = 3;
constexpr std::uint32_t ChatRed = 0x0000FF;
constexpr int KeyQ = 'Q';
constexpr int KeyOpenReplay = '8';
const std::string FailedWriteText = "记录未能保存: ";
constexpr const char* ReplayFileFilter = "存盘文件 (*.mdsv);;所有文件 (*)";
constexpr int OwnRowColorGap = 10;

std::span<const std::uint8_t> Bytes(const void* data, std::uint16_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return {bytes, bytes != nullptr ? size : std::size_t{0}};
}

constexpr const char* SessionKeyPlaceholders[] = {"$USER_SESSION_KEY$", "$SessionKey$"};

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
    if (!LoadCaptionPictures(m_State.gameFolder + "Images/Frame/"))
        return false;
    ShowCaptionButton(IdRestore, false);
    ShowCaptionButton(IdHelp, false);
    SetMaximizeDisabled(CTableModeFlags::Instance().IsReviewMode());
    // A replay needs neither the side panel nor a save of the last hand, and keeps its size.
    if (CTableModeFlags::Instance().IsReviewMode()) {
        GetCaptionButton(IdMaximize)->setEnabled(false);
        m_pSaveRecordButton->hide();
        if (CGameFrameControl* panel = GetFacePanel())
            panel->hide();
    }
    setGeometry(0, 0, WindowWidth, WindowHeight);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (CTableModeFlags::Instance().IsReviewMode())
        setWindowTitle(QString::fromUtf8(ReplayTitle));
    show();
    if (QWidget* table = m_GameClientView.GetHwnd())
        table->setFocus();
    return true;
}

bool CGameClientDlg::InitGameFrame()
{
    ReadUserOptions();
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
        if (CLE_GameCard_SS* row = m_GameClientView.GetHandCards(seat))
            row->SetGameLogic(&m_GameLogic);
    SetHandRowGaps();
    const std::string frame = m_State.gameFolder + "Images/Frame/";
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

bool CGameClientDlg::OnServerAttribute(const ServerAttribute& room)
{
    CGameFrameDlg::OnServerAttribute(room);
    if (IsAutoTableRoom())
        Kernel()->RequestChangeTable();
    // The replay viewer keeps its own caption: it plays in no room.
    const std::string_view name = RoomText(room.szServerName);
    if (!CTableModeFlags::Instance().IsReviewMode())
        setWindowTitle(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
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
            UrlTemplate::ReplaceEveryEncoded(url, placeholder, m_State.sessionKey);
    }
    return url;
}

std::uint16_t CGameClientDlg::ChairToViewSeat(std::uint16_t chair)
{
    return chair < kGameChairCount ? SwitchViewChairID(chair) : kNoChair;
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
    } catch (...) {
        // Whatever a handler or the code it reaches throws drops the message.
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

// A hand starts: the table is cleared unless the player's own StartBtn already did, and
// nothing of a replay that was loaded meanwhile stays with the live hand.
bool CGameClientDlg::OnSubGameStart(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerGameStart>(data, size);
    std::srand(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    if (IsWatching() || !m_State.manualStart) {
        ClearHandData();
        m_GameClientView.ClearTable(true, false);
    } else {
        HideSeatFlags(SeatFlag::Ready);
        m_State.autoPlay = false;
        SetButton(Button::Start, false, false);
    }
    SetButton(Button::Trustee, true, !IsWatching());
    SetButton(Button::StopTrustee, false, false);
    EnableButton(Button::Voice, !IsWatching());
    m_GameClientView.SetHandRunning(true);
    // The first bidder's turn: its call-score buttons come with the deal's last card.
    m_State.firstBidder = message.firstBidder;
    m_State.currentUser = message.firstBidder;
    SetGameStatus(StatusCallScore);
    m_GameClientView.SetBankerUser(kNoChair);
    m_GameClientView.SetUserCallScore(kNoChair, 0);
    HideSeatFlags(SeatFlag::CallScorePass);
    ActivateFrame();
    m_GameClientView.SetReplayLoaded(false);
    StartReplayRecording(message.firstBidder);
    m_GameClientView.RefreshView();
    return true;
}

// A watcher who may not see the cards is sent no cards: the body is not read at all.
bool CGameClientDlg::OnSubSendCard(const void* data, std::uint16_t size)
{
    std::uint16_t dealt = kDealtCardCount;
    const std::uint16_t own = OwnChair();
    if (OwnCardsVisible()) {
        const auto message = ReadBody<ServerSendCard>(data, size);
        if (own < kGameChairCount) {
            std::copy(message.cards.begin(), message.cards.end(), m_State.handCards[own].begin());
            std::copy_n(message.cards.begin(), message.cardCount, m_State.serverHandCards[own].begin());
            m_State.serverHandCounts[own] = message.cardCount;
        }
        dealt = message.cardCount;
    }
    // Every seat holds what was dealt; the animation counts the own seat up again.
    m_State.handCounts.fill(dealt);
    m_State.dealStep = 0;
    SetTimer(TimerDealCards, DealTickMs);
    // The cards as dealt, in the server's order: the deal animation has shown none yet.
    ReplayRecordWriter::Deal deal{};
    if (own < kGameChairCount)
        deal.hands[own] = {m_State.serverHandCards[own].data(), m_State.serverHandCounts[own]};
    AppendReplayRecord(ReplayRecordWriter::SendCard(deal));
    m_GameClientView.RefreshView();
    return true;
}

// One more card of the deal on each tick; after the last one the bidding begins.
void CGameClientDlg::OnDealTick()
{
    const std::uint16_t own = OwnChair();
    if (m_State.dealStep < kDealtCardCount) {
        ++m_State.dealStep;
        if (own < kGameChairCount) {
            m_GameLogic.SortCards(m_State.handCards[own].data(), m_State.dealStep);
            m_State.handCounts[own] = m_State.dealStep;
            ShowHandRow(own);
        }
        PlayGameSound("Dispatchcard.wav");
        return;
    }
    KillTimer(TimerDealCards);
    if (own == m_State.firstBidder && !IsWatching())
        m_GameClientView.ShowCallScoreButtons(false, AllCallsOpen);
    SetGameClock(m_State.firstBidder, m_State.timeLimits.callScore);
    ShowPrompt("等待用户叫分", -1);
}

// A bid ends the deal animation at once, its last tick included, so that the clock of the
// bidding is not moved back to the first bidder.
void CGameClientDlg::FinishDeal()
{
    if (!GetMessagePort().IsTimerRunning(TimerDealCards))
        return;
    KillTimer(TimerDealCards);
    const std::uint16_t own = OwnChair();
    m_State.dealStep = kDealtCardCount;
    if (own < kGameChairCount) {
        m_GameLogic.SortCards(m_State.handCards[own].data(), kDealtCardCount);
        m_State.handCounts[own] = kDealtCardCount;
        ShowHandRow(own);
    }
}

// A bid from no chair carries nothing to show.
bool CGameClientDlg::OnSubCallScore(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerCallScore>(data, size);
    if (message.callChair == kNoChair)
        return false;
    m_State.currentUser = message.nextChair;
    if (message.score >= kLowestBid && message.score <= kHighestBid) {
        m_State.bestBid = message.score;
        m_State.bestBidder = message.callChair;
    }
    m_GameClientView.SetUserCallScore(ChairToViewSeat(message.callChair), message.score);
    if (!IsWatching())
        m_GameClientView.ShowCallScoreButtons(m_State.currentUser != OwnChair(), m_State.bestBid);
    SetGameClock(m_State.currentUser, m_State.timeLimits.callScore);
    if (m_State.currentUser == kNoChair) {
        if (m_State.bestBid != GameDialogState::kNoBid) {
            m_GameClientView.SetCallScore(kNoChair, m_State.bestBid);
        } else if (++m_State.passedDeals >= kPassedDealsForForcedBanker) {
            ShowPrompt("3局无人叫分,首家打120分", -1);
            m_State.bestBidder = m_State.firstBidder;
            m_State.bestBid = kHighestBid;
            m_GameClientView.SetCallScore(kNoChair, kHighestBid);
        } else {
            ShowPrompt("无人叫分,重新开始发牌", -1);
        }
    }
    FinishDeal();
    if (IsSoundOn())
        m_GameClientView.PlayCallScoreSound(message.score);
    AppendReplayRecord(ReplayRecordWriter::CallScore(message.callChair, message.score));
    m_GameClientView.RefreshView();
    return true;
}

// The banker takes the bottom. A hand that would hold more than the table's 60 cards is
// refused whole.
bool CGameClientDlg::OnSubBankerBottom(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerBankerBottom>(data, size);
    const std::uint16_t banker = message.banker;
    const bool visible = banker == OwnChair() && OwnCardsVisible();
    const auto added = static_cast<std::uint16_t>(visible ? message.bottomCards.size()
                                                          : m_GameLogic.GetBottomCardCount());
    GameMessageRefusal::CheckCount(m_State.handCounts[banker] + added, kCardRowCapacity);
    if (visible)
        GameMessageRefusal::CheckCount(m_State.serverHandCounts[banker] + added, kCardRowCapacity);
    m_State.passedDeals = 0;
    m_State.bankerUser = banker;
    m_State.currentUser = banker;
    m_State.bottomCards = {};
    std::copy(message.bottomCards.begin(), message.bottomCards.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(message.bottomCards.size());
    if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
        bottom->set_visible(false);
    m_GameClientView.SetBankerUser(ChairToViewSeat(banker));
    m_GameClientView.SetUserCallScore(kNoChair, 0);
    HideSeatFlags(SeatFlag::CallScorePass);
    if (visible) {
        std::uint16_t& count = m_State.handCounts[banker];
        std::uint16_t& serverCount = m_State.serverHandCounts[banker];
        std::copy(message.bottomCards.begin(), message.bottomCards.end(), m_State.handCards[banker].begin() + count);
        std::copy(message.bottomCards.begin(), message.bottomCards.end(),
                  m_State.serverHandCards[banker].begin() + serverCount);
        count = static_cast<std::uint16_t>(count + added);
        serverCount = static_cast<std::uint16_t>(serverCount + added);
        m_GameLogic.SortCards(m_State.handCards[banker].data(), count);
        ShowHandRow(banker);
        if (!IsWatching())
            if (CLE_GameCard_SS* row = OwnRow())
                row->ShootCards(message.bottomCards.data(), added);
    } else {
        m_State.handCounts[banker] = static_cast<std::uint16_t>(m_State.handCounts[banker] + added);
        ShowHandRow(banker);
    }
    if (!IsWatching() && OwnChair() == banker)
        m_GameClientView.ShowCallColorButtons(true);
    ShowPrompt("等待庄家叫主", -1);
    SetGameClock(banker, m_State.timeLimits.chooseTrump);
    SetGameStatus(StatusCallColor);
    AppendReplayRecord(ReplayRecordWriter::BankerBottom(banker, message.bottomCards));
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubTrumpColor(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTrumpColor>(data, size);
    m_State.trumpColor = message.trumpColor;
    m_GameLogic.SetTrumpColor(message.trumpColor);
    m_GameClientView.SetTrumpColor(static_cast<std::uint8_t>((message.trumpColor >> 4) - 1));
    SortOwnHand();
    const bool ownBanker = !IsWatching() && OwnChair() == m_State.bankerUser;
    if (ownBanker) {
        m_GameClientView.ShowCallColorButtons(false);
        SetButton(Button::SendConceal, true, false);
    }
    SetGameClock(m_State.bankerUser, m_State.timeLimits.bury);
    ShowPrompt("等待庄家扣底", m_State.timeLimits.bury);
    if (!IsWatching())
        if (CLE_GameCard_SS* row = OwnRow())
            row->SetPositively(true);
    SetGameStatus(StatusSendConceal);
    if (ownBanker)
        SetButton(Button::SendConceal, true, VerifySendConceal());
    AppendReplayRecord(ReplayRecordWriter::TrumpColor(message.trumpColor));
    m_GameClientView.RefreshView();
    return true;
}

// Burying is over; the banker leads the first trick.
bool CGameClientDlg::OnSubGamePlay(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerGamePlay>(data, size);
    const std::uint16_t banker = m_State.bankerUser;
    m_State.bottomCards = {};
    std::copy(message.buriedCards.begin(), message.buriedCards.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(message.buriedCards.size());
    m_State.trickLeader = banker;
    m_State.concealSent = false;
    HideSeatClock();
    if (banker < kGameChairCount && BankerCardsVisible()) {
        if (RemoveFromHand(banker, message.buriedCards))
            ShowHandRow(banker);
        std::copy(m_State.handCards[banker].begin(), m_State.handCards[banker].end(),
                  m_State.serverHandCards[banker].begin());
        m_State.serverHandCounts[banker] = m_State.handCounts[banker];
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
            bottom->SetCardData(message.buriedCards.data(), m_State.bottomCount);
        OnShowConceal();
        if (!IsWatching())
            SetButton(Button::SendConceal, false, false);
        EnableButton(Button::ShowConceal, true);
    } else if (banker < kGameChairCount) {
        SubtractFromCount(banker, m_GameLogic.GetBottomCardCount());
        ShowHandRow(banker);
    }
    if (OwnCardsVisible())
        SortOwnHand();
    PlayGameSound("Dispatchcard.wav");
    ShowPrompt("扣底结束", 2);
    SetGameStatus(StatusPlay);
    if (IsOwnTurn()) {
        if (!m_State.autoPlay)
            ActivateFrame();
        SetButton(Button::OutCard, true, false);
        SetButton(Button::Prompt, true, true);
    }
    SetGameClock(m_State.currentUser, m_State.timeLimits.outCard);
    AppendReplayRecord(ReplayRecordWriter::Bury(message.buriedCards));
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubOutCard(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerOutCard>(data, size);
    const std::uint16_t chair = message.outChair;
    const std::uint16_t own = OwnChair();
    std::copy(message.cards.begin(), message.cards.end(), m_State.trickCards[chair].begin());
    m_State.trickCounts[chair] = static_cast<std::uint16_t>(message.cards.size());
    m_State.currentUser = message.nextChair;
    if (message.playType == CGameLogic::kPlayTractor && CTableModeFlags::Instance().IsPlayAnimation())
        m_GameClientView.PlayTractorAnimation(ChairToViewSeat(chair));
    KillTimer(TimerClearTrick);
    if (chair == m_State.trickLeader)
        for (std::uint16_t each = 0; each < kGameChairCount; ++each)
            ShowTrickRow(each, {});
    if (chair != own || IsWatching()) {
        ShowTrickRow(chair, message.cards);
        if (chair == own && IsAllowLookon() != 0)
            RemoveFromHand(chair, message.cards);
        else
            SubtractFromCount(chair, message.cards.size());
        ShowHandRow(chair);
    } else {
        SetButton(Button::OutCard, false, false);
        SetButton(Button::Prompt, false, false);
        RemoveFromHand(chair, message.cards);
        ShowHandRow(chair);
        ShowTrickRow(chair, message.cards);
    }
    if (IsSoundOn() && isVisible() && isActiveWindow()) {
        if (message.playType != CGameLogic::kPlayInvalid && !message.cards.empty())
            m_GameClientView.PlayCardSound(message.playType, message.cards.front());
        else if (message.playType == CGameLogic::kPlayInvalid)
            PlayGameSound("out_card.wav");
    }
    if (IsOwnTurn()) {
        if (!m_State.autoPlay)
            ActivateFrame();
        m_State.serverHandCards[own] = m_State.handCards[own];
        m_State.serverHandCounts[own] = m_State.handCounts[own];
        ShowOutCardButtons(true);
        const std::uint16_t leader = m_State.trickLeader;
        if (leader != own && leader < kGameChairCount && m_State.handCounts[own] == m_State.trickCounts[leader]) {
            if (CLE_GameCard_SS* row = OwnRow())
                row->ShootAllCard(true);
            SetButton(Button::OutCard, true, true);
            OnOutCard();
        }
    }
    if (IsOwnTurn())
        SendRaisedCardsAsSelected();
    if (m_State.currentUser != kNoChair)
        SetGameClock(m_State.currentUser, m_State.timeLimits.outCard);
    AppendReplayRecord(ReplayRecordWriter::OutCard(Bytes(data, size)));
    m_GameClientView.RefreshView();
    return true;
}

// The winner takes the trick's points and leads the next one. The last trick of the hand
// stays on the table.
bool CGameClientDlg::OnSubTrickEnd(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTrickEnd>(data, size);
    const std::uint16_t winner = message.winner;
    if (winner >= kGameChairCount)
        return true;
    std::uint16_t points = 0;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        points = static_cast<std::uint16_t>(points + CGameLogic::GetCardPoints(m_State.trickCards[chair].data(),
                                                                                m_State.trickCounts[chair]));
    const std::uint16_t seat = ChairToViewSeat(winner);
    m_GameClientView.AddUserCatchScore(seat, points);
    if (points > 0)
        m_GameClientView.ShowFloatScore(seat, points);
    m_State.currentUser = winner;
    m_State.trickLeader = winner;
    const std::uint16_t own = OwnChair();
    const bool ownHandLeft = own < kGameChairCount && m_State.handCounts[own] != 0;
    ShowOutCardButtons(!IsWatching() && own == winner && ownHandLeft);
    SetGameClock(winner, m_State.timeLimits.outCard);
    if (ownHandLeft)
        SetTimer(TimerClearTrick, ClearTrickMs);
    m_State.lastTrickCards = m_State.trickCards;
    m_State.lastTrickCounts = m_State.trickCounts;
    m_State.trickCounts = {};
    EnableButton(Button::LastTurn, true);
    if (IsOwnTurn())
        SendRaisedCardsAsSelected();
    AppendReplayRecord(ReplayRecordWriter::TrickEnd(winner));
    m_GameClientView.RefreshView();
    return true;
}

// After the settlement the table is free: the server's answer to the settlement's own
// auto-play stop must not bring TrusteeBtn back.
bool CGameClientDlg::OnSubTrustee(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerTrustee>(data, size);
    const bool on = message.trustee != 0;
    if (message.chair == OwnChair())
        m_State.autoPlay = on;
    const bool keepButtons = IsWatching() || GetGameStatus() == StatusFree;
    m_GameClientView.SetUserTrustee(ChairToViewSeat(message.chair), on, keepButtons);
    if (message.chair == OwnChair() && !IsWatching()) {
        InsertColorText(on ? "你选择了托管功能" : "你取消了托管功能", ChatRed, 1);
    } else if (IClientUserItem* user = message.chair < kGameChairCount ? GetUserItemByChair(message.chair) : nullptr) {
        const char* format = on ? "玩家[%1]选择了托管功能." : "玩家[%1]取消了托管功能.";
        InsertColorText(QString::fromUtf8(format).arg(QString::fromUtf8(user->GetNickName())).toStdString().c_str(),
                        ChatRed, 1);
    }
    m_GameClientView.RefreshView();
    return true;
}

// Signal cards for a seat outside the table are answered false, whatever follows the
// chair; any other refusal drops the message like a short body.
bool CGameClientDlg::OnSubSignalCards(const void* data, std::uint16_t size)
{
    ServerSignalCard message;
    try {
        message = ReadBody<ServerSignalCard>(data, size);
    } catch (const GameMessageRefusal& refusal) {
        if (refusal.GetReason() == GameMessageRefusal::Reason::ChairOutOfRange)
            return false;
        throw;
    }
    m_GameClientView.SetSignalCards(ChairToViewSeat(message.chair), message.cards);
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubCardMark(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerCardMark>(data, size);
    if (m_State.currentUser >= kGameChairCount)
        return true;
    if (CLE_GameCard_SS* row = m_GameClientView.GetHandCards(ChairToViewSeat(m_State.currentUser)))
        row->SetCardMark(message.card, message.mark != 0);
    m_GameClientView.RefreshView();
    return true;
}

// Between hands only; a banker of none takes the marker off.
bool CGameClientDlg::OnSubBankerInfo(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerBankerInfo>(data, size);
    if (m_GameClientView.IsHandRunning())
        return true;
    m_State.bankerUser = message.banker;
    m_GameClientView.SetBankerUser(ChairToViewSeat(message.banker));
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubHurry(const void* data, std::uint16_t size)
{
    static constexpr const char* Phrases[] = {":快点,快点!", ":请快点吧,花儿都谢了", ":速度点", ":赶紧滴~~~",
                                              ":Come On"};
    const auto message = ReadBody<ServerHurry>(data, size);
    IClientUserItem* hurrying = message.hurryingChair < kGameChairCount ? GetUserItemByChair(message.hurryingChair) : nullptr;
    IClientUserItem* hurried = message.hurriedChair < kGameChairCount ? GetUserItemByChair(message.hurriedChair) : nullptr;
    if (hurrying != nullptr && hurried != nullptr) {
        PlayGameSound("CallUser.wav");
        const std::string line = std::string("[") + hurrying->GetNickName() + "] 呼叫 [" + hurried->GetNickName() + "] ";
        InsertUserName(line.c_str());
        InsertGameInfoString(Phrases[std::rand() % std::size(Phrases)]);
    }
    m_GameClientView.RefreshView();
    return true;
}

// The referee's ruling holds the following messages back for three seconds.
bool CGameClientDlg::OnSubRefereePenalty(const void* data, std::uint16_t size)
{
    const auto message = ReadBody<ServerRefereePenalty>(data, size);
    const int points = message.points;
    const QString text = points < 1 ? QString::fromUtf8("经裁判判定,闲家有人违规,闲家被扣分:%1").arg(-points)
                                    : QString::fromUtf8("经裁判判定,庄家方有人违规,闲家加分:%1").arg(points);
    m_GameClientView.RefreshView();
    PauseGameMessages();
    ShowPrompt(text.toStdString().c_str(), 3);
    SetTimer(TimerRefereePenalty, RefereePenaltyMs);
    return true;
}

bool CGameClientDlg::OnSubGamePause(const void* data, std::uint16_t size)
{
    ReadBody<ServerGamePause>(data, size);
    ShowPrompt("游戏暂停,等待裁判继续.", -1);
    m_GameClientView.SetPaused(true);
    HideSeatClock();
    HideScreen(Screen::WaitAnimation);
    m_GameClientView.RefreshView();
    return true;
}

bool CGameClientDlg::OnSubGameContinue(const void* data, std::uint16_t size)
{
    ReadBody<ServerGameContinue>(data, size);
    ShowPrompt("游戏继续", 2);
    m_GameClientView.SetPaused(false);
    m_GameClientView.RefreshView();
    return true;
}

// The hand is over. The table returns to status 0 even when the settlement dialog cannot
// be made: only the dialog's part is skipped then.
bool CGameClientDlg::OnSubGameEnd(const void* data, std::uint16_t size)
{
    const auto end = ReadBody<ServerGameEnd>(data, size);
    show();
    RestoreIfMinimized();
    CGameFrameDlg::ActivateFrame();
    CLE_EndDlg* dialog = EndDialog();
    if (dialog != nullptr)
        dialog->Reset();
    m_GameClientView.SetHandRunning(false);
    WriteSettlement(end, dialog);
    if (m_State.keepSeat)
        FireDeferredSeatClears();
    if (GetServerType() == MatchServerType && IsAutoTableRoomEx()) {
        if (dialog != nullptr)
            dialog->SetAutoClose(MatchEndDialogSeconds);
        if (end.endKind != GameEndKind::Dismissed)
            SetTimer(TimerMatchContinue, MatchContinueMs);
    }
    SetGameStatus(StatusFree);
    HideScreen(Screen::Prompt);
    StopHandTimers();
    if (m_State.autoPlay)
        OnStopTrustee();
    CloseHandControls();
    if (!IsWatching())
        RecordOwnResult(end);
    m_GameClientView.RefreshView();
    FinishReplay(end, Bytes(data, size));
    return true;
}

// The chat lines and the settlement dialog's rows.
void CGameClientDlg::WriteSettlement(const ServerGameEnd& end, CLE_EndDlg* dialog)
{
    if (end.endKind == GameEndKind::Dismissed) {
        InsertGameInfoString("游戏解散");
        return;
    }
    if (end.endKind != GameEndKind::Normal && end.endKind != GameEndKind::Escape)
        return;
    const bool normal = end.endKind == GameEndKind::Normal;
    const std::uint16_t bottomPoints = CGameLogic::GetCardPoints(end.bottomCards.data(), end.bottomCards.size());
    if (normal) {
        m_GameClientView.AddBottomScore(bottomPoints, end.bottomMultiplier);
    } else if (end.escapeChair < kGameChairCount) {
        if (IClientUserItem* user = GetUserItemByChair(end.escapeChair))
            InsertGameInfoString(SettlementText::Escape(user->GetNickName(), end.handScores[end.escapeChair]).c_str());
    }
    if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards()) {
        bottom->SetCardData(end.bottomCards.data(), static_cast<unsigned short>(end.bottomCards.size()));
        bottom->set_visible(true);
    }
    if (normal) {
        InsertGameInfoString("一局结算:");
        if (IClientUserItem* banker =
                m_State.bankerUser < kGameChairCount ? GetUserItemByChair(m_State.bankerUser) : nullptr)
            InsertGameInfoString(SettlementText::Banker(banker->GetNickName(), m_State.bestBid).c_str());
        InsertGameInfoString(SettlementText::Defenders(m_GameClientView.GetCatchTotal()).c_str());
        InsertGameInfoString(SettlementText::BottomLine(bottomPoints, end.bottomMultiplier).c_str());
    }
    std::uint16_t bankerRow = CLE_EndDlg::NoRow;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        IClientUserItem* user = GetUserItemByChair(chair);
        const std::int32_t score = end.handScores[chair];
        std::string name;
        if (normal && m_State.keepSeat && user == nullptr) {
            name = m_GameClientView.GetKeptName(ChairToViewSeat(chair));
            InsertGameInfoString(SettlementText::EscapedPlayer(name, score).c_str());
        } else if (user != nullptr) {
            name = user->GetNickName();
            if (normal)
                InsertGameInfoString(SettlementText::Player(name, score).c_str());
        } else {
            continue;
        }
        if (dialog == nullptr)
            continue;
        if (chair == m_State.bankerUser)
            bankerRow = static_cast<std::uint16_t>(dialog->GetRowCount());
        const std::uint16_t caught = m_GameClientView.GetUserCatchScore(ChairToViewSeat(chair));
        dialog->AddRow(name, std::to_string(score), std::to_string(caught));
    }
    if (normal)
        InsertGameInfoString("");
    if (dialog == nullptr)
        return;
    if (normal)
        dialog->SetBottomInfo(bottomPoints, end.bottomMultiplier, bankerRow);
    dialog->set_visible(true);
}

// The settlement dialog, made by the view on first use.
CLE_EndDlg* CGameClientDlg::EndDialog()
{
    return m_GameClientView.CreateEndDlg() ? dynamic_cast<CLE_EndDlg*>(m_GameClientView.GetEndDlg()) : nullptr;
}

void CGameClientDlg::CloseHandControls()
{
    m_GameClientView.HideActionButtons();
    EnableButton(Button::ShowConceal, false);
    EnableButton(Button::LastTurn, false);
    m_GameClientView.SetUserTrustee(OwnViewSeat, 0, IsWatching() ? 1 : 0);
    EnableButton(Button::Trustee, false);
    HideSeatClock();
    EnableButton(Button::Voice, false);
}

// The own result: its sound, StartBtn, and a line of the score history.
void CGameClientDlg::RecordOwnResult(const ServerGameEnd& end)
{
    const std::uint16_t own = OwnChair();
    const std::int32_t score = own < kGameChairCount ? end.handScores[own] : 0;
    PlayGameSound(score >= 1 ? "GAME_win.wav" : score == 0 ? "GAME_end.wav" : "GAME_lost.wav");
    ShowStartButton(true);
    if (GetUserItemByChair(own) == nullptr)
        return;
    const std::uint16_t bid = m_State.bestBid == GameDialogState::kNoBid ? 0 : m_State.bestBid;
    AppendScoreHistory(score, own == m_State.bankerUser, bid);
}

// The table rebuilt from the scene. A body cut short keeps what was applied so far.
bool CGameClientDlg::OnGameScene(std::uint8_t status, std::uint8_t, const void* data, std::uint16_t size)
{
    if (status != StatusFree && (status < StatusCallScore || status > StatusPlay))
        return false;
    m_State.sceneReceived = true;
    m_State.matchMode = false;
    m_GameClientView.SetHandRunning(status != StatusFree);
    KillTimer(TimerMatchContinue);
    StopHandTimers();
    ResetSceneData();
    m_GameLogic.Reset();
    m_GameClientView.ClearAllCards();
    m_GameClientView.HideActionButtons();
    m_GameClientView.StopAllAnimations();
    m_GameClientView.HideTimersAndPopups();
    m_GameClientView.ResetScoreData();
    // A hand joined in its middle has no start record: nothing of an earlier hand is kept
    // for it, and the settlement will not save it as the default replay.
    if (status != StatusFree && !m_GameClientView.IsReplayLoaded())
        m_GameSave.Reset();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CSafeMemFile file(bytes, bytes != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    try {
        ApplyScene(status, archive);
    } catch (const std::exception&) {
        // What arrived stays applied.
    }
    m_GameClientView.RefreshView();
    return true;
}

void CGameClientDlg::ApplyScene(std::uint8_t status, CArchive& archive)
{
    GameDialogState::TimeLimits& limits = m_State.timeLimits;
    std::uint8_t packCount = 0;
    archive >> limits.start >> limits.callScore >> limits.chooseTrump >> limits.bury >> limits.outCard >> packCount;
    m_GameLogic.SetPackCount(packCount);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        if (seat >= kGameChairCount)
            return;
        const CardList signal = GameMessageReader::ReadCards(archive, kSignalCardCapacity);
        m_GameClientView.SetSignalCards(seat, signal);
    }
    SetButton(Button::Trustee, true, false);
    SetButton(Button::Voice, true, false);
    if (status == StatusFree) {
        if (!IsWatching())
            ShowStartButton(true);
        return;
    }
    ApplySceneHands(archive);
    if (status == StatusCallScore) {
        ApplyBiddingScene(archive);
        return;
    }
    std::uint16_t banker = 0;
    std::uint16_t bid = 0;
    archive >> banker >> bid;
    m_State.bankerUser = banker < kGameChairCount ? banker : kNoChair;
    m_State.bestBid = bid;
    m_State.bestBidder = m_State.bankerUser;
    m_State.currentUser = m_State.bankerUser;
    m_GameClientView.SetBankerUser(ChairToViewSeat(banker));
    m_GameClientView.SetCallScore(kNoChair, bid);
    if (status == StatusCallColor) {
        const std::uint16_t left = SceneTimeLeft(limits.chooseTrump, archive);
        SetGameClock(m_State.bankerUser, left);
        const bool ownBanker = OwnChair() == m_State.bankerUser;
        if (ownBanker && !IsWatching()) {
            ShowPrompt("请选择主花色", left);
            m_GameClientView.ShowCallColorButtons(true);
        } else {
            ShowPrompt("等待庄家叫主", left);
        }
        return;
    }
    std::uint8_t trump = 0;
    archive >> trump;
    m_State.trumpColor = trump;
    m_GameLogic.SetTrumpColor(trump);
    m_GameClientView.SetTrumpColor(static_cast<std::uint8_t>((trump >> 4) - 1));
    SortOwnHand();
    if (status == StatusSendConceal) {
        const std::uint16_t left = SceneTimeLeft(limits.bury, archive);
        SetGameClock(m_State.bankerUser, left);
        if (OwnChair() == m_State.bankerUser && !IsWatching())
            SetButton(Button::SendConceal, true, false);
        else
            ShowPrompt("等待庄家扣底", left);
        return;
    }
    ApplyPlayScene(archive);
}

// Hands: a count above the table's 60 is taken as an empty hand.
void CGameClientDlg::ApplySceneHands(CArchive& archive)
{
    std::array<std::uint8_t, kGameChairCount> autoPlay{};
    GameDialogState::ChairCounts shownCounts{};
    for (std::uint8_t& flag : autoPlay)
        archive >> flag;
    for (std::uint16_t& count : shownCounts) {
        archive >> count;
        if (count > kCardRowCapacity)
            count = 0;
    }
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        std::uint16_t count = 0;
        archive >> count;
        if (count >= 1 && count <= kCardRowCapacity) {
            archive.ReadBytes(std::span(m_State.handCards[chair].data(), count));
        } else {
            count = IsWatching() ? shownCounts[chair] : 0;
        }
        m_State.handCounts[chair] = count;
    }
    const std::uint16_t own = OwnChair();
    if (own < kGameChairCount) {
        m_State.serverHandCards[own] = m_State.handCards[own];
        m_State.serverHandCounts[own] = m_State.handCounts[own];
    }
    EnableButton(Button::Trustee, !IsWatching());
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        if (seat >= kGameChairCount)
            return;
        ShowSeatFlag(SeatFlag::Escape, seat, GetUserItemByChair(chair) == nullptr);
        m_GameClientView.SetUserTrustee(seat, autoPlay[chair] != 0, IsWatching());
        if (chair == own)
            m_State.autoPlay = autoPlay[chair] != 0;
        if (m_State.handCounts[chair] != 0)
            m_GameLogic.SortCards(m_State.handCards[chair].data(), m_State.handCounts[chair]);
        ShowHandRow(chair);
    }
    if (CLE_GameCard_SS* row = OwnRow()) {
        row->SetPositively(!IsWatching());
        row->set_visible(true);
    }
}

// The bids so far, in turn from the first bidder; the best bid is taken from its chair.
void CGameClientDlg::ApplyBiddingScene(CArchive& archive)
{
    std::uint16_t firstBidder = 0;
    std::uint16_t bestChair = 0;
    std::uint16_t current = 0;
    std::array<std::uint16_t, kGameChairCount> bids{};
    archive >> firstBidder >> bestChair >> current;
    for (std::uint16_t& bid : bids)
        archive >> bid;
    m_State.firstBidder = firstBidder;
    m_State.currentUser = current;
    const bool bestValid = bestChair < kGameChairCount && bids[bestChair] >= kLowestBid && bids[bestChair] <= kHighestBid;
    if (bestValid) {
        m_State.bestBidder = bestChair;
        m_State.bestBid = bids[bestChair];
    }
    if (current == OwnChair() && !IsWatching())
        m_GameClientView.ShowCallScoreButtons(false, bestValid ? m_State.bestBid : AllCallsOpen);
    ShowPrompt("叫分阶段", -1);
    if (firstBidder < kGameChairCount) {
        std::uint16_t chair = firstBidder;
        for (std::uint16_t step = 0; step < kGameChairCount && chair != current; ++step) {
            m_GameClientView.SetUserCallScore(ChairToViewSeat(chair), bids[chair]);
            chair = static_cast<std::uint16_t>((chair + 1) % kGameChairCount);
        }
    }
    std::uint8_t elapsed = 0;
    archive >> elapsed;
    std::uint16_t elapsedWord = 0;
    try {
        archive >> m_State.passedDeals;
        archive >> elapsedWord;
    } catch (const CArchiveException&) {
        // Optional tails.
    }
    const std::uint16_t used = elapsedWord != 0 ? elapsedWord : elapsed;
    SetGameClock(current, static_cast<std::uint16_t>(m_State.timeLimits.callScore - used));
}

void CGameClientDlg::ApplyPlayScene(CArchive& archive)
{
    const CardList buried = GameMessageReader::ReadCards(archive, kBottomCapacity);
    std::copy(buried.begin(), buried.end(), m_State.bottomCards.begin());
    m_State.bottomCount = static_cast<std::uint16_t>(buried.size());
    if (!buried.empty()) {
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards()) {
            bottom->SetCardData(buried.data(), m_State.bottomCount);
            bottom->set_visible(false);
        }
        EnableButton(Button::ShowConceal, true);
    }
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        const CardList trick = GameMessageReader::ReadCards(archive, kCardRowCapacity);
        std::copy(trick.begin(), trick.end(), m_State.trickCards[chair].begin());
        m_State.trickCounts[chair] = static_cast<std::uint16_t>(trick.size());
        if (!trick.empty())
            ShowTrickRow(chair, trick);
    }
    std::uint16_t leader = 0;
    std::uint16_t current = 0;
    archive >> leader >> current;
    m_State.trickLeader = leader;
    m_State.currentUser = current;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        std::uint16_t points = 0;
        archive >> points;
        m_GameClientView.SetUserCatchScore(ChairToViewSeat(chair), points);
    }
    SetGameStatus(StatusPlay);
    if (IsOwnTurn())
        ShowOutCardButtons(true);
    SetGameClock(current, SceneTimeLeft(m_State.timeLimits.outCard, archive));
}

// The elapsed WORD when it is there and not 0, else the BYTE; no floor below 0.
std::uint16_t CGameClientDlg::SceneTimeLeft(std::uint16_t limit, CArchive& archive)
{
    std::uint8_t elapsed = 0;
    archive >> elapsed;
    std::uint16_t elapsedWord = 0;
    try {
        archive >> elapsedWord;
    } catch (const CArchiveException&) {
        // Optional tail.
    }
    return static_cast<std::uint16_t>(limit - (elapsedWord != 0 ? elapsedWord : elapsed));
}

// Timers of the dialog; every tick then goes on to the frame.
void CGameClientDlg::OnTimer(std::uint32_t timerId)
{
    switch (timerId) {
    case TimerShowConceal:
        KillTimer(timerId);
        if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
            bottom->set_visible(false);
        break;
    case TimerLastTurn:
        KillTimer(timerId);
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            ShowTrickRow(chair, TrickOf(chair));
        break;
    case TimerClearTrick:
        KillTimer(timerId);
        OnClearTrickTick();
        break;
    case TimerDealCards:
        OnDealTick();
        break;
    case TimerRefereePenalty:
        KillTimer(timerId);
        ResumeGameMessages(false);
        break;
    case CReplayPlayer::TimerAutoPlay:
        m_ReplayPlayer.OnAutoPlayTick();
        break;
    default:
        break;
    }
    CGameFrameDlg::OnTimer(timerId);
    // The frame tick paints only what changed; the dialog's own timers changed the table.
    if (timerId != FrameTimerId)
        m_GameClientView.RefreshView();
}

// The finished trick leaves the table and the next player's clock runs.
void CGameClientDlg::OnClearTrickTick()
{
    m_State.trickCounts = {};
    m_State.trickCards = {};
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        ShowTrickRow(chair, {});
    HideSeatClock();
    if (m_State.currentUser < kGameChairCount)
        SetGameClock(m_State.currentUser, m_State.timeLimits.outCard);
    EnableButton(Button::LastTurn, true);
}

std::intptr_t CGameClientDlg::OnUserMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (code) {
    case WM_START_GAME:
        OnStartGame();
        return 0;
    case WM_OUT_CARD:
        OnOutCard();
        return 0;
    case WM_OUT_PROMPT:
        OnOutPrompt();
        return 0;
    case WM_SHOW_CONCEAL:
        OnShowConceal();
        return 0;
    case WM_SEND_CONCEAL:
        OnSendConceal();
        return 0;
    case WM_TRUSTEE:
        OnTrustee();
        return 0;
    case WM_STOP_TRUSTEE:
        OnStopTrustee();
        return 0;
    case WM_LAST_TURN:
        OnLastTurn();
        return 0;
    case WM_CALL_COLOR:
        OnCallColor(wParam);
        return 0;
    case WM_CALL_SCORE:
        OnCallScore(wParam);
        return 0;
    case WM_HAND_SELECT:
        OnHandSelect(static_cast<CardByte>(wParam), lParam != 0);
        return 0;
    case WM_HAND_RIGHT_CLICK:
        OnHandRightClick();
        return 0;
    case WM_CLOCK_TICK:
        OnClockTick(static_cast<std::int32_t>(wParam));
        return 0;
    case WM_MATCH_CLOCK_TIMEOUT:
        OnMatchClockTimeout();
        return 0;
    case WM_CALL_USER:
        return HurryUser(static_cast<std::uint32_t>(wParam)) ? 1 : 0;
    case WM_TEST_SPEED:
        if (wParam != 0 && Kernel() != nullptr)
            Kernel()->TestNetSpeed(static_cast<std::uint32_t>(wParam));
        return 0;
    case WM_CHANGE_TABLE:
        OnChangeTable();
        return 0;
    case WM_TABLE_INPUT_PRESSED:
        OnTableInputPressed(wParam, lParam);
        return 1;
    case WM_TABLE_INPUT_RELEASED:
        OnTableInputReleased(wParam, lParam);
        return 1;
    case WM_REPLAY_CONTROL:
        return OnReplayControl(wParam);
    case WM_REPLAY:
        OnReplay();
        return 0;
    case WM_HISTORY_SCORE:
        return OnHistoryScore();
    case WM_SIGNAL_CARD:
        OnSignalCard();
        return 0;
    case WM_SETUP_CHANGED:
        OnSetupChanged();
        return 0;
    case WM_SIGNAL_CARD_CHOSEN:
        OnSignalCardChosen(wParam);
        return 0;
    case WM_PHRASE_CHOSEN:
        OnPhraseChosen(static_cast<std::intptr_t>(static_cast<std::int32_t>(wParam)));
        return 0;
    default:
        return CGameFrameDlg::OnUserMessage(code, wParam, lParam);
    }
}

// Only while StartBtn offers it: a second click, or a click after the hand began, does nothing.
void CGameClientDlg::OnStartGame()
{
    if (GetGameStatus() != StatusFree || !IsShown(Button::Start))
        return;
    ClearHandData();
    m_GameClientView.ClearTable(false, false);
    HideSeatClock();
    SendUserReady(nullptr, 0);
    PlayGameSound("GAME_START.wav");
}

// Only where the system seats the players; the match's own continuation joins with matches.
void CGameClientDlg::OnChangeTable()
{
    if (!IsAutoTableRoom())
        return;
    SetButton(Button::ChangeTable, false, false);
    if (CL_GUIComponent* clock = MatchClock())
        clock->set_visible(false);
    if (Kernel() != nullptr)
        Kernel()->RequestChangeTable();
    ShowTablePrompt("正在为你配桌,请稍候……", -1);
}

// The cards sent are the selection as read, in ascending byte order.
void CGameClientDlg::OnOutCard()
{
    if (!IsShownAndEnabled(Button::OutCard) || !IsOwnTurn())
        return;
    const std::uint16_t own = OwnChair();
    if (m_State.trickLeader == own)
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            if (chair != own)
                ShowTrickRow(chair, {});
    std::vector<CardByte> selection = RaisedOwnCards();
    if (selection.empty())
        return;
    const std::uint8_t type = m_GameLogic.AnalyseCards(selection.data(), selection.size());
    std::sort(selection.begin(), selection.end());
    SendGameMessage(ClientOutCard{.playType = type, .cards = selection});
    if (CLE_GameCard_SS* row = OwnRow())
        row->RemoveShootCards();
    ShowTrickRow(own, selection);
    SetButton(Button::OutCard, false, false);
    SetButton(Button::Prompt, false, false);
    HideSeatClock();
}

// Raises exactly the cards the rules propose for the own turn.
bool CGameClientDlg::RaiseProposal()
{
    const std::uint16_t own = OwnChair();
    if (own >= kGameChairCount)
        return false;
    const std::vector<CardByte> led = LedCards();
    OutCardResult proposal{};
    m_GameLogic.SearchOutCards(m_State.handCards[own].data(), m_State.handCounts[own], led.data(), led.size(),
                               proposal);
    if (proposal.cardCount == 0)
        return false;
    if (CLE_GameCard_SS* row = OwnRow()) {
        row->ShootAllCard(false);
        row->ShootCards(proposal.cards, proposal.cardCount);
    }
    return true;
}

void CGameClientDlg::OnOutPrompt()
{
    if (!IsOwnTurn() || GetGameStatus() != StatusPlay)
        return;
    RaiseProposal();
    EnableButton(Button::OutCard, VerifyOutCard());
}

void CGameClientDlg::OnShowConceal()
{
    if (CLE_GameCards* bottom = m_GameClientView.GetConcealCards())
        bottom->set_visible(true);
    SetTimer(TimerShowConceal, ShowConcealMs);
}

// Buries the raised cards once, by their positions in the hand as the server dealt it. A
// card that has no free position left sends nothing.
void CGameClientDlg::OnSendConceal()
{
    if (GetGameStatus() != StatusSendConceal || !IsShown(Button::SendConceal) || !IsOwnTurn() ||
        m_State.concealSent)
        return;
    const std::vector<CardByte> selection = RaisedOwnCards();
    if (selection.size() != m_GameLogic.GetBottomCardCount())
        return;
    const std::uint16_t own = OwnChair();
    const std::uint16_t held = std::min<std::uint16_t>(m_State.serverHandCounts[own], kCardRowCapacity);
    std::array<bool, kCardRowCapacity> taken{};
    ClientSendConceal message;
    for (CardByte card : selection) {
        std::uint16_t position = 0;
        while (position < held && (taken[position] || m_State.serverHandCards[own][position] != card))
            ++position;
        if (position == held)
            return;
        taken[position] = true;
        message.handPositions.push_back(static_cast<std::uint8_t>(position));
    }
    m_State.concealSent = SendGameMessage(message);
}

void CGameClientDlg::OnTrustee()
{
    if (IsWatching())
        return;
    SendGameMessage(ClientTrustee{.trustee = 1});
    if (GetGameStatus() == StatusPlay)
        AutoOutCard();
}

void CGameClientDlg::OnStopTrustee()
{
    if (!IsWatching())
        SendGameMessage(ClientTrustee{.trustee = 0});
}

void CGameClientDlg::OnLastTurn()
{
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        ShowTrickRow(chair, {m_State.lastTrickCards[chair].data(), m_State.lastTrickCounts[chair]});
    SetTimer(TimerLastTurn, LastTurnMs);
}

// The banker names trump once, while the suit buttons are offered.
void CGameClientDlg::OnCallColor(std::uintptr_t wParam)
{
    const auto color = static_cast<std::uint16_t>(wParam & 0xF0);
    if (color < CGameLogic::kColorDiamonds || color > CGameLogic::kColorSpades)
        return;
    if (GetGameStatus() != StatusCallColor || IsWatching() || OwnChair() != m_State.bankerUser ||
        !AreSuitButtonsShown())
        return;
    if (SendGameMessage(ClientCallColor{.trumpColor = color}))
        m_GameClientView.ShowCallColorButtons(false);
}

// A bid only on the own turn of the bidding.
void CGameClientDlg::OnCallScore(std::uintptr_t score)
{
    if (score != kPassBid && (score < kLowestBid || score > kHighestBid))
        return;
    if (GetGameStatus() != StatusCallScore || !IsOwnTurn())
        return;
    if (SendGameMessage(ClientCallScore{.score = static_cast<std::uint16_t>(score)}))
        m_GameClientView.ShowCallScoreButtons(true, 0);
}

void CGameClientDlg::OnHandSelect(CardByte card, bool selected)
{
    if (!IsOwnTurn())
        return;
    if (IsShown(Button::OutCard))
        EnableButton(Button::OutCard, VerifyOutCard());
    else if (IsShown(Button::SendConceal))
        EnableButton(Button::SendConceal, VerifySendConceal());
    SendGameMessage(ClientSelectCard{.selected = static_cast<std::uint8_t>(selected ? 1 : 0), .card = card});
}

void CGameClientDlg::OnHandRightClick()
{
    if (GetGameStatus() == StatusSendConceal && IsShown(Button::SendConceal)) {
        if (CLE_GameCard_SS* row = OwnRow())
            row->ShootAllCard(false);
    } else if (GetGameStatus() == StatusPlay && IsShownAndEnabled(Button::OutCard)) {
        OnOutCard();
    }
}

// Alt+Q closes the window once, whether its press, its release or both reach the table.
void CGameClientDlg::OnTableInputPressed(std::uintptr_t inputId, std::intptr_t event)
{
    if (IsCloseKey(inputId, event))
        CloseByKey();
}

void CGameClientDlg::OnTableInputReleased(std::uintptr_t inputId, std::intptr_t event)
{
    if (IsCloseKey(inputId, event)) {
        CloseByKey();
        return;
    }
    if (inputId == CL_MOUSE_RIGHT)
        OnHandRightClick();
    else if (inputId == CL_KEY_LEFT && m_GameClientView.IsReplayLoaded())
        m_ReplayPlayer.StepBack();
    else if (inputId == CL_KEY_RIGHT && m_GameClientView.IsReplayLoaded())
        m_ReplayPlayer.StepForward();
    else if (inputId == KeyOpenReplay && GetGameStatus() == StatusFree)
        m_ReplayPlayer.OpenFile();
}

bool CGameClientDlg::IsCloseKey(std::uintptr_t inputId, std::intptr_t event)
{
    const auto* input = reinterpret_cast<const CL_InputEvent*>(event);
    return inputId == KeyQ && input != nullptr && input->alt;
}

void CGameClientDlg::CloseByKey()
{
    if (!IsCloseFlagSet())
        CloseGameFrame(0);
}

// The seat clock: warnings in the last seconds, automatic play when the own play time ran
// out, and the start clock's end. One expiry per clock start.
void CGameClientDlg::OnClockTick(std::int32_t secondsLeft)
{
    if (secondsLeft <= 0) {
        if (m_State.clockExpired)
            return;
        m_State.clockExpired = true;
    }
    const std::uint8_t status = GetGameStatus();
    if (status == StatusPlay) {
        if (secondsLeft > 0) {
            if (secondsLeft <= PlayWarningSeconds)
                PlayGameSound("GAME_warn.wav");
            return;
        }
        if (!IsOwnTurn())
            return;
        if (!m_State.autoPlay) {
            ++m_State.timeoutCount;
            InsertGameInfoString(" 由于您超时，切换为“系统托管”模式.");
            OnTrustee();
            return;
        }
        AutoOutCard();
    } else if (status == StatusFree && !IsWatching()) {
        if (secondsLeft > 0) {
            if (secondsLeft <= StartWarningSeconds)
                PlayGameSound("GAME_warn.wav");
            return;
        }
        if (m_State.clockChair == OwnChair())
            OnStartClockExpired();
    }
}

void CGameClientDlg::OnStartClockExpired()
{
    if (m_State.handsPlayed > 0 && m_State.handsPlayed < m_State.handsRequired)
        OnStartGame();
    else
        CloseGameFrame(0);
}

void CGameClientDlg::OnMatchClockTimeout()
{
    if (CL_GUIComponent* clock = MatchClock())
        clock->set_visible(false);
    CloseGameFrame(1);
}

bool CGameClientDlg::AutoOutCard()
{
    if (!IsOwnTurn())
        return false;
    if (IsShownAndEnabled(Button::OutCard)) {
        OnOutCard();
        return true;
    }
    if (!RaiseProposal())
        return true;
    SetButton(Button::OutCard, true, false);
    EnableButton(Button::OutCard, VerifyOutCard());
    OnOutCard();
    return true;
}

bool CGameClientDlg::HurryUser(std::uint32_t userId)
{
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        IClientUserItem* user = GetUserItemByChair(chair);
        if (user != nullptr && user->GetUserID() == userId)
            return SendGameMessage(ClientHurry{.chair = chair});
    }
    return false;
}

// Helpers shared by the handlers.

bool CGameClientDlg::IsOwnTurn()
{
    return !IsWatching() && OwnChair() < kGameChairCount && OwnChair() == m_State.currentUser;
}

bool CGameClientDlg::OwnCardsVisible()
{
    return !IsWatching() || IsAllowLookon() != 0;
}

bool CGameClientDlg::BankerCardsVisible()
{
    return OwnChair() == m_State.bankerUser && OwnCardsVisible();
}

CLE_GameCard_SS* CGameClientDlg::OwnRow()
{
    return m_GameClientView.GetHandCards(OwnViewSeat);
}

std::span<const CardByte> CGameClientDlg::HandOf(std::uint16_t chair) const
{
    return {m_State.handCards[chair].data(), m_State.handCounts[chair]};
}

std::span<const CardByte> CGameClientDlg::TrickOf(std::uint16_t chair) const
{
    return {m_State.trickCards[chair].data(), m_State.trickCounts[chair]};
}

// Hidden hands show as many backs as they hold.
void CGameClientDlg::ShowHandRow(std::uint16_t chair)
{
    CLE_GameCard_SS* row = m_GameClientView.GetHandCards(ChairToViewSeat(chair));
    if (row == nullptr)
        return;
    const bool known = chair == OwnChair() ? OwnCardsVisible() : false;
    const std::uint16_t count = std::min<std::uint16_t>(m_State.handCounts[chair], kCardRowCapacity);
    if (known) {
        row->SetCardData(m_State.handCards[chair].data(), count);
    } else {
        const std::array<CardByte, kCardRowCapacity> backs{};
        row->SetCardData(backs.data(), count);
    }
}

void CGameClientDlg::ShowTrickRow(std::uint16_t chair, std::span<const CardByte> cards)
{
    if (CLE_GameCards* row = m_GameClientView.GetOutCards(ChairToViewSeat(chair)))
        row->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
}

void CGameClientDlg::SortOwnHand()
{
    const std::uint16_t own = OwnChair();
    if (own >= kGameChairCount)
        return;
    m_GameLogic.SortCards(m_State.handCards[own].data(), m_State.handCounts[own]);
    ShowHandRow(own);
}

bool CGameClientDlg::RemoveFromHand(std::uint16_t chair, std::span<const CardByte> cards)
{
    std::uint16_t& count = m_State.handCounts[chair];
    if (!CGameLogic::RemoveCards(cards.data(), cards.size(), m_State.handCards[chair].data(), count))
        return false;
    count = static_cast<std::uint16_t>(count - cards.size());
    return true;
}

// A count never wraps below an empty hand.
void CGameClientDlg::SubtractFromCount(std::uint16_t chair, std::size_t count)
{
    std::uint16_t& held = m_State.handCounts[chair];
    held = static_cast<std::uint16_t>(held - std::min<std::size_t>(held, count));
}

void CGameClientDlg::ShowOutCardButtons(bool show)
{
    SetButton(Button::OutCard, show, show && VerifyOutCard());
    SetButton(Button::Prompt, show, show);
    if (show)
        SetButton(Button::OutCard, true, VerifyOutCard());
}

// Tells the server the raised cards, so that it knows the selection of the own turn.
void CGameClientDlg::SendRaisedCardsAsSelected()
{
    for (CardByte card : RaisedOwnCards())
        SendGameMessage(ClientSelectCard{.selected = 1, .card = card});
}

std::vector<CardByte> CGameClientDlg::RaisedOwnCards()
{
    std::vector<CardByte> cards(kCardRowCapacity);
    const CLE_GameCard_SS* row = OwnRow();
    const int count = row != nullptr ? row->GetShootCards(cards.data(), kCardRowCapacity) : 0;
    cards.resize(static_cast<std::size_t>(std::max(count, 0)));
    return cards;
}

std::vector<CardByte> CGameClientDlg::SortedCards(std::span<const CardByte> cards) const
{
    std::vector<CardByte> sorted(cards.begin(), cards.end());
    m_GameLogic.SortCards(sorted.data(), sorted.size());
    return sorted;
}

// What the own play must follow: the leader's cards, or nothing when the own chair leads.
std::vector<CardByte> CGameClientDlg::LedCards()
{
    const std::uint16_t leader = m_State.trickLeader;
    if (leader >= kGameChairCount || leader == m_State.currentUser)
        return {};
    return SortedCards(TrickOf(leader));
}

void CGameClientDlg::SetButton(Button button, bool show, bool enable)
{
    if (CLE_ImageButton* widget = m_GameClientView.GetButton(button)) {
        widget->set_visible(show);
        widget->set_enabled(enable);
    }
}

void CGameClientDlg::EnableButton(Button button, bool enable)
{
    if (CLE_ImageButton* widget = m_GameClientView.GetButton(button))
        widget->set_enabled(enable);
}

bool CGameClientDlg::IsShown(Button button)
{
    const CLE_ImageButton* widget = m_GameClientView.GetButton(button);
    return widget != nullptr && widget->is_visible();
}

bool CGameClientDlg::IsShownAndEnabled(Button button)
{
    const CLE_ImageButton* widget = m_GameClientView.GetButton(button);
    return widget != nullptr && widget->is_visible() && widget->is_enabled();
}

bool CGameClientDlg::AreSuitButtonsShown()
{
    const CLE_ImageButton* spades = m_GameClientView.GetCallColorButton(0);
    return spades != nullptr && spades->is_visible();
}

void CGameClientDlg::HideScreen(Screen screen)
{
    if (CL_GUIComponent* component = m_GameClientView.GetScreen(screen))
        component->set_visible(false);
}

template <typename Message>
bool CGameClientDlg::SendGameMessage(const Message& message)
{
    const std::vector<std::uint8_t> body = GameMessageWriter::WriteBody(message);
    return SendData(Message::kSubCommand, body.data(), static_cast<std::uint16_t>(body.size()));
}

// Timers that belong to one status of the hand; none of them may fire into the next.
void CGameClientDlg::StopHandTimers()
{
    for (std::uint32_t timer : {TimerShowConceal, TimerLastTurn, TimerClearTrick, TimerDealCards})
        KillTimer(timer);
}

void CGameClientDlg::ShowPrompt(const char* text, std::int32_t seconds)
{
    if (CLE_Prompt* prompt = m_GameClientView.GetPrompt())
        prompt->ShowPrompt(text != nullptr ? text : "", seconds);
}

// The on-table dialogs --------------------------------------------------------------------

void CGameClientDlg::OnGameOptionSet()
{
    if (!m_GameClientView.CreateSetupDlg())
        return;
    m_GameClientView.GetSetupDlg()->ShowOptions({static_cast<std::uint8_t>(IsSoundOn() ? 1 : 0),
                                                 static_cast<std::uint8_t>(IsAllowUserLookon() != 0 ? 1 : 0),
                                                 static_cast<std::uint8_t>(m_State.autoActivate ? 1 : 0),
                                                 CTableModeFlags::Instance().IsPlayAnimation() ? std::uint8_t{1}
                                                                                               : std::uint8_t{0}});
}

// Look-on permission goes to the kernel, not to the file.
void CGameClientDlg::OnSetupChanged()
{
    const CLE_SetupDlg* dialog = m_GameClientView.GetSetupDlg();
    if (dialog == nullptr)
        return;
    const CLE_SetupDlg::Settings& settings = dialog->GetSettings();
    SetSoundOn(settings[CLE_SetupDlg::Sound] != 0);
    if (settings[CLE_SetupDlg::AllowLookon] != IsAllowUserLookon())
        AllowUserLookon(settings[CLE_SetupDlg::AllowLookon]);
    m_State.autoActivate = settings[CLE_SetupDlg::AutoActivate] != 0;
    CTableModeFlags::Instance().SetPlayAnimation(settings[CLE_SetupDlg::PlayAnimation]);
    if (!CTableModeFlags::Instance().IsPlayAnimation())
        HideScreen(Screen::TractorAnimation);
    const std::string file = m_State.gameFolder + "UserConfig.ini";
    for (const auto& [key, setting] : {std::pair{"GameSound", CLE_SetupDlg::Sound},
                                       std::pair{"AutoActive", CLE_SetupDlg::AutoActivate},
                                       std::pair{"PlayAni", CLE_SetupDlg::PlayAnimation}})
        platform::IniFile::WriteString(file, "GameOption", key, std::to_string(settings[setting] != 0 ? 1 : 0));
}

void CGameClientDlg::OnSignalCard()
{
    if (!m_GameClientView.CreateSignalCardDlg())
        return;
    const std::span<const CardByte> own = m_GameClientView.GetSignalCards(OwnViewSeat);
    m_GameClientView.GetSignalCardDlg()->ShowCards(own.data(), static_cast<unsigned short>(own.size()));
}

// Only the signal-card dialog's own row is read: the message carries nothing else.
void CGameClientDlg::OnSignalCardChosen(std::uintptr_t row)
{
    const CLE_SignalCardDlg* dialog = m_GameClientView.GetSignalCardDlg();
    if (dialog == nullptr || reinterpret_cast<std::uintptr_t>(dialog->GetCardRow()) != row)
        return;
    std::array<CardByte, CGameClientView::MaxSignalCards> raised{};
    const int count = dialog->GetCardRow()->GetShootCards(raised.data(), static_cast<unsigned short>(raised.size()));
    const std::span<const CardByte> cards(raised.data(), static_cast<std::size_t>(std::max(count, 0)));
    m_GameClientView.SetSignalCards(OwnViewSeat, cards);
    std::string list;
    for (CardByte card : cards)
        list += (list.empty() ? "" : ",") + std::to_string(card);
    platform::IniFile::WriteString(m_State.gameFolder + "UserConfig.ini", "SignalCard", "MySignalCard", list);
    SendGameMessage(ClientSignalCard{.cards = CardList(cards.begin(), cards.end())});
    m_GameClientView.RefreshView();
}

void CGameClientDlg::OnPhraseChosen(std::intptr_t index)
{
    const CLE_SndDlg* phrases = m_GameClientView.GetPhraseDialog();
    if (index < 0 || phrases == nullptr || Kernel() == nullptr)
        return;
    const std::string text = phrases->GetPhrase(static_cast<int>(index));
    if (!text.empty())
        Kernel()->SendChatMessage(0, text.c_str(), m_State.chatSendColor, -1);
}

// The match configuration's own prompt mode joins with the match information.
void CGameClientDlg::ShowTablePrompt(const char* text, std::int32_t seconds)
{
    ShowPrompt(text, seconds);
}

void CGameClientDlg::HideSeatFlags(SeatFlag flag)
{
    for (std::uint16_t seat = 0; seat < kGameChairCount; ++seat)
        ShowSeatFlag(flag, seat, false);
}

void CGameClientDlg::ShowSeatFlag(SeatFlag flag, std::uint16_t seat, bool show)
{
    if (CLE_ImageFlag* widget = m_GameClientView.GetSeatFlag(flag, seat))
        widget->set_visible(show);
}

// A hidden clock stops counting.
void CGameClientDlg::HideSeatClock()
{
    if (CLE_Timer* clock = m_GameClientView.GetSeatClock())
        clock->set_visible(false);
}

CL_GUIComponent* CGameClientDlg::MatchClock()
{
    return m_GameClientView.GetMatchClock();
}

// A new recording: the table's room and players as the hand starts, then the start record.
void CGameClientDlg::StartReplayRecording(std::uint16_t firstBidder)
{
    if (m_GameClientView.IsReplayLoaded())
        return;
    m_GameSave.Reset();
    ReplayInfo& info = m_GameSave.GetInfo();
    info.startTime = QDateTime::currentSecsSinceEpoch();
    const ServerAttribute& room = GetServerAttribute();
    info.roomName = RoomText(room.szRoomName);
    info.ownChair = OwnChair();
    info.players.resize(kGameChairCount);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (IClientUserItem* user = GetUserItemByChair(chair)) {
            info.players[chair].text = user->GetNickName();
            if (const UserScoreRecord* score = user->GetUserScore())
                info.players[chair].number = score->lScore;
        }
    }
    const auto handsPlayed = static_cast<std::uint16_t>(m_GameClientView.GetHandsPlayed());
    AppendReplayRecord(ReplayRecordWriter::Start(firstBidder, handsPlayed, m_GameLogic.GetPackCount()));
}

// A record too long for its length field is left out by the replay object.
void CGameClientDlg::AppendReplayRecord(std::span<const std::uint8_t> record)
{
    if (!m_GameClientView.IsReplayLoaded())
        m_GameSave.AppendRecord(record);
}

// The settlement completes the recorded hand and keeps it as the default replay. A replay
// that was loaded into this client is neither rewritten nor saved over the last hand's, and
// a hand joined in its middle (no start record) does not replace the last whole one.
void CGameClientDlg::FinishReplay(const ServerGameEnd& end, std::span<const std::uint8_t> body)
{
    if (m_GameClientView.IsReplayLoaded())
        return;
    CompleteReplayRecords(end);
    AppendReplayRecord(ReplayRecordWriter::GameEnd(body));
    ReplayInfo& info = m_GameSave.GetInfo();
    info.summary = SettlementSummary(end);
    info.endTime = QDateTime::currentSecsSinceEpoch();
    if (!m_GameSave.StartsWithHandStart())
        return;
    if (!m_GameSave.WriteFile(DefaultReplayPath()))
        ReportFailedWrite(m_GameSave.GetLastError());
}

// The settlement reveals every hand as dealt and the buried bottom: the deal, banker and
// bury records are rewritten with them, each the first of its kind.
void CGameClientDlg::CompleteReplayRecords(const ServerGameEnd& end)
{
    if (m_GameSave.GetInfo().players.empty() || m_State.bankerUser >= kGameChairCount)
        return;
    ReplayRecordWriter::Deal deal{};
    deal.bottom = end.dealtBottom;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        deal.hands[chair] = end.dealtHands[chair];
    if (!ReplaceFirstRecord(SUB_S_SEND_CARD, ReplayRecordWriter::SendCard(deal)) ||
        !ReplaceFirstRecord(SUB_S_BANKER_BOTTOM, ReplayRecordWriter::BankerBottom(m_State.bankerUser, end.dealtBottom)))
        return;
    ReplaceFirstRecord(SUB_S_GAME_PLAY, ReplayRecordWriter::Bury(SettledBottom(end)));
}

// False when there is no such record, or a record before it is empty: the rewrite stops.
bool CGameClientDlg::ReplaceFirstRecord(std::uint16_t subCommand, const std::vector<std::uint8_t>& record)
{
    for (std::size_t index = 0; index < m_GameSave.GetRecordCount(); ++index) {
        const std::vector<std::uint8_t>& each = *m_GameSave.GetRecord(index);
        if (each.size() < sizeof subCommand)
            return false;
        if (CGameSave::SubCommandOf(each) == subCommand)
            return m_GameSave.ReplaceRecord(index, record);
    }
    return false;
}

// The hand's result as the table shows it; the bottom as the settlement revealed it.
std::vector<std::uint8_t> CGameClientDlg::SettlementSummary(const ServerGameEnd& end)
{
    ReplaySummary summary;
    summary.banker = m_State.bankerUser;
    summary.bid = m_State.bestBid == GameDialogState::kNoBid ? 0 : m_State.bestBid;
    summary.trump = m_State.trumpColor;
    summary.caughtTotal = m_GameClientView.GetCatchTotal();
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        summary.caught[chair] = m_GameClientView.GetUserCatchScore(ChairToViewSeat(chair));
    const std::span<const CardByte> bottom = SettledBottom(end);
    summary.bottomCount = static_cast<std::uint16_t>(bottom.size());
    std::copy(bottom.begin(), bottom.end(), summary.bottom);
    return ReplaySummary::ToBytes(summary);
}

// The buried bottom as a settlement with rows reveals it; else the one the hand had.
std::span<const CardByte> CGameClientDlg::SettledBottom(const ServerGameEnd& end) const
{
    if (end.endKind == GameEndKind::Normal || end.endKind == GameEndKind::Escape)
        return end.bottomCards;
    return {m_State.bottomCards.data(), m_State.bottomCount};
}

// The user's file keeps every settled hand, from this run and the earlier ones.
void CGameClientDlg::AppendScoreHistory(std::int32_t score, bool banker, std::uint16_t bid)
{
    IClientUserItem* me = LocalUser();
    if (me == nullptr)
        return;
    const std::uint32_t userId = me->GetUserID();
    LoadScoreHistoryOf(userId);
    m_ScoreHistory.Add({score, banker, bid, QDateTime::currentSecsSinceEpoch()});
    if (!m_ScoreHistory.SaveForUser(m_State.gameFolder, userId))
        ReportFailedWrite(m_ScoreHistory.GetLastError());
}

// A missing file is an empty history; a damaged one is reported and starts a new history.
void CGameClientDlg::LoadScoreHistoryOf(std::uint32_t userId)
{
    if (m_HistoryLoaded && m_HistoryUserId == userId)
        return;
    m_HistoryLoaded = true;
    m_HistoryUserId = userId;
    m_ScoreHistory = ScoreHistoryStore{};
    const std::filesystem::path path = ScoreHistoryStore::PathFor(m_State.gameFolder, userId);
    std::error_code missing;
    if (std::filesystem::exists(path, missing) && !m_ScoreHistory.Load(path))
        ReportFailedWrite(m_ScoreHistory.GetLastError());
}

void CGameClientDlg::ReportFailedWrite(const std::string& reason)
{
    if (CGameFrameApp* app = CGameFrameApp::GetApp())
        app->LogText(reason);
    InsertSystemString((FailedWriteText + reason).c_str());
}

std::intptr_t CGameClientDlg::OnReplayControl(std::uintptr_t code)
{
    if (!CTableModeFlags::Instance().IsReviewMode())
        return 1;
    switch (code) {
    case ReplayControlLoad:
        m_ReplayPlayer.OpenFile();
        m_ReplayPlayer.UpdateButtons();
        break;
    case ReplayControlLoadDefault:
        m_ReplayPlayer.LoadDefault();
        m_ReplayPlayer.UpdateButtons();
        break;
    case ReplayControlPrev:
        m_ReplayPlayer.StepBack();
        break;
    case ReplayControlNext:
        m_ReplayPlayer.StepForward();
        break;
    case ReplayControlFirst:
        m_ReplayPlayer.ToFirst();
        break;
    case ReplayControlLast:
        m_ReplayPlayer.ToLast();
        break;
    case ReplayControlAutoNext:
        m_ReplayPlayer.ToggleAutoPlay();
        break;
    case ReplayControlConcealCard:
        m_ReplayPlayer.ToggleBottom();
        break;
    default:
        break;
    }
    return 0;
}

// A second copy of the program in replay mode, in the game folder.
void CGameClientDlg::OnReplay()
{
    const QString folder = QString::fromStdString(m_State.gameFolder);
    if (!QProcess::startDetached(folder + "Mardle", {"-review"}, folder))
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox("启动复盘程序失败", MB_OK, 0);
}

// The last hand's replay under a name of the user's choice; only between hands.
void CGameClientDlg::OnSaveRecord()
{
    CGameFrameApp* app = CGameFrameApp::GetApp();
    if (app == nullptr)
        return;
    if (GetGameStatus() != StatusFree) {
        app->DoMessageBox("请在游戏结束后保存记录.", MB_OK, 0);
        return;
    }
    if (m_GameSave.GetRecordCount() == 0 || m_GameSave.GetInfo().players.empty()) {
        app->DoMessageBox("请在游戏结束后保存记录", MB_OK, 0);
        return;
    }
    const std::string name = "Tovu_" + QDateTime::currentDateTime().toString("MMddHHmm").toStdString();
    const std::string path = AskReplayPath(true, name);
    if (!path.empty() && !m_GameSave.WriteFile(path))
        app->DoMessageBox(FailedWriteText + m_GameSave.GetLastError(), MB_OK, 0);
}

// The screen shows this user's earlier runs too: the history is read from the user's file
// on first use.
std::intptr_t CGameClientDlg::OnHistoryScore()
{
    IClientUserItem* me = LocalUser();
    CLE_HistoryScoreDlg* screen = me != nullptr ? HistoryDialog() : nullptr;
    if (screen == nullptr)
        return 1;
    LoadScoreHistoryOf(me->GetUserID());
    screen->SetHistory(&m_ScoreHistory);
    screen->SetHeader(me->GetUserID(), me->GetNickName(), me->GetHistoryHeading());
    screen->set_visible(true);
    m_GameClientView.RefreshView();
    return 0;
}

// Made by the view on first use.
CLE_HistoryScoreDlg* CGameClientDlg::HistoryDialog()
{
    return m_GameClientView.CreateHistoryScoreDlg() ? m_GameClientView.GetHistoryScoreDlg() : nullptr;
}

std::string CGameClientDlg::AskReplayPath(bool saving, const std::string& defaultName)
{
    const QString start = QString::fromStdString(m_State.gameFolder + defaultName);
    const QString chosen = saving ? QFileDialog::getSaveFileName(this, QString(), start, ReplayFileFilter)
                                  : QFileDialog::getOpenFileName(this, QString(), start, ReplayFileFilter);
    if (chosen.isEmpty() || !saving || chosen.endsWith(".mdsv", Qt::CaseInsensitive))
        return chosen.toStdString();
    return (chosen + ".mdsv").toStdString();
}

void CGameClientDlg::FireDeferredSeatClears()
{
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (std::exchange(m_DeferredSeatClears[chair], false))
            ClearSeat(chair);
    }
}

bool CGameClientDlg::IsTableMate(IClientUserItem* user)
{
    IClientUserItem* me = LocalUser();
    return me != nullptr && me->GetTableID() != INVALID_TABLE && user->GetTableID() == me->GetTableID();
}

void CGameClientDlg::InsertUserLine(IClientUserItem* user, const char* what)
{
    const std::uint32_t color = g_GlobalOption.GetChatTextColor();
    const std::int32_t member = user->GetMemberOrder();
    if (member >= 1 && member <= 6)
        InsertColorText("VIP", ChatRed, 0);
    InsertColorText("用户 [", color, 0);
    InsertColorText(user->GetNickName(), color, 0);
    InsertColorText(what, color, 1);
}

// A quick phrase said at the table is heard as well as read, while the table is in front.
bool CGameClientDlg::OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                                std::uint32_t color, std::int32_t value)
{
    CLE_SndDlg* phrases = m_GameClientView.GetPhraseDialog();
    if (text != nullptr && phrases != nullptr && IsSoundOn() && isVisible() && isActiveWindow())
        phrases->PlayPhraseSound(text);
    return CGameFrameDlg::OnUserChat(sender, receiver, text, color, value);
}

// A player takes a seat: the seat's name and flags follow the user; the local seat reads
// the own signal cards and whether the others' values may be shown.
void CGameClientDlg::OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    const bool isMe = me != nullptr && user->GetUserID() == me->GetUserID();
    if (isMe)
        ResumeGameMessages(false);
    if (lookon != 0 && user->GetMemberOrder() == MEMBER_ORDER_PRIVILEGED)
        return;
    if (!isMe)
        InsertUserLine(user, "] 进入游戏");
    const bool frameOnly = (!IsTableMate(user) && GetServerType() == MatchServerType) || lookon != 0 ||
                           (isMe && chair > kGameChairCount);
    if (!frameOnly && chair < kGameChairCount) {
        const std::uint16_t seat = ChairToViewSeat(chair);
        if (seat == OwnViewSeat) {
            const bool hidden = (GetServerAttribute().dwServerRule & SERVER_RULE_HIDE_USER_VALUES) != 0 &&
                                user->GetMemberOrder() != MEMBER_ORDER_PRIVILEGED;
            m_GameClientView.SetSeatLinesShown(hidden ? 0 : 1);
        }
        if (IsTableMate(user))
            m_State.handsPlayed = 0;
        m_GameClientView.SetKeptName(seat, user->GetNickName());
        m_GameClientView.SetUserStatus(seat, user);
        m_GameClientView.RefreshView();
    }
    CGameFrameDlg::OnEventUserEnter(user, chair, lookon);
}

// A player who leaves a running hand at a table that keeps seats keeps the seat, marked,
// until the settlement.
void CGameClientDlg::OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    if (lookon != 0 && user->GetMemberOrder() == MEMBER_ORDER_PRIVILEGED)
        return;
    IClientUserItem* me = LocalUser();
    if (me == nullptr || user->GetUserID() != me->GetUserID())
        InsertUserLine(user, "] 离开了游戏");
    const std::uint16_t seat = ChairToViewSeat(chair);
    if (lookon == 0 && IsTableMate(user) && seat < kGameChairCount) {
        if (m_State.keepSeat && GetGameStatus() != StatusFree) {
            const bool offline = (user->GetUserStatus() & US_OFFLINE_FLAG) != 0;
            ShowSeatFlag(offline ? SeatFlag::Offline : SeatFlag::Escape, seat, true);
            m_DeferredSeatClears[chair] = true;
        } else {
            ClearSeat(chair);
        }
    }
    CGameFrameDlg::OnEventUserLeave(user, chair, lookon);
}

void CGameClientDlg::OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t previous,
                                         std::uint8_t flag)
{
    if (chair == kNoChair || user == nullptr)
        return;
    if (flag == 0 && IsTableMate(user)) {
        const std::uint8_t now = user->GetUserStatus();
        const std::string name = user->GetNickName();
        if (previous == US_PLAYING && (now & US_OFFLINE_FLAG) != 0)
            InsertSystemString(("用户 " + name + " 断线,等待回来.").c_str());
        else if ((previous & US_OFFLINE_FLAG) != 0 && now == US_PLAYING)
            InsertSystemString(("用户 " + name + " 重连成功.").c_str());
        m_GameClientView.SetUserStatus(ChairToViewSeat(chair), user);
        m_GameClientView.RefreshView();
    }
    CGameFrameDlg::OnEventUserNetState(user, chair, previous, flag);
}

void CGameClientDlg::ClearSeat(std::uint16_t chair)
{
    if (IsAutoTableRoom()) {
        m_GameClientView.ShowChangeTableButton(true);
        ShowTablePrompt("有玩家退出,本桌游戏解散.请点击换桌重新加入速配.", -1);
    }
    m_State.handsPlayed = 0;
    const std::uint16_t seat = ChairToViewSeat(chair);
    if (seat >= kGameChairCount)
        return;
    m_GameClientView.SetKeptName(seat, {});
    m_GameClientView.SetUserAvatar(seat, nullptr);
    m_GameClientView.SetUserTrustee(seat, 0, 1);
    for (SeatFlag flag : {SeatFlag::Ready, SeatFlag::Escape, SeatFlag::Offline})
        ShowSeatFlag(flag, seat, false);
    if (m_GameClientView.GetBankerUser() == seat)
        m_GameClientView.SetBankerUser(kNoChair);
    m_GameClientView.SetUserStatus(seat, nullptr);
    m_GameClientView.RefreshView();
}

// Each start of a clock may expire once.
void CGameClientDlg::SetGameClock(std::uint16_t chair, std::uint16_t seconds)
{
    m_State.clockChair = chair < kGameChairCount ? chair : kNoChair;
    m_State.clockExpired = false;
    if (chair >= kGameChairCount) {
        HideSeatClock();
        return;
    }
    HideScreen(Screen::WaitAnimation);
    m_GameClientView.SetUserClock(ChairToViewSeat(chair), seconds, 0);
}

void CGameClientDlg::ShowStartButton(bool show)
{
    if (!show) {
        SetButton(Button::Start, false, false);
        SetGameClock(kNoChair, 0);
        HideScreen(Screen::WaitAnimation);
    } else if (m_State.manualStart) {
        SetButton(Button::Start, true, true);
        SetGameClock(OwnChair(), m_State.timeLimits.start);
    } else {
        ShowPrompt("游戏即将开始", m_State.timeLimits.start);
    }
}

bool CGameClientDlg::VerifyOutCard()
{
    if (GetGameStatus() != StatusPlay || !IsShown(Button::OutCard))
        return false;
    const std::vector<CardByte> selection = SortedCards(RaisedOwnCards());
    if (selection.empty())
        return false;
    const std::uint16_t own = OwnChair();
    if (own >= kGameChairCount)
        return false;
    if (own == m_State.trickLeader || m_State.trickLeader >= kGameChairCount)
        return m_GameLogic.AnalyseCards(selection.data(), selection.size()) != CGameLogic::kPlayInvalid;
    const std::vector<CardByte> led = SortedCards(TrickOf(m_State.trickLeader));
    return m_GameLogic.CheckFollowCards(selection.data(), selection.size(), led.data(), led.size(),
                                        m_State.handCards[own].data(), m_State.handCounts[own]);
}

bool CGameClientDlg::VerifySendConceal()
{
    return GetGameStatus() == StatusSendConceal && IsShown(Button::SendConceal) && IsOwnTurn() &&
           RaisedOwnCards().size() == m_GameLogic.GetBottomCardCount();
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

// The frame in the game's looks: its own border pictures and logo from the game's images.
bool CGameClientDlg::LoadFrameSkin()
{
    const std::string frame = g_GlobalOption.GetGameFolder() + "Images/Frame/";
    if (!LoadBorderPictures(frame, true))
        return false;
    if (m_Logo.Load(frame + LogoPicture))
        m_Logo.SetTransparentColor(SkinKeyColorRef);
    return true;
}

std::string CGameClientDlg::GetFrameTitle()
{
    FrameTitle::LocalSeat seat;
    if (IClientUserItem* me = LocalUser())
        seat = {true, me->GetMemberOrder(), me->GetTableID()};
    return FrameTitle::Build(GetServerAttribute(), seat);
}

void CGameClientDlg::DrawTitleText(QPainter& painter, int width, int height)
{
    if (!DrawBorder(painter, width, height))
        return;
    if (m_Logo.IsLoaded())
        m_Logo.Draw(painter, QPoint(12, 5));
    DrawTitle(painter, QString::fromStdString(GetFrameTitle()), 40, 8);
}

namespace {

// The game's buttons in the top band: x from the window's right edge, y from its top.
struct FrameButtonPlace {
    int id;
    int fromRight;
    int y;
};
constexpr std::array<FrameButtonPlace, 7> FrameButtonPlaces{{{CGameFrameDlg::IdClose, 38, 6},
                                                             {CGameFrameDlg::IdMaximize, 66, 6},
                                                             {CGameFrameDlg::IdRestore, 66, 6},
                                                             {CGameFrameDlg::IdMinimize, 90, 6},
                                                             {CGameFrameDlg::IdOption, 150, 8},
                                                             {CGameClientDlg::IdComplaint, 210, 8},
                                                             {CGameClientDlg::IdSaveRecord, 285, 8}}};

} // namespace

CSkinButton* CGameClientDlg::GetTableFrameButton(int id) const
{
    return id == IdComplaint ? m_pComplaintButton : id == IdSaveRecord ? m_pSaveRecordButton : nullptr;
}

// In replay mode the side panel is hidden and the table takes the whole width.
void CGameClientDlg::LayoutControls()
{
    const int w = width();
    SetSidePanelColumn(CTableModeFlags::Instance().IsReviewMode() ? w : w - SidePanelWidth);
    CGameFrameDlg::LayoutControls();
    for (const FrameButtonPlace& place : FrameButtonPlaces) {
        QWidget* button = place.id >= IdComplaint ? GetTableFrameButton(place.id) : GetCaptionButton(place.id);
        if (button != nullptr)
            button->move(w - place.fromRight, place.y);
    }
    update();
}

void CGameClientDlg::OnComplaint()
{
    const std::string& domain = g_GlobalOption.GetSubsiteDomain();
    if (!domain.empty())
        platform::OpenUrlInBrowser("http://" + domain + "/bugsubmit.aspx");
}
