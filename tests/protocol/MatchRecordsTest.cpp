/*
 * Tests the masked-field records read by CGameTable and CMatchGameTeam, the item lists that feed
 * the process-wide table and team maps, and the fixed-layout records of MatchRecordReader.
 * MaskedRecord and the other match_writer builders produce the bytes: a word count, mask words
 * flagging which fields follow, and each field with its length. ReadTable and ReadTeam pass them
 * through a CSafeMemFile and a loading CArchive to ReadRecord. Refusals show as CArchiveException
 * causes via RefusalOf, or as empty optionals from MatchRecordReader. Teams persist between tests,
 * so several tests clear the team map first and last.
 */
#include "core/CGameTable.h"
#include "core/CMatchGameTeam.h"
#include "core/MaskedFieldRecord.h"
#include "core/MatchRecordReader.h"
#include "core/MatchTableMap.h"
#include "core/MatchTeamMap.h"
#include "tests/support/MatchRecordWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace match_writer;

namespace {

// Reads a record into the table from bytes as they arrive.
void ReadTable(CGameTable& table, const Bytes& record)
{
    // CSafeMemFile limits the archive to these bytes, so a cut record reaches the end of the
    // buffer and throws.
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    table.ReadRecord(archive);
}

void ReadTeam(CMatchGameTeam& team, const Bytes& record)
{
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    team.ReadRecord(archive);
}

// Runs the read and returns the cause of the CArchiveException it throws. A read that does not
// throw is recorded as a failure and gives readOnly, a cause no test here expects.
CArchiveException::Cause RefusalOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const CArchiveException& error) {
        return error.GetCause();
    }
    ADD_FAILURE() << "the record was read";
    return CArchiveException::readOnly;
}

} // namespace

TEST(MaskedFieldRecordTest, NoMaskWordsChangesNothing)
{
    // The record has zero mask words, so the table keeps the state it was constructed with: an
    // empty name, both values 1 and seat 0 at 0.
    CGameTable table(1);
    ReadTable(table, MaskedRecord({}, 0));
    EXPECT_EQ(table.GetName(), "");
    EXPECT_EQ(table.GetValue1(), 1);
    EXPECT_EQ(table.GetValue2(), 1);
    EXPECT_EQ(table.GetSeatValue(0), 0u);
}

TEST(MaskedFieldRecordTest, MaskNineCarriesTheNameAndSeatZero)
{
    const Bytes record = MaskedRecord({{0, Text("第三桌")}, {3, U32(17)}});
    // Fields 0 and 3 set bits 0 and 3 of the first mask word, 1 + 8 = 9. Its low byte follows the
    // two-byte word count.
    ASSERT_EQ(record[2], 0x09);
    CGameTable table(2);
    ReadTable(table, record);
    EXPECT_EQ(table.GetName(), "第三桌");
    EXPECT_EQ(table.GetSeatValue(0), 17u);
    EXPECT_EQ(table.GetSeatValue(1), 0u);
    EXPECT_EQ(table.GetValue1(), 1);
}

TEST(MaskedFieldRecordTest, AnUnknownFieldIsSkippedByItsLength)
{
    CGameTable table(3);
    // Fields 9, 12 and 33 are unknown to a table, and field 9 to a team. Each is passed over by
    // its length, so the team's name after field 9 still reads.
    ReadTable(table, MaskedRecord({{3, U32(5)}, {9, Bytes{1, 2, 3, 4, 5}}, {12, Bytes{9}}, {33, U32(8)}}));
    EXPECT_EQ(table.GetSeatValue(0), 5u);
    CMatchGameTeam team(4);
    ReadTeam(team, MaskedRecord({{1, U16(3)}, {9, Bytes{1, 2, 3, 4, 5}}, {3, Text("红队")}}));
    EXPECT_EQ(team.GetRank(), 3);
    EXPECT_EQ(team.GetName(), "红队");
}

TEST(MaskedFieldRecordTest, EveryTableFieldIsReadInItsPlace)
{
    CGameTable table(5);
    // Fields 3 to 6 fill seats 0 to 3, so field 6 gives seat 3 the value 14. Seat 4 and the extra
    // value, not sent, stay 0.
    ReadTable(table, MaskedRecord({{0, Text("A")}, {1, U16(700)}, {2, U8(9)}, {3, U32(11)}, {4, U32(12)},
                                   {5, U32(13)}, {6, U32(14)}}));
    EXPECT_EQ(table.GetValue1(), 700);
    EXPECT_EQ(table.GetValue2(), 9);
    EXPECT_EQ(table.GetSeatValue(3), 14u);
    EXPECT_EQ(table.GetSeatValue(4), 0u);
    EXPECT_EQ(table.GetExtra(), 0u);
}

