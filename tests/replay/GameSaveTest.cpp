/*
 * Tests CGameSave's replay format: each record that ReplayRecordWriter builds has a literal byte
 * layout and survives WriteBytes and ReadBytes. The header is checked byte by byte against a
 * hand-built file, and the format tag compare is probed one byte at a time. Other tests cover the
 * record length limit, Reset, and the refusal of cut or forged input, which empties the object. On
 * disk, a write that cannot finish keeps the old file, and a read that fails leaves the object as
 * it was.
 */
#include "core/CGameSave.h"
#include "core/ReplayRecordWriter.h"
#include "platform/GbkCodec.h"
#include "tests/replay/SampleReplay.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path)
{
    // A file that cannot be opened leaves the stream failed, so both iterators compare equal and
    // the result is empty.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more)
{
    bytes.insert(bytes.end(), more);
}

struct RecordCase {
    const char* name;
    // record is what the writer returned, and expected is the literal layout it must equal.
    Bytes record;
    Bytes expected;
};

// Two cards, used in the cases below as hands, bottoms and buried cards.
const CardByte kTwo[] = {0x11, 0x5F};

class ReplayRecordTest : public ::testing::TestWithParam<RecordCase> {};

} // namespace

// Each kind of record has the sub-command and body the replay player reads, and comes
// back from a written file byte for byte.
TEST_P(ReplayRecordTest, HasItsLayoutAndSurvivesTheFile)
{
    const RecordCase& c = GetParam();
    // Checks the writer's layout first, so that a wrong layout cannot pass just by surviving the
    // round trip.
    EXPECT_EQ(c.record, c.expected);
    CGameSave save;
    ASSERT_TRUE(save.AppendRecord(c.record));
    const Bytes file = save.WriteBytes();
    CGameSave read;
    ASSERT_TRUE(read.ReadBytes(file)) << read.GetLastError();
    ASSERT_EQ(read.GetRecordCount(), 1u);
    EXPECT_EQ(*read.GetRecord(0), c.record);
    // Writing the read-back object again must give the same file bytes, so reading loses nothing.
    EXPECT_EQ(read.WriteBytes(), file);
}

