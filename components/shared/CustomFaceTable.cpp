/*
 * Finds custom face pictures through an INI table whose path Load keeps; every Find reads the file
 * again.
 */
#include "components/shared/CustomFaceTable.h"

#include "components/support/ComponentFiles.h"
#include "platform/IniFile.h"

#include <string>

bool CustomFaceTable::Load(std::string_view file)
{
    m_file = ComponentFiles::Resolve(file);
    std::error_code error;
    return std::filesystem::is_regular_file(m_file, error);
}

std::optional<std::filesystem::path> CustomFaceTable::Find(std::uint32_t faceKey) const
{
    // Key 0 never names a face, and a table that was never loaded has an empty path.
    if (m_file.empty() || faceKey == 0)
        return std::nullopt;
    std::string picture = platform::IniFile::GetString(m_file.string(), "CustomFace", std::to_string(faceKey), "");
    if (picture.empty())
        return std::nullopt;
    // The picture is looked for in the table file's own folder, not in the library folder.
    std::filesystem::path found = ComponentFiles::FindFile(m_file.parent_path(), {picture});
    if (found.empty())
        return std::nullopt;
    return found;
}
