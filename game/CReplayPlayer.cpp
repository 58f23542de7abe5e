/*
 * Replays a saved game by running its records through the dialog's state, game logic and table
 * view. Load checks the save, clears the table, seats the replay's players and steps to the first
 * resting point. StepForward hands each record to Play, and StepBack hands each to Undo; both
 * dispatch on the record's two-byte sub-command. Each handler returns Stop or Continue, so one
 * step can cover several records. m_StepIndex is the only cursor into the save's records, and
 * stepping in either direction happens only while the view reports a loaded replay.
 */
#include "game/CReplayPlayer.h"

#include "app/CGameFrameApp.h"
#include "app/MessageBoxStyles.h"
#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/GameMessageReader.h"
#include "core/ReplaySummary.h"
#include "game/CGameClientDlg.h"
#include "platform/PathLookup.h"
#include "view/CLE_EndDlg.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_ImageButton.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

// Every record starts with a two-byte sub-command; the message body follows it.
constexpr std::size_t kSubCommandBytes = 2;

// Replay buttons by their place in the layout's row.
enum ReplayButtonIndex { Prev = 2, Next, First, Last, AutoNext, ConcealCard };

std::span<const std::uint8_t> BodyOf(std::span<const std::uint8_t> record)
{
    // A 10-byte record yields its last 8 bytes. A record shorter than the sub-command yields an
    // empty span, because subspan would throw there.
    return record.size() < kSubCommandBytes ? record.last(0) : record.subspan(kSubCommandBytes);
}

enum class Found { Missing, NotAFile, File };

Found Look(const std::string& path)
{
    // With an error_code, status does not throw. A path it cannot read gets a status that does not
    // exist, so it counts as Missing.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(platform::PathLookup::Resolve(path), error);
    if (!std::filesystem::exists(status))
        return Found::Missing;
    return std::filesystem::is_regular_file(status) ? Found::File : Found::NotAFile;
}

void Tell(const std::string& text)
{
    // Without an application object there is nowhere to show the message, and it is dropped.
    if (CGameFrameApp* app = CGameFrameApp::GetApp())
        app->DoMessageBox(text, MB_OK, 0);
}

} // namespace

// Only a reference is kept, so the dialog must outlive the player.
CReplayPlayer::CReplayPlayer(CGameClientDlg& dialog) : m_Dialog(dialog) {}

bool CReplayPlayer::Load(const std::string& path)
{
    // An empty path is never looked up. Missing returns false without a message; only a path that
    // exists but is not a regular file is reported.
    const Found found = path.empty() ? Found::Missing : Look(path);
    if (found == Found::NotAFile)
        Tell(NotAFileText(path));
    if (found != Found::File)
        return false;
    CGameSave& save = m_Dialog.m_GameSave;
    if (!save.ReadFile(path)) {
        Refuse(FormatErrorText);
        return false;
    }
    // The path is kept from here on, even when the checks below refuse the file. ToFirst reloads
    // from it.
    m_Path = path;
    StopAutoPlay();
    const ReplayInfo& info = save.GetInfo();
    // Every later use of info.players[chair] and SeatOf relies on exactly one player per chair and
    // an in-range own chair.
    if (info.ownChair >= kGameChairCount || info.players.size() != kGameChairCount) {
        Refuse(DataErrorText);
        return false;
    }
    ReplaySummary summary;
    // ToLast rebuilds the final table from this summary, so a save whose summary does not parse is
    // refused here.
    if (!save.IsOwnFormat() || !summary.FromBytes(info.summary)) {
        Refuse(FormatErrorText);
        return false;
    }
    // Must be set before SeatOf is used in the seating loop below.
    m_OwnChair = info.ownChair;
    CGameClientView& view = m_Dialog.m_GameClientView;
    m_Dialog.BeginInGameReplay();
    m_Dialog.ClearHandData();
    view.ClearTable(true, false);
    // The deal has no banker yet: neither the mark nor the name of one stays from the table.
    view.SetBankerUser(CGameClientView::NoSeat);
    view.SetReplayLoaded(1);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        view.SetReplayPlayer(SeatOf(chair), info.players[chair].text, info.players[chair].number);
        // An empty span clears each seat's played-cards row, so no cards from the live table stay.
        ShowPlayed(chair, {});
    }
    if (CLE_GameCards* bottom = view.GetConcealCards())
        bottom->Clear();
    view.RefreshView();
    // Starts again from the first record. A save that opens with a start record and then a deal
    // shows the dealt hands, because PlayStart continues and PlayDeal stops.
    m_StepIndex = 0;
    StepForward();
    return true;
}

