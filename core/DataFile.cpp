#include "core/DataFile.h"

#include "platform/BoundedFile.h"
#include "platform/FileRewrite.h"
#include "platform/PathLookup.h"

#include <cerrno>
#include <cstring>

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
    error = "cannot write " + target.string() + (errno != 0 ? std::string(": ") + std::strerror(errno) : "") +
            "; the previous file is kept";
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
