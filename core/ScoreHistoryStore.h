#pragma once

#include "core/DataFile.h"
#include "core/ScoreHistoryRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The local player's settled hands, the newest at index 0, and their per-user file
// "UserData/HSD_<user id>.DATA" in the game folder: a 32-bit count, then per record the
// score (32-bit), banker (8-bit, 1 or 0), bid (16-bit) and time (64-bit), newest first.
//
// The file is read back when a user's history is opened: a file that does not hold exactly
// what its count says is refused with the reason and changes nothing. Saving writes a
// temporary file and renames it, so a failed save leaves the previous file whole. Clients of
// one user may share the file: a hand is added under the file's lock to what it holds then.
class ScoreHistoryStore {
public:
    static constexpr std::size_t kRecordBytes = 15;
    // Far above any player's life at the table; the reader refuses a file with more.
    static constexpr std::size_t kMaxRecords = 1'000'000;

    // Inserts at the front (the newest), dropping the oldest record beyond kMaxRecords, so
    // that every saved history can be read again; always true.
    bool Add(const ScoreHistoryRecord& record);
    std::size_t GetCount() const { return records_.size(); }
    // False, leaving `record` alone, when the index is not below the count.
    bool GetRecord(std::size_t index, ScoreHistoryRecord& record) const;

    std::vector<std::uint8_t> WriteBytes() const;
    // Replaces the history with the bytes' records; false, changing nothing, when they are damaged.
    bool ReadBytes(std::span<const std::uint8_t> bytes);

    // The folder of the users' files in the game folder.
    static constexpr const char* DataFolder = "UserData";
    // The user's file in the game folder.
    static std::filesystem::path PathFor(const std::filesystem::path& gameFolder, std::uint32_t userId);
    // A name PathFor gives, for any user id.
    static bool IsUserFileName(std::string_view name);
    // False, with the reason, when the file cannot be written; the old file is kept.
    bool Save(const std::filesystem::path& path);
    // Makes the "UserData" folder when it is missing, then saves to the user's file; false,
    // naming the folder, when it cannot be made.
    bool SaveForUser(const std::filesystem::path& gameFolder, std::uint32_t userId);
    // Adds the record to the file as it is now, under its lock, and takes the file's records
    // as the history: another client of the same user may have added hands since this one
    // read it. When the file cannot be read or written the record is added here only and
    // the result is false, with the reason; a file that cannot be read is left as it is.
    bool AddToFile(const ScoreHistoryRecord& record, const std::filesystem::path& path);
    // The same for the user's file, making the "UserData" folder when it is missing (when it
    // cannot be made, the record is added here only and the reason names the folder).
    bool AddForUser(const ScoreHistoryRecord& record, const std::filesystem::path& gameFolder, std::uint32_t userId);
    // False, with the reason and nothing changed, when the file cannot be read or is damaged.
    // An empty file holds no hands: a client adding the first hand makes it empty and holds
    // it locked until the hand is in.
    bool Load(const std::filesystem::path& path);
    const std::string& GetLastError() const { return lastError_; }
    // Why the last Load could not read the file (None when it read it, damaged or not).
    DataFile::ReadFailure GetLastReadFailure() const { return lastReadFailure_; }

private:
    std::deque<ScoreHistoryRecord> records_;
    std::string lastError_;
    DataFile::ReadFailure lastReadFailure_ = DataFile::ReadFailure::None;
};
