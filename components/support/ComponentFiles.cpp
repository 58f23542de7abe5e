/*
 * Locates files relative to the loaded shared library and copies text results into buffers
 * supplied by the caller.
 */
#include "components/support/ComponentFiles.h"

#include "platform/PathLookup.h"
#include "platform/Utf8Text.h"

#include <dlfcn.h>

#include <cstring>

std::filesystem::path ComponentFiles::LibraryFolder()
{
    Dl_info info{};
    // dladdr on one of this library's own functions names the library file; when that fails, the
    // current directory becomes the base.
    if (dladdr(reinterpret_cast<void*>(&ComponentFiles::LibraryFolder), &info) == 0 || !info.dli_fname)
        return std::filesystem::current_path();
    return std::filesystem::absolute(info.dli_fname).parent_path();
}

std::filesystem::path ComponentFiles::Resolve(std::string_view path)
{
    return platform::PathLookup::Resolve(LibraryFolder(), path);
}

std::filesystem::path ComponentFiles::FindFile(const std::filesystem::path& folder,
                                               std::initializer_list<std::string_view> names)
{
    // Names are tried in order and the first existing regular file wins; a failed status check
    // counts as absent.
    for (std::string_view name : names) {
        std::filesystem::path candidate = platform::PathLookup::Resolve(folder, name);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

bool ComponentFiles::CopyToBuffer(std::string_view text, char* buffer, std::uint32_t size)
{
    if (!buffer || size == 0)
        return false;
    // One byte is kept back for the terminator: with size 4, "abcdef" becomes "abc".
    std::string_view kept = platform::Utf8Text::Cut(text, size - 1);
    std::memcpy(buffer, kept.data(), kept.size());
    buffer[kept.size()] = '\0';
    return true;
}
