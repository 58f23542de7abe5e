/*
 * Keeps the local player's settled hands in a deque, newest first, and moves them to and from a
 * file of 15-byte records behind a 32-bit count. Loading refuses any file whose count does not
 * match its length; adding to a file merges the hand into what the file holds under
 * DataFile::Update and then adopts that list. When the folder or file fails, the hand is still
 * added in memory.
 */
#include "core/ScoreHistoryStore.h"

#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/DataFile.h"

#include <algorithm>

namespace {

constexpr std::size_t kCountBytes = 4;
constexpr std::string_view FilePrefix = "HSD_";
constexpr std::string_view FileSuffix = ".DATA";

// The largest file the reader can accept, 4 + 1,000,000 × 15 = 15,000,004 bytes, passed as the
// size limit to DataFile.
constexpr std::size_t MaxFileBytes()
{
    return kCountBytes + ScoreHistoryStore::kMaxRecords * ScoreHistoryStore::kRecordBytes;
}

// The users' folder, made when it is missing; false, with the reason, when it cannot be (a
// read-only install), so that the failure names the folder rather than a missing file.
bool MakeDataFolder(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    // create_directories gives false both on failure and when the folder already exists, so an
    // existing directory is checked separately.
    if (std::filesystem::create_directories(folder, failure) || std::filesystem::is_directory(folder))
        return true;
    // An entry at the path that is not a folder is reported as a file in its place; otherwise the
    // system's reason is given.
    const bool taken = std::filesystem::exists(folder);
    error = "cannot make the folder " + folder.string() + ": " + (taken ? "a file of that name is in its place" : failure.message());
    return false;
}

} // namespace

bool ScoreHistoryStore::Add(const ScoreHistoryRecord& record)
{
    records_.push_front(record);
    // Only one record is added per call, so dropping one from the back keeps the size at most
    // kMaxRecords.
    if (records_.size() > kMaxRecords)
        records_.pop_back();
    return true;
}

bool ScoreHistoryStore::GetRecord(std::size_t index, ScoreHistoryRecord& record) const
{
    if (index >= records_.size())
        return false;
    record = records_[index];
    return true;
}

std::vector<std::uint8_t> ScoreHistoryStore::WriteBytes() const
{
    CSafeMemFile file(kCountBytes + records_.size() * kRecordBytes);
    CArchive archive(file, CArchive::store);
    archive << static_cast<std::uint32_t>(records_.size());
    for (const ScoreHistoryRecord& record : records_)
        archive << record.score << static_cast<std::uint8_t>(record.banker ? 1 : 0) << record.bid << record.time;
    const auto bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

bool ScoreHistoryStore::ReadBytes(std::span<const std::uint8_t> bytes)
{
    CSafeMemFile file(bytes.data(), bytes.size());
    CArchive archive(file, CArchive::load);
    std::uint32_t count = 0;
    // Checked before the read, so that a short input gets a message instead of an archive
    // exception.
    if (bytes.size() < kCountBytes) {
        lastError_ = "the score history ends before its count";
        return false;
    }
    archive >> count;
    // The count must account for every byte that follows, checked before anything is sized.
    if (count > kMaxRecords || file.GetRemaining() != std::size_t{count} * kRecordBytes) {
        lastError_ = "the score history is damaged: " + std::to_string(count) + " records do not fill its " +
                     std::to_string(file.GetRemaining()) + " bytes";
        return false;
    }
    // Reached only when the length matches, so the reads below cannot run out of bytes: a count of
    // 2 leaves exactly 30 bytes.
    std::deque<ScoreHistoryRecord> read(count);
    for (std::size_t index = 0; index < count; ++index) {
        ScoreHistoryRecord& record = read[index];
        std::uint8_t banker = 0;
        archive >> record.score >> banker >> record.bid >> record.time;
        // Any banker byte other than 0 or 1 marks the file damaged; the records go into a separate
        // deque, so records_ is untouched on failure.
        if (banker > 1) {
            lastError_ = "the score history is damaged: record " + std::to_string(index) + " has banker byte " +
                         std::to_string(banker);
            return false;
        }
        record.banker = banker == 1;
    }
    records_ = std::move(read);
    lastError_.clear();
    return true;
}

std::filesystem::path ScoreHistoryStore::PathFor(const std::filesystem::path& gameFolder, std::uint32_t userId)
{
    return gameFolder / DataFolder / (std::string(FilePrefix) + std::to_string(userId) + std::string(FileSuffix));
}

bool ScoreHistoryStore::IsUserFileName(std::string_view name)
{
    // The length test demands at least one character between prefix and suffix, so "HSD_.DATA" is
    // refused; that middle must be all ASCII digits.
    if (name.size() <= FilePrefix.size() + FileSuffix.size() || !name.starts_with(FilePrefix)
        || !name.ends_with(FileSuffix))
        return false;
    const std::string_view id = name.substr(FilePrefix.size(), name.size() - FilePrefix.size() - FileSuffix.size());
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ScoreHistoryStore::Save(const std::filesystem::path& path)
{
    return DataFile::Write(path, WriteBytes(), lastError_);
}

bool ScoreHistoryStore::SaveForUser(const std::filesystem::path& gameFolder, std::uint32_t userId)
{
    const std::filesystem::path path = PathFor(gameFolder, userId);
    return MakeDataFolder(path.parent_path(), lastError_) && Save(path);
}

bool ScoreHistoryStore::AddToFile(const ScoreHistoryRecord& record, const std::filesystem::path& path)
{
    ScoreHistoryStore onFile;
    const auto addToWhatIsThere = [&](std::span<const std::uint8_t> current, std::vector<std::uint8_t>& next,
                                      std::string& error) {
        // An empty file starts an empty history; a damaged one fails the update and its error is
        // prefixed with the path.
        if (!current.empty() && !onFile.ReadBytes(current)) {
            error = path.string() + ": " + onFile.GetLastError();
            return false;
        }
        onFile.Add(record);
        next = onFile.WriteBytes();
        return true;
    };
    if (!DataFile::Update(path, MaxFileBytes(), addToWhatIsThere, lastError_)) {
        // The hand is still added to the in-memory history; lastError_ holds the reason.
        Add(record);
        return false;
    }
    // On success the history becomes the file's merged list, which may include hands other clients
    // added.
    records_ = std::move(onFile.records_);
    lastError_.clear();
    return true;
}

bool ScoreHistoryStore::AddForUser(const ScoreHistoryRecord& record, const std::filesystem::path& gameFolder,
                                   std::uint32_t userId)
{
    const std::filesystem::path path = PathFor(gameFolder, userId);
    if (!MakeDataFolder(path.parent_path(), lastError_)) {
        Add(record);
        return false;
    }
    return AddToFile(record, path);
}

bool ScoreHistoryStore::Load(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (!DataFile::Read(path, MaxFileBytes(), bytes, lastError_, &lastReadFailure_))
        return false;
    if (bytes.empty()) {
        records_.clear();
        lastError_.clear();
        return true;
    }
    if (ReadBytes(bytes))
        return true;
    // ReadBytes' message has no path, so it is prefixed here.
    lastError_ = path.string() + ": " + lastError_;
    return false;
}
