// The INI reader over any file: reading never fails, and a key write to a file it could
// read is read back as written while another section's key keeps its value.

#include "platform/IniFile.h"
#include "tests/fuzz/FuzzInputs.h"

#include <cstdlib>
#include <span>
#include <string>

namespace {

const std::string& FilePath()
{
    static const std::string path = (fuzz_support::ScratchFolder() / "UserConfig.ini").string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using platform::IniFile;
    const std::string& file = FilePath();
    fuzz_support::WriteFile(file, std::span(data, size));

    IniFile::GetString(file, "Public", "GameName", "");
    IniFile::GetInt(file, "Color", "ChatColor", -1);
    const std::string other = IniFile::GetString(file, "Config", "Lookon", "none");
    if (!IniFile::WriteString(file, "GameOption", "Sound", "0x1F"))
        return 0;
    if (IniFile::GetString(file, "GameOption", "Sound", "") != "0x1F" ||
        IniFile::GetInt(file, "gameoption", "SOUND", 0) != 0x1F ||
        IniFile::GetString(file, "Config", "Lookon", "none") != other)
        std::abort();
    return 0;
}
