/*
 * Replaces a file's contents in one step, and reads a file within a size limit. Write puts the
 * bytes in a new file beside the target, flushes it to disk and renames it over the target. A
 * reader therefore sees either the old or the new contents, and a failure removes the temporary
 * file and leaves the target untouched. Both calls report failure by a false return and a text
 * naming the path and the system's reason.
 */
#include "platform/AtomicFile.h"

#include "platform/PathLookup.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        // A short write moves on by the bytes written; 0 bytes written counts as failure, so the
        // loop cannot spin.
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside the target with a name of its own, made with the usual permissions.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id and a process-wide counter keep names apart between processes and between
        // calls, threads included.
        name = target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL never opens an existing file. A taken name tries the next number, and any other
        // error ends the search with errno set. After 100 taken names the result is -1.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error)
{
    std::filesystem::path target = PathLookup::Resolve(path.string());
    // A link is written through: the file it points to is replaced, the link stays.
    std::error_code linkError;
    // If the link cannot be resolved, the target stays the link's own path, and the link itself is
    // then replaced.
    if (std::filesystem::is_symlink(target, linkError)) {
        const std::filesystem::path pointed = std::filesystem::weakly_canonical(target, linkError);
        if (!linkError)
            target = pointed;
    }
    std::string temporary;
    // Made beside the target, so the rename stays in one directory and filesystem, where it
    // replaces the file in one step.
    const int descriptor = CreateTemporaryBeside(target, temporary);
    if (descriptor < 0) {
        error = Reason("cannot create a temporary file for", target, errno);
        return false;
    }
    // A replaced file keeps its permissions; a new one gets the user's usual ones.
    struct stat old {};
    // Only the permission bits are copied; without an existing target the mode is 0666 less the
    // umask.
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(descriptor, old.st_mode & 07777);
    const bool stored = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Saved before close, which may change errno.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!stored || !closed) {
        // A write or fsync failure reports its own errno; a failure of close alone reports close's
        // errno.
        error = Reason("cannot write", target, stored ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    // Until this rename the target is untouched.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason("cannot replace", target, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                      std::string& error)
{
    const std::filesystem::path source = PathLookup::Resolve(path.string());
    const int descriptor = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = Reason("cannot open", source, errno);
        return false;
    }
    std::vector<std::uint8_t> read;
    std::uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = Reason("cannot read", source, errno);
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // The limit is checked before a chunk is kept, so no more than maxBytes are ever held.
        if (read.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = source.string() + " is longer than " + std::to_string(maxBytes) + " bytes";
            ok = false;
            break;
        }
        read.insert(read.end(), buffer, buffer + got);
    }
    ::close(descriptor);
    // bytes changes only on success; on failure it keeps what it had.
    if (ok)
        bytes = std::move(read);
    return ok;
}

} // namespace platform
