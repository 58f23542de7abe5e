/*
 * Turns a hand's replay (header, replay information and recorded messages) into bytes and back,
 * and into files through DataFile. WriteBytes streams the fields through a CArchive over a
 * CSafeMemFile, and ReadBytes reads them back in the same order. The input is parsed into a
 * separate CGameSave, so this object changes only once everything has been read. Counts and
 * lengths from the input are checked against the bytes left before anything is sized or read. A
 * short input (CArchiveException) or a refused count (DamagedFile) resets the object and records
 * the reason in lastError_.
 */
#include "core/CGameSave.h"

#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/DataFile.h"
#include "core/GameMessages.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kGrowStep = 64 * 1024;
// The least a player (an empty name and a score) and a record (a zero length) take.
constexpr std::size_t kLeastPlayerBytes = 1 + 4;
constexpr std::size_t kLeastRecordBytes = 2;

// Why a file is refused; caught within the reader.
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Require(bool holds, const std::string& what)
{
    if (!holds)
        throw DamagedFile(what);
}

// A count read from the file, each of whose items takes at least leastBytes, must fit in
// what is left, so that nothing is sized on a forged count.
void RequireFits(std::size_t count, std::size_t leastBytes, const CSafeMemFile& file, const std::string& what)
{
    // Dividing the bytes left, rather than multiplying the count, keeps the check from
    // overflowing. For example, with 10 bytes left and 5 bytes per item, a count of 2 passes and 3
    // is refused.
    Require(count <= file.GetRemaining() / leastBytes,
            what + " " + std::to_string(count) + " does not fit in the " + std::to_string(file.GetRemaining()) +
                " bytes left at byte " + std::to_string(file.GetPosition()));
}

std::vector<std::uint8_t> ReadBlock(CArchive& archive, CSafeMemFile& file, std::size_t length, const std::string& what)
{
    // A block takes one input byte per element, so a forged length such as a 4-billion-byte
    // summary is refused before the vector is allocated.
    RequireFits(length, 1, file, what);
    std::vector<std::uint8_t> block(length);
    archive.ReadBytes(block);
    return block;
}

} // namespace

CGameSave::CGameSave()
{
    Reset();
}

CGameSave::~CGameSave() = default;

void CGameSave::Reset()
{
    header_ = GameSaveHeader{};
    // IsOwnFormat compares this tag with the product word, so a fresh object carries it.
    std::copy(std::begin(GameSaveHeader::kProductWord), std::end(GameSaveHeader::kProductWord), header_.tag);
    info_ = ReplayInfo{};
    records_.clear();
}

bool CGameSave::AppendRecord(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > kMaxRecordBytes)
        return false;
    records_.emplace_back(bytes.begin(), bytes.end());
    return true;
}

const std::vector<std::uint8_t>* CGameSave::GetRecord(std::size_t index) const
{
    return index < records_.size() ? &records_[index] : nullptr;
}

bool CGameSave::ReplaceRecord(std::size_t index, std::span<const std::uint8_t> bytes)
{
    if (index >= records_.size() || bytes.size() > kMaxRecordBytes)
        return false;
    records_[index].assign(bytes.begin(), bytes.end());
    return true;
}

std::uint16_t CGameSave::SubCommandOf(std::span<const std::uint8_t> record)
{
    // Little-endian: the bytes 0x05 0x01 give 0x0105.
    return record.size() < 2 ? 0 : static_cast<std::uint16_t>(record[0] | (record[1] << 8));
}

bool CGameSave::StartsWithHandStart() const
{
    return !records_.empty() && SubCommandOf(records_.front()) == SUB_S_GAME_START;
}

bool CGameSave::IsOwnFormat() const
{
    // The length is bounded by the tag's size, so a tag that fills its array with no zero byte is
    // read only within the array.
    const std::size_t length = strnlen(header_.tag, sizeof header_.tag);
    return header_.version == GameSaveHeader::kVersion &&
           std::string_view(header_.tag, length) == GameSaveHeader::kProductWord;
}