bool CReplayPlayer::LoadDefault()
{
    const std::string path = m_Dialog.DefaultReplayPath();
    // When the default is not a usable file, the user is told why and then asked to choose a
    // replay instead.
    const Found found = Look(path);
    if (found == Found::File)
        return Load(path);
    Tell(found == Found::Missing ? std::string(NoDefaultText) : NotAFileText(path));
    return OpenFile();
}

bool CReplayPlayer::OpenFile()
{
    const std::string chosen = m_Dialog.AskReplayPath(false, "*.mdsv");
    // An empty answer, as from a cancelled choice, returns false without touching the loaded
    // replay.
    return !chosen.empty() && Load(chosen);
}

// The object is left empty so that nothing of a refused file can be stepped through.
void CReplayPlayer::Refuse(const char* text)
{
    Tell(text);
    m_Dialog.m_GameSave.Reset();
}

void CReplayPlayer::StepForward()
{
    const CGameSave& save = m_Dialog.m_GameSave;
    // The index moves past each record before it is played. For example, a trick-end record
    // continues into the next play, so one step moves two records. An empty record ends the step
    // with the index already past it.
    while (m_Dialog.m_GameClientView.IsReplayLoaded() && m_StepIndex < save.GetRecordCount()) {
        const std::vector<std::uint8_t>& record = *save.GetRecord(m_StepIndex++);
        if (record.empty() || Play(record) == Then::Stop)
            return;
    }
}

bool CReplayPlayer::IsAtEnd() const
{
    // True once every record has been consumed. An empty save is at its end from the start.
    return m_StepIndex >= m_Dialog.m_GameSave.GetRecordCount();
}

void CReplayPlayer::StepBack()
{
    const CGameSave& save = m_Dialog.m_GameSave;
    // The index drops first, so Undo receives the record being taken back. When Undo returns
    // Continue, the walk goes on to the record before it.
    while (m_Dialog.m_GameClientView.IsReplayLoaded() && m_StepIndex > 0) {
        --m_StepIndex;
        if (save.GetRecord(m_StepIndex)->empty() || Undo(m_StepIndex) == Then::Stop)
            return;
    }
}

// Every record is read whole before it changes anything; what does not read is skipped.
CReplayPlayer::Then CReplayPlayer::Play(std::span<const std::uint8_t> record)
{
    // The archive reads the record from its start, including the sub-command. Out-card and
    // game-end messages are decoded from the raw body instead.
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    try {
        std::uint16_t subCommand = 0;
        archive >> subCommand;
        switch (subCommand) {
        case SUB_S_GAME_START:
            return PlayStart(archive);
        case SUB_S_SEND_CARD:
            return PlayDeal(archive);
        case SUB_S_CALL_SCORE:
            return PlayBid(archive);
        case SUB_S_TRUMP_COLOR:
            return PlayTrump(archive);
        case SUB_S_BANKER_BOTTOM:
            return PlayBankerBottom(archive);
        case SUB_S_GAME_PLAY:
            return PlayBury(archive);
        case SUB_S_OUT_CARD:
            return PlayCards(BodyOf(record));
        case SUB_S_GAME_END:
            return PlaySettlement(BodyOf(record));
        case SUB_S_TRICK_END:
            return PlayTrickEnd(archive);
        default:
            return Then::Continue;
        }
    } catch (const std::runtime_error&) {
        // A record too short for what its handler reads ends the step here. State changed before
        // the failing read stays changed.
        return Then::Stop;
    }
}

CReplayPlayer::Then CReplayPlayer::PlayStart(CArchive& archive)
{
    std::uint16_t firstBidder = 0;
    std::uint16_t handsPlayed = 0;
    std::uint8_t packCount = 0;
    // The start record only sets the first bidder, the hand counter and the pack count. It
    // continues so the deal follows in the same step.
    archive >> firstBidder >> handsPlayed >> packCount;
    m_Dialog.m_State.firstBidder = firstBidder;
    m_Dialog.m_GameClientView.SetHandsPlayed(handsPlayed);
    m_Dialog.m_GameLogic.SetPackCount(packCount);
    m_Dialog.m_GameClientView.RefreshView();
    return Then::Continue;
}

