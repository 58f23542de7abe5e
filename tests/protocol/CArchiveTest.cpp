/*
 * Checks the byte format of CArchive over CSafeMemFile: little-endian integers without padding,
 * texts with a length prefix that grows with the length and GBK bytes in the stream, standard
 * strings with a four-byte count, and raw bytes passed through. Store and Load run a lambda
 * against a storing or a loading archive, so each test writes a body and reads it back. Truncated,
 * forged or wrong-direction input must end in a CArchiveException whose cause the tests compare.
 * The file's own read-only and growth rules are checked last.
 */
#include "core/CArchive.h"
#include "core/CSafeMemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Store(const std::function<void(CArchive&)>& write)
{
    // Starts at 512 but grows past it, as the growing-file test shows with 2000 bytes.
    CSafeMemFile file(512);
    CArchive archive(file, CArchive::store);
    write(archive);
    auto bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

void Load(const Bytes& body, const std::function<void(CArchive&)>& read)
{
    // The file reads straight from body, which must outlive the archive; a file built this way is
    // read-only.
    CSafeMemFile file(body.data(), body.size());
    CArchive archive(file, CArchive::load);
    read(archive);
}

Bytes Prefix(const Bytes& bytes, std::size_t count)
{
    // count must not exceed the size of bytes.
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

CArchiveException::Cause CauseOfLoading(const Bytes& body, const std::function<void(CArchive&)>& read)
{
    try {
        Load(body, read);
    } catch (const CArchiveException& error) {
        return error.GetCause();
    }
    // Reached only when no exception came; the returned cause is filler after the failure has been
    // reported.
    ADD_FAILURE() << "no archive error";
    return CArchiveException::badSchema;
}

TEST(CArchive, IntegersAreLittleEndianWithoutPadding)
{
    Bytes body = Store([](CArchive& ar) {
        ar << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::int16_t{-2} << std::uint32_t{0x89ABCDEF}
           << std::int32_t{-1000} << std::int64_t{0x0102030405060708};
    });
    // Traced: 0x1234 gives 34 12, -2 gives FE FF, and -1000 is 0xFFFFFC18, which gives 18 FC FF
    // FF. The six values take 1 + 2 + 2 + 4 + 4 + 8 = 21 bytes with nothing between them.
    EXPECT_EQ(body, (Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x18, 0xFC, 0xFF, 0xFF,
                           0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));

    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::int16_t s16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t s32 = 0;
    std::int64_t time = 0;
    Load(body, [&](CArchive& ar) { ar >> u8 >> u16 >> s16 >> u32 >> s32 >> time; });
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(s32, -1000);
    EXPECT_EQ(time, 0x0102030405060708);
}

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

// Makes the test output show the length alone instead of the whole prefix.
void PrintTo(const PrefixCase& c, std::ostream* os)
{
    *os << c.length << " bytes";
}

class FrameworkStringPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(FrameworkStringPrefix, TakesTheShortestFormThatHoldsTheLength)
{
    const PrefixCase& c = GetParam();
    const std::string text(c.length, 'x');
    Bytes body = Store([&](CArchive& ar) { ar << text; });
    // Each 'x' is one byte in the stream, so the body is the prefix plus length bytes.
    ASSERT_EQ(body.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Prefix(body, c.prefix.size()), c.prefix);

    std::string read;
    Load(body, [&](CArchive& ar) { ar >> read; });
    EXPECT_EQ(read, text);
}

// Read from the expected bytes: up to 254 the length is a single byte. 255 takes FF and then the
// 16-bit 0x00FF as FF 00, and 0xFFFD still fits as FF FD FF. 0xFFFE and above take FF and FF FF
// and then a 32-bit length, so 0x10000 ends in 00 00 01 00.
INSTANTIATE_TEST_SUITE_P(Boundaries, FrameworkStringPrefix,
                         testing::Values(PrefixCase{0, {0x00}}, PrefixCase{254, {0xFE}},
                                         PrefixCase{255, {0xFF, 0xFF, 0x00}},
                                         PrefixCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                         PrefixCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                         PrefixCase{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}));

TEST(CArchive, TextsAreGbkInTheStreamAndUtf8Here)
{
    const std::string text = "序列化出错";
    Bytes body = Store([&](CArchive& ar) { ar << text; });
    // Five characters of two GBK bytes each; the prefix counts bytes.
    ASSERT_EQ(body.size(), 11u);
    // Ten bytes fit the one-byte prefix.
    EXPECT_EQ(body[0], 10);
    EXPECT_EQ(Prefix(body, 3), (Bytes{10, 0xD0, 0xF2})); // 序

    std::string read;
    Load(body, [&](CArchive& ar) { ar >> read; });
    EXPECT_EQ(read, text);

    std::string raw;
    // ReadStringBytes gives the stream bytes without turning them into UTF-8, so its size is ten
    // and not the UTF-8 length.
    Load(body, [&](CArchive& ar) { raw = ar.ReadStringBytes(); });
    EXPECT_EQ(raw.size(), 10u);
}

TEST(CArchive, EmptyStandardStringIsFourZeroBytes)
{
    // The count takes four little-endian bytes even when it is zero.
    EXPECT_EQ(Store([](CArchive& ar) { ArchiveWriteStdString(ar, ""); }), (Bytes{0, 0, 0, 0}));

    std::string read = "stale";
    // The read replaces whatever the target held.
    Load({0, 0, 0, 0}, [&](CArchive& ar) { ArchiveReadStdString(ar, read); });
    EXPECT_EQ(read, "");
}

TEST(CArchive, StandardStringIsCountThenGbkBytes)
{
    Bytes body = Store([](CArchive& ar) { ArchiveWriteStdString(ar, "玛朵"); });
    // Two characters of two GBK bytes each give a count of 4 and a body of 4 + 4 = 8 bytes.
    EXPECT_EQ(Prefix(body, 4), (Bytes{4, 0, 0, 0}));
    EXPECT_EQ(body.size(), 8u);

    std::string read;
    Load(body, [&](CArchive& ar) { ArchiveReadStdString(ar, read); });
    EXPECT_EQ(read, "玛朵");
}

TEST(CArchive, RawBytesPassUnconverted)
{
    const Bytes block{0x00, 0xFF, 0x80, 0x81};
    Bytes body = Store([&](CArchive& ar) {
        ar.WriteBytes(block);
        ar.WriteStdStringBytes("\xFF\xFE");
    });
    // WriteBytes adds no prefix. WriteStdStringBytes adds the four-byte count 2 and leaves FF FE
    // unconverted, although those bytes are not valid UTF-8.
    EXPECT_EQ(body, (Bytes{0x00, 0xFF, 0x80, 0x81, 2, 0, 0, 0, 0xFF, 0xFE}));

    // ReadBytes fills as many bytes as the vector holds, here 4.
    Bytes readBlock(4);
    std::string readText;
    Load(body, [&](CArchive& ar) {
        ar.ReadBytes(readBlock);
        readText = ar.ReadStdStringBytes();
    });
    EXPECT_EQ(readBlock, block);
    EXPECT_EQ(readText, "\xFF\xFE");
}

// Every field cut at every length ends in the end-of-file error, never in a read
// beyond the buffer (the sanitizer builds check that part).
TEST(CArchive, EveryCutOfEveryFieldKindRaisesEndOfFile)
{
    // 300 characters need the longer prefix form, so the cuts fall inside both prefix forms and
    // inside the text.
    const std::string longText(300, 'y');
    const std::vector<std::pair<Bytes, std::function<void(CArchive&)>>> fields = {
        {Store([](CArchive& ar) { ar << std::uint16_t{1}; }), [](CArchive& ar) { std::uint16_t v; ar >> v; }},
        {Store([](CArchive& ar) { ar << std::uint32_t{1}; }), [](CArchive& ar) { std::uint32_t v; ar >> v; }},
        {Store([](CArchive& ar) { ar << std::int64_t{1}; }), [](CArchive& ar) { std::int64_t v; ar >> v; }},
        {Store([](CArchive& ar) { ar << std::string_view("abc"); }), [](CArchive& ar) { std::string v; ar >> v; }},
        {Store([&](CArchive& ar) { ar << longText; }), [](CArchive& ar) { std::string v; ar >> v; }},
        {Store([](CArchive& ar) { ArchiveWriteStdString(ar, "abc"); }),
         [](CArchive& ar) { std::string v; ArchiveReadStdString(ar, v); }},
    };
    for (const auto& [body, read] : fields) {
        // The full body must read cleanly before its cuts are tried.
        Load(body, read);
        // Cut 0 leaves nothing, and the last cut lacks one byte.
        for (std::size_t cut = 0; cut < body.size(); ++cut)
            EXPECT_EQ(CauseOfLoading(Prefix(body, cut), read), CArchiveException::endOfFile) << "cut " << cut;
    }
}

TEST(CArchive, FailedReadLeavesItsTargetAlone)
{
    std::uint32_t value = 77;
    // Three bytes cannot hold a 32-bit value.
    EXPECT_THROW(Load({1, 2, 3}, [&](CArchive& ar) { ar >> value; }), CArchiveException);
    EXPECT_EQ(value, 77u);
}

TEST(CArchive, ForgedHugeLengthsFailWithoutSizingStorage)
{
    // Seven bytes of FF reach the 32-bit length 0xFFFFFFFF with only one byte behind it, so the
    // read must fail on the missing bytes.
    EXPECT_EQ(CauseOfLoading({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},
                             [](CArchive& ar) { std::string v; ar >> v; }),
              CArchiveException::endOfFile);
    // Here the four-byte count is 0xFFFFFFFF with one byte left.
    EXPECT_EQ(CauseOfLoading({0xFF, 0xFF, 0xFF, 0xFF, 'a'},
                             [](CArchive& ar) { std::string v; ArchiveReadStdString(ar, v); }),
              CArchiveException::endOfFile);
}

TEST(CArchive, WideCharacterMarkerIsRefused)
{
    // A prefix starting FF FE is the wide-character marker, and it is refused as a bad schema
    // rather than read.
    EXPECT_EQ(CauseOfLoading({0xFF, 0xFE, 0xFF, 0x01, 'a', 0}, [](CArchive& ar) { std::string v; ar >> v; }),
              CArchiveException::badSchema);
}

TEST(CArchive, DirectionIsEnforced)
{
    CSafeMemFile file(512);
    CArchive storing(file, CArchive::store);
    std::uint8_t value = 0;
    // The empty body only feeds the wrapper's own archive; the read that throws is the one on the
    // storing archive.
    EXPECT_EQ(CauseOfLoading({}, [&](CArchive&) { storing >> value; }), CArchiveException::writeOnly);

    const Bytes body{1};
    CSafeMemFile received(body.data(), body.size());
    CArchive loading(received, CArchive::load);
    try {
        loading << std::uint8_t{1};
        // Reached only when the write did not throw.
        ADD_FAILURE() << "a loading archive wrote";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::readOnly);
    }
}

TEST(CSafeMemFile, ReceivedBodyIsReadOnlyAndReadsStopAtItsEnd)
{
    const Bytes body{1, 2, 3};
    CSafeMemFile file(body.data(), body.size());
    // Writing to a received body throws std::logic_error, not an archive error.
    EXPECT_THROW(file.Write(body.data(), 1), std::logic_error);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    // At the end of the body a read returns 0 instead of throwing.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(file.GetLength(), 3u);
}

TEST(CSafeMemFile, GrowingFileKeepsEverythingWritten)
{
    CSafeMemFile file(512);
    Bytes expected;
    for (int i = 0; i < 2000; ++i) {
        // i * 7 wraps to a byte, so the 2000 bytes vary.
        std::uint8_t byte = static_cast<std::uint8_t>(i * 7);
        file.Write(&byte, 1);
        expected.push_back(byte);
    }
    auto bytes = file.GetBytes();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
}

} // namespace
