#pragma once

#include <string>
#include <vector>

// Sound files are read whole, so that the output decodes them from memory.
class SoundFile {
public:
    // The file's bytes, found whatever the case of its path's segments; empty when it
    // cannot be read.
    static std::vector<char> Read(const std::string& path);
};