CReplayPlayer::Then CReplayPlayer::PlayDeal(CArchive& archive)
{
    std::array<CardList, kGameChairCount> hands;
    // All hands and the bottom are read before any state changes, so a short deal record leaves
    // the previous table as it was.
    for (CardList& hand : hands)
        hand = GameMessageReader::ReadCards(archive, kCardRowCapacity);
    const CardList bottom = GameMessageReader::ReadCards(archive, kBottomCapacity);
    GameDialogState& state = m_Dialog.m_State;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // Each row is zeroed before copying, so cards beyond the new count do not linger from an
        // earlier hand.
        state.handCards[chair] = {};
        std::copy(hands[chair].begin(), hands[chair].end(), state.handCards[chair].begin());
        state.handCounts[chair] = static_cast<std::uint16_t>(hands[chair].size());
    }
    state.bottomCards = {};
    std::copy(bottom.begin(), bottom.end(), state.bottomCards.begin());
    state.bottomCount = static_cast<std::uint16_t>(bottom.size());
    SortAndShowHands();
    if (CLE_GameCards* row = m_Dialog.m_GameClientView.GetConcealCards())
        row->SetCardData(bottom.data(), state.bottomCount);
    ShowBottom(true);
    return Then::Stop;
}

// A pass by the last bidder with no bid at all makes the first bidder play for 120.
CReplayPlayer::Then CReplayPlayer::PlayBid(CArchive& archive)
{
    std::uint16_t chair = 0;
    std::uint16_t bid = 0;
    archive >> chair >> bid;
    // A bad chair stops the step before anything changes.
    if (chair >= kGameChairCount)
        return Then::Stop;
    GameDialogState& state = m_Dialog.m_State;
    // A bid inside the range becomes the best bid. Anything else is treated as a pass.
    if (bid >= kLowestBid && bid <= kHighestBid) {
        state.bestBid = bid;
        state.bestBidder = chair;
    } else if (state.bestBid == GameDialogState::kNoBid && (chair + 1) % kGameChairCount == state.firstBidder) {
        state.bestBid = kHighestBid;
        state.bestBidder = state.firstBidder;
        m_Dialog.ShowPrompt("无人叫分,首家打120分", -1);
    }
    // The chair's bid value is shown at its seat whether or not it was in range.
    m_Dialog.m_GameClientView.SetUserCallScore(SeatOf(chair), bid);
    m_Dialog.m_GameClientView.RefreshView();
    return Then::Stop;
}

CReplayPlayer::Then CReplayPlayer::PlayTrump(CArchive& archive)
{
    std::uint8_t trump = 0;
    archive >> trump;
    // The trump goes into both the state and the logic, because SortCards below orders hands by
    // it.
    m_Dialog.m_State.trumpColor = trump;
    m_Dialog.m_GameLogic.SetTrumpColor(trump);
    // The view takes the high nibble minus one, so trump 0x30 shows as 2.
    m_Dialog.m_GameClientView.SetTrumpColor(static_cast<std::uint8_t>(((trump >> 4) & 0xF) - 1));
    SortAndShowHands();
    m_Dialog.ShowPrompt("等待庄家扣底", 2);
    m_Dialog.m_GameClientView.RefreshView();
    return Then::Stop;
}

// The bottom joins the banker's hand, marked, and stays hidden until the bury.
CReplayPlayer::Then CReplayPlayer::PlayBankerBottom(CArchive& archive)
{
    std::uint16_t banker = 0;
    archive >> banker;
    const CardList bottom = GameMessageReader::ReadCards(archive, kBottomCapacity);
    GameDialogState& state = m_Dialog.m_State;
    // Checked before anything changes: with the bottom added, the banker's hand must still fit the
    // row. An out-of-range banker skips this check.
    if (banker < kGameChairCount && state.handCounts[banker] + bottom.size() > kCardRowCapacity)
        return Then::Stop;
    CGameClientView& view = m_Dialog.m_GameClientView;
    state.bankerUser = banker;
    state.bottomCards = {};
    std::copy(bottom.begin(), bottom.end(), state.bottomCards.begin());
    state.bottomCount = static_cast<std::uint16_t>(bottom.size());
    view.SetUserCallScore(CGameClientView::NoSeat, 0);
    view.SetBankerUser(SeatOf(banker));
    // An out-of-range banker still has its bottom recorded and the banker mark set to NoSeat
    // before the step stops.
    if (banker >= kGameChairCount)
        return Then::Stop;
    view.SetCallScore(SeatOf(banker), state.bestBid);
    ShowBottom(false);
    AppendToHand(banker, bottom);
    SortAndShowHands();
    // Marks are cleared first, so only the cards just taken from the bottom stand out in the
    // sorted hand.
    if (CLE_GameCard_SS* row = HandRow(banker)) {
        row->ClearCardMarks();
        for (CardByte card : bottom)
            row->SetCardMark(card, true);
    }
    m_Dialog.ShowPrompt("等待庄家叫主", 2);
    view.RefreshView();
    return Then::Stop;
}