TEST(MaskedFieldRecordTest, ATeamRenamedKeepsItsScoreAndRank)
{
    CMatchGameTeam team(6);
    EXPECT_EQ(team.GetName(), "未知战队");
    // 0xFFFFFF9C is read as the signed score -100.
    ReadTeam(team, MaskedRecord({{0, U32(0xFFFFFF9C)}, {1, U16(2)}, {2, U32(77)}}));
    // A record carrying only the name changes only the name.
    ReadTeam(team, MaskedRecord({{3, Text("蓝队")}}));
    EXPECT_EQ(team.GetName(), "蓝队");
    EXPECT_EQ(team.GetScore(), -100);
    EXPECT_EQ(team.GetRank(), 2);
    EXPECT_EQ(team.GetValue2(), 77u);
}

// A known field sent with a length other than its width: a longer one is read in its
// width and its tail passed over, so the next field is where the length says.
struct LengthCase {
    const char* name;
    std::uint32_t field;
    Bytes bytes;
    std::uint16_t sentLength;
    std::uint32_t seatZero;   // expected seat 0 after the record
    std::uint32_t seatOne;

    friend void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }
};

class FieldLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(FieldLengthTest, ALongerFieldKeepsTheNextFieldInPlace)
{
    const LengthCase& c = GetParam();
    Bytes bytes = c.bytes;
    // The field is padded to its sent length with 0xEE; were the pad read as the next field, seat
    // 1 would not get 4321. For u32_in_6 the value 99 comes from the first four bytes and two pad
    // bytes are skipped, while a u8 or u16 field leaves seat 0 at 0.
    bytes.resize(c.sentLength, 0xEE);
    CGameTable table(7);
    ReadTable(table, MaskedRecord({{c.field, bytes}, {4, U32(4321)}}));
    EXPECT_EQ(table.GetSeatValue(0), c.seatZero);
    EXPECT_EQ(table.GetSeatValue(1), c.seatOne);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FieldLengthTest,
                         testing::Values(LengthCase{"u32_in_6", 3, U32(99), 6, 99, 4321},
                                         LengthCase{"u32_in_4", 3, U32(99), 4, 99, 4321},
                                         LengthCase{"u8_in_4", 2, U8(3), 4, 0, 4321},
                                         LengthCase{"u16_in_3", 1, U16(3), 3, 0, 4321},
                                         LengthCase{"text_in_more", 0, Text("x"), 9, 0, 4321}),
                         [](const auto& info) { return std::string(info.param.name); });

