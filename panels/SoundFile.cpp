/*
 * Reads a sound file whole after resolving its path, through a size-bounded reader, and logs any
 * refusal with the path.
 */
#include "panels/SoundFile.h"

#include "platform/BoundedFile.h"
#include "platform/DebugOutput.h"
#include "platform/PathLookup.h"

std::vector<char> SoundFile::Read(const std::string& path)
{
    std::string refusal;
    const std::optional<std::string> bytes = platform::BoundedFile::Read(platform::PathLookup::Resolve(path), SizeLimit, refusal);
    if (!bytes) {
        platform::DebugOutput::Write("Sound file " + path + " " + refusal);
        // Callers get an empty vector for any refusal.
        return {};
    }
    return {bytes->begin(), bytes->end()};
}