CReplayPlayer::Then CReplayPlayer::PlayBury(CArchive& archive)
{
    // The buried cards become the new bottom shown in the conceal row.
    const CardList buried = GameMessageReader::ReadCards(archive, kBottomCapacity);
    GameDialogState& state = m_Dialog.m_State;
    state.bottomCards = {};
    std::copy(buried.begin(), buried.end(), state.bottomCards.begin());
    state.bottomCount = static_cast<std::uint16_t>(buried.size());
    const std::uint16_t banker = state.bankerUser;
    if (banker < kGameChairCount) {
        // When the cards cannot be matched in the hand, only the hand count drops by their number.
        if (!m_Dialog.RemoveFromHand(banker, buried))
            m_Dialog.SubtractFromCount(banker, buried.size());
        ShowHand(banker);
        if (CLE_GameCard_SS* row = HandRow(banker))
            row->ClearCardMarks();
    }
    if (CLE_GameCards* row = m_Dialog.m_GameClientView.GetConcealCards())
        row->SetCardData(buried.data(), state.bottomCount);
    ShowBottom(true);
    m_Dialog.ShowPrompt("扣底结束", 2);
    return Then::Stop;
}

CReplayPlayer::Then CReplayPlayer::PlayCards(std::span<const std::uint8_t> body)
{
    // The whole body is decoded before any state changes. A body that does not decode throws, and
    // Play catches it.
    const auto play = GameMessageReader::ReadBody<ServerOutCard>(body);
    const std::uint16_t chair = play.outChair;
    if (chair >= kGameChairCount)
        return Then::Stop;
    GameDialogState& state = m_Dialog.m_State;
    state.trickCards[chair] = {};
    std::copy(play.cards.begin(), play.cards.end(), state.trickCards[chair].begin());
    state.trickCounts[chair] = static_cast<std::uint16_t>(play.cards.size());
    // The state records the next chair to play as given by the message.
    state.currentUser = play.nextChair;
    if (!m_Dialog.RemoveFromHand(chair, play.cards))
        m_Dialog.SubtractFromCount(chair, play.cards.size());
    ShowPlayed(chair, play.cards);
    ShowHand(chair);
    m_Dialog.PlayGameSound("out_card.wav");
    return Then::Stop;
}

// The settlement dialog's rows carry the replay's own player names.
CReplayPlayer::Then CReplayPlayer::PlaySettlement(std::span<const std::uint8_t> body)
{
    const auto end = GameMessageReader::ReadBody<ServerGameEnd>(body);
    // Without a settlement dialog the record is skipped with Stop and the table is untouched.
    CLE_EndDlg* dialog = m_Dialog.EndDialog();
    if (dialog == nullptr)
        return Then::Stop;
    // Cleared first, so rows from an earlier settlement are not kept.
    dialog->Reset();
    CGameClientView& view = m_Dialog.m_GameClientView;
    // A dismissed game only logs a line. Kinds other than the three named here change nothing but
    // the refresh.
    if (end.endKind == GameEndKind::Dismissed) {
        m_Dialog.InsertGameInfoString("游戏解散");
    } else if (end.endKind == GameEndKind::Normal || end.endKind == GameEndKind::Escape) {
        GameDialogState& state = m_Dialog.m_State;
        state.bottomCards = {};
        std::copy(end.bottomCards.begin(), end.bottomCards.end(), state.bottomCards.begin());
        state.bottomCount = static_cast<std::uint16_t>(end.bottomCards.size());
        // Only a normal end scores the bottom. An escape still shows the rows and the bottom.
        if (end.endKind == GameEndKind::Normal) {
            const std::uint16_t points = CGameLogic::GetCardPoints(end.bottomCards.data(), end.bottomCards.size());
            view.AddBottomScore(points, end.bottomMultiplier);
            dialog->SetBottomInfo(points, end.bottomMultiplier, state.bankerUser);
        }
        const std::vector<TextNumberPair>& players = m_Dialog.m_GameSave.GetInfo().players;
        // The second column is the settlement's hand score; the third is what the view has counted
        // as caught for that seat.
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            dialog->AddRow(players[chair].text, std::to_string(end.handScores[chair]),
                           std::to_string(view.GetUserCatchScore(SeatOf(chair))));
        dialog->set_visible(true);
        if (CLE_GameCards* row = view.GetConcealCards())
            row->SetCardData(end.bottomCards.data(), state.bottomCount);
        ShowBottom(true);
    }
    view.RefreshView();
    return Then::Stop;
}