// A known field sent shorter than its width is refused: reading on would take the next
// field's length as this field's bytes.
TEST(MaskedFieldRecordTest, AShorterFieldIsRefused)
{
    for (const auto& sent : std::vector<std::pair<std::uint32_t, Bytes>>{
             {3, U32(99)}, {1, U16(7)}, {0, Text("abc")}}) {
        const std::uint32_t field = sent.first;
        Bytes cut = sent.second;
        // Each field loses its last byte, so it is sent one byte short. Seat 1 staying 0 shows the
        // next field was never applied.
        cut.pop_back();
        CGameTable table(8);
        EXPECT_EQ(RefusalOf([&] { ReadTable(table, MaskedRecord({{field, cut}, {4, U32(4321)}})); }),
                  CArchiveException::endOfFile)
            << field;
        EXPECT_EQ(table.GetSeatValue(1), 0u) << field;
    }
    CMatchGameTeam team(9);
    // A team's field 0 sent in two bytes is refused the same way, and the rank after it stays 0.
    EXPECT_EQ(RefusalOf([&] { ReadTeam(team, MaskedRecord({{0, Bytes{1, 2}}, {1, U16(5)}})); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(team.GetRank(), 0);
}

// Bit numbers of the format are 16-bit: a mask of 2048 words or more is outside it.
TEST(MaskedFieldRecordTest, AMaskBeyondTheBitNumbersIsRefused)
{
    CGameTable table(10);
    Bytes record = MaskedRecord({}, 2048);
    EXPECT_EQ(RefusalOf([&] { ReadTable(table, record); }), CArchiveException::badSchema);
    Bytes widest = MaskedRecord({{65503, U32(1)}});
    // Bit 65503 lies in word 2046 of 32-bit words, so this record has 2047 words, as its first two
    // bytes show, and is accepted.
    ASSERT_EQ(widest[0] | widest[1] << 8, 2047);
    EXPECT_NO_THROW(ReadTable(table, widest));
}

// Every cut of every record kind ends in the archive's refusal, never past the bytes.
TEST(MaskedFieldRecordTest, EveryCutRecordIsRefused)
{
    // One record is shaped as a table and one as a team, and each is read by both classes. Every
    // prefix down to zero bytes, where even the word count is missing, must fail with endOfFile.
    const std::vector<Bytes> records{
        MaskedRecord({{0, Text("第一桌")}, {1, U16(2)}, {2, U8(3)}, {3, U32(4)}, {6, U32(7)}, {40, U32(1)}}),
        MaskedRecord({{0, U32(5)}, {1, U16(6)}, {2, U32(7)}, {3, Text("战队")}}),
    };
    for (const Bytes& record : records) {
        for (std::size_t size = 0; size < record.size(); ++size) {
            const Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(size));
            CGameTable table(11);
            CMatchGameTeam team(11);
            EXPECT_EQ(RefusalOf([&] { ReadTable(table, cut); }), CArchiveException::endOfFile) << size;
            EXPECT_EQ(RefusalOf([&] { ReadTeam(team, cut); }), CArchiveException::endOfFile) << size;
        }
    }
}

TEST(MaskedRecordListTest, TablesAndTeamsReachTheirMaps)
{
    std::vector<std::uint16_t> tables;
    const Bytes tableList = MaskedList({TableItem(901, MaskedRecord({{3, U32(12)}})),
                                        TableItem(902, MaskedRecord({{0, Text("桌")}, {3, U32(0)}}))});
    CSafeMemFile tableFile(tableList.data(), tableList.size());
    CArchive tableArchive(tableFile, CArchive::load);
    // Each table read from the list is handed to the callback and entered in the shared table map,
    // where FindGameTable finds it.
    ReadMatchTables(tableArchive, [&](CGameTable& table) { tables.push_back(table.GetTableId()); });
    EXPECT_EQ(tables, (std::vector<std::uint16_t>{901, 902}));
    ASSERT_NE(FindGameTable(901), nullptr);
    EXPECT_EQ(FindGameTable(901)->GetSeatValue(0), 12u);

    const Bytes teamList = MaskedList({TeamItem(70000, MaskedRecord({{3, Text("七万")}}))});
    CSafeMemFile teamFile(teamList.data(), teamList.size());
    CArchive teamArchive(teamFile, CArchive::load);
    int handed = 0;
    ReadMatchTeams(teamArchive, [&](CMatchGameTeam&) { ++handed; });
    EXPECT_EQ(handed, 1);
    ASSERT_NE(FindMatchGameTeam(70000), nullptr);
    EXPECT_EQ(FindMatchGameTeam(70000)->GetName(), "七万");
    // 70000 is above 16 bits and its low 16 bits find no team, so ids are kept whole.
    EXPECT_EQ(FindMatchGameTeam(70000 & 0xFFFF), nullptr);
    RemoveMatchGameTeam(70000);
    EXPECT_EQ(FindMatchGameTeam(70000), nullptr);
    // A second removal of an id already gone must not throw.
    RemoveMatchGameTeam(70000);
}

namespace {

// Reads a team list as the frame message carries it; the ids of the teams handed on.
std::vector<std::uint32_t> ReadTeams(const Bytes& list)
{
    CSafeMemFile file(list.data(), list.size());
    CArchive archive(file, CArchive::load);
    std::vector<std::uint32_t> handed;
    ReadMatchTeams(archive, [&](CMatchGameTeam& team) { handed.push_back(team.GetTeamId()); });
    return handed;
}

} // namespace

// A refused item ends the list, and the team it named is not made: a new team exists only
// once its record is read. A team already known keeps the fields read before the refusal.
TEST(MaskedRecordListTest, ARefusedTeamItemMakesNoTeam)
{
    GetMatchTeamMap().clear();
    ReadTeams(MaskedList({TeamItem(81, MaskedRecord({{0, U32(10)}}))}));
    // Item 82's field 1 is one byte where a u16 is needed, so the list stops there. 82 is not
    // created and 83 is never read, leaving only 81 in the map.
    const Bytes refused = MaskedList({TeamItem(82, MaskedRecord({{0, U32(30)}, {1, Bytes{1}}})),
                                      TeamItem(83, MaskedRecord({{0, U32(5)}}))});
    EXPECT_EQ(RefusalOf([&] { ReadTeams(refused); }), CArchiveException::endOfFile);
    EXPECT_EQ(FindMatchGameTeam(82), nullptr);
    EXPECT_EQ(FindMatchGameTeam(83), nullptr);
    EXPECT_EQ(GetMatchTeamMap().size(), 1u);

    const Bytes known = MaskedList({TeamItem(81, MaskedRecord({{0, U32(20)}, {1, Bytes{1}}}))});
    EXPECT_EQ(RefusalOf([&] { ReadTeams(known); }), CArchiveException::endOfFile);
    ASSERT_NE(FindMatchGameTeam(81), nullptr);
    EXPECT_EQ(FindMatchGameTeam(81)->GetScore(), 20);
    GetMatchTeamMap().clear();
}

// Team ids come unchecked: beyond 4,096 teams a new id is passed over, while the teams kept
// still take their records.
TEST(MaskedRecordListTest, TheTeamsAreBounded)
{
    GetMatchTeamMap().clear();
    std::vector<Bytes> items;
    // 4095 teams with empty records, so one more new id fills the map to 4096.
    for (std::uint32_t id = 1; id <= 4095; ++id)
        items.push_back(TeamItem(id, MaskedRecord({})));
    EXPECT_EQ(ReadTeams(MaskedList(items)).size(), 4095u);
    const Bytes beyond = MaskedList({TeamItem(5000, MaskedRecord({{0, U32(1)}})),
                                     TeamItem(5001, MaskedRecord({{0, U32(2)}})),
                                     TeamItem(7, MaskedRecord({{3, Text("七队")}}))});
    // 5000 becomes the 4096th team, and 5001 is neither created nor handed on. The known team 7
    // still takes its new name.
    EXPECT_EQ(ReadTeams(beyond), (std::vector<std::uint32_t>{5000, 7}));
    EXPECT_EQ(GetMatchTeamMap().size(), 4096u);
    EXPECT_NE(FindMatchGameTeam(5000), nullptr);
    EXPECT_EQ(FindMatchGameTeam(5001), nullptr);
    EXPECT_EQ(FindMatchGameTeam(7)->GetName(), "七队");

    RemoveMatchGameTeam(5000);
    EXPECT_EQ(ReadTeams(MaskedList({TeamItem(5001, MaskedRecord({}))})), (std::vector<std::uint32_t>{5001}))
        << "a removal makes room";
    GetMatchTeamMap().clear();
}

TEST(MaskedRecordListTest, AnEmptyListMakesNothing)
{
    // Tables and teams from earlier tests stay in the shared maps, so the sizes are compared with
    // what they were before.
    const std::size_t tables = GetMatchTableMap().size();
    const std::size_t teams = GetMatchTeamMap().size();
    const Bytes empty = MaskedList({});
    CSafeMemFile file(empty.data(), empty.size());
    CArchive archive(file, CArchive::load);
    ReadMatchTables(archive, [](CGameTable&) { ADD_FAILURE(); });
    EXPECT_EQ(GetMatchTableMap().size(), tables);
    EXPECT_EQ(GetMatchTeamMap().size(), teams);
}

// An item is read within its own length: an item length running past the body, or a
// record running past its item, is refused; items before it stay applied.
TEST(MaskedRecordListTest, ForgedItemLengthsAreRefused)
{
    const Bytes good = TableItem(903, MaskedRecord({{3, U32(6)}}));
    Bytes longItem = MaskedList({good, TableItem(904, MaskedRecord({{3, U32(6)}}))});
    // The offset steps over the two-byte list count, the whole first item and two more bytes to
    // reach the second item's length.
    longItem[2 + 2 + good.size()] = 0xFF;  // the second item's length
    Bytes spilling = TableItem(905, MaskedRecord({{3, U32(6)}}));
    spilling.resize(spilling.size() - 2);  // its record runs past the item
    const Bytes spillingList = MaskedList({spilling, good});
    Bytes countPastEnd = MaskedList({good});
    // The list's count says 5 items where only one follows.
    countPastEnd[0] = 5;
    for (const Bytes& body : {longItem, spillingList, countPastEnd}) {
        CSafeMemFile file(body.data(), body.size());
        CArchive archive(file, CArchive::load);
        EXPECT_EQ(RefusalOf([&] { ReadMatchTables(archive, [](CGameTable&) {}); }), CArchiveException::endOfFile);
    }
    // 903 was read before the refusals and stays. 904, behind the forged length, is never made.
    EXPECT_NE(FindGameTable(903), nullptr);
    EXPECT_EQ(FindGameTable(904), nullptr);
}

TEST(MatchRecordReaderTest, AFrameRecordOfExactly120BytesWithNoValues)
{
    const Bytes body = FrameRecord(Config(12, "周赛", 1));
    ASSERT_EQ(body.size(), 120u);
    const auto record = MatchRecordReader::ReadFrameRecord(body);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, 0);
    EXPECT_EQ(record->value, 0);
    EXPECT_EQ(record->config.matchNumber, 12u);
    EXPECT_EQ(record->config.Name(), "周赛");
    Bytes oneValue = body;
    // Byte 112 starts the value count. Claiming one value with no bytes for it makes the record
    // unreadable.
    oneValue[112] = 1;
    EXPECT_FALSE(MatchRecordReader::ReadFrameRecord(oneValue));
}

TEST(MatchRecordReaderTest, AFrameRecordCarriesItsValuesAndTrailer)
{
    const Bytes body = FrameRecord(Config(3, "x", 3, {7, 8}), Trailer{2, 5});
    const auto record = MatchRecordReader::ReadFrameRecord(body);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->config.values, (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(record->config.mode, 3u);
    EXPECT_EQ(record->kind, 2);
    EXPECT_EQ(record->value, 5);
    // Dropping the last byte keeps the kind but loses the value, which then reads as 0.
    const Bytes kindOnly(body.begin(), body.end() - 1);
    const auto cutTrailer = MatchRecordReader::ReadFrameRecord(kindOnly);
    ASSERT_TRUE(cutTrailer);
    EXPECT_EQ(cutTrailer->kind, 2);
    EXPECT_EQ(cutTrailer->value, 0);
}

// The record's length 120 + 4 n computed in 16 bits comes back to 120 for n = 16354: a
// 120-byte body would pass and 4 n bytes be copied from it.
TEST(MatchRecordReaderTest, AValueCountThatWouldWrapIsRefused)
{
    for (std::uint32_t count : {16354u, 16384u, 0x40000000u, 0xFFFFFFFFu}) {
        Bytes body = FrameRecord(Config(1, "a", 1));
        // The count is written little-endian at 112..115. 16384 values give 120 + 65536, also 120
        // in 16 bits, and 0x40000000 times 4 is 0 in 32 bits. Both readers must refuse each count.
        body[112] = static_cast<std::uint8_t>(count);
        body[113] = static_cast<std::uint8_t>(count >> 8);
        body[114] = static_cast<std::uint8_t>(count >> 16);
        body[115] = static_cast<std::uint8_t>(count >> 24);
        EXPECT_FALSE(MatchRecordReader::ReadFrameRecord(body)) << count;
        EXPECT_FALSE(MatchRecordReader::ReadConfig(body)) << count;
    }
}

// The kernel's events follow the same rules as the frame message: a record shorter than
// its kind, or a count its record cannot hold, is ignored.
struct ShortCase {
    const char* name;
    Bytes record;
    std::size_t keep;   // bytes of the record that arrive
    bool read;

    friend void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }
};

class ShortRecordTest : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortRecordTest, ShortRecordsAreIgnored)
{
    const ShortCase& c = GetParam();
    const std::span<const std::uint8_t> bytes(c.record.data(), c.keep);
    const std::string name = c.name;
    bool read = false;
    // The case name's prefix picks which reader gets the bytes, and names without a known prefix
    // go to the user reader.
    if (name.rfind("config", 0) == 0)
        read = MatchRecordReader::ReadConfig(bytes).has_value();
    else if (name.rfind("frame", 0) == 0)
        read = MatchRecordReader::ReadFrameRecord(bytes).has_value();
    else if (name.rfind("status", 0) == 0)
        read = MatchRecordReader::ReadStatus(bytes).has_value();
    else
        read = MatchRecordReader::ReadUserRecord(bytes).has_value();
    EXPECT_EQ(read, c.read);
}

