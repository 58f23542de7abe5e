#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The emotions of an emotion folder, for the picker and for the chat. The folder's catalogue
// "Emotion.ini" ([Emotion] "Count", then "Code%d", "Name%d" and "File%d" from 1) gives each
// emotion's code, name and picture; an entry without a code, or whose picture is not a file
// of the folder itself, is left out. A folder without a catalogue offers its pictures in
// name order, each named after its file and coded "/:" and that name.
class EmotionCatalogue {
public:
    struct Entry {
        std::string code;
        std::string name;
        std::filesystem::path picture;
    };

    // More than any picker shows; a damaged count beyond it reads no further.
    static constexpr int MaxEntries = 256;
    static constexpr const char* FileName = "Emotion.ini";

    static std::vector<Entry> Read(const std::filesystem::path& folder);
};
