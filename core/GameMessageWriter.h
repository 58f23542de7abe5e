#pragma once

#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/GameMessages.h"
#include "core/GameScene.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Builds game message bodies from their records: the client writes its own messages, the
// local table and the tests write the server's. The writers hold to the same counts and
// chairs as the readers and throw GameMessageRefusal rather than build a body that a
// reader would refuse.
class GameMessageWriter {
public:
    // Bodies are built in a memory file that grows in steps of this many bytes.
    static constexpr std::size_t kGrowStep = 512;

    static std::uint16_t SubCommandOf(const GameMessage& message);
    static std::vector<std::uint8_t> WriteMessage(const GameMessage& message);

    template <typename Message>
    static std::vector<std::uint8_t> WriteBody(const Message& message)
    {
        CSafeMemFile file(kGrowStep);
        CArchive archive(file, CArchive::store);
        Write(archive, message);
        auto bytes = file.GetBytes();
        return {bytes.begin(), bytes.end()};
    }

    // The scene's body for the status in the record.
    static void Write(CArchive& archive, const GameScene& scene);

    static void Write(CArchive& archive, const ServerGameStart& message);
    static void Write(CArchive& archive, const ServerSendCard& message);
    static void Write(CArchive& archive, const ServerCallScore& message);
    static void Write(CArchive& archive, const ServerTrumpColor& message);
    static void Write(CArchive& archive, const ServerBankerBottom& message);
    static void Write(CArchive& archive, const ServerGamePlay& message);
    static void Write(CArchive& archive, const ServerOutCard& message);
    static void Write(CArchive& archive, const ServerGameEnd& message);
    static void Write(CArchive& archive, const ServerTrustee& message);
    static void Write(CArchive& archive, const ServerTrickEnd& message);
    static void Write(CArchive& archive, const ServerSignalCard& message);
    static void Write(CArchive& archive, const ServerCardMark& message);
    static void Write(CArchive& archive, const ServerBankerInfo& message);
    static void Write(CArchive& archive, const ServerHurry& message);
    static void Write(CArchive& archive, const ServerRefereePenalty& message);
    static void Write(CArchive& archive, const ServerGamePause& message);
    static void Write(CArchive& archive, const ServerGameContinue& message);
    static void Write(CArchive& archive, const ServerSessionKey& message);
    static void Write(CArchive& archive, const ServerTableFlags& message);
    static void Write(CArchive& archive, const ClientCallScore& message);
    static void Write(CArchive& archive, const ClientCallColor& message);
    static void Write(CArchive& archive, const ClientSendConceal& message);
    static void Write(CArchive& archive, const ClientOutCard& message);
    static void Write(CArchive& archive, const ClientTrustee& message);
    static void Write(CArchive& archive, const ClientSignalCard& message);
    static void Write(CArchive& archive, const ClientSelectCard& message);
    static void Write(CArchive& archive, const ClientHurry& message);

private:
    static void WriteCards(CArchive& archive, const CardList& cards, std::size_t capacity);
    static void WriteChair(CArchive& archive, std::uint16_t chair);
    static void WriteChairOrNone(CArchive& archive, std::uint16_t chair);
    static void WriteScores(CArchive& archive, const ChairScores& scores);
};
