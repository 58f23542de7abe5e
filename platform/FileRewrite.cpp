#include "platform/FileRewrite.h"

#include "platform/BoundedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up on a loop.
constexpr int LinkLimit = 40;

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(descriptor) == 0;
}

// Writes into a temporary file in the target's folder, gives it the old file's mode and
// owner, then renames it over the target.
bool Replace(const fs::path& target, std::string_view bytes, const struct stat& original)
{
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Only the owner or root may give the file away; a file of one's own stays one's own.
    (void)!fchown(descriptor, original.st_uid, original.st_gid);
    bool stored = fchmod(descriptor, original.st_mode & 07777) == 0 && WriteAll(descriptor, bytes);
    stored = close(descriptor) == 0 && stored;
    if (stored && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

bool Create(const fs::path& target, std::string_view bytes)
{
    const int descriptor = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    bool stored = WriteAll(descriptor, bytes);
    stored = close(descriptor) == 0 && stored;
    if (!stored)
        unlink(target.c_str());
    return stored;
}

} // namespace

fs::path FileRewrite::FinalTarget(const fs::path& path)
{
    fs::path target = path;
    std::error_code error;
    for (int hop = 0; hop < LinkLimit && fs::is_symlink(target, error); ++hop) {
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

std::optional<std::string> FileRewrite::ReadForRewrite(const fs::path& target)
{
    struct stat status {};
    if (stat(target.c_str(), &status) != 0)
        return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    // A file without any write permission was made read-only on purpose: even a user who
    // could write it anyway (root) leaves it alone.
    constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (!S_ISREG(status.st_mode) || (status.st_mode & AnyWrite) == 0 || access(target.c_str(), R_OK | W_OK) != 0)
        return std::nullopt;
    std::string refusal;
    return BoundedFile::Read(target, OptionFileLimit, refusal);
}

bool FileRewrite::Store(const fs::path& target, std::string_view bytes)
{
    struct stat original {};
    if (stat(target.c_str(), &original) == 0)
        return S_ISREG(original.st_mode) && Replace(target, bytes, original);
    return errno == ENOENT && Create(target, bytes);
}

} // namespace platform
