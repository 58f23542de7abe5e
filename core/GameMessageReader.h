#pragma once

#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/GameMessages.h"
#include "core/GameScene.h"

#include <cstdint>
#include <optional>
#include <span>

// Reads game message bodies into their records: the client reads the server's messages,
// the local table and the tests read the client's. Every count is checked against the
// array it fills and every chair that picks per-chair state against the table as soon as
// it is read, so a bad body is refused before any of it reaches the game.
//
// Failures throw: CArchiveException when the body ends before its fields (except the
// optional tails of the session key and the table flags, which keep what arrived), and
// GameMessageRefusal for a count or chair out of range. Either means: drop the message.
class GameMessageReader {
public:
    // The record of a received body; empty for a sub-command the protocol does not have.
    static std::optional<GameMessage> ReadMessage(std::uint16_t subCommand,
                                                  std::span<const std::uint8_t> body);

    template <typename Message>
    static Message ReadBody(std::span<const std::uint8_t> body)
    {
        CSafeMemFile file(body.data(), body.size());
        CArchive archive(file, CArchive::load);
        Message message;
        Read(archive, message);
        return message;
    }

    // The scene of the status already set in the record. Fields are filled as they are
    // read, so a caller that catches the failure of a short body keeps what arrived; the
    // tails that the server may leave out are read inside their own guard.
    static GameScene ReadScene(std::uint8_t status, std::span<const std::uint8_t> body);
    static void Read(CArchive& archive, GameScene& scene);
    // The client's reading of a scene (the status already set in the record): as far as the
    // body goes, never throwing. Fields the body does not reach keep the values the caller
    // gave them; the progress says which parts were read whole. The client takes a hand
    // count outside 1..60 as an empty hand whose cards are not in the body, and keeps a
    // banker off the table as read (it shows no banker then).
    static GameSceneProgress ReadSceneAsFarAsItGoes(std::span<const std::uint8_t> body, GameScene& scene);

    static void Read(CArchive& archive, ServerGameStart& message);
    static void Read(CArchive& archive, ServerSendCard& message);
    static void Read(CArchive& archive, ServerCallScore& message);
    static void Read(CArchive& archive, ServerTrumpColor& message);
    static void Read(CArchive& archive, ServerBankerBottom& message);
    static void Read(CArchive& archive, ServerGamePlay& message);
    static void Read(CArchive& archive, ServerOutCard& message);
    static void Read(CArchive& archive, ServerGameEnd& message);
    static void Read(CArchive& archive, ServerTrustee& message);
    static void Read(CArchive& archive, ServerTrickEnd& message);
    static void Read(CArchive& archive, ServerSignalCard& message);
    static void Read(CArchive& archive, ServerCardMark& message);
    static void Read(CArchive& archive, ServerBankerInfo& message);
    static void Read(CArchive& archive, ServerHurry& message);
    static void Read(CArchive& archive, ServerRefereePenalty& message);
    static void Read(CArchive& archive, ServerGamePause& message);
    static void Read(CArchive& archive, ServerGameContinue& message);
    static void Read(CArchive& archive, ServerSessionKey& message);
    static void Read(CArchive& archive, ServerTableFlags& message);
    static void Read(CArchive& archive, ClientCallScore& message);
    static void Read(CArchive& archive, ClientCallColor& message);
    static void Read(CArchive& archive, ClientSendConceal& message);
    static void Read(CArchive& archive, ClientOutCard& message);
    static void Read(CArchive& archive, ClientTrustee& message);
    static void Read(CArchive& archive, ClientSignalCard& message);
    static void Read(CArchive& archive, ClientSelectCard& message);
    static void Read(CArchive& archive, ClientHurry& message);

    // A WORD count, refused above capacity, then that many bytes.
    static CardList ReadCards(CArchive& archive, std::size_t capacity);

private:
    // The scene's fields in the body's order, marking the parts as the read passes them;
    // `client` reads hands and banker the client's way.
    static void ReadSceneFields(CArchive& archive, GameScene& scene, GameSceneProgress& progress, bool client);
    static std::uint16_t ReadChair(CArchive& archive);
    // A chair or none (0xFFFF), where none has a meaning: the handler skips the seat.
    static std::uint16_t ReadChairOrNone(CArchive& archive);
    static ChairScores ReadScores(CArchive& archive);
};
