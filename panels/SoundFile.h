#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Sound files are read whole, so that the output decodes them from memory.
class SoundFile {
public:
    // Far above any sound of the game (the longest voice is a few hundred kilobytes).
    static constexpr std::size_t SizeLimit = 16 * 1024 * 1024;

    // The file's bytes, found whatever the case of its path's segments; empty when it
    // cannot be read or is no regular file of at most `SizeLimit` bytes (the refusal is
    // logged with the file's name).
    static std::vector<char> Read(const std::string& path);
};
