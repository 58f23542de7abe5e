/*
 * Turns game message bodies and game-scene bodies into typed records. ReadMessage walks the
 * GameMessage variant at compile time, picks the alternative whose kSubCommand matches, and reads
 * the body as that alternative. The per-type Read overloads pull fields in wire order and use
 * ReadCards, ReadChair and ReadChairOrNone so counts and chairs pass GameMessageRefusal's checks.
 * ReadScene reads a scene strictly. ReadSceneAsFarAsItGoes reads with the client's looser hand
 * rule, keeps what it read before an error, and reports in GameSceneProgress where the read
 * stopped.
 */
#include "core/GameMessageReader.h"

#include "core/GameMessageRefusal.h"

#include <exception>
#include <utility>

namespace {

// Tries alternatives in variant order, so if two shared a sub-command the earlier one would win; a
// sub-command matching none gives nullopt.
template <std::size_t Index = 0>
std::optional<GameMessage> ReadAlternative(std::uint16_t subCommand, std::span<const std::uint8_t> body)
{
    if constexpr (Index == std::variant_size_v<GameMessage>) {
        return std::nullopt;
    } else {
        using Message = std::variant_alternative_t<Index, GameMessage>;
        if (subCommand == Message::kSubCommand)
            return GameMessage(GameMessageReader::ReadBody<Message>(body));
        return ReadAlternative<Index + 1>(subCommand, body);
    }
}

} // namespace

std::optional<GameMessage> GameMessageReader::ReadMessage(std::uint16_t subCommand,
                                                          std::span<const std::uint8_t> body)
{
    return ReadAlternative(subCommand, body);
}

CardList GameMessageReader::ReadCards(CArchive& archive, std::size_t capacity)
{
    std::uint16_t count = 0;
    archive >> count;
    // The count is checked against the capacity before the list is sized, so the allocation
    // follows the check.
    GameMessageRefusal::CheckCount(count, capacity);
    CardList cards(count);
    // The list already holds count cards, so exactly count bytes are read into it.
    archive.ReadBytes(cards);
    return cards;
}

std::uint16_t GameMessageReader::ReadChair(CArchive& archive)
{
    std::uint16_t chair = 0;
    archive >> chair;
    GameMessageRefusal::CheckChair(chair);
    return chair;
}

std::uint16_t GameMessageReader::ReadChairOrNone(CArchive& archive)
{
    std::uint16_t chair = 0;
    archive >> chair;
    GameMessageRefusal::CheckChairOrNone(chair);
    return chair;
}

ChairScores GameMessageReader::ReadScores(CArchive& archive)
{
    // Reads one 32-bit score for each element of ChairScores, in element order.
    ChairScores scores{};
    for (std::int32_t& score : scores)
        archive >> score;
    return scores;
}

void GameMessageReader::Read(CArchive& archive, ServerGameStart& message)
{
    archive >> message.firstBidder;
}

void GameMessageReader::Read(CArchive& archive, ServerSendCard& message)
{
    archive >> message.cardCount;
    // The count is checked against kDealtCardCount before the cards are read.
    GameMessageRefusal::CheckCount(message.cardCount, kDealtCardCount);
    archive.ReadBytes(message.cards);
}

void GameMessageReader::Read(CArchive& archive, ServerCallScore& message)
{
    archive >> message.callChair;
    // Only the calling chair is checked; the score and the next chair are stored as read.
    GameMessageRefusal::CheckChairOrNone(message.callChair);
    archive >> message.score >> message.nextChair;
}

void GameMessageReader::Read(CArchive& archive, ServerTrumpColor& message)
{
    archive >> message.trumpColor;
}

void GameMessageReader::Read(CArchive& archive, ServerBankerBottom& message)
{
    message.banker = ReadChair(archive);
    message.bottomCards = ReadCards(archive, kBottomCapacity);
}

void GameMessageReader::Read(CArchive& archive, ServerGamePlay& message)
{
    message.buriedCards = ReadCards(archive, kBottomCapacity);
}

void GameMessageReader::Read(CArchive& archive, ServerOutCard& message)
{
    message.outChair = ReadChair(archive);
    archive >> message.playType;
    message.cards = ReadCards(archive, kCardRowCapacity);
    archive >> message.nextChair;
}

void GameMessageReader::Read(CArchive& archive, ServerGameEnd& message)
{
    std::uint8_t kind = 0;
    archive >> kind;
    // The kind byte is cast without a range check. Kinds other than Normal and Escape read no
    // scores or bottom cards, but every kind then reads the dealt hands and the dealt bottom.
    message.endKind = static_cast<GameEndKind>(kind);
    if (message.endKind == GameEndKind::Normal) {
        message.handScores = ReadScores(archive);
        // A normal end reads its scores, then two words, then the bottom cards; an escape reads
        // the escaping chair first and has no such words.
        archive >> message.unusedWord >> message.bottomMultiplier;
        message.bottomCards = ReadCards(archive, kBottomCapacity);
    } else if (message.endKind == GameEndKind::Escape) {
        message.escapeChair = ReadChairOrNone(archive);
        message.handScores = ReadScores(archive);
        message.bottomCards = ReadCards(archive, kBottomCapacity);
    }
    for (CardList& hand : message.dealtHands)
        hand = ReadCards(archive, kCardRowCapacity);
    message.dealtBottom = ReadCards(archive, kBottomCapacity);
}

