#pragma once

#include "components/support/ComponentObject.h"
#include "interfaces/IGameRankManager.h"

#include <cstdint>
#include <string>
#include <vector>

// Level names by value. A game may bring its own table in "GameLevel.ini" of its folder
// ([Level] "Count", "Score%d" the lowest value of level %d, "Name%d"); otherwise the
// platform's table applies.
class CGameRankManager final : public ComponentObject<IGameRankManager, IID_IGameRankManager> {
public:
    CGameRankManager();

    bool SetGameFolder(const char* folder) override;
    bool GetLevelName(std::int64_t value, char* name, std::uint32_t size) override;

private:
    struct Level {
        std::int64_t lowest;
        std::string name;
    };

    std::vector<Level> m_levels;
};