// Each layout starts with its sub-command byte and a zero, and multi-byte numbers are
// little-endian: in Start(3, 258, 2), 258 becomes 2, 1. A deal is four hands and then the bottom,
// each a 16-bit count and that many cards, so an empty hand is just 0, 0. The empty record must
// round-trip as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplayRecordTest,
    ::testing::Values(
        RecordCase{"Start", ReplayRecordWriter::Start(3, 258, 2), {100, 0, 3, 0, 2, 1, 2}},
        RecordCase{"Deal", ReplayRecordWriter::SendCard({{kTwo, {}, {}, kTwo}, kTwo}),
                   {101, 0, 2, 0, 0x11, 0x5F, 0, 0, 0, 0, 2, 0, 0x11, 0x5F, 2, 0, 0x11, 0x5F}},
        RecordCase{"Bid", ReplayRecordWriter::CallScore(2, 110), {102, 0, 2, 0, 110, 0}},
        RecordCase{"Pass", ReplayRecordWriter::CallScore(0, 0), {102, 0, 0, 0, 0, 0}},
        RecordCase{"Trump", ReplayRecordWriter::TrumpColor(0x40), {103, 0, 0x40}},
        RecordCase{"BankerBottom", ReplayRecordWriter::BankerBottom(1, kTwo), {104, 0, 1, 0, 2, 0, 0x11, 0x5F}},
        RecordCase{"Bury", ReplayRecordWriter::Bury(kTwo), {105, 0, 2, 0, 0x11, 0x5F}},
        RecordCase{"Play", ReplayRecordWriter::OutCard(Bytes{1, 0, 9}), {106, 0, 1, 0, 9}},
        RecordCase{"Settlement", ReplayRecordWriter::GameEnd(Bytes{0, 0, 7}), {108, 0, 0, 0, 7}},
        RecordCase{"TrickEnd", ReplayRecordWriter::TrickEnd(3), {112, 0, 3, 0}},
        RecordCase{"Empty", Bytes{}, Bytes{}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(GameSave, FileHasTheHeaderInfoAndRecordsInTheirOrder)
{
    CGameSave save;
    ReplayInfo& info = save.GetInfo();
    info.startTime = 0x0102030405060708;
    info.endTime = -1;
    info.roomName = "房";
    info.ownChair = 1;
    info.players = {{"A", 5}, {"", -2}};
    info.summary = {9, 8};
    save.AppendRecord(Bytes{112, 0, 1, 0});

    // The tag is zero-padded through byte 15. Bytes 16 and 17 follow it, and changing byte 17
    // alone makes IsOwnFormat false in the next test. Zeros then fill the header out to byte 28.
    Bytes expected = {'M', 'a', 'r', 'd', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // startTime is stored low byte first, and endTime -1 is eight 0xFF bytes.
    Append(expected, {8, 7, 6, 5, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const std::string room = platform::GbkCodec::FromUtf8("房");
    // The room name is stored as one length byte and its GBK bytes, so the expected length byte 2
    // holds only if the encoding has two bytes.
    ASSERT_EQ(room.size(), 2u);
    expected.push_back(2);
    expected.insert(expected.end(), room.begin(), room.end());
    Append(expected, {0xFF, 0xFF, 2, 0, 1, 0});
    // Each player is a length byte, the name, and a 4-byte score, so -2 becomes 0xFE, 0xFF, 0xFF,
    // 0xFF and the empty name is a single zero.
    Append(expected, {1, 'A', 5, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF});
    Append(expected, {2, 0, 0, 0, 9, 8});
    // The record count is 4 bytes, then each record is a 16-bit length and its bytes.
    Append(expected, {1, 0, 0, 0, 4, 0, 112, 0, 1, 0});
    EXPECT_EQ(save.WriteBytes(), expected);

    CGameSave read;
    ASSERT_TRUE(read.ReadBytes(expected)) << read.GetLastError();
    EXPECT_EQ(read.GetInfo(), info);
    EXPECT_EQ(read.GetHeader(), save.GetHeader());
    EXPECT_TRUE(read.IsOwnFormat());
}

TEST(GameSave, OwnFormatComparesTheTagUpToItsZeroAndTheVersion)
{
    // An empty replay is enough here, because only header bytes are changed.
    Bytes file = CGameSave().WriteBytes();
    const auto readWith = [&](std::size_t at, std::uint8_t value) {
        Bytes changed = file;
        changed[at] = value;
        CGameSave read;
        // Each changed header still parses, so the tag and version check is separate from the
        // success of ReadBytes.
        EXPECT_TRUE(read.ReadBytes(changed));
        return read.IsOwnFormat();
    };
    EXPECT_TRUE(readWith(10, 'x')) << "bytes after the terminator carry no meaning";
    EXPECT_FALSE(readWith(0, 'm')) << "letter case counts";
    EXPECT_FALSE(readWith(6, 's')) << "a longer word";
    EXPECT_FALSE(readWith(17, 0x11)) << "another version";
}

TEST(GameSave, RecordsLongerThanTheirLengthFieldAreNotRecorded)
{
    CGameSave save;
    // kMaxRecordBytes is the largest record the 16-bit length field holds; one byte more is
    // refused by both AppendRecord and ReplaceRecord.
    const Bytes longest(CGameSave::kMaxRecordBytes, 7);
    const Bytes tooLong(CGameSave::kMaxRecordBytes + 1, 7);
    EXPECT_TRUE(save.AppendRecord(longest));
    EXPECT_FALSE(save.AppendRecord(tooLong));
    EXPECT_FALSE(save.ReplaceRecord(0, tooLong));
    EXPECT_FALSE(save.ReplaceRecord(1, longest)) << "no record 1";
    EXPECT_EQ(save.GetRecordCount(), 1u);
    EXPECT_EQ(save.GetRecord(1), nullptr);

    CGameSave read;
    ASSERT_TRUE(read.ReadBytes(save.WriteBytes())) << read.GetLastError();
    EXPECT_EQ(*read.GetRecord(0), longest);
}

TEST(GameSave, ResetLeavesAnEmptyReplayOfTheProductFormat)
{
    CGameSave save = replay_test::SampleReplay();
    save.Reset();
    EXPECT_EQ(save.GetRecordCount(), 0u);
    EXPECT_EQ(save.GetInfo(), ReplayInfo{});
    EXPECT_TRUE(save.IsOwnFormat());
}

// Every cut of a whole hand's replay, and forged counts, are refused with a reason; the
// object is then empty and nothing was sized on a forged count.
TEST(GameSave, CutOrForgedFilesAreRefusedAndResetTheObject)
{
    // Every prefix shorter than the whole file must fail. Each read starts from a non-empty
    // replay, so the checks of count and info show that the failure reset the object.
    const Bytes file = replay_test::SampleReplay(12).WriteBytes();
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
        CGameSave read = replay_test::SampleReplay(1);
        ASSERT_FALSE(read.ReadBytes(std::span(file.data(), cut))) << "cut at " << cut;
        ASSERT_FALSE(read.GetLastError().empty());
        ASSERT_EQ(read.GetRecordCount(), 0u);
        ASSERT_EQ(read.GetInfo(), ReplayInfo{});
    }

    // The offset of the player count is the 28-byte header, the two 8-byte times, the length byte,
    // the sample room name in GBK, and two more bytes.
    const std::size_t playerCountAt = 28 + 16 + 1 + platform::GbkCodec::FromUtf8("欢乐房间").size() + 2;
    struct Forgery {
        const char* what;
        std::size_t at;
        Bytes bytes;
    };
    const Forgery forgeries[] = {
        {"five players", playerCountAt, {5, 0}},
        {"65535 players", playerCountAt, {0xFF, 0xFF}},
        {"a room name of 4 GB", 28 + 16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Forgery& forgery : forgeries) {
        Bytes forged = file;
        std::copy(forgery.bytes.begin(), forgery.bytes.end(), forged.begin() + static_cast<std::ptrdiff_t>(forgery.at));
        CGameSave read;
        EXPECT_FALSE(read.ReadBytes(forged)) << forgery.what;
        EXPECT_FALSE(read.GetLastError().empty()) << forgery.what;
    }

    CGameSave header;
    Bytes counts = header.WriteBytes();
    // An empty replay ends with a 4-byte summary length and a 4-byte record count. Both are
    // dropped, and a summary length of 0xFFFFFFFF is put in their place with no bytes after it.
    counts.resize(counts.size() - 8);
    Append(counts, {0xFF, 0xFF, 0xFF, 0xFF});
    CGameSave read;
    EXPECT_FALSE(read.ReadBytes(counts)) << "a summary of 4 GB";
    counts.resize(counts.size() - 4);
    // The summary length is then zero and the record count is 0x7FFFFFFF. The error must name the
    // record count, so the failure comes from that field and not from a cut.
    Append(counts, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(read.ReadBytes(counts)) << "two billion records";
    EXPECT_NE(read.GetLastError().find("record count"), std::string::npos) << read.GetLastError();
}

TEST(GameSave, FilesRoundTripAndAFailedWriteKeepsTheOldFile)
{
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "DefaultSave.mdsv";
    CGameSave save = replay_test::SampleReplay();
    ASSERT_TRUE(save.WriteFile(path)) << save.GetLastError();
    const Bytes written = ReadAll(path);
    EXPECT_EQ(written, save.WriteBytes());

    CGameSave read;
    ASSERT_TRUE(read.ReadFile(path)) << read.GetLastError();
    EXPECT_EQ(read.WriteBytes(), written);

    // The added 4000-byte record makes the new file larger than the limit set to the old file's
    // length, so the write cannot finish.
    save.AppendRecord(Bytes(4000, 1));
    EXPECT_FALSE(replay_test::WriteUnderFileSizeLimit(written.size(), [&] { return save.WriteFile(path); }));
    EXPECT_FALSE(save.GetLastError().empty());
    EXPECT_EQ(ReadAll(path), written) << "the last good replay is kept";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary file is left";
}

TEST(GameSave, AFileThatCannotBeReadLeavesTheObjectAlone)
{
    testing_support::TempFolder folder;
    CGameSave save = replay_test::SampleReplay(4);
    const Bytes before = save.WriteBytes();
    // Unlike a failed ReadBytes, which resets the object, a file that cannot be opened leaves the
    // loaded replay unchanged.
    EXPECT_FALSE(save.ReadFile(folder.Path() / "missing.mdsv"));
    EXPECT_FALSE(save.GetLastError().empty());
    EXPECT_EQ(save.WriteBytes(), before);
}
