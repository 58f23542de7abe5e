/*
 * Maps a value to a level name using a table sorted by lowest value. The constructor sets the
 * default levels, SetGameFolder may replace them from the game's file, and GetLevelName picks the
 * last level the value reaches.
 */
#include "components/shared/CGameRankManager.h"

#include "components/support/ComponentFiles.h"
#include "platform/IniFile.h"
#include "platform/PathLookup.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kMaxLevels = 64;

} // namespace

CGameRankManager::CGameRankManager()
    : m_levels{{0, "新手"}, {100, "入门"}, {300, "熟练"}, {800, "高手"}, {2000, "专家"}, {5000, "大师"},
               {10000, "宗师"}}
{
}

bool CGameRankManager::SetGameFolder(const char* folder)
{
    if (!folder)
        return false;
    std::string file = platform::PathLookup::Resolve(ComponentFiles::Resolve(folder), "GameLevel.ini").string();
    // Count is clamped to between 0 and 64; entries with no name are skipped, and a missing score
    // reads as 0.
    std::int32_t count = std::clamp(platform::IniFile::GetInt(file, "Level", "Count", 0), 0, kMaxLevels);
    std::vector<Level> levels;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::string name = platform::IniFile::GetString(file, "Level", "Name" + std::to_string(i), "");
        if (!name.empty())
            levels.push_back({platform::IniFile::GetInt(file, "Level", "Score" + std::to_string(i), 0), name});
    }
    // If the file gives no named level, the current table stays and the call still succeeds, so
    // m_levels is never empty, which GetLevelName needs.
    if (!levels.empty()) {
        std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.lowest < b.lowest; });
        m_levels = std::move(levels);
    }
    return true;
}

bool CGameRankManager::GetLevelName(std::int64_t value, char* name, std::uint32_t size)
{
    // Values below the first level still count as the first level.
    const Level* reached = &m_levels.front();
    // Example with the defaults: 950 reaches the level starting at 800, the fourth; -5 stays at
    // the first.
    for (const Level& level : m_levels)
        if (value >= level.lowest)
            reached = &level;
    return ComponentFiles::CopyToBuffer(reached->name, name, size);
}
