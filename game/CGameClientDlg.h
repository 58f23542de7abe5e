#pragma once

#include "app/CGameFrameDlg.h"
#include "game/CGameClientView.h"

// The game's main dialog: it owns the table view and answers the frame's game operations.
// The game's messages, scenes and phases join it hand by hand.
class CGameClientDlg : public CGameFrameDlg {
public:
    static constexpr std::uint32_t GameId = 296;
    static constexpr const char* GameKey = "Mardle";
    static constexpr const char* GameName = "玛朵";

    CGameClientDlg();

    bool InitGameFrame() override;
    void ResetGameFrame() override;
    void OnGameOptionSet() override;
    std::uint32_t GetGameId() override { return GameId; }
    const char* GetGameKey() override { return GameKey; }
    const char* GetGameName() override { return GameName; }
    bool OnGameMessage(std::uint16_t subCmd, const void* data, std::uint16_t size) override;
    bool OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) override;

private:
    CGameClientView m_GameClientView;
};
