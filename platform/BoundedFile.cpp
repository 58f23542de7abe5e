/*
 * Refuses anything but a regular file within a byte limit, both before and while reading it. Check
 * judges the file by its name, while Open judges the descriptor it has just opened, so the file
 * that is read is the one that was checked. Read chains Open and ReadRest and closes the
 * descriptor itself. ReadRest applies the limit again to the bytes it actually gets, since a file
 * may grow after its size was seen.
 */
#include "platform/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string LargerThan(std::size_t limit)
{
    return "is larger than " + std::to_string(limit) + " bytes";
}

bool Acceptable(const struct stat& status, std::size_t limit, std::string& refusal)
{
    if (!S_ISREG(status.st_mode)) {
        refusal = "is not a regular file";
        return false;
    }
    // A size equal to the limit passes: with a limit of 100, a 100-byte file is accepted and a
    // 101-byte one is refused.
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        refusal = LargerThan(limit);
        return false;
    }
    return true;
}

} // namespace

bool BoundedFile::Check(const std::filesystem::path& path, std::size_t limit, std::string& refusal)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        refusal = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    return Acceptable(status, limit, refusal);
}

int BoundedFile::Open(const std::filesystem::path& path, std::size_t limit, std::string& refusal)
{
    // Opening a pipe without a writer would wait for one.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        refusal = std::string("cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        refusal = std::string("cannot be read: ") + std::strerror(errno);
    else if (Acceptable(status, limit, refusal))
        return descriptor;
    // Reached after an fstat failure or a refusal, so the caller only ever has a returned
    // descriptor to close.
    close(descriptor);
    return -1;
}

std::optional<std::string> BoundedFile::Read(const std::filesystem::path& path, std::size_t limit,
                                             std::string& refusal)
{
    const int descriptor = Open(path, limit, refusal);
    if (descriptor < 0)
        return std::nullopt;
    std::optional<std::string> bytes = ReadRest(descriptor, limit, refusal);
    close(descriptor);
    return bytes;
}

std::optional<std::string> BoundedFile::ReadRest(int descriptor, std::size_t limit, std::string& refusal)
{
    std::optional<std::string> bytes(std::in_place);
    // Room for the file as it is now, read in steps large enough for most files at once.
    struct stat status {};
    // When fstat fails or the descriptor is not a regular file, nothing is reserved and reading
    // still goes on.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        bytes->reserve(std::min(static_cast<std::size_t>(status.st_size), limit));
    char buffer[65536];
    while (bytes) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            refusal = std::string("cannot be read: ") + std::strerror(errno);
            // Emptying the optional both reports the failure and ends the loop, whose condition is
            // the optional itself.
            bytes.reset();
        } else if (count == 0) {
            break;
        } else if (bytes->size() + static_cast<std::size_t>(count) > limit) {
            refusal = LargerThan(limit);
            bytes.reset();
        } else {
            bytes->append(buffer, static_cast<std::size_t>(count));
        }
    }
    return bytes;
}

} // namespace platform
