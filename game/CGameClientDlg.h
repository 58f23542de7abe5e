#pragma once

#include "app/CGameFrameDlg.h"
#include "core/CGameLogic.h"
#include "core/CGameSave.h"
#include "core/GameMessageReader.h"
#include "core/GameMessageWriter.h"
#include "core/ScoreHistoryStore.h"
#include "game/CCatalogueSound.h"
#include "game/CGameClientView.h"
#include "game/CReplayPlayer.h"
#include "game/GameDialogState.h"
#include "panels/CGameViewControl.h"
#include "platform/WindowMessageCodes.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CBuyPropDlg;
class CLE_EndDlg;
class CLE_HistoryScoreDlg;
class CLE_GameCard_SS;
class CL_GUIComponent;
class CLE_MatchInfoPrompt;
class CMatchInfo;

// The game's main dialog: it owns the hand's state, the card rules and the table view, and
// turns the server's game messages into changes of that state.
class CGameClientDlg : public CGameFrameDlg {
public:
    static constexpr std::uint32_t GameId = 296;
    static constexpr const char* GameKey = "Mardle";
    static constexpr const char* GameName = "玛朵";
    static constexpr std::uint16_t OwnViewSeat = 2;
    // The program's exit code when the player a watcher watched has left.
    static constexpr int WatchedPlayerLeftExitCode = 2;

    // Window timers of the hand.
    static constexpr std::uint32_t TimerShowConceal = 304;
    static constexpr std::uint32_t TimerLastTurn = 305;
    static constexpr std::uint32_t TimerClearTrick = 306;
    static constexpr std::uint32_t TimerDealCards = 307;
    static constexpr std::uint32_t TimerFireworks = 311;
    static constexpr std::uint32_t TimerRefereePenalty = 312;
    static constexpr std::uint32_t TimerMatchClock = 314;
    static constexpr int FireworksTickMs = 500;
    static constexpr std::uint32_t TimerMatchContinue = 315;

    // Game statuses of a hand.
    static constexpr std::uint8_t StatusFree = 0;
    static constexpr std::uint8_t StatusCallScore = 101;
    static constexpr std::uint8_t StatusCallColor = 102;
    static constexpr std::uint8_t StatusSendConceal = 103;
    static constexpr std::uint8_t StatusPlay = 104;

    CGameClientDlg();

    // The window opens at the table's size, 1024 x 738.
    static constexpr int WindowWidth = 1024;
    static constexpr int WindowHeight = 738;
    // The least window the table's layouts are drawn for (a 1280 x 720 screen less a task bar):
    // the window is never smaller, whatever the screen, so the table never lies over itself.
    static constexpr int LeastWindowWidth = 1024;
    static constexpr int LeastWindowHeight = 680;
    // Where the window opens on a screen with that work area (the screen less its task bars;
    // an empty one when there is no screen).
    static QRect StartGeometry(const QRect& workArea);
    // The two buttons the game adds to the frame's top band.
    static constexpr int IdComplaint = 1100;
    static constexpr int IdSaveRecord = 1101;
    static constexpr const char* ReplayTitle = "玛朵复盘";
    static constexpr int SidePanelWidth = 246;
    // The game's own pictures of the top band, in its images' "Frame/" folder.
    static constexpr const char* ComplaintPicture = "frame_Complaint.bmp";
    static constexpr const char* SaveRecordPicture = "frame_SaveRecord.bmp";
    static constexpr const char* LogoPicture = "GAME_LOGO.bmp";
    // The window's icon, large and small, in the same folder.
    static constexpr const char* IconPictures[] = {"GameIcon.png", "GameIcon_Small.png"};

