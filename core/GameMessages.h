#pragma once

#include "core/CardByte.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Sub-commands of the game messages (main command 100), server to client.
inline constexpr std::uint16_t SUB_S_GAME_START = 100;
inline constexpr std::uint16_t SUB_S_SEND_CARD = 101;
inline constexpr std::uint16_t SUB_S_CALL_SCORE = 102;
inline constexpr std::uint16_t SUB_S_TRUMP_COLOR = 103;
inline constexpr std::uint16_t SUB_S_BANKER_BOTTOM = 104;
inline constexpr std::uint16_t SUB_S_GAME_PLAY = 105;
inline constexpr std::uint16_t SUB_S_OUT_CARD = 106;
inline constexpr std::uint16_t SUB_S_GAME_END = 108;
inline constexpr std::uint16_t SUB_S_TRUSTEE = 111;
inline constexpr std::uint16_t SUB_S_TRICK_END = 112;
inline constexpr std::uint16_t SUB_S_SIGNAL_CARD = 115;
inline constexpr std::uint16_t SUB_S_CARD_MARK = 117;
inline constexpr std::uint16_t SUB_S_BANKER_INFO = 118;
inline constexpr std::uint16_t SUB_S_HURRY = 119;
inline constexpr std::uint16_t SUB_S_REFEREE_PENALTY = 120;
inline constexpr std::uint16_t SUB_S_GAME_PAUSE = 121;
inline constexpr std::uint16_t SUB_S_GAME_CONTINUE = 122;
inline constexpr std::uint16_t SUB_S_SESSION_KEY = 123;
inline constexpr std::uint16_t SUB_S_TABLE_FLAGS = 124;

// Sub-commands of the game messages, client to server.
inline constexpr std::uint16_t SUB_C_CALL_SCORE = 1;
inline constexpr std::uint16_t SUB_C_CALL_COLOR = 2;
inline constexpr std::uint16_t SUB_C_SEND_CONCEAL = 3;
inline constexpr std::uint16_t SUB_C_OUT_CARD = 4;
inline constexpr std::uint16_t SUB_C_TRUSTEE = 5;
inline constexpr std::uint16_t SUB_C_SIGNAL_CARD = 6;
inline constexpr std::uint16_t SUB_C_SELECT_CARD = 8;
inline constexpr std::uint16_t SUB_C_HURRY = 10;

// What the table's arrays hold; a message that counts more is refused whole.
inline constexpr std::uint16_t kGameChairCount = 4;
inline constexpr std::uint16_t kNoChair = 0xFFFF;
inline constexpr std::size_t kCardRowCapacity = 60;   // one hand, or one chair's trick
inline constexpr std::size_t kBottomCapacity = 8;
inline constexpr std::size_t kSignalCardCapacity = 9;
inline constexpr std::size_t kDealtCardCount = 25;    // card bytes in every deal message
// The hands a table requires (the platform's round information) when it plays on without a
// count of its own, as the table the kernel hosts does: the start clock starts the next
// hand, and no count holds a player who leaves between hands.
inline constexpr std::uint16_t kOpenEndedHands = 0xFFFF;

// Bidding: a call is 0 (a pass) or a bid from kHighestBid down to kLowestBid; after this many
// deals in a row without a bid the first bidder is named banker at kHighestBid.
inline constexpr std::uint16_t kPassBid = 0;
inline constexpr std::uint16_t kLowestBid = 80;
inline constexpr std::uint16_t kHighestBid = 120;
inline constexpr std::uint8_t kPassedDealsForForcedBanker = 3;

using CardList = std::vector<CardByte>;
using ChairScores = std::array<std::int32_t, kGameChairCount>;

// Server to client.

struct ServerGameStart {
    static constexpr std::uint16_t kSubCommand = SUB_S_GAME_START;
    std::uint16_t firstBidder = kNoChair;
    friend bool operator==(const ServerGameStart&, const ServerGameStart&) = default;
};

// The deal always carries 25 card bytes after the count, whatever the count says.
struct ServerSendCard {
    static constexpr std::uint16_t kSubCommand = SUB_S_SEND_CARD;
    std::uint16_t cardCount = 0;
    std::array<CardByte, kDealtCardCount> cards{};
    friend bool operator==(const ServerSendCard&, const ServerSendCard&) = default;
};

