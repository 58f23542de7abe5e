/*
 * Holds the emotion list read from a folder's catalogue and sizes the picker from it. Create only
 * records the owner, and ChooseEmotion passes the chosen record to that owner.
 */
#include "components/shared/CEmotionDlg.h"

#include "components/shared/EmotionCatalogue.h"
#include "components/support/ComponentFiles.h"

#include <algorithm>

namespace {

constexpr std::int32_t kColumns = 10;
constexpr std::int32_t kCellSize = 30;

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
    // The list is cleared before the null check, so a null folder also empties it. Each entry is
    // copied into the record's fixed-size fields.
    for (const EmotionCatalogue::Entry& entry : EmotionCatalogue::Read(ComponentFiles::Resolve(folder))) {
        EmotionRecord emotion{};
        ComponentFiles::CopyToBuffer(entry.picture.string(), emotion.szPicture, sizeof emotion.szPicture);
        ComponentFiles::CopyToBuffer(entry.code, emotion.szCode, sizeof emotion.szCode);
        ComponentFiles::CopyToBuffer(entry.name, emotion.szName, sizeof emotion.szName);
        m_emotions.push_back(emotion);
    }
    return true;
}

void CEmotionDlg::GetWindowSize(std::int32_t* width, std::int32_t* height)
{
    std::int32_t count = static_cast<std::int32_t>(m_emotions.size());
    // Example: 23 emotions give 3 rows, 302 by 92 pixels; an empty list still gives one row, 32
    // pixels high.
    std::int32_t rows = std::max<std::int32_t>(1, (count + kColumns - 1) / kColumns);
    if (width)
        *width = kColumns * kCellSize + 2;
    if (height)
        *height = rows * kCellSize + 2;
}

const EmotionRecord* CEmotionDlg::GetEmotion(std::uint32_t index)
{
    // The pointer is into the list and becomes invalid once SetEmotionFolder clears it.
    return index < m_emotions.size() ? &m_emotions[index] : nullptr;
}

void CEmotionDlg::ChooseEmotion(std::uint32_t index)
{
    // Ignored without an owner or for an index out of range.
    if (m_owner && index < m_emotions.size())
        m_owner->OnEmotionChosen(m_emotions[index]);
}