void GameMessageReader::Read(CArchive& archive, ServerTrustee& message)
{
    message.chair = ReadChairOrNone(archive);
    archive >> message.trustee;
}

void GameMessageReader::Read(CArchive& archive, ServerTrickEnd& message)
{
    message.winner = ReadChairOrNone(archive);
}

void GameMessageReader::Read(CArchive& archive, ServerSignalCard& message)
{
    message.chair = ReadChair(archive);
    message.cards = ReadCards(archive, kSignalCardCapacity);
}

void GameMessageReader::Read(CArchive& archive, ServerCardMark& message)
{
    archive >> message.mark >> message.card;
}

void GameMessageReader::Read(CArchive& archive, ServerBankerInfo& message)
{
    message.banker = ReadChairOrNone(archive);
}

void GameMessageReader::Read(CArchive& archive, ServerHurry& message)
{
    message.hurryingChair = ReadChairOrNone(archive);
    message.hurriedChair = ReadChairOrNone(archive);
}

void GameMessageReader::Read(CArchive& archive, ServerRefereePenalty& message)
{
    archive >> message.points;
}

void GameMessageReader::Read(CArchive&, ServerGamePause&)
{
}

void GameMessageReader::Read(CArchive&, ServerGameContinue&)
{
}

void GameMessageReader::Read(CArchive& archive, ServerSessionKey& message)
{
    // The key is an optional tail. If the body ends before or inside the string, sessionKey keeps
    // the value it had.
    try {
        std::string key;
        ArchiveReadStdString(archive, key);
        message.sessionKey = std::move(key);
    } catch (const CArchiveException&) {
        // The key is an optional tail: without it the stored key stays.
    }
}

void GameMessageReader::Read(CArchive& archive, ServerTableFlags& message)
{
    // Each flag is stored as soon as it is read, so a body holding only the first byte sets
    // keepSeat and leaves manualStart as it was.
    try {
        std::uint8_t flag = 0;
        archive >> flag;
        message.keepSeat = flag;
        archive >> flag;
        message.manualStart = flag;
    } catch (const CArchiveException&) {
        // Optional tails: a short body keeps the flags that arrived.
    }
}

void GameMessageReader::Read(CArchive& archive, ClientCallScore& message)
{
    archive >> message.score;
}

void GameMessageReader::Read(CArchive& archive, ClientCallColor& message)
{
    archive >> message.trumpColor;
}

void GameMessageReader::Read(CArchive& archive, ClientSendConceal& message)
{
    message.handPositions = ReadCards(archive, kBottomCapacity);
}

void GameMessageReader::Read(CArchive& archive, ClientOutCard& message)
{
    archive >> message.playType;
    message.cards = ReadCards(archive, kCardRowCapacity);
}

void GameMessageReader::Read(CArchive& archive, ClientTrustee& message)
{
    archive >> message.trustee;
}

void GameMessageReader::Read(CArchive& archive, ClientSignalCard& message)
{
    message.cards = ReadCards(archive, kSignalCardCapacity);
}

void GameMessageReader::Read(CArchive& archive, ClientSelectCard& message)
{
    archive >> message.selected >> message.card;
}

void GameMessageReader::Read(CArchive& archive, ClientHurry& message)
{
    message.chair = ReadChair(archive);
}

namespace {

bool IsHandStatus(std::uint8_t status)
{
    // Relies on the status values running from CALL_SCORE through SEND_CONCEAL to PLAY in rising
    // order, as the comparisons in ReadSceneFields also do.
    return status >= GAME_STATUS_CALL_SCORE && status <= GAME_STATUS_PLAY;
}

template <typename Value, std::size_t Count>
void ReadEach(CArchive& archive, std::array<Value, Count>& values)
{
    for (Value& value : values)
        archive >> value;
}

// A hand as the client reads it: a count outside 1..60 is an empty hand, and no cards
// follow it.
CardList ReadClientHand(CArchive& archive)
{
    // With a count outside 1..60 no card bytes are read, so the next field is read from where such
    // cards would have started.
    std::uint16_t count = 0;
    archive >> count;
    CardList cards;
    if (count >= 1 && count <= kCardRowCapacity) {
        cards.resize(count);
        archive.ReadBytes(cards);
    }
    return cards;
}

} // namespace

