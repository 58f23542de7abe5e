#include "core/ScoreHistoryStore.h"
#include "tests/replay/SampleReplay.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

ScoreHistoryStore ThreeHands()
{
    ScoreHistoryStore store;
    store.Add({-3, false, 100, 1765700000});
    store.Add({12, true, 85, 1765700600});
    store.Add({0, false, 120, 0x0102030405060708});
    return store;
}

} // namespace

TEST(ScoreHistoryStore, ThreeHandsAreTheCountAndFortyFiveBytesNewestFirst)
{
    const Bytes expected = {3,    0,    0,    0,                                                 // count
                            0,    0,    0,    0,    0, 120, 0, 8, 7, 6, 5, 4, 3, 2, 1,         // newest
                            12,   0,    0,    0,    1, 85,  0, 0xF8, 0x73, 0x3E, 0x69, 0, 0, 0, 0,
                            0xFD, 0xFF, 0xFF, 0xFF, 0, 100, 0, 0xA0, 0x71, 0x3E, 0x69, 0, 0, 0, 0};
    const ScoreHistoryStore store = ThreeHands();
    EXPECT_EQ(store.WriteBytes(), expected);

    ScoreHistoryStore read;
    ASSERT_TRUE(read.ReadBytes(expected)) << read.GetLastError();
    ASSERT_EQ(read.GetCount(), 3u);
    ScoreHistoryRecord newest;
    ASSERT_TRUE(read.GetRecord(0, newest));
    EXPECT_EQ(newest, (ScoreHistoryRecord{0, false, 120, 0x0102030405060708}));
    EXPECT_EQ(read.WriteBytes(), expected);
}

TEST(ScoreHistoryStore, IndexAtTheCountLeavesTheCallersRecordAlone)
{
    const ScoreHistoryStore store = ThreeHands();
    ScoreHistoryRecord record{7, true, 90, 42};
    EXPECT_FALSE(store.GetRecord(3, record));
    EXPECT_EQ(record, (ScoreHistoryRecord{7, true, 90, 42}));
    EXPECT_EQ(ScoreHistoryStore().GetCount(), 0u);
}

