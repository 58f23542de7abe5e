/*
 * Reads and writes the game's data files as whole byte arrays, with paths resolved through
 * PathLookup. Write hands the bytes to FileRewrite::Store. Update takes an flock on the current
 * file, reads it, lets the caller's Change build new bytes and stores them, all under that lock.
 * SetAside renames an unreadable file to a timestamped name that never overwrites another file.
 * Read checks the file's type and size before reading and reports the kind of failure.
 */
#include "core/DataFile.h"

#include "platform/BoundedFile.h"
#include "platform/FileRewrite.h"
#include "platform/PathLookup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::filesystem::path Resolved(const std::filesystem::path& path)
{
    return platform::PathLookup::Resolve(path.string());
}

// The file's lock, taken on an open descriptor of the file that the path names when the lock
// is granted; -1, with the reason, when the file cannot be opened or is no regular file.
int LockCurrentFile(const std::filesystem::path& target, std::string& error)
{
    // The loop runs again only when the file at the path was replaced while this process waited
    // for the lock.
    for (;;) {
        // Created empty when missing, with the process's usual permissions; never waits on a pipe.
        const int descriptor = open(target.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        if (descriptor < 0) {
            const int reason = errno;
            error = "cannot read " + target.string() + ": " + platform::FileRewrite::FailureReason(target, reason);
            return -1;
        }
        struct stat held {};
        struct stat named {};
        int locked = -1;
        // Only a regular file is locked; for anything else locked stays -1 and the call fails.
        if (fstat(descriptor, &held) == 0 && S_ISREG(held.st_mode)) {
            do
                locked = flock(descriptor, LOCK_EX);
            while (locked != 0 && errno == EINTR);
        }
        if (locked != 0) {
            const int reason = errno;
            error = "cannot read " + target.string() + ": " + platform::FileRewrite::FailureReason(target, reason);
            close(descriptor);
            return -1;
        }
        // Another writer renamed its new file over the one this lock was waiting on.
        if (stat(target.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return descriptor;
        close(descriptor);
    }
}

// Stores the bytes as the file's; false with the errno of the failure in `reason`.
bool Store(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, int& reason)
{
    // errno is cleared first, so a Store failure that sets no errno reports reason 0.
    errno = 0;
    if (platform::FileRewrite::Store(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return true;
    reason = errno;
    return false;
}

} // namespace

bool DataFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error)
{
    // Write uses the same FinalTarget of the resolved path as Update, so both store to the same
    // file for a given path.
    const std::filesystem::path target = platform::FileRewrite::FinalTarget(Resolved(path));
    int reason = 0;
    if (Store(target, bytes, reason))
        return true;
    error = platform::FileRewrite::FailureReport(target, reason);
    return false;
}

bool DataFile::Update(const std::filesystem::path& path, std::size_t maxBytes, const Change& change,
                      std::string& error)
{
    const std::filesystem::path target = platform::FileRewrite::FinalTarget(Resolved(path));
    const int descriptor = LockCurrentFile(target, error);
    if (descriptor < 0)
        return false;
    std::string refusal;
    // ReadRest reads at most maxBytes from the locked descriptor and gives nullopt, with a refusal
    // text, for a longer file or a read error.
    const std::optional<std::string> current = platform::BoundedFile::ReadRest(descriptor, maxBytes, refusal);
    std::vector<std::uint8_t> next;
    bool written = false;
    // A reason of -1 means Store was never tried, so an error from ReadRest or from change stays
    // as written; only a failed Store sets it to 0 or more.
    int reason = -1;
    if (!current)
        error = target.string() + " " + refusal;
    else if (change({reinterpret_cast<const std::uint8_t*>(current->data()), current->size()}, next, error))
        written = Store(target, next, reason);
    // A file made empty for the lock that nothing was written to goes again.
    if (!written && current && current->empty())
        unlink(target.c_str());
    close(descriptor);
    // Said once the file made for the lock is gone: it was no previous file.
    if (!written && reason >= 0)
        error = platform::FileRewrite::FailureReport(target, reason);
    return written;
}

bool DataFile::SetAside(const std::filesystem::path& path, std::time_t now, std::filesystem::path& kept,
                        std::string& error)
{
    const std::filesystem::path source = Resolved(path);
    std::tm local {};
    // localtime_r fills a caller-owned tm, so no static buffer is shared with other threads.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = source.filename().string() + ".damaged-" + stamp;
    // Two damaged files within one second get numbered names.
    constexpr int Tries = 100;
    // Names tried are base, then base-2 up to base-100.
    for (int attempt = 1; attempt <= Tries; ++attempt) {
        const std::filesystem::path candidate
            = source.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing an existing
        // file.
        if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            kept = candidate;
            return true;
        }
        // Any error other than EEXIST ends the search at once.
        if (errno != EEXIST)
            break;
    }
    // errno is from the last rename, so after 100 taken names it reports that the name exists.
    error = "cannot move " + source.string() + " aside: " + std::strerror(errno);
    return false;
}

bool DataFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                    std::string& error, ReadFailure* failure)
{
    const std::filesystem::path source = Resolved(path);
    // refuse records the kind and the reason and returns false, without touching bytes.
    const auto refuse = [&](ReadFailure kind, std::string why) {
        if (failure != nullptr)
            *failure = kind;
        error = std::move(why);
        return false;
    };
    const auto cannotRead = [&](int reason) {
        // ENOENT maps to Missing and EACCES or EPERM to NotPermitted; every other errno, including
        // 0, maps to Refused.
        const ReadFailure kind = reason == ENOENT                     ? ReadFailure::Missing
                                 : reason == EACCES || reason == EPERM ? ReadFailure::NotPermitted
                                                                       : ReadFailure::Refused;
        return refuse(kind, "cannot read " + source.string() + ": " + platform::FileRewrite::FailureReason(source, reason));
    };
    struct stat status {};
    if (stat(source.c_str(), &status) != 0)
        return cannotRead(errno);
    // A non-regular file is reported with reason 0, so it is classed as Refused.
    if (!S_ISREG(status.st_mode))
        return cannotRead(0);
    // The size from stat is checked before the file is opened, so an oversized file is never read.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return refuse(ReadFailure::Refused, source.string() + " is " + std::to_string(status.st_size) +
                                                " bytes long, more than " + std::to_string(maxBytes));
    }
    std::string refusal;
    const int descriptor = platform::BoundedFile::Open(source, maxBytes, refusal);
    if (descriptor < 0)
        return cannotRead(errno);
    // maxBytes bounds the read again, since the file can grow after the stat.
    const std::optional<std::string> whole = platform::BoundedFile::ReadRest(descriptor, maxBytes, refusal);
    close(descriptor);
    if (!whole)
        return refuse(ReadFailure::Refused, source.string() + " " + refusal);
    // bytes is assigned only here, after the whole file was read.
    bytes.assign(whole->begin(), whole->end());
    if (failure != nullptr)
        *failure = ReadFailure::None;
    return true;
}
