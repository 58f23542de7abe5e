#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// The custom faces of users, listed in a data file of INI form: section [CustomFace], the
// face key as the key name and the picture (relative to the data file's folder) as value.
class CustomFaceTable {
public:
    // False when the file does not exist; the table is then empty.
    bool Load(std::string_view file);
    // The picture of a face key when the table lists it and the picture exists.
    std::optional<std::filesystem::path> Find(std::uint32_t faceKey) const;

private:
    std::filesystem::path m_file;
};
