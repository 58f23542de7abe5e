/*
 * Builds the emotion list of a folder from the numbered entries of its catalogue file or, when
 * there is none, from the picture files found in the folder itself. Either way an entry is
 * returned only when its picture file existed at reading time.
 */
#include "components/shared/EmotionCatalogue.h"

#include "platform/IniFile.h"
#include "platform/PathLookup.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* Section = "Emotion";

bool IsRegularFile(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The extension is lowered first, so "smile.PNG" counts as a picture.
bool IsPicture(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".gif" || extension == ".bmp" || extension == ".jpg";
}

std::vector<EmotionCatalogue::Entry> PicturesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> pictures;
    // Directory errors go into `error` instead of throwing, so an unreadable or missing folder
    // yields an empty list.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && IsPicture(entry.path()))
            pictures.push_back(entry.path());
    // All pictures share one folder, so sorting the full paths orders them by file name.
    std::sort(pictures.begin(), pictures.end());
    std::vector<EmotionCatalogue::Entry> entries;
    for (const std::filesystem::path& picture : pictures)
        entries.push_back({"/:" + picture.stem().string(), picture.stem().string(), picture});
    return entries;
}

} // namespace

std::vector<EmotionCatalogue::Entry> EmotionCatalogue::Read(const std::filesystem::path& folder)
{
    const std::filesystem::path catalogue = platform::PathLookup::Resolve(folder, FileName);
    if (!IsRegularFile(catalogue))
        return PicturesIn(folder);
    const std::string file = catalogue.string();
    // A negative count reads nothing, and a count above MaxEntries reads only numbers 1 to 256.
    const int count = std::clamp(platform::IniFile::GetInt(file, Section, "Count", 0), 0, MaxEntries);
    std::vector<Entry> entries;
    for (int index = 1; index <= count; ++index) {
        const std::string number = std::to_string(index);
        Entry entry{platform::IniFile::GetString(file, Section, "Code" + number, ""),
                    platform::IniFile::GetString(file, Section, "Name" + number, ""), {}};
        const std::string picture = platform::IniFile::GetString(file, Section, "File" + number, "");
        // Numbers are not compacted: with Count=3 and entry 2 lacking a code, entries 1 and 3
        // become the list's two items.
        if (entry.code.empty() || picture.empty() || picture.find_first_of("/\\") != std::string::npos)
            continue;
        entry.picture = platform::PathLookup::Resolve(folder, picture);
        if (IsRegularFile(entry.picture))
            entries.push_back(std::move(entry));
    }
    return entries;
}