struct ServerCallScore {
    static constexpr std::uint16_t kSubCommand = SUB_S_CALL_SCORE;
    std::uint16_t callChair = kNoChair;  // kNoChair: nothing to show
    std::uint16_t score = 0;             // 0 a pass, else 80..120
    std::uint16_t nextChair = kNoChair;  // kNoChair: bidding is over
    friend bool operator==(const ServerCallScore&, const ServerCallScore&) = default;
};

struct ServerTrumpColor {
    static constexpr std::uint16_t kSubCommand = SUB_S_TRUMP_COLOR;
    std::uint8_t trumpColor = 0;
    friend bool operator==(const ServerTrumpColor&, const ServerTrumpColor&) = default;
};

struct ServerBankerBottom {
    static constexpr std::uint16_t kSubCommand = SUB_S_BANKER_BOTTOM;
    std::uint16_t banker = 0;
    CardList bottomCards{};
    friend bool operator==(const ServerBankerBottom&, const ServerBankerBottom&) = default;
};

struct ServerGamePlay {
    static constexpr std::uint16_t kSubCommand = SUB_S_GAME_PLAY;
    CardList buriedCards{};
    friend bool operator==(const ServerGamePlay&, const ServerGamePlay&) = default;
};

struct ServerOutCard {
    static constexpr std::uint16_t kSubCommand = SUB_S_OUT_CARD;
    std::uint16_t outChair = 0;
    std::uint8_t playType = 0;
    CardList cards{};
    std::uint16_t nextChair = kNoChair;
    friend bool operator==(const ServerOutCard&, const ServerOutCard&) = default;
};

enum class GameEndKind : std::uint8_t { Normal = 0, Dismissed = 1, Escape = 2 };

// Fields a kind does not carry keep their defaults. Kinds other than normal and escape
// go straight from the kind byte to the closing part.
struct ServerGameEnd {
    static constexpr std::uint16_t kSubCommand = SUB_S_GAME_END;
    GameEndKind endKind = GameEndKind::Normal;
    std::uint16_t escapeChair = 0;                      // escape
    ChairScores handScores{};                           // normal and escape
    std::uint16_t unusedWord = 0;                       // normal
    std::uint8_t bottomMultiplier = 0;                  // normal: 0 not taken, 1 single, 2 pair, 2k tractor
    CardList bottomCards{};                             // normal and escape: the buried bottom
    std::array<CardList, kGameChairCount> dealtHands{}; // closing part
    CardList dealtBottom{};                             // closing part
    friend bool operator==(const ServerGameEnd&, const ServerGameEnd&) = default;
};

struct ServerTrustee {
    static constexpr std::uint16_t kSubCommand = SUB_S_TRUSTEE;
    std::uint16_t chair = 0;
    std::uint8_t trustee = 0;
    friend bool operator==(const ServerTrustee&, const ServerTrustee&) = default;
};

struct ServerTrickEnd {
    static constexpr std::uint16_t kSubCommand = SUB_S_TRICK_END;
    std::uint16_t winner = 0;
    friend bool operator==(const ServerTrickEnd&, const ServerTrickEnd&) = default;
};

struct ServerSignalCard {
    static constexpr std::uint16_t kSubCommand = SUB_S_SIGNAL_CARD;
    std::uint16_t chair = 0;
    CardList cards{};
    friend bool operator==(const ServerSignalCard&, const ServerSignalCard&) = default;
};

struct ServerCardMark {
    static constexpr std::uint16_t kSubCommand = SUB_S_CARD_MARK;
    std::uint8_t mark = 0;
    CardByte card = 0;
    friend bool operator==(const ServerCardMark&, const ServerCardMark&) = default;
};

struct ServerBankerInfo {
    static constexpr std::uint16_t kSubCommand = SUB_S_BANKER_INFO;
    std::uint16_t banker = 0;
    friend bool operator==(const ServerBankerInfo&, const ServerBankerInfo&) = default;
};

struct ServerHurry {
    static constexpr std::uint16_t kSubCommand = SUB_S_HURRY;
    std::uint16_t hurryingChair = 0;
    std::uint16_t hurriedChair = 0;
    friend bool operator==(const ServerHurry&, const ServerHurry&) = default;
};