    bool OnInitDialog() override;
    bool InitGameFrame() override;
    void ResetGameFrame() override;
    void OnGameOptionSet() override;
    std::uint32_t GetGameId() override { return GameId; }
    const char* GetGameKey() override { return GameKey; }
    const char* GetGameName() override { return GameName; }
    bool OnServerAttribute(const ServerAttribute& room) override;
    bool OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size) override;
    bool OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) override;
    void ActivateFrame() override;
    std::string ExpandUrlTemplate(const std::string& urlTemplate) override;
    void ShowTablePrompt(const char* text, std::int32_t seconds) override;
    bool HurryUser(std::uint32_t userId) override;
    void OnTimer(std::uint32_t timerId) override;
    bool LoadFrameSkin() override;
    void DrawTitleText(QPainter& painter, int width, int height) override;
    void LayoutControls() override;
    std::intptr_t OnUserMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;

    // The match events of a match room.
    bool OnRoundInfo(std::uint8_t kind, std::uint16_t required, std::uint16_t played, std::uint16_t third) override;
    void OnRoundPlayed(std::int32_t value) override;
    void OnMatchStatus(const std::uint8_t* block, std::uint32_t size) override;
    void OnMatchResult(std::int32_t result) override;
    bool AllowUserCommand(IClientUserItem* user) override;
    void OnMatchSignUpResult(std::int32_t code) override;
    void OnMatchEliminateScore(std::int32_t value) override;
    void OnUserPropertiesChanged(IClientUserItem* user, const std::vector<std::uint32_t>* propertyIds) override;
    void OnMatchReady() override;
    void OnMatchTableReset() override;
    void OnMatchSignupCount() override;
    void RefreshMatchPanel() override;
    void OnMatchReward(const char* name, std::int32_t rank) override;
    void OnMatchWaitContinue() override;
    void OnMatchTeams(const void* data, std::uint16_t size) override;
    void OnMatchTables(const void* data, std::uint16_t size) override;
    void OnUserUpdate(IClientUserItem* user, std::int32_t changeKind) override;
    // The table's match buttons: the remaining tables, the rank page, the next match's sign-up.
    void OnMatchDetails();
    void OnRankQuery();
    void OnSignNextMatch();
    // After a hand in a match: the table cleared, and what the own match status asks for.
    void ContinueMatchAfterHand();
    // The distinct tables of the room's users, and the match tables still playing.
    void CollectMatchTables();
    std::size_t CountPlayingTables();
    void ShowMatchRoundInfo();
    // Props and gifts: only the four gifts reach the catalogue; a gift goes from the seat
    // menu or the prop bar to the kernel, and every gift between two players at the table
    // shows its chat line, animation and sound.
    void OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                    std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description) override;
    void OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                          std::uint32_t expiryHigh) override;
    std::int32_t OnPropAction(std::uint32_t propId) override;
    void OnGiftEffect(std::uint16_t size, const void* body) override;
    // The seat menu's gift to a user; 0.
    std::intptr_t OnSendGift(std::uint32_t targetUserId, std::uint32_t giftId);
    static bool IsGift(std::uint32_t propId);

    // The on-table prompt with the text; seconds -1 keeps it until it is replaced.
    virtual void ShowPrompt(const char* text, std::int32_t seconds);
    // The seat clock at a chair; a chair outside the table hides it.
    void SetGameClock(std::uint16_t chair, std::uint16_t seconds);
    // StartBtn with the own start clock, or on an automatic-start table the prompt.
    void ShowStartButton(bool show);
    // Whether the raised own cards may be played now.
    bool VerifyOutCard();
    // Whether the raised own cards may be buried now.
    bool VerifySendConceal();

    // A replay shown in play (not in the replay viewer): it starts with its first load and
    // takes the viewer's layout over the whole width; when it ends (stepped past its last
    // record, its settlement closed, Escape) the table between hands comes back as it was,
    // with its seats, marks, StartBtn and start clock. A hand that starts ends it as well.
    void BeginInGameReplay();
    void EndInGameReplay();
    bool IsInGameReplay() const { return m_bInGameReplay; }

    // The view seat of a chair; 0xFFFF for a chair outside the table, without a kernel or
    // own user, or in a room without chairs.
    std::uint16_t ChairToViewSeat(std::uint16_t chair);
    // A new hand: StartBtn, the start of a hand on a watching or auto-start client, a replay.
    void ClearHandData();
    // The first step of every game scene.
    void ResetSceneData();

    // Whether a game message of this sub-command reaches its handler now: before the first
    // scene only the session key and the table flags do.
    bool HandlesMessage(std::uint16_t subCmd) const { return HandlerOf(subCmd) != nullptr; }

    const GameDialogState& GetState() const { return m_State; }

    CGameClientView& GetView() { return m_GameClientView; }
    const CGameLogic& GetGameLogic() const { return m_GameLogic; }
    // The replay of the hand being recorded, the last hand's, or a loaded one.
    const CGameSave& GetReplay() const { return m_GameSave; }
    const ScoreHistoryStore& GetScoreHistory() const { return m_ScoreHistory; }
    CReplayPlayer& GetReplayPlayer() { return m_ReplayPlayer; }

    // Replay mode: the replay buttons (0 in replay mode, else 1), the table's replay
    // button, which starts the viewer, and the save of the last hand under a chosen name.
    std::intptr_t OnReplayControl(std::uintptr_t code);
    void OnReplay();
    void OnSaveRecord();
    // The operator's complaint page in the browser.
    void OnComplaint();
    // The complaint or the save-record button; null for any other id.
    CSkinButton* GetTableFrameButton(int id) const;
    // The title the top band shows now.
    std::string GetFrameTitle();
    // The history score screen with the own user's hands; 1 without an own user or screen.
    std::intptr_t OnHistoryScore();
    // The replay the settlement writes after every recorded hand.
    std::string DefaultReplayPath() const { return m_State.gameFolder + DefaultReplayFile; }
    static constexpr const char* DefaultReplayFile = "DefaultSave.mdsv";