CReplayPlayer::Then CReplayPlayer::PlayTrickEnd(CArchive& archive)
{
    std::uint16_t winner = 0;
    archive >> winner;
    // An out-of-range winner stops the step before any row is cleared.
    if (winner >= kGameChairCount)
        return Then::Stop;
    const GameDialogState& state = m_Dialog.m_State;
    int points = 0;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // The winner takes the sum of the points in every chair's trick row. Each row is then
        // emptied for the next trick.
        points += CGameLogic::GetCardPoints(state.trickCards[chair].data(), state.trickCounts[chair]);
        ShowPlayed(chair, {});
    }
    CGameClientView& view = m_Dialog.m_GameClientView;
    view.AddUserCatchScore(SeatOf(winner), points);
    if (points > 0)
        view.ShowFloatScore(SeatOf(winner), points);
    // Continue lets the lead of the next trick play in the same step.
    return Then::Continue;
}

CReplayPlayer::Then CReplayPlayer::Undo(std::size_t index)
{
    // The record is read again from the save, since Undo is given only its index.
    const std::vector<std::uint8_t>& record = *m_Dialog.m_GameSave.GetRecord(index);
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    try {
        std::uint16_t subCommand = 0;
        archive >> subCommand;
        switch (subCommand) {
        case SUB_S_GAME_START:
        case SUB_S_SEND_CARD:
            // Stepping back never goes before the deal.
            ++m_StepIndex;
            return Then::Stop;
        case SUB_S_CALL_SCORE:
            return UndoBid(archive);
        case SUB_S_TRUMP_COLOR:
            return UndoTrump();
        case SUB_S_BANKER_BOTTOM:
            return UndoBankerBottom(archive);
        case SUB_S_GAME_PLAY:
            return UndoBury(archive);
        case SUB_S_OUT_CARD:
            return UndoCards(index);
        case SUB_S_GAME_END:
            // Undoing a settlement only hides its dialog. The bottom score it added is not taken
            // back here.
            if (CL_GUIComponent* dialog = m_Dialog.m_GameClientView.GetEndDlg())
                dialog->set_visible(false);
            return Then::Stop;
        case SUB_S_TRICK_END:
            return UndoTrickEnd(archive, index);
        default:
            return Then::Continue;
        }
    } catch (const std::runtime_error&) {
        return Then::Stop;
    }
}

CReplayPlayer::Then CReplayPlayer::UndoBid(CArchive& archive)
{
    std::uint16_t chair = 0;
    std::uint16_t bid = 0;
    archive >> chair >> bid;
    // An out-of-range chair maps to NoSeat here.
    const std::uint16_t seat = SeatOf(chair);
    // The seat's shown bid and its pass flag are cleared.
    m_Dialog.m_GameClientView.SetUserCallScore(seat, CGameClientView::NoScore);
    m_Dialog.ShowSeatFlag(CGameClientView::SeatFlag::CallScorePass, seat, false);
    m_Dialog.m_GameClientView.RefreshView();
    return Then::Stop;
}

CReplayPlayer::Then CReplayPlayer::UndoTrump()
{
    // Trump 0 is set in the state and the logic, and NoTrumpColor in the view. The hands are then
    // re-sorted without a trump.
    m_Dialog.m_State.trumpColor = 0;
    m_Dialog.m_GameLogic.SetTrumpColor(0);
    m_Dialog.m_GameClientView.SetTrumpColor(CGameClientView::NoTrumpColor);
    SortAndShowHands();
    m_Dialog.m_GameClientView.RefreshView();
    m_Dialog.ShowPrompt(" 等待庄家叫主 ", -1);
    return Then::Stop;
}