std::vector<std::uint8_t> CGameSave::WriteBytes() const
{
    CSafeMemFile file(kGrowStep);
    CArchive archive(file, CArchive::store);
    // The tag is always written at its full fixed size, bytes after the zero included, because
    // ReadBytes reads it back as a fixed block.
    archive.WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(header_.tag), sizeof header_.tag));
    archive << header_.version << header_.reserved[0] << header_.reserved[1];
    archive << info_.startTime << info_.endTime << std::string_view(info_.roomName);
    // The player count is narrowed to 16 bits, and ReadBytes refuses any count above kMaxPlayers.
    archive << info_.reserved << static_cast<std::uint16_t>(info_.players.size()) << info_.ownChair;
    for (const TextNumberPair& player : info_.players)
        archive << std::string_view(player.text) << player.number;
    archive << static_cast<std::uint32_t>(info_.summary.size());
    archive.WriteBytes(info_.summary);
    archive << static_cast<std::uint32_t>(records_.size());
    for (const std::vector<std::uint8_t>& record : records_) {
        // This narrowing loses nothing, because AppendRecord and ReplaceRecord keep every record
        // at or below kMaxRecordBytes.
        archive << static_cast<std::uint16_t>(record.size());
        archive.WriteBytes(record);
    }
    const auto bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

bool CGameSave::ReadBytes(std::span<const std::uint8_t> bytes)
{
    CSafeMemFile file(bytes.data(), bytes.size());
    CArchive archive(file, CArchive::load);
    // Parsing into a separate object leaves this one as it was until the whole input has been
    // read.
    CGameSave read;
    try {
        archive.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(read.header_.tag), sizeof read.header_.tag));
        archive >> read.header_.version >> read.header_.reserved[0] >> read.header_.reserved[1];
        ReplayInfo& info = read.info_;
        std::uint16_t playerCount = 0;
        archive >> info.startTime >> info.endTime >> info.roomName >> info.reserved >> playerCount >> info.ownChair;
        Require(playerCount <= kMaxPlayers, std::to_string(playerCount) + " players");
        // This check comes before the resize, so a forged count allocates nothing. For example,
        // with 12 bytes left at most 2 players of 5 bytes each can fit.
        RequireFits(playerCount, kLeastPlayerBytes, file, "player count");
        info.players.resize(playerCount);
        for (TextNumberPair& player : info.players)
            archive >> player.text >> player.number;
        std::uint32_t summaryLength = 0;
        archive >> summaryLength;
        info.summary = ReadBlock(archive, file, summaryLength, "summary length");
        std::uint32_t recordCount = 0;
        archive >> recordCount;
        // The reserve below runs only after this check, so it is bounded by half the bytes left.
        RequireFits(recordCount, kLeastRecordBytes, file, "record count");
        read.records_.reserve(recordCount);
        for (std::uint32_t index = 0; index < recordCount; ++index) {
            std::uint16_t length = 0;
            archive >> length;
            read.records_.push_back(ReadBlock(archive, file, length, "record " + std::to_string(index) + " length"));
        }
    } catch (const CArchiveException&) {
        // A refused file leaves the object in its Reset state and never half-filled.
        Reset();
        lastError_ = "the replay ends early, at byte " + std::to_string(file.GetPosition()) + " of " +
                     std::to_string(bytes.size());
        return false;
    } catch (const DamagedFile& damage) {
        Reset();
        lastError_ = std::string("the replay is damaged: ") + damage.what();
        return false;
    }
    // The object is changed only here, after a complete parse, and any earlier error text is
    // cleared.
    header_ = read.header_;
    info_ = std::move(read.info_);
    records_ = std::move(read.records_);
    lastError_.clear();
    return true;
}

bool CGameSave::WriteFile(const std::filesystem::path& path)
{
    return DataFile::Write(path, WriteBytes(), lastError_);
}

bool CGameSave::ReadFile(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    // Input that cannot be read, or is longer than kMaxFileBytes, returns before ReadBytes, so the
    // object stays unchanged.
    if (!DataFile::Read(path, kMaxFileBytes, bytes, lastError_))
        return false;
    return ReadBytes(bytes);
}