// A config is 116 bytes plus 4 per value, 124 for two. A frame is 120 plus its values, so one
// value needs 124. A status block is 56 bytes and a user record 1032, and one byte fewer is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Records, ShortRecordTest,
    testing::Values(ShortCase{"config_whole", ConfigRecord(Config(1, "a", 1, {1, 2})), 124, true},
                    ShortCase{"config_one_value_short", ConfigRecord(Config(1, "a", 1, {1, 2})), 123, false},
                    ShortCase{"config_116", ConfigRecord(Config(1, "a", 1)), 116, true},
                    ShortCase{"config_115", ConfigRecord(Config(1, "a", 1)), 115, false},
                    ShortCase{"config_112", ConfigRecord(Config(1, "a", 1)), 112, false},
                    ShortCase{"frame_119", FrameRecord(Config(1, "a", 1)), 119, false},
                    ShortCase{"frame_values_cut", FrameRecord(Config(1, "a", 1, {4})), 123, false},
                    ShortCase{"status_56", StatusBlock(MatchStatusBlock{}), 56, true},
                    ShortCase{"status_55", StatusBlock(MatchStatusBlock{}), 55, false},
                    ShortCase{"status_0", StatusBlock(MatchStatusBlock{}), 0, false},
                    ShortCase{"user_1032", UserRecord(User("奖", 1)), 1032, true},
                    ShortCase{"user_1031", UserRecord(User("奖", 1)), 1031, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchRecordReaderTest, TheStatusBlockIsReadAtItsOffsets)
{
    MatchStatusBlock status;
    status.state = 0x103;
    status.stageType = 2;
    status.stageTime = -5;
    status.ruleKind = 1;
    status.ruleValue = 300;
    status.ruleDuration = 600;
    status.promotedCount = 16;
    status.startTime = 1700000000;
    status.cutOffCount = 20;
    status.stageIndex = 4;
    const Bytes block = StatusBlock(status);
    ASSERT_EQ(block.size(), 56u);
    // The state is stored little-endian at offset 4, and the stage index at 52.
    EXPECT_EQ(block[4], 0x03);
    EXPECT_EQ(block[5], 0x01);
    EXPECT_EQ(block[52], 4);
    const auto read = MatchRecordReader::ReadStatus(block);
    ASSERT_TRUE(read);
    // StateByte returns the low byte, 3, and this state value also counts as paused.
    EXPECT_EQ(read->StateByte(), 3);
    EXPECT_TRUE(read->IsPaused());
    EXPECT_EQ(read->stageTime, -5);
    EXPECT_EQ(read->ruleDuration, 600u);
    EXPECT_EQ(read->startTime, 1700000000);
    EXPECT_EQ(read->cutOffCount, 20u);
    EXPECT_EQ(read->stageIndex, 4);
}

// The texts of fixed arrays end at their array even without a terminator.
TEST(MatchRecordReaderTest, ArrayTextsStopAtTheirArray)
{
    // A 64-byte name fills its array with no terminator and must come back exactly 64 characters
    // long.
    MatchConfig config = Config(1, std::string(64, 'N'), 0x41414141);
    const auto readConfig = MatchRecordReader::ReadConfig(ConfigRecord(config));
    ASSERT_TRUE(readConfig);
    EXPECT_EQ(readConfig->Name(), std::string(64, 'N'));
    MatchUserRecord user = User(std::string(1024, 'R'), 1);
    // The consolation value sits beside a reward that fills all 1024 bytes. It must come back
    // unchanged and stay out of the reward text.
    user.consolation = 'C';
    const auto readUser = MatchRecordReader::ReadUserRecord(UserRecord(user));
    ASSERT_TRUE(readUser);
    EXPECT_EQ(readUser->RewardText(), std::string(1024, 'R'));
    EXPECT_EQ(readUser->consolation, 'C');
    // ArrayText on a shorter text stops at its terminator.
    EXPECT_EQ(MatchRecordReader::ArrayText(User("一等奖", 0).reward), "一等奖");
}