// The bottom leaves the banker's hand and shows again; checked whole before anything changes.
CReplayPlayer::Then CReplayPlayer::UndoBankerBottom(CArchive& archive)
{
    std::uint16_t banker = 0;
    archive >> banker;
    const CardList bottom = GameMessageReader::ReadCards(archive, kBottomCapacity);
    // Both the banker and a non-empty bottom are checked before the banker's hand changes.
    if (banker >= kGameChairCount || bottom.empty())
        return Then::Stop;
    GameDialogState& state = m_Dialog.m_State;
    state.bankerUser = banker;
    state.bottomCards = {};
    std::copy(bottom.begin(), bottom.end(), state.bottomCards.begin());
    state.bottomCount = static_cast<std::uint16_t>(bottom.size());
    // When the cards cannot be matched, only the count is lowered.
    if (!m_Dialog.RemoveFromHand(banker, bottom))
        m_Dialog.SubtractFromCount(banker, bottom.size());
    ShowHand(banker);
    if (CLE_GameCards* row = m_Dialog.m_GameClientView.GetConcealCards())
        row->SetCardData(bottom.data(), state.bottomCount);
    ShowBottom(true);
    return Then::Stop;
}

CReplayPlayer::Then CReplayPlayer::UndoBury(CArchive& archive)
{
    const CardList buried = GameMessageReader::ReadCards(archive, kBottomCapacity);
    GameDialogState& state = m_Dialog.m_State;
    const std::uint16_t banker = state.bankerUser;
    // AppendToHand refuses a bury that would overflow the banker's row, and then nothing changes.
    if (banker >= kGameChairCount || !AppendToHand(banker, buried))
        return Then::Stop;
    state.bottomCards = {};
    std::copy(buried.begin(), buried.end(), state.bottomCards.begin());
    state.bottomCount = static_cast<std::uint16_t>(buried.size());
    // The returned cards are sorted into the hand. The bottom is hidden again, as it was after
    // PlayBankerBottom.
    m_Dialog.m_GameLogic.SortCards(state.handCards[banker].data(), state.handCounts[banker]);
    ShowHand(banker);
    ShowBottom(false);
    return Then::Stop;
}

// The cards go back to the hand; the first play of a trick also takes back the trick before.
CReplayPlayer::Then CReplayPlayer::UndoCards(std::size_t index)
{
    CardPlay play;
    // Nothing changes unless the play reads and fits back into its chair's hand.
    if (!ReadPlay(*m_Dialog.m_GameSave.GetRecord(index), play) || !AppendToHand(play.chair, play.cards))
        return Then::Stop;
    GameDialogState& state = m_Dialog.m_State;
    m_Dialog.m_GameLogic.SortCards(state.handCards[play.chair].data(), state.handCounts[play.chair]);
    state.trickCounts[play.chair] = 0;
    ShowHand(play.chair);
    ShowPlayed(play.chair, {});
    const std::vector<std::uint8_t>* before = index > 0 ? m_Dialog.m_GameSave.GetRecord(index - 1) : nullptr;
    // For records [..., trick end, play], undoing the play continues into the trick end, which
    // puts the previous trick back on the table.
    return before != nullptr && CGameSave::SubCommandOf(*before) == SUB_S_TRICK_END ? Then::Continue : Then::Stop;
}

// The trick's four plays come back to the table and its points leave the winner; all four
// must read before anything changes.
CReplayPlayer::Then CReplayPlayer::UndoTrickEnd(CArchive& archive, std::size_t index)
{
    std::uint16_t winner = 0;
    archive >> winner;
    // The four plays must be the records just before this one, so an index under the chair count
    // cannot hold them.
    if (winner >= kGameChairCount || index < kGameChairCount)
        return Then::Stop;
    std::array<CardPlay, kGameChairCount> plays;
    for (std::size_t back = 0; back < kGameChairCount; ++back)
        if (!ReadPlay(*m_Dialog.m_GameSave.GetRecord(index - 1 - back), plays[back]))
            return Then::Stop;
    GameDialogState& state = m_Dialog.m_State;
    int points = 0;
    for (const CardPlay& play : plays) {
        state.trickCards[play.chair] = {};
        std::copy(play.cards.begin(), play.cards.end(), state.trickCards[play.chair].begin());
        state.trickCounts[play.chair] = static_cast<std::uint16_t>(play.cards.size());
        ShowPlayed(play.chair, play.cards);
        points += CGameLogic::GetCardPoints(play.cards.data(), play.cards.size());
    }
    CGameClientView& view = m_Dialog.m_GameClientView;
    const std::uint16_t seat = SeatOf(winner);
    // Taken from the winner's caught score and kept at zero or above: 15 caught minus a 25-point
    // trick gives 0.
    view.SetUserCatchScore(seat, static_cast<std::uint16_t>(std::max(0, view.GetUserCatchScore(seat) - points)));
    view.RefreshView();
    return Then::Stop;
}