struct ServerRefereePenalty {
    static constexpr std::uint16_t kSubCommand = SUB_S_REFEREE_PENALTY;
    std::int16_t points = 0;  // below 1: the defenders lose |points|; else they gain them
    friend bool operator==(const ServerRefereePenalty&, const ServerRefereePenalty&) = default;
};

struct ServerGamePause {
    static constexpr std::uint16_t kSubCommand = SUB_S_GAME_PAUSE;
    friend bool operator==(const ServerGamePause&, const ServerGamePause&) = default;
};

struct ServerGameContinue {
    static constexpr std::uint16_t kSubCommand = SUB_S_GAME_CONTINUE;
    friend bool operator==(const ServerGameContinue&, const ServerGameContinue&) = default;
};

// The server may leave the key out: it is present only when the whole string arrived.
struct ServerSessionKey {
    static constexpr std::uint16_t kSubCommand = SUB_S_SESSION_KEY;
    std::optional<std::string> sessionKey{};
    friend bool operator==(const ServerSessionKey&, const ServerSessionKey&) = default;
};

// Either flag may be left out by the server; a short body keeps what arrived. On the
// wire a flag can only be present when the one before it is.
struct ServerTableFlags {
    static constexpr std::uint16_t kSubCommand = SUB_S_TABLE_FLAGS;
    std::optional<std::uint8_t> keepSeat{};
    std::optional<std::uint8_t> manualStart{};
    friend bool operator==(const ServerTableFlags&, const ServerTableFlags&) = default;
};

// Client to server.

struct ClientCallScore {
    static constexpr std::uint16_t kSubCommand = SUB_C_CALL_SCORE;
    std::uint16_t score = 0;  // 0 a pass, else 80..120
    friend bool operator==(const ClientCallScore&, const ClientCallScore&) = default;
};

struct ClientCallColor {
    static constexpr std::uint16_t kSubCommand = SUB_C_CALL_COLOR;
    std::uint16_t trumpColor = 0;
    friend bool operator==(const ClientCallColor&, const ClientCallColor&) = default;
};

// For each buried card, its index in the own hand in the order the server dealt it.
struct ClientSendConceal {
    static constexpr std::uint16_t kSubCommand = SUB_C_SEND_CONCEAL;
    std::vector<std::uint8_t> handPositions{};
    friend bool operator==(const ClientSendConceal&, const ClientSendConceal&) = default;
};

struct ClientOutCard {
    static constexpr std::uint16_t kSubCommand = SUB_C_OUT_CARD;
    std::uint8_t playType = 0;
    CardList cards{};  // ascending byte order
    friend bool operator==(const ClientOutCard&, const ClientOutCard&) = default;
};

struct ClientTrustee {
    static constexpr std::uint16_t kSubCommand = SUB_C_TRUSTEE;
    std::uint8_t trustee = 0;
    friend bool operator==(const ClientTrustee&, const ClientTrustee&) = default;
};

struct ClientSignalCard {
    static constexpr std::uint16_t kSubCommand = SUB_C_SIGNAL_CARD;
    CardList cards{};
    friend bool operator==(const ClientSignalCard&, const ClientSignalCard&) = default;
};

struct ClientSelectCard {
    static constexpr std::uint16_t kSubCommand = SUB_C_SELECT_CARD;
    std::uint8_t selected = 0;
    CardByte card = 0;
    friend bool operator==(const ClientSelectCard&, const ClientSelectCard&) = default;
};

struct ClientHurry {
    static constexpr std::uint16_t kSubCommand = SUB_C_HURRY;
    std::uint16_t chair = 0;
    friend bool operator==(const ClientHurry&, const ClientHurry&) = default;
};

// Every message of the protocol, in both directions.
using GameMessage = std::variant<
    ServerGameStart, ServerSendCard, ServerCallScore, ServerTrumpColor, ServerBankerBottom,
    ServerGamePlay, ServerOutCard, ServerGameEnd, ServerTrustee, ServerTrickEnd,
    ServerSignalCard, ServerCardMark, ServerBankerInfo, ServerHurry, ServerRefereePenalty,
    ServerGamePause, ServerGameContinue, ServerSessionKey, ServerTableFlags,
    ClientCallScore, ClientCallColor, ClientSendConceal, ClientOutCard, ClientTrustee,
    ClientSignalCard, ClientSelectCard, ClientHurry>;
