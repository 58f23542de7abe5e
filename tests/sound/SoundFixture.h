#pragma once

#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sound_testing {

// A short 16-bit mono tone as a WAV file.
void WriteTone(const std::filesystem::path& file, int milliseconds, int hertz);

// A folder for catalogues and their samples; the output is closed again at the end, so
// every test starts from a closed output.
class SoundFolderTest : public testing::Test {
protected:
    ~SoundFolderTest() override;
    std::filesystem::path Folder() const { return m_folder.Path(); }
    // Writes `name` as a tone in the folder and returns its path.
    std::filesystem::path Tone(const std::string& name, int milliseconds = 200, int hertz = 440);
    // Writes "snd.xml" with `items` inside its "sndresource" element; returns its path.
    std::string Catalogue(const std::string& items);

private:
    testing_support::TempFolder m_folder;
};

} // namespace sound_testing
