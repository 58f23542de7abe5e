#include "game/CGameClientDlg.h"

namespace {

constexpr std::uint16_t OwnViewSeat = 2;

} // namespace

// The view is a member: the frame keeps only its address until the window is created.
CGameClientDlg::CGameClientDlg() : CGameFrameDlg(&m_GameClientView, nullptr) {}

bool CGameClientDlg::InitGameFrame()
{
    return SetViewChairOffset(OwnViewSeat);
}

void CGameClientDlg::ResetGameFrame() {}

void CGameClientDlg::OnGameOptionSet() {}

bool CGameClientDlg::OnGameMessage(std::uint16_t, const void*, std::uint16_t)
{
    return false;
}

bool CGameClientDlg::OnGameScene(std::uint8_t, std::uint8_t, const void*, std::uint16_t)
{
    return true;
}
