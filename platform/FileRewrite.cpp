#include "platform/FileRewrite.h"

#include "platform/BoundedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up on a loop.
constexpr int LinkLimit = 40;

// mkostemp's six characters at the end of the temporary name.
constexpr std::string_view TemporaryMark = "XXXXXX";

std::string TemporaryName(const std::string& fileName)
{
    return "." + fileName + "." + std::string(TemporaryMark);
}

// The file name a temporary name of that pattern was made for; nothing for any other name.
std::optional<std::string_view> OwnerOfTemporary(std::string_view name)
{
    const std::size_t mark = TemporaryMark.size();
    if (name.size() < mark + 3 || name.front() != '.' || name[name.size() - mark - 1] != '.')
        return std::nullopt;
    for (char c : name.substr(name.size() - mark)) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric)
            return std::nullopt;
    }
    return name.substr(1, name.size() - mark - 2);
}

// A file without any write permission was made read-only on purpose: even a user who
// could write it anyway (root) leaves it alone.
bool MayRewrite(const fs::path& target, const struct stat& status)
{
    constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (!S_ISREG(status.st_mode) || (status.st_mode & AnyWrite) == 0) {
        errno = EACCES;
        return false;
    }
    return access(target.c_str(), R_OK | W_OK) == 0;
}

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
// owner, then renames it over the target. The lock is held until the rename is done.
bool Replace(const fs::path& target, std::string_view bytes, const struct stat& original)
{
    std::string temporary = (target.parent_path() / TemporaryName(target.filename().string())).string();
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    flock(descriptor, LOCK_EX);
    // Only the owner or root may give the file away; a file of one's own stays one's own.
    (void)!fchown(descriptor, original.st_uid, original.st_gid);
    const bool stored = fchmod(descriptor, original.st_mode & 07777) == 0 && WriteAll(descriptor, bytes)
        && rename(temporary.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!stored)
        unlink(temporary.c_str());
    close(descriptor);
    errno = error;
    return stored;
}

// Removes the temporary file when no rewrite holds it, and only the very file that was
// opened, even if the name was taken meanwhile.
void RemoveUnheld(const fs::path& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0
        && lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        unlink(path.c_str());
    close(descriptor);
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
    if (!MayRewrite(target, status))
        return std::nullopt;
    std::string refusal;
    errno = 0;
    std::optional<std::string> bytes = BoundedFile::Read(target, OptionFileLimit, refusal);
    // Refused for its size, before or while it was read.
    if (!bytes && errno == 0)
        errno = EFBIG;
    return bytes;
}

bool FileRewrite::Store(const fs::path& target, std::string_view bytes)
{
    struct stat original {};
    if (stat(target.c_str(), &original) == 0)
        return MayRewrite(target, original) && Replace(target, bytes, original);
    return errno == ENOENT && Create(target, bytes);
}

std::string FileRewrite::FailureReason(const fs::path& target, int error)
{
    struct stat status {};
    if (stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
    return error != 0 ? std::strerror(error) : "";
}

std::string FileRewrite::FailureReport(const fs::path& target, int error)
{
    const std::string reason = FailureReason(target, error);
    std::error_code missing;
    return "cannot write " + target.string() + (reason.empty() ? "" : ": " + reason) +
           (fs::exists(target, missing) ? "; the previous file is kept" : "");
}

void FileRewrite::RemoveLeftovers(const fs::path& folder, const std::function<bool(std::string_view)>& isOwnFile)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::optional<std::string_view> owner = OwnerOfTemporary(name);
        if (owner && isOwnFile(*owner))
            RemoveUnheld(it->path());
    }
}

} // namespace platform
