#include "panels/SoundFile.h"

#include "platform/PathLookup.h"

#include <fstream>
#include <iterator>

std::vector<char> SoundFile::Read(const std::string& path)
{
    std::ifstream in(platform::PathLookup::Resolve(path), std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
