#pragma once

#include "core/GameSaveHeader.h"
#include "core/ReplayInfo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// The replay of one hand: header, replay information and the recorded game messages (each
// record its 16-bit sub-command and a body), with the ".mdsv" file form.
//
// Reading never trusts the file: every count and length is checked against the bytes that
// are left before anything is read or allocated, and a file that does not hold what it
// says is refused with the reason in GetLastError(). Writing goes through a temporary file,
// so a failed write leaves the previous file whole.
class CGameSave {
public:
    static constexpr std::size_t kMaxRecordBytes = 0xFFFF;
    static constexpr std::size_t kMaxPlayers = 4;
    // Far above any hand (a few hundred records of at most a few hundred bytes).
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    CGameSave();
    virtual ~CGameSave();

    // The product word, version 4096, no players, no summary, no records.
    void Reset();
    // Copies the record to the end of the list. A record longer than its 16-bit length can
    // say is not recorded (false): it would make the file unreadable.
    bool AppendRecord(std::span<const std::uint8_t> bytes);
    // Null when the index is not below the record count.
    const std::vector<std::uint8_t>* GetRecord(std::size_t index) const;
    // False for an index not below the record count or a record too long to store.
    bool ReplaceRecord(std::size_t index, std::span<const std::uint8_t> bytes);
    std::size_t GetRecordCount() const { return records_.size(); }
    // The sub-command a record starts with; 0 for a record shorter than one.
    static std::uint16_t SubCommandOf(std::span<const std::uint8_t> record);
    // The first record is a hand's start: the replay holds a whole hand from its beginning.
    bool StartsWithHandStart() const;

    ReplayInfo& GetInfo() { return info_; }
    const ReplayInfo& GetInfo() const { return info_; }
    const GameSaveHeader& GetHeader() const { return header_; }
    // The tag reads exactly the product word up to its zero byte, and the version is 4096.
    bool IsOwnFormat() const;

    std::vector<std::uint8_t> WriteBytes() const;
    // Replaces this object with the file's content; a file that does not parse whole resets
    // it (false, with the reason).
    bool ReadBytes(std::span<const std::uint8_t> bytes);

    // False, with the reason, when the file cannot be written; the old file is kept.
    bool WriteFile(const std::filesystem::path& path);
    // False, with the reason: the object is unchanged when the file cannot be opened or is
    // longer than kMaxFileBytes, and reset when its content is damaged.
    bool ReadFile(const std::filesystem::path& path);
    const std::string& GetLastError() const { return lastError_; }

private:
    GameSaveHeader header_;
    ReplayInfo info_;
    std::vector<std::vector<std::uint8_t>> records_;
    std::string lastError_;
};
