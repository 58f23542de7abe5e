/*
 * Builds message bodies from their records and refuses any record that a reader would reject.
 * WriteMessage visits the variant and passes the held record to WriteBody. WriteBody writes into a
 * growing memory file through a storing archive, using the matching Write overload. Counts and
 * chairs go through WriteCards, WriteChair and WriteChairOrNone, which check before they write. A
 * refusal therefore throws partway through the body, and the bytes never reach the caller.
 */
#include "core/GameMessageWriter.h"

#include "core/GameMessageRefusal.h"

#include <algorithm>
#include <variant>

std::uint16_t GameMessageWriter::SubCommandOf(const GameMessage& message)
{
    // Takes the static kSubCommand of whichever alternative is held; a ServerHurry gives
    // SUB_S_HURRY, 119.
    return std::visit([](const auto& typed) { return std::decay_t<decltype(typed)>::kSubCommand; }, message);
}

std::vector<std::uint8_t> GameMessageWriter::WriteMessage(const GameMessage& message)
{
    return std::visit([](const auto& typed) { return WriteBody(typed); }, message);
}

void GameMessageWriter::WriteCards(CArchive& archive, const CardList& cards, std::size_t capacity)
{
    // Checked before the count goes out, so a list over capacity writes nothing. For example, 9
    // bottom cards against kBottomCapacity 8 throw. Every capacity fits a WORD, so the cast cannot
    // truncate.
    GameMessageRefusal::CheckCount(cards.size(), capacity);
    archive << static_cast<std::uint16_t>(cards.size());
    archive.WriteBytes(cards);
}

void GameMessageWriter::WriteChair(CArchive& archive, std::uint16_t chair)
{
    GameMessageRefusal::CheckChair(chair);
    archive << chair;
}

void GameMessageWriter::WriteChairOrNone(CArchive& archive, std::uint16_t chair)
{
    GameMessageRefusal::CheckChairOrNone(chair);
    archive << chair;
}

void GameMessageWriter::WriteScores(CArchive& archive, const ChairScores& scores)
{
    // Four int32 values in chair order, with no count before them; the reader knows the size from
    // ChairScores.
    for (std::int32_t score : scores)
        archive << score;
}

void GameMessageWriter::Write(CArchive& archive, const ServerGameStart& message)
{
    archive << message.firstBidder;
}

void GameMessageWriter::Write(CArchive& archive, const ServerSendCard& message)
{
    // Only the count is checked. All 25 card bytes follow whatever it says, so a count of 12 still
    // sends 25 bytes.
    GameMessageRefusal::CheckCount(message.cardCount, kDealtCardCount);
    archive << message.cardCount;
    archive.WriteBytes(message.cards);
}

void GameMessageWriter::Write(CArchive& archive, const ServerCallScore& message)
{
    // callChair may be kNoChair when there is nothing to show.
    GameMessageRefusal::CheckChairOrNone(message.callChair);
    archive << message.callChair << message.score << message.nextChair;
}

void GameMessageWriter::Write(CArchive& archive, const ServerTrumpColor& message)
{
    archive << message.trumpColor;
}

void GameMessageWriter::Write(CArchive& archive, const ServerBankerBottom& message)
{
    WriteChair(archive, message.banker);
    WriteCards(archive, message.bottomCards, kBottomCapacity);
}

void GameMessageWriter::Write(CArchive& archive, const ServerGamePlay& message)
{
    WriteCards(archive, message.buriedCards, kBottomCapacity);
}

void GameMessageWriter::Write(CArchive& archive, const ServerOutCard& message)
{
    WriteChair(archive, message.outChair);
    archive << message.playType;
    WriteCards(archive, message.cards, kCardRowCapacity);
    archive << message.nextChair;
}

void GameMessageWriter::Write(CArchive& archive, const ServerGameEnd& message)
{
    // The kind byte chooses the middle part, and the two kinds order it differently. Normal writes
    // scores, the word, the multiplier and then the bottom. Escape writes the chair, the scores
    // and then the bottom. Dismissed writes no middle part.
    archive << static_cast<std::uint8_t>(message.endKind);
    if (message.endKind == GameEndKind::Normal) {
        WriteScores(archive, message.handScores);
        archive << message.unusedWord << message.bottomMultiplier;
        WriteCards(archive, message.bottomCards, kBottomCapacity);
    } else if (message.endKind == GameEndKind::Escape) {
        WriteChairOrNone(archive, message.escapeChair);
        WriteScores(archive, message.handScores);
        WriteCards(archive, message.bottomCards, kBottomCapacity);
    }
    // The closing part follows every kind: four dealt hands, each with its own count, then the
    // dealt bottom.
    for (const CardList& hand : message.dealtHands)
        WriteCards(archive, hand, kCardRowCapacity);
    WriteCards(archive, message.dealtBottom, kBottomCapacity);
}

void GameMessageWriter::Write(CArchive& archive, const ServerTrustee& message)
{
    WriteChairOrNone(archive, message.chair);
    archive << message.trustee;
}

void GameMessageWriter::Write(CArchive& archive, const ServerTrickEnd& message)
{
    WriteChairOrNone(archive, message.winner);
}

void GameMessageWriter::Write(CArchive& archive, const ServerSignalCard& message)
{
    WriteChair(archive, message.chair);
    WriteCards(archive, message.cards, kSignalCardCapacity);
}

void GameMessageWriter::Write(CArchive& archive, const ServerCardMark& message)
{
    archive << message.mark << message.card;
}