bool CReplayPlayer::ReadPlay(std::span<const std::uint8_t> record, CardPlay& play)
{
    // Only out-card records qualify. Any other sub-command gives false without decoding.
    if (CGameSave::SubCommandOf(record) != SUB_S_OUT_CARD)
        return false;
    try {
        const auto message = GameMessageReader::ReadBody<ServerOutCard>(BodyOf(record));
        if (message.outChair >= kGameChairCount)
            return false;
        play = {message.outChair, message.cards, message.nextChair};
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void CReplayPlayer::ToFirst()
{
    // With no remembered path, only the button text is refreshed.
    if (!m_Path.empty())
        Load(m_Path);
    SetAutoPlayButtonText();
}

void CReplayPlayer::ToLast()
{
    const CGameSave& save = m_Dialog.m_GameSave;
    const std::size_t count = save.GetRecordCount();
    // At least two records are needed, and the last one must not be empty.
    if (!m_Dialog.m_GameClientView.IsReplayLoaded() || count < 2 || save.GetRecord(count - 1)->empty())
        return;
    ReplaySummary summary;
    // The result is not checked here; Load already refused a save whose summary does not parse.
    summary.FromBytes(save.GetInfo().summary);
    GameDialogState& state = m_Dialog.m_State;
    CGameClientView& view = m_Dialog.m_GameClientView;
    state.bankerUser = summary.banker;
    state.trumpColor = summary.trump;
    state.bestBid = summary.bid;
    state.bestBidder = summary.banker;
    view.SetBankerUser(SeatOf(summary.banker));
    view.SetCallScore(SeatOf(summary.banker), summary.bid);
    view.SetTrumpColor(static_cast<std::uint8_t>(((summary.trump >> 4) & 0xF) - 1));
    m_Dialog.m_GameLogic.SetTrumpColor(summary.trump);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // A count larger than a row can hold is shown as an empty hand rather than copied.
        const std::uint16_t held = summary.handCounts[chair] > kCardRowCapacity ? 0 : summary.handCounts[chair];
        state.handCards[chair] = {};
        std::copy_n(summary.hands[chair], held, state.handCards[chair].begin());
        state.handCounts[chair] = held;
        state.trickCounts[chair] = 0;
        ShowHand(chair);
        ShowPlayed(chair, {});
        view.SetUserCatchScore(SeatOf(chair), summary.caught[chair]);
    }
    state.bottomCount = std::min<std::uint16_t>(summary.bottomCount, kBottomCapacity);
    // The bottom's count is clamped to capacity. All kBottomCapacity bytes are copied, and only
    // the first bottomCount are shown.
    std::copy_n(summary.bottom, kBottomCapacity, state.bottomCards.begin());
    if (CLE_GameCards* row = view.GetConcealCards())
        row->SetCardData(state.bottomCards.data(), state.bottomCount);
    // The index is put past every record. StepBack then takes back the final step, and StepForward
    // replays it, so the last step's display is drawn over the state rebuilt from the summary.
    m_StepIndex = count;
    StepBack();
    StepForward();
}

void CReplayPlayer::ToggleAutoPlay()
{
    m_AutoPlay = !m_AutoPlay;
    // The dialog's timer drives OnAutoPlayTick every AutoPlayMs.
    if (m_AutoPlay)
        m_Dialog.SetTimer(TimerAutoPlay, AutoPlayMs);
    else
        m_Dialog.KillTimer(TimerAutoPlay);
    SetAutoPlayButtonText();
}

// At the end of the records a tick does nothing until automatic play is switched off.
void CReplayPlayer::OnAutoPlayTick()
{
    // Once no replay is loaded, the timer is stopped and automatic play is switched off.
    if (m_Dialog.m_GameClientView.IsReplayLoaded())
        StepForward();
    else
        StopAutoPlay();
}

void CReplayPlayer::StopAutoPlay()
{
    m_AutoPlay = false;
    m_Dialog.KillTimer(TimerAutoPlay);
}

void CReplayPlayer::ToggleBottom()
{
    CLE_GameCards* row = m_Dialog.m_GameClientView.GetConcealCards();
    if (row == nullptr)
        return;
    // Only visibility changes, and the button text follows it.
    row->set_visible(!row->is_visible());
    SetBottomButtonText(row->is_visible());
}

void CReplayPlayer::UpdateButtons()
{
    // With no records the buttons keep their current state.
    if (m_Dialog.m_GameSave.GetRecordCount() == 0)
        return;
    for (int index : {Prev, Next, First, Last, AutoNext, ConcealCard})
        if (CLE_ImageButton* button = m_Dialog.m_GameClientView.GetReplayButton(index))
            button->set_enabled(true);
    const CLE_GameCards* bottom = m_Dialog.m_GameClientView.GetConcealCards();
    SetBottomButtonText(bottom != nullptr && bottom->is_visible());
    SetAutoPlayButtonText();
}

// The replay's own chair sits at the bottom of the table.
std::uint16_t CReplayPlayer::SeatOf(std::uint16_t chair) const
{
    if (chair >= kGameChairCount)
        return CGameClientView::NoSeat;
    // Adding the chair count before subtracting keeps the unsigned sum from wrapping. The own
    // chair lands on OwnSeat, and with four chairs and own chair 3, chair 0 lands on (1 + OwnSeat)
    // % 4.
    return static_cast<std::uint16_t>((chair + kGameChairCount - m_OwnChair + CGameClientView::OwnSeat) %
                                      kGameChairCount);
}

CLE_GameCard_SS* CReplayPlayer::HandRow(std::uint16_t chair) const
{
    return m_Dialog.m_GameClientView.GetHandCards(SeatOf(chair));
}

// Every hand is shown face up.
void CReplayPlayer::ShowHand(std::uint16_t chair)
{
    CLE_GameCard_SS* row = HandRow(chair);
    if (row == nullptr)
        return;
    // The row is given the state's cards and count directly, so callers sort before calling where
    // order matters.
    row->SetCardData(m_Dialog.m_State.handCards[chair].data(), m_Dialog.m_State.handCounts[chair]);
    row->set_visible(true);
}

void CReplayPlayer::SortAndShowHands()
{
    GameDialogState& state = m_Dialog.m_State;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        // The sort uses the logic's current trump and pack count.
        m_Dialog.m_GameLogic.SortCards(state.handCards[chair].data(), state.handCounts[chair]);
        ShowHand(chair);
    }
}

