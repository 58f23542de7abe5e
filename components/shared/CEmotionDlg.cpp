#include "components/shared/CEmotionDlg.h"

#include "components/support/ComponentFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

constexpr std::int32_t kColumns = 10;
constexpr std::int32_t kCellSize = 30;

bool IsPicture(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".gif" || extension == ".bmp" || extension == ".jpg";
}

std::vector<std::filesystem::path> PicturesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> pictures;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && IsPicture(entry.path()))
            pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

} // namespace

bool CEmotionDlg::Create(IEmotionSink* owner)
{
    m_owner = owner;
    m_created = true;
    return true;
}

bool CEmotionDlg::SetEmotionFolder(const char* folder)
{
    m_emotions.clear();
    if (!folder)
        return false;
    for (const std::filesystem::path& picture : PicturesIn(ComponentFiles::Resolve(folder))) {
        EmotionRecord emotion{};
        ComponentFiles::CopyToBuffer(picture.string(), emotion.szPicture, sizeof emotion.szPicture);
        ComponentFiles::CopyToBuffer("/:" + picture.stem().string(), emotion.szCode, sizeof emotion.szCode);
        m_emotions.push_back(emotion);
    }
    return true;
}

void CEmotionDlg::GetWindowSize(std::int32_t* width, std::int32_t* height)
{
    std::int32_t count = static_cast<std::int32_t>(m_emotions.size());
    std::int32_t rows = std::max<std::int32_t>(1, (count + kColumns - 1) / kColumns);
    if (width)
        *width = kColumns * kCellSize + 2;
    if (height)
        *height = rows * kCellSize + 2;
}

const EmotionRecord* CEmotionDlg::GetEmotion(std::uint32_t index)
{
    return index < m_emotions.size() ? &m_emotions[index] : nullptr;
}

void CEmotionDlg::ChooseEmotion(std::uint32_t index)
{
    if (m_owner && index < m_emotions.size())
        m_owner->OnEmotionChosen(m_emotions[index]);
}