void GameMessageWriter::Write(CArchive& archive, const ServerBankerInfo& message)
{
    WriteChairOrNone(archive, message.banker);
}

void GameMessageWriter::Write(CArchive& archive, const ServerHurry& message)
{
    WriteChairOrNone(archive, message.hurryingChair);
    WriteChairOrNone(archive, message.hurriedChair);
}

void GameMessageWriter::Write(CArchive& archive, const ServerRefereePenalty& message)
{
    archive << message.points;
}

// Pause and continue have empty bodies; the sub-command alone carries them.
void GameMessageWriter::Write(CArchive&, const ServerGamePause&)
{
}

void GameMessageWriter::Write(CArchive&, const ServerGameContinue&)
{
}

void GameMessageWriter::Write(CArchive& archive, const ServerSessionKey& message)
{
    // With no key the body is empty, and reading an empty body leaves the key absent.
    if (message.sessionKey)
        ArchiveWriteStdString(archive, *message.sessionKey);
}

void GameMessageWriter::Write(CArchive& archive, const ServerTableFlags& message)
{
    // manualStart can only follow keepSeat on the wire, so without keepSeat neither flag is
    // written.
    if (!message.keepSeat)
        return;
    archive << *message.keepSeat;
    if (message.manualStart)
        archive << *message.manualStart;
}

void GameMessageWriter::Write(CArchive& archive, const ClientCallScore& message)
{
    archive << message.score;
}

void GameMessageWriter::Write(CArchive& archive, const ClientCallColor& message)
{
    archive << message.trumpColor;
}

void GameMessageWriter::Write(CArchive& archive, const ClientSendConceal& message)
{
    WriteCards(archive, message.handPositions, kBottomCapacity);
}

// The server takes a play's cards in ascending byte order, whoever chose them.
void GameMessageWriter::Write(CArchive& archive, const ClientOutCard& message)
{
    // Sorts a copy and leaves the record as it is; cards 0x31, 0x05 go out as 0x05, 0x31.
    CardList ascending = message.cards;
    std::sort(ascending.begin(), ascending.end());
    archive << message.playType;
    WriteCards(archive, ascending, kCardRowCapacity);
}

void GameMessageWriter::Write(CArchive& archive, const ClientTrustee& message)
{
    archive << message.trustee;
}

void GameMessageWriter::Write(CArchive& archive, const ClientSignalCard& message)
{
    WriteCards(archive, message.cards, kSignalCardCapacity);
}

void GameMessageWriter::Write(CArchive& archive, const ClientSelectCard& message)
{
    archive << message.selected << message.card;
}

void GameMessageWriter::Write(CArchive& archive, const ClientHurry& message)
{
    WriteChair(archive, message.chair);
}

namespace {

// Writes every element of a fixed-size array with no count, since the reader knows the size.
template <typename Value, std::size_t Count>
void WriteEach(CArchive& archive, const std::array<Value, Count>& values)
{
    for (Value value : values)
        archive << value;
}

} // namespace

// Time limits, pack count and the signal cards go out for every status. The rest depends on the
// status, and the range tests assume the values run from call score through send conceal to play.
void GameMessageWriter::Write(CArchive& archive, const GameScene& scene)
{
    const GameTimeLimits& limits = scene.timeLimits;
    archive << limits.start << limits.callScore << limits.callColor << limits.sendConceal << limits.outCard;
    archive << scene.packCount;
    for (const CardList& cards : scene.signalCards)
        WriteCards(archive, cards, kSignalCardCapacity);
    // Any status before call score or after play ends its body here.
    if (scene.status < GAME_STATUS_CALL_SCORE || scene.status > GAME_STATUS_PLAY)
        return;
    WriteEach(archive, scene.trustee);
    WriteEach(archive, scene.handCounts);
    for (const CardList& hand : scene.hands)
        WriteCards(archive, hand, kCardRowCapacity);
    // Bidding carries the bidders and every chair's bid. Later statuses carry the banker, which
    // must be seated, and the winning bid instead.
    if (scene.status == GAME_STATUS_CALL_SCORE) {
        archive << scene.firstBidder << scene.bestBidChair << scene.currentBidder;
        WriteEach(archive, scene.bids);
    } else {
        WriteChair(archive, scene.banker);
        archive << scene.bid;
    }
    // Trump color goes out from send conceal onward.
    if (scene.status >= GAME_STATUS_SEND_CONCEAL)
        archive << scene.trumpColor;
    // Play alone adds the buried cards, each chair's trick, the leader, the chair to move and the
    // caught points.
    if (scene.status == GAME_STATUS_PLAY) {
        WriteCards(archive, scene.buriedCards, kBottomCapacity);
        for (const CardList& trick : scene.trickCards)
            WriteCards(archive, trick, kCardRowCapacity);
        archive << scene.trickLeader << scene.currentChair;
        WriteEach(archive, scene.caughtPoints);
    }
    archive << scene.elapsedByte;
    // The word tail can only follow the passed deals where the status carries them.
    if (scene.status == GAME_STATUS_CALL_SCORE && scene.passedDeals.has_value())
        archive << *scene.passedDeals;
    // Outside call score the word goes out whenever it is present. In call score it needs
    // passedDeals first. For example, a call-score scene with elapsedWord but no passedDeals
    // writes neither tail.
    if (scene.elapsedWord.has_value() && (scene.status != GAME_STATUS_CALL_SCORE || scene.passedDeals.has_value()))
        archive << *scene.elapsedWord;
}