// Every cut, a count that does not match the bytes, and a banker byte other than 0 or 1
// are refused with a reason; the history in hand stays as it was.
TEST(ScoreHistoryStore, DamagedBytesAreRefusedAndChangeNothing)
{
    const Bytes file = ThreeHands().WriteBytes();
    std::vector<Bytes> damaged;
    for (std::size_t cut = 0; cut < file.size(); ++cut)
        damaged.emplace_back(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes longer = file;
    longer.push_back(0);
    damaged.push_back(longer);
    Bytes forgedCount = file;
    forgedCount[3] = 0x7F;
    damaged.push_back(forgedCount);
    Bytes bankerTwo = file;
    bankerTwo[4 + 4] = 2;
    damaged.push_back(bankerTwo);

    for (const Bytes& bytes : damaged) {
        ScoreHistoryStore store;
        store.Add({5, true, 80, 9});
        ASSERT_FALSE(store.ReadBytes(bytes)) << bytes.size() << " bytes";
        ASSERT_FALSE(store.GetLastError().empty());
        ASSERT_EQ(store.GetCount(), 1u);
    }
}

TEST(ScoreHistoryStore, UserFileIsSavedInUserDataAndReadBack)
{
    testing_support::TempFolder gameFolder;
    ScoreHistoryStore store = ThreeHands();
    EXPECT_EQ(ScoreHistoryStore::PathFor(gameFolder.Path(), 4711), gameFolder.Path() / "UserData" / "HSD_4711.DATA");
    ASSERT_TRUE(store.SaveForUser(gameFolder.Path(), 4711)) << store.GetLastError();

    ScoreHistoryStore read;
    ASSERT_TRUE(read.Load(ScoreHistoryStore::PathFor(gameFolder.Path(), 4711))) << read.GetLastError();
    EXPECT_EQ(read.WriteBytes(), store.WriteBytes());
    EXPECT_FALSE(read.Load(gameFolder.Path() / "UserData" / "HSD_1.DATA"));
    EXPECT_EQ(read.GetCount(), 3u) << "a missing file changes nothing";
}

TEST(ScoreHistoryStore, AFailedSaveKeepsTheOldFile)
{
    testing_support::TempFolder gameFolder;
    ScoreHistoryStore store = ThreeHands();
    ASSERT_TRUE(store.SaveForUser(gameFolder.Path(), 7));
    const auto path = ScoreHistoryStore::PathFor(gameFolder.Path(), 7);
    const Bytes saved = ReadAll(path);

    store.Add({1, false, 80, 1});
    EXPECT_FALSE(replay_test::WriteUnderFileSizeLimit(saved.size(), [&] { return store.Save(path); }));
    EXPECT_FALSE(store.GetLastError().empty());
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

// A history at the reader's cap loses its oldest hand to a new one, so that the saved file
// can always be read again.
TEST(ScoreHistoryStore, AddKeepsWithinTheCapByDroppingTheOldest)
{
    ScoreHistoryStore store;
    for (std::int64_t hand = 0; hand <= 1'000'000; ++hand)
        store.Add({0, false, 80, hand});
    EXPECT_EQ(store.GetCount(), 1'000'000u);
    ScoreHistoryRecord newest;
    ASSERT_TRUE(store.GetRecord(0, newest));
    EXPECT_EQ(newest.time, 1'000'000);
    ScoreHistoryRecord oldest;
    ASSERT_TRUE(store.GetRecord(999'999, oldest));
    EXPECT_EQ(oldest.time, 1) << "the first hand is gone";
    ScoreHistoryStore read;
    EXPECT_TRUE(read.ReadBytes(store.WriteBytes())) << read.GetLastError();
}

// Two clients of one user on one game folder, each with its own copy of the history, add
// their hands at the same time: each hand goes into the file as the file is then, so none is
// lost, and each client's hands keep their order.
TEST(ScoreHistoryStore, TwoClientsAddingToOneFileKeepEveryHand)
{
    testing_support::TempFolder gameFolder;
    constexpr std::int64_t HandsEach = 40;
    const auto play = [&](std::int32_t client) {
        ScoreHistoryStore own;
        for (std::int64_t hand = 0; hand < HandsEach; ++hand)
            ASSERT_TRUE(own.AddForUser({client, false, 80, hand}, gameFolder.Path(), 1000)) << own.GetLastError();
    };
    std::thread first(play, 1);
    std::thread second(play, 2);
    first.join();
    second.join();

    ScoreHistoryStore read;
    ASSERT_TRUE(read.Load(ScoreHistoryStore::PathFor(gameFolder.Path(), 1000))) << read.GetLastError();
    ASSERT_EQ(read.GetCount(), 80u);
    std::vector<std::int64_t> hands[2];
    for (std::size_t index = 0; index < read.GetCount(); ++index) {
        ScoreHistoryRecord record;
        ASSERT_TRUE(read.GetRecord(index, record));
        ASSERT_TRUE(record.score == 1 || record.score == 2) << record.score;
        hands[record.score - 1].push_back(record.time);
    }
    std::vector<std::int64_t> newestFirst;
    for (std::int64_t hand = HandsEach - 1; hand >= 0; --hand)
        newestFirst.push_back(hand);
    EXPECT_EQ(hands[0], newestFirst);
    EXPECT_EQ(hands[1], newestFirst);

    // A client that joins later holds the others' hands too once it adds its own.
    ScoreHistoryStore late;
    ASSERT_TRUE(late.AddForUser({3, true, 120, 99}, gameFolder.Path(), 1000)) << late.GetLastError();
    EXPECT_EQ(late.GetCount(), 81u);
}

// A hand is never added to a file that cannot be read: the file stays as it is, the hand is
// kept in hand and the reason names the file. An empty file holds no hands.
TEST(ScoreHistoryStore, AddingToAFileThatCannotBeReadLeavesItAlone)
{
    testing_support::TempFolder gameFolder;
    const std::filesystem::path path = ScoreHistoryStore::PathFor(gameFolder.Path(), 5);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "damaged";

    ScoreHistoryStore store;
    EXPECT_FALSE(store.AddForUser({4, false, 90, 7}, gameFolder.Path(), 5));
    EXPECT_NE(store.GetLastError().find(path.string()), std::string::npos) << store.GetLastError();
    EXPECT_EQ(ReadAll(path), (Bytes{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
    EXPECT_EQ(store.GetCount(), 1u);

    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    ScoreHistoryStore empty;
    EXPECT_TRUE(empty.Load(path)) << empty.GetLastError();
    EXPECT_EQ(empty.GetCount(), 0u);
    ASSERT_TRUE(store.AddToFile({6, true, 100, 8}, path)) << store.GetLastError();
    EXPECT_EQ(ReadAll(path), (Bytes{1, 0, 0, 0, 6, 0, 0, 0, 1, 100, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(store.GetCount(), 1u) << "the history is the file's";
}
