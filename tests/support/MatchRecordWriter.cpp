/*
 * Builds byte records by running a fill callback against a store archive over a memory file and
 * copying out the file's bytes, so every writer shares the archive operators' encoding. The scalar
 * and string writers are one-liners. The masked record sorts its fields, computes bit-mask words
 * and writes each field with its u16 length, and lists and keyed items wrap such records. Match
 * configurations and user records carry fixed-size GBK text arrays filled through a zero-padding
 * copy.
 */
#include "tests/support/MatchRecordWriter.h"

#include "core/CArchive.h"
#include "platform/GbkCodec.h"

#include <algorithm>
#include <string>

namespace match_writer {

namespace {

// Writes through the message archive, so the bytes are those the readers take.
template <typename Fill>
Bytes Written(Fill fill)
{
    CSafeMemFile file(64);
    CArchive archive(file, CArchive::store);
    fill(archive);
    const auto bytes = file.GetBytes();
    return Bytes(bytes.begin(), bytes.end());
}

// Zero-fills the array first, then copies at most N GBK bytes: with N of 64, a 70-byte name keeps
// its first 64, and a 3-byte name leaves 61 zero bytes after it.
template <std::size_t N>
void CopyGbk(std::string_view utf8, std::array<std::uint8_t, N>& target)
{
    const std::string gbk = platform::GbkCodec::FromUtf8(utf8);
    target.fill(0);
    std::copy_n(gbk.begin(), std::min(gbk.size(), N), target.begin());
}

} // namespace

Bytes U8(std::uint8_t value) { return Written([&](CArchive& a) { a << value; }); }
Bytes U16(std::uint16_t value) { return Written([&](CArchive& a) { a << value; }); }
Bytes U32(std::uint32_t value) { return Written([&](CArchive& a) { a << value; }); }

Bytes Text(std::string_view utf8)
{
    return Written([&](CArchive& a) { ArchiveWriteStdString(a, utf8); });
}

Bytes MaskedRecord(std::vector<Field> fields, std::optional<std::uint16_t> words)
{
    std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.number < b.number; });
    std::uint16_t count = words.value_or(0);
    // Without explicit words the count covers the highest field: fields 3 and 40 give 40 / 32 + 1
    // = 2 words, with bit 3 set in word 0 and bit 8 in word 1.
    if (!words && !fields.empty())
        count = static_cast<std::uint16_t>(fields.back().number / 32 + 1);
    std::vector<std::uint32_t> mask(count);
    // A field beyond an explicit word count gets no mask bit, but its length and bytes are still
    // written below.
    for (const Field& field : fields)
        if (field.number / 32 < mask.size())
            mask[field.number / 32] |= 1u << (field.number % 32);
    return Written([&](CArchive& a) {
        a << count;
        for (std::uint32_t word : mask)
            a << word;
        for (const Field& field : fields) {
            // A sent length shorter than the bytes cuts them. A longer one is written as given,
            // followed by every byte, so 4 bytes sent as 6 write 6 and then 4 bytes.
            const auto length = field.sentLength.value_or(static_cast<std::uint16_t>(field.bytes.size()));
            a << length;
            a.WriteBytes(std::span(field.bytes).first(std::min<std::size_t>(length, field.bytes.size())));
        }
    });
}

Bytes MaskedList(const std::vector<Bytes>& items)
{
    return Written([&](CArchive& a) {
        // The count and the lengths are cast to u16, so values above 65535 wrap.
        a << static_cast<std::uint16_t>(items.size());
        for (const Bytes& item : items) {
            a << static_cast<std::uint16_t>(item.size());
            a.WriteBytes(item);
        }
    });
}

// The key comes before the record with no length of its own; MaskedList supplies the item's
// length.
Bytes TableItem(std::uint16_t tableId, const Bytes& record)
{
    return Written([&](CArchive& a) {
        a << tableId;
        a.WriteBytes(record);
    });
}

Bytes TeamItem(std::uint32_t teamId, const Bytes& record)
{
    return Written([&](CArchive& a) {
        a << teamId;
        a.WriteBytes(record);
    });
}

namespace {

void WriteConfig(CArchive& a, const MatchConfig& config)
{
    a << config.matchNumber;
    a.WriteBytes(config.name);
    a << config.mode;
    a.WriteBytes(config.kept72);
    a << config.signUpKind << config.signUpLimit;
    a.WriteBytes(config.kept92);
    a << static_cast<std::uint32_t>(config.values.size());
    for (std::uint32_t value : config.values)
        a << value;
}

} // namespace

Bytes ConfigRecord(const MatchConfig& config)
{
    return Written([&](CArchive& a) { WriteConfig(a, config); });
}

Bytes FrameRecord(const MatchConfig& config, std::optional<Trailer> trailer)
{
    return Written([&](CArchive& a) {
        WriteConfig(a, config);
        // Four zero bytes follow the configuration, before the optional kind and value.
        a << std::uint32_t{0};
        if (trailer)
            a << trailer->kind << trailer->value;
    });
}

MatchConfig Config(std::uint32_t matchNumber, std::string_view utf8Name, std::uint32_t mode,
                   std::vector<std::uint32_t> values)
{
    // Fields not set here keep their values from a default-constructed MatchConfig.
    MatchConfig config;
    config.matchNumber = matchNumber;
    CopyGbk(utf8Name, config.name);
    config.mode = mode;
    config.values = std::move(values);
    return config;
}

Bytes StatusBlock(const MatchStatusBlock& s)
{
    return Written([&](CArchive& a) {
        a << s.kept0 << s.state << s.stageType << s.kept12 << s.stageTime << s.ruleKind << s.ruleValue
          << s.ruleDuration << s.promotedCount << s.startTime << s.cutOffCount << s.stageIndex;
        a.WriteBytes(s.kept53);
    });
}

Bytes UserRecord(const MatchUserRecord& record)
{
    return Written([&](CArchive& a) {
        a << record.kept0;
        a.WriteBytes(record.reward);
        a << record.consolation;
        a.WriteBytes(record.kept1029);
    });
}

MatchUserRecord User(std::string_view utf8Reward, std::uint8_t consolation)
{
    MatchUserRecord record;
    CopyGbk(utf8Reward, record.reward);
    record.consolation = consolation;
    return record;
}

Bytes TeamRemoval(std::uint32_t teamId)
{
    return U32(teamId);
}

Bytes FrameStrings(std::string_view first, std::string_view second)
{
    return Written([&](CArchive& a) {
        ArchiveWriteStdString(a, first);
        ArchiveWriteStdString(a, second);
    });
}

} // namespace match_writer