protected:
    GameDialogState& State() { return m_State; }
    // Runs the buy-prop dialog modally; its result.
    virtual int RunBuyPropDlg(CBuyPropDlg& dialog);
    // The file the user picks for a replay to open or to save; empty when cancelled.
    virtual std::string AskReplayPath(bool saving, const std::string& defaultName);

    // Player actions on the table.
    void OnStartGame();
    void OnChangeTable();
    void OnOutCard();
    void OnOutPrompt();
    void OnShowConceal();
    void OnSendConceal();
    void OnTrustee();
    void OnStopTrustee();
    void OnLastTurn();
    void OnCallColor(std::uintptr_t color);
    void OnCallScore(std::uintptr_t score);
    void OnHandSelect(CardByte card, bool selected);
    void OnHandRightClick();
    void OnClockTick(std::int32_t secondsLeft);
    void OnMatchClockTimeout();
    void OnMatchClockTick();
    void OnEndDlgClosed();
    void OnTableInputPressed(std::uintptr_t inputId, std::intptr_t event);
    void OnTableInputReleased(std::uintptr_t inputId, std::intptr_t event);
    void OnSignalCard();
    void OnSetupChanged();
    // Writes a key of the user's options; a failure goes to the log and the chat.
    void SaveOption(std::string_view section, std::string_view key, const std::string& value);
    // wParam of the message: the signal-card dialog's card row.
    void OnSignalCardChosen(std::uintptr_t row);
    // -1 is no phrase.
    void OnPhraseChosen(std::intptr_t index);
    // Plays for the own chair: the raised cards when they may be played, else the hint.
    bool AutoOutCard();

    bool OnSubGameStart(const void* data, std::uint16_t size);
    bool OnSubSendCard(const void* data, std::uint16_t size);
    bool OnSubCallScore(const void* data, std::uint16_t size);
    bool OnSubTrumpColor(const void* data, std::uint16_t size);
    bool OnSubBankerBottom(const void* data, std::uint16_t size);
    bool OnSubGamePlay(const void* data, std::uint16_t size);
    bool OnSubOutCard(const void* data, std::uint16_t size);
    bool OnSubGameEnd(const void* data, std::uint16_t size);
    bool OnSubTrustee(const void* data, std::uint16_t size);
    bool OnSubTrickEnd(const void* data, std::uint16_t size);
    bool OnSubSignalCards(const void* data, std::uint16_t size);
    bool OnSubCardMark(const void* data, std::uint16_t size);
    bool OnSubBankerInfo(const void* data, std::uint16_t size);
    bool OnSubHurry(const void* data, std::uint16_t size);
    bool OnSubRefereePenalty(const void* data, std::uint16_t size);
    bool OnSubGamePause(const void* data, std::uint16_t size);
    bool OnSubGameContinue(const void* data, std::uint16_t size);
    bool OnSubSessionKey(const void* data, std::uint16_t size);
    bool OnSubTableFlags(const void* data, std::uint16_t size);

    // Users at the table: their seats, flags and chat lines.
    void OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override;
    bool OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text, std::uint32_t color,
                    std::int32_t value) override;
    void OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override;
    void OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t previous,
                             std::uint8_t flag) override;
    // Empties the chair's seat: name, avatar, auto-play display, flags, banker marker.
    void ClearSeat(std::uint16_t chair);
    void OnLookonAllow(std::uint8_t allow, std::int32_t value, std::uint16_t chair) override;
    void OnRewardGained(std::int32_t userId, std::int32_t value) override;

    // Leave requests, the close request and the ends of the table.
    void OnCancel() override;
    void OnStandupRequest(std::uint16_t chair, const char* text) override;
    void OnStandupAnswer(std::uint8_t agreed, std::uint16_t chair) override;
    void OnTableDismissed(std::uint8_t reason) override;
    void OnAutoLeaveTable(std::uint8_t reason) override;
    // The modal leave-request dialog: its result, and the reason entered when it is send.
    virtual int RunStandupRequestDialog(bool forbidden, std::string& reason);
    // The modal answer to another player's request: its result (1 agrees).
    virtual int RunStandupAnswerDialog(const std::string& name, const std::string& reason);
    // A box of the application, run as one of this dialog's modals.
    int ShowBox(const std::string& text, int timeoutSeconds = 0);
    // Runs one of this dialog's modals; a close request that came meanwhile, with the close
    // flag set, is made again once the last modal has ended.
    template <typename Run>
    int RunModal(Run run)
    {
        ++m_nModalDepth;
        const int result = run();
        if (--m_nModalDepth == 0 && std::exchange(m_bCloseAfterModal, false) && IsWindowAlive())
            PostMessage(platform::WM_CLOSE);
        return result;
    }
    bool IsModalOpen() const { return m_nModalDepth > 0; }
    void FrameCloseRequest();

