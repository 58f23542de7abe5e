/*
 * Parses the fixed-layout match records. Each reader checks the span against its kind's minimum
 * size before reading, so the fixed fields stay inside it. The configuration and frame readers
 * then bound the value count by what the span still holds. Both share the first 112 bytes through
 * ReadConfigFields. Bytes past what a reader takes are ignored.
 */
#include "core/MatchRecordReader.h"

#include "core/CArchive.h"
#include "platform/GbkCodec.h"

#include <algorithm>

namespace {

void ReadConfigFields(CArchive& archive, MatchConfig& config)
{
    // The field widths 4, 64, 4, 12, 4, 4 and 20 add up to MatchConfig::kBytes, leaving the
    // archive at the value count.
    archive >> config.matchNumber;
    archive.ReadBytes(config.name);
    archive >> config.mode;
    archive.ReadBytes(config.kept72);
    archive >> config.signUpKind >> config.signUpLimit;
    archive.ReadBytes(config.kept92);
}

// The count and its values; the count is refused unless its values fit in what is left
// of the record, so a forged count sizes nothing.
bool ReadValues(CArchive& archive, std::size_t remaining, MatchConfig& config)
{
    std::uint32_t count = 0;
    archive >> count;
    // ReadConfig ensures at least 116 bytes, so remaining is at least 4 and the subtraction cannot
    // wrap. With a 124-byte record, remaining is 12 and at most 2 values are accepted.
    if (count > (remaining - 4) / 4)
        return false;
    config.values.resize(count);
    for (std::uint32_t& value : config.values)
        archive >> value;
    return true;
}

} // namespace

std::optional<MatchConfig> MatchRecordReader::ReadConfig(std::span<const std::uint8_t> record)
{
    if (record.size() < kValuesOffset)
        return std::nullopt;
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    MatchConfig config;
    ReadConfigFields(archive, config);
    if (!ReadValues(archive, record.size() - kCountOffset, config))
        return std::nullopt;
    return config;
}

std::optional<MatchRecordReader::FrameRecord> MatchRecordReader::ReadFrameRecord(std::span<const std::uint8_t> body)
{
    if (body.size() < kFrameRecordBase)
        return std::nullopt;
    CSafeMemFile file(body.data(), body.size());
    CArchive archive(file, CArchive::load);
    FrameRecord record;
    ReadConfigFields(archive, record.config);
    // The record's length in 64 bits: no count can wrap it below the body's size.
    std::uint32_t count = 0;
    archive >> count;
    // The 4 bytes past kValuesOffset are the unused word after the values, so 3 values need 132
    // bytes.
    const std::uint64_t length = kFrameRecordBase + 4ull * count;
    if (body.size() < length)
        return std::nullopt;
    record.config.values.resize(count);
    for (std::uint32_t& value : record.config.values)
        archive >> value;
    std::uint32_t unused = 0;
    archive >> unused;
    try {
        // With a single trailer byte, the kind is still set and the value keeps 0.
        archive >> record.kind >> record.value;
    } catch (const CArchiveException&) {
        // A trailer cut short keeps what it holds.
    }
    return record;
}

std::optional<MatchStatusBlock> MatchRecordReader::ReadStatus(std::span<const std::uint8_t> block)
{
    if (block.size() < MatchStatusBlock::kBytes)
        return std::nullopt;
    CSafeMemFile file(block.data(), block.size());
    CArchive archive(file, CArchive::load);
    MatchStatusBlock status;
    // These fields take 53 bytes and kept53 the last 3, exactly kBytes, which the size check above
    // ensures are present.
    archive >> status.kept0 >> status.state >> status.stageType >> status.kept12 >> status.stageTime >>
        status.ruleKind >> status.ruleValue >> status.ruleDuration >> status.promotedCount >> status.startTime >>
        status.cutOffCount >> status.stageIndex;
    archive.ReadBytes(status.kept53);
    return status;
}

std::optional<MatchUserRecord> MatchRecordReader::ReadUserRecord(std::span<const std::uint8_t> record)
{
    if (record.size() < MatchUserRecord::kBytes)
        return std::nullopt;
    CSafeMemFile file(record.data(), record.size());
    CArchive archive(file, CArchive::load);
    MatchUserRecord user;
    archive >> user.kept0;
    archive.ReadBytes(user.reward);
    archive >> user.consolation;
    archive.ReadBytes(user.kept1029);
    return user;
}

std::string MatchRecordReader::ArrayText(std::span<const std::uint8_t> characters)
{
    // With no zero byte, the whole array is converted.
    const auto end = std::find(characters.begin(), characters.end(), std::uint8_t{0});
    return platform::GbkCodec::ToUtf8(
        std::string_view(reinterpret_cast<const char*>(characters.data()),
                         static_cast<std::size_t>(end - characters.begin())));
}

std::string MatchConfig::Name() const
{
    return MatchRecordReader::ArrayText(name);
}

std::string MatchUserRecord::RewardText() const
{
    return MatchRecordReader::ArrayText(reward);
}
