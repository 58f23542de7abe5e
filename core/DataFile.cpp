#include "core/DataFile.h"

#include "platform/BoundedFile.h"
#include "platform/FileRewrite.h"
#include "platform/PathLookup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

std::filesystem::path Resolved(const std::filesystem::path& path)
{
    return platform::PathLookup::Resolve(path.string());
}

} // namespace

bool DataFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error)
{
    const std::filesystem::path target = platform::FileRewrite::FinalTarget(Resolved(path));
    errno = 0;
    if (platform::FileRewrite::Store(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
        return true;
    const int reason = errno;
    std::error_code missing;
    const bool kept = std::filesystem::exists(target, missing);
    error = "cannot write " + target.string() + (reason != 0 ? std::string(": ") + std::strerror(reason) : "") +
            (kept ? "; the previous file is kept" : "");
    return false;
}

bool DataFile::SetAside(const std::filesystem::path& path, std::time_t now, std::filesystem::path& kept,
                        std::string& error)
{
    const std::filesystem::path source = Resolved(path);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = source.filename().string() + ".damaged-" + stamp;
    // Two damaged files within one second get numbered names.
    constexpr int Tries = 100;
    for (int attempt = 1; attempt <= Tries; ++attempt) {
        const std::filesystem::path candidate
            = source.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            kept = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error = "cannot move " + source.string() + " aside: " + std::strerror(errno);
    return false;
}

bool DataFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                    std::string& error)
{
    const std::filesystem::path source = Resolved(path);
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(source, sizeError);
    if (sizeError) {
        error = "cannot read " + source.string() + ": " + sizeError.message();
        return false;
    }
    if (size > maxBytes) {
        error = source.string() + " is " + std::to_string(size) + " bytes long, more than " +
                std::to_string(maxBytes);
        return false;
    }
    std::string refusal;
    const auto whole = platform::BoundedFile::Read(source, maxBytes, refusal);
    if (!whole || whole->size() > maxBytes) {
        error = "cannot read " + source.string();
        return false;
    }
    bytes.assign(whole->begin(), whole->end());
    return true;
}