void CReplayPlayer::ShowPlayed(std::uint16_t chair, std::span<const CardByte> cards)
{
    // An empty span clears the seat's played-cards row.
    if (CLE_GameCards* row = m_Dialog.m_GameClientView.GetOutCards(SeatOf(chair)))
        row->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
}

void CReplayPlayer::ShowBottom(bool visible)
{
    if (CLE_GameCards* row = m_Dialog.m_GameClientView.GetConcealCards())
        row->set_visible(visible);
    // The button text follows even when the conceal row is missing.
    SetBottomButtonText(visible);
}

void CReplayPlayer::SetBottomButtonText(bool bottomVisible)
{
    // The same button shows or hides the bottom, so its text names the action that is not current.
    if (CLE_ImageButton* button = m_Dialog.m_GameClientView.GetReplayButton(ConcealCard))
        button->SetText(bottomVisible ? HideBottomText : ShowBottomText);
}

void CReplayPlayer::SetAutoPlayButtonText()
{
    if (CLE_ImageButton* button = m_Dialog.m_GameClientView.GetReplayButton(AutoNext))
        button->SetText(m_AutoPlay ? StopAutoPlayText : AutoPlayText);
}

// False, with the hand unchanged, when the cards would pass the row's 60.
bool CReplayPlayer::AppendToHand(std::uint16_t chair, std::span<const CardByte> cards)
{
    GameDialogState& state = m_Dialog.m_State;
    std::uint16_t& count = state.handCounts[chair];
    // A count plus cards equal to kCardRowCapacity still fits; one more card is refused.
    if (count + cards.size() > kCardRowCapacity)
        return false;
    // The cards are appended after the current count, unsorted; callers sort afterwards.
    std::copy(cards.begin(), cards.end(), state.handCards[chair].begin() + count);
    count = static_cast<std::uint16_t>(count + cards.size());
    return true;
}