private:
    friend class CReplayPlayer;
    using MessageHandler = bool (CGameClientDlg::*)(const void* data, std::uint16_t size);

    MessageHandler HandlerOf(std::uint16_t subCmd) const;
    static MessageHandler HandlerBeforeScene(std::uint16_t subCmd);
    static MessageHandler HandlerAfterScene(std::uint16_t subCmd);

    // The whole body is read before a handler changes anything: a short or refused body
    // throws here and leaves the state as it was.
    template <typename Message>
    static Message ReadBody(const void* data, std::uint16_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        return GameMessageReader::ReadBody<Message>(std::span(bytes, bytes != nullptr ? size : 0));
    }

    void ReadUserOptions();
    void ClearChairsAndBid();
    void ZeroHandsTricksAndBottom();
    void ZeroServerOrderHands();
    void StopHandTimers();
    void SetHandRowGaps();

    using Button = CGameClientView::Button;
    using Screen = CGameClientView::Screen;
    using SeatFlag = CGameClientView::SeatFlag;

    bool IsWatching() { return IsLookonMode() != 0; }
    std::uint16_t OwnChair() { return GetMeChairID(); }
    bool IsOwnTurn();
    // The own cards are shown: a player, or a watcher the player lets see them.
    bool OwnCardsVisible();
    bool BankerCardsVisible();
    CLE_GameCard_SS* OwnRow();
    std::span<const CardByte> HandOf(std::uint16_t chair) const;
    std::span<const CardByte> TrickOf(std::uint16_t chair) const;
    // The chair's hand row: its cards, or as many backs as it holds when they are hidden.
    void ShowHandRow(std::uint16_t chair);
    void ShowTrickRow(std::uint16_t chair, std::span<const CardByte> cards);
    void SortOwnHand();
    // Takes the cards out of the chair's hand; false, with nothing changed, when the hand
    // does not hold them all.
    bool RemoveFromHand(std::uint16_t chair, std::span<const CardByte> cards);
    void SubtractFromCount(std::uint16_t chair, std::size_t count);
    void ShowOutCardButtons(bool show);
    void SendRaisedCardsAsSelected();
    std::vector<CardByte> RaisedOwnCards();
    std::vector<CardByte> SortedCards(std::span<const CardByte> cards) const;
    std::vector<CardByte> LedCards();
    bool RaiseProposal();
    void FinishDeal();
    void OnDealTick();
    void OnClearTrickTick();
    void OnStartClockExpired();
    // The play layout and the side panel back, the replay's table left as it is.
    void LeaveReplayLayout();
    void StepReplayForward();
    bool IsCloseKey(std::uintptr_t inputId, std::intptr_t event);

    void OnMatchStarted(CMatchInfo& info);
    void OnMatchRankChanged(IClientUserItem* user, CMatchInfo& info);
    void OnMatchUserStatusChanged(IClientUserItem* user, const CMatchInfo& info);
    // The automatic ways on after a hand (the settlement dialog's close, its timer) run the
    // continuation once between them.
    void ContinueMatchOnce();
    void ClearMatchTable();
    // The match information panel over the table: a message, and the panel while shown.
    void ShowMatchMessage(const std::string& text, std::int32_t milliseconds);
    CLE_MatchInfoPrompt* VisibleMatchPrompt();
    void PlaceAboveMatchBand(QWidget& window);

    void WriteSettlement(const ServerGameEnd& end, CLE_EndDlg* dialog);
    CLE_EndDlg* EndDialog();
    CLE_HistoryScoreDlg* HistoryDialog();
    void CloseHandControls();
    void RecordOwnResult(const ServerGameEnd& end);

    // The scene's record applied part by part, as far as the read reached.
    void ApplyScene(const GameScene& scene, const GameSceneProgress& read);
    void ApplySceneHands(const GameScene& scene, const GameSceneProgress& read);
    void ApplyBiddingScene(const GameScene& scene, const GameSceneProgress& read);
    void ApplyPlayScene(const GameScene& scene, const GameSceneProgress& read);
    static std::uint16_t SceneTimeLeft(std::uint16_t limit, const GameScene& scene);

    void SetButton(Button button, bool show, bool enable);
    void EnableButton(Button button, bool enable);
    bool IsShown(Button button);
    bool IsShownAndEnabled(Button button);
    bool AreSuitButtonsShown();
    void HideScreen(Screen screen);
    void HideSeatFlags(SeatFlag flag);
    void ShowSeatFlag(SeatFlag flag, std::uint16_t seat, bool show);
    void HideSeatClock();
    CL_GUIComponent* MatchClock();
    template <typename Message>
    bool SendGameMessage(const Message& message)
    {
        const std::vector<std::uint8_t> body = GameMessageWriter::WriteBody(message);
        return SendData(Message::kSubCommand, body.data(), static_cast<std::uint16_t>(body.size()));
    }

    // One place for each kind of record of the hand's replay, and for the score history:
    // the replay object and the history store fill them.
    void StartReplayRecording(std::uint16_t firstBidder);
    void AppendReplayRecord(std::span<const std::uint8_t> record);
    void FinishReplay(const ServerGameEnd& end, std::span<const std::uint8_t> body);
    void CompleteReplayRecords(const ServerGameEnd& end);
    bool ReplaceFirstRecord(std::uint16_t subCommand, const std::vector<std::uint8_t>& record);
    std::vector<std::uint8_t> SettlementSummary(const ServerGameEnd& end);
    std::span<const CardByte> SettledBottom(const ServerGameEnd& end) const;
    void AppendScoreHistory(std::int32_t score, bool banker, std::uint16_t bid);
    // The user's earlier history from the file, once per user, so that a save keeps it.
    void LoadScoreHistoryOf(std::uint32_t userId);
    // The game folder's frame pictures: caption and border pieces, logo, frame buttons, icons.
    std::string FramePictureFolder() const { return m_State.gameFolder + "Images/Frame/"; }
    void SetGameIcon();
    void RemoveRewriteLeftovers();
    // The prop-use body (prop id, target user id) to the kernel.
    void SendPropUse(std::uint32_t propId, std::uint32_t targetUserId);
    void OnFireworksTick();
    void FireDeferredSeatClears();
    bool IsTableMate(IClientUserItem* user);
    std::vector<CardByte> ReadOwnSignalCards() const;
    void PostSignupCount();
    void OnOwnStatusChanged(std::uint8_t previous, std::uint8_t now);
    // "用户 [name] <what>" in the chat colour, with a red "VIP" before a member's name.
    void InsertUserLine(IClientUserItem* user, const char* what);

    GameDialogState m_State;
    CGameLogic m_GameLogic;
    CCatalogueSound m_CatalogueSound;
    CGameClientView m_GameClientView;
    CGameViewControl m_FacePanel;
    // Seats whose player left a running hand at a table that keeps seats: cleared by the
    // settlement.
    std::array<bool, kGameChairCount> m_DeferredSeatClears{};
    int m_nModalDepth = 0;
    bool m_bCloseAfterModal = false;
    // The close key's press made the close request; its release makes none.
    bool m_bCloseKeyPressed = false;
    bool m_bInGameReplay = false;
    // What the replay shown in play takes from the table between hands.
    bool m_bStartShownBeforeReplay = false;
    std::uint8_t m_cbPackCountBeforeReplay = 0;
    CGameSave m_GameSave;
    ScoreHistoryStore m_ScoreHistory;
    std::uint32_t m_HistoryUserId = 0;
    bool m_HistoryLoaded = false;
    // False while the user's unreadable history file could not be moved aside.
    bool m_HistorySavable = true;
    CReplayPlayer m_ReplayPlayer{*this};
    // Ticks of the fireworks timer since the last gift of fireworks.
    int m_nFireworksTicks = 0;
    CSkinPicture m_Logo;
    CSkinButton* m_pComplaintButton = nullptr;
    CSkinButton* m_pSaveRecordButton = nullptr;
};
