/*
 * Shared test helpers and a fixture that play one scripted hand into the client at chair 1.
 * PlayUpToTheSettlement sends the scene, deal, bidding, banker bottom, trump, bury and one trick,
 * in that order. Settlement() builds the end message that tests then Receive to finish the hand.
 * The card builders are shared, so the bottom and buried cards sent during play equal the ones the
 * settlement reveals.
 */
#pragma once

#include "core/ReplayRecordWriter.h"
#include "platform/BoundedFile.h"
#include "platform/FileRewrite.h"
#include "tests/gamedialog/HandFixture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using SubCommands = std::vector<std::uint16_t>;

// Lists the sub-command of each record in record order, so a whole recording can be compared
// against one expected vector.
inline SubCommands SubCommandsOf(const CGameSave& save)
{
    SubCommands kinds;
    for (std::size_t index = 0; index < save.GetRecordCount(); ++index)
        kinds.push_back(CGameSave::SubCommandOf(*save.GetRecord(index)));
    return kinds;
}

inline std::optional<std::string> FileText(const std::filesystem::path& path)
{
    // 64u << 20 is 67,108,864 bytes. The refusal reason is dropped, so callers only see whether
    // text came back.
    constexpr std::size_t FileLimit = 64u << 20;
    std::string refusal;
    return platform::BoundedFile::Read(path, FileLimit, refusal);
}

// The client at chair 1 records a whole hand that chair 0 wins the bidding of.
class ReplayRecordingTest : public HandTest {
protected:
    static constexpr std::uint16_t Banker = 0;

    static CardList Cards(std::size_t count, CardByte first)
    {
        CardList cards;
        // Values count up from first and wrap every 13: Cards(25, 0x11) gives 0x11..0x1D, then
        // 0x11..0x1C.
        for (std::size_t i = 0; i < count; ++i)
            cards.push_back(static_cast<CardByte>(first + i % 13));
        return cards;
    }

    ServerGameEnd Settlement() const
    {
        // Own chair 1 scores -6 here. dealtHands start chair 0 at 0x11, and each next chair starts
        // 0x10 higher.
        ServerGameEnd end{.endKind = GameEndKind::Normal, .handScores = {6, -6, 6, -6}, .bottomMultiplier = 2,
                          .bottomCards = Buried()};
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            end.dealtHands[chair] = Cards(25, static_cast<CardByte>(0x11 + 0x10 * chair));
        end.dealtBottom = Cards(8, 0x41);
        return end;
    }
    // The banker buries the bottom it took.
    static CardList Buried() { return Cards(8, 0x41); }
    // Each chair plays a ten of its own colour: the trick is worth 40.
    static CardByte TenOf(std::uint16_t chair) { return static_cast<CardByte>(0x1A + 0x10 * chair); }

    void PlayUpToTheSettlement()
    {
        Scene(0);
        StartAndDeal(Banker);
        Receive(ServerCallScore{.callChair = 0, .score = 100, .nextChair = 1});
        for (std::uint16_t chair = 1; chair < kGameChairCount; ++chair)
            Receive(ServerCallScore{.callChair = chair, .score = 0, .nextChair = static_cast<std::uint16_t>(chair == 3 ? None : chair + 1)});
        Receive(ServerBankerBottom{.banker = Banker, .bottomCards = Cards(8, 0x41)});
        Receive(ServerTrumpColor{.trumpColor = 0x40});
        Receive(ServerGamePlay{.buriedCards = Buried()});
        for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
            Receive(ServerOutCard{.outChair = chair, .playType = 1, .cards = {TenOf(chair)}, .nextChair = static_cast<std::uint16_t>((chair + 1) % 4)});
        Receive(ServerTrickEnd{.winner = 2});
    }

    std::filesystem::path DefaultReplay() const { return tree.GameFolder() / CGameClientDlg::DefaultReplayFile; }
    std::filesystem::path History() const
    {
        // The history file is kept per user ID of the own chair's player, under the game folder.
        return ScoreHistoryStore::PathFor(tree.GameFolder(), dialog->GetUserItemByChair(OwnChair)->GetUserID());
    }
};