GameScene GameMessageReader::ReadScene(std::uint8_t status, std::span<const std::uint8_t> body)
{
    // The file is a read-only view over the body, which must stay alive until the scene is read.
    CSafeMemFile file(body.data(), body.size());
    CArchive archive(file, CArchive::load);
    GameScene scene;
    scene.status = status;
    // The strict read lets any refusal or short body escape to the caller.
    Read(archive, scene);
    return scene;
}

void GameMessageReader::Read(CArchive& archive, GameScene& scene)
{
    GameSceneProgress progress;
    ReadSceneFields(archive, scene, progress, false);
}

GameSceneProgress GameMessageReader::ReadSceneAsFarAsItGoes(std::span<const std::uint8_t> body, GameScene& scene)
{
    CSafeMemFile file(body.data(), body.size());
    CArchive archive(file, CArchive::load);
    GameSceneProgress progress;
    try {
        // Passes the client flag, so hands use ReadClientHand and the banker chair is not checked.
        ReadSceneFields(archive, scene, progress, true);
    } catch (const std::exception&) {
        // What was read stays in the record; the progress says how far.
    }
    return progress;
}

void GameMessageReader::ReadSceneFields(CArchive& archive, GameScene& scene, GameSceneProgress& progress, bool client)
{
    using Part = GameSceneProgress::Part;
    // Each new part resets the chair count, so chairs counts only entries finished in the part now
    // being read. A body that breaks off inside the third hand leaves reached at Hands with chairs
    // at 2.
    const auto reach = [&progress](Part part) {
        progress.reached = part;
        progress.chairs = 0;
    };
    GameTimeLimits& limits = scene.timeLimits;
    // The five time limits come first, in this order, for every status.
    archive >> limits.start >> limits.callScore >> limits.callColor >> limits.sendConceal >> limits.outCard;
    reach(Part::PackCount);
    archive >> scene.packCount;
    reach(Part::SignalCards);
    for (CardList& cards : scene.signalCards) {
        cards = ReadCards(archive, kSignalCardCapacity);
        ++progress.chairs;
    }
    // Outside the hand statuses the scene has only time limits, pack count and signal cards, and
    // the read is complete.
    if (!IsHandStatus(scene.status)) {
        reach(Part::Whole);
        return;
    }
    reach(Part::Hands);
    ReadEach(archive, scene.trustee);
    ReadEach(archive, scene.handCounts);
    for (CardList& hand : scene.hands) {
        hand = client ? ReadClientHand(archive) : ReadCards(archive, kCardRowCapacity);
        ++progress.chairs;
    }
    // In the bidding status the first bidder, best bid chair, current bidder and bids follow; from
    // concealing onward the banker and the bid come instead.
    if (scene.status == GAME_STATUS_CALL_SCORE) {
        reach(Part::Bidding);
        archive >> scene.firstBidder >> scene.bestBidChair >> scene.currentBidder;
        ReadEach(archive, scene.bids);
    } else {
        reach(Part::Banker);
        archive >> scene.banker >> scene.bid;
        // Only the strict read checks the banker chair.
        if (!client)
            GameMessageRefusal::CheckChair(scene.banker);
    }
    // The trump colour is present from the concealing status onward.
    if (scene.status >= GAME_STATUS_SEND_CONCEAL) {
        reach(Part::TrumpColor);
        archive >> scene.trumpColor;
    }
    // Only the play status carries the buried cards, the tricks, the trick turn and each chair's
    // caught points.
    if (scene.status == GAME_STATUS_PLAY) {
        reach(Part::BuriedCards);
        scene.buriedCards = ReadCards(archive, kBottomCapacity);
        reach(Part::Tricks);
        for (CardList& trick : scene.trickCards) {
            trick = ReadCards(archive, kCardRowCapacity);
            ++progress.chairs;
        }
        reach(Part::TrickTurn);
        archive >> scene.trickLeader >> scene.currentChair;
        reach(Part::CaughtPoints);
        for (std::uint16_t& points : scene.caughtPoints) {
            archive >> points;
            ++progress.chairs;
        }
    }
    reach(Part::Elapsed);
    archive >> scene.elapsedByte;
    // Whole is reached before the optional tails, so a body that ends right after elapsedByte
    // counts as complete.
    reach(Part::Whole);
    // The passed-deals count, read only while bidding, and the elapsed word are optional; each is
    // stored only once it has been read.
    try {
        if (scene.status == GAME_STATUS_CALL_SCORE) {
            std::uint8_t passedDeals = 0;
            archive >> passedDeals;
            scene.passedDeals = passedDeals;
        }
        std::uint16_t elapsed = 0;
        archive >> elapsed;
        scene.elapsedWord = elapsed;
    } catch (const CArchiveException&) {
        // Optional tails: a body that ends before them keeps what was read.
    }
}
