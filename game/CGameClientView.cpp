#include "game/CGameClientView.h"

#include "cl/CL_PopupMenu.h"
#include "cl/CL_ResourceManager.h"
#include "widgets/CLE_ImageButton_Pushed.h"

#include <algorithm>

CGameClientView::CGameClientView() = default;

CGameClientView::~CGameClientView() = default;

bool CGameClientView::InitClanLib()
{
    return CGameFrameView::InitClanLib();
}

void CGameClientView::ResetGameView() {}

void CGameClientView::RectifyComponents(int width, int height)
{
    CGameFrameView::RectifyComponents(width, height);
}

void CGameClientView::Render(CL_GraphicContext& gc, const CL_Rect& clip)
{
    CGameFrameView::Render(gc, clip);
}

void CGameClientView::Update(unsigned int elapsedMs)
{
    CGameFrameView::Update(elapsedMs);
}

CL_Pointf CGameClientView::GetLayoutPoint(const TiXmlElement*, const std::string&, int, int, const OwnBasePoints&) const
{
    return {};
}

void CGameClientView::ApplyBasePoint(CL_Pointf&, int, int, int) {}
void CGameClientView::LoadCardImages(bool) {}
void CGameClientView::PlaceClocks() {}
void CGameClientView::RecentreCardRow(CLE_GameCards*) {}

void CGameClientView::SetUserStatus(std::uint16_t, IClientUserItem*) {}
void CGameClientView::SetUserAvatar(std::uint16_t, const char*) {}
void CGameClientView::SetUserTrustee(std::uint16_t, std::uint8_t, std::uint8_t) {}
void CGameClientView::SetUserCallScore(std::uint16_t, std::uint16_t) {}
void CGameClientView::SetUserCatchScore(std::uint16_t, std::uint16_t) {}
void CGameClientView::AddUserCatchScore(std::uint16_t, int) {}
void CGameClientView::SetBankerUser(std::uint16_t) {}
void CGameClientView::SetUserClock(std::uint16_t, std::uint16_t, std::uint32_t) {}

void CGameClientView::SetTrumpColor(std::uint8_t) {}
void CGameClientView::SetCallScore(std::uint16_t, std::uint16_t) {}
void CGameClientView::AddBottomScore(std::uint16_t, std::uint8_t) {}
void CGameClientView::ResetScoreData() {}
void CGameClientView::ClearAllCards() {}
void CGameClientView::RefreshView() {}

void CGameClientView::ShowCallScoreButtons(std::uint8_t, std::uint16_t) {}
void CGameClientView::ShowCallColorButtons(std::uint8_t) {}
void CGameClientView::ShowChangeTableButton(std::uint8_t) {}
void CGameClientView::ShowSignNextMatchButton(std::uint8_t) {}
void CGameClientView::HideActionButtons() {}
void CGameClientView::HideTimersAndPopups() {}

void CGameClientView::ResetTable() {}
void CGameClientView::ClearTable(std::uint8_t, std::uint8_t) {}
void CGameClientView::StopAllAnimations() {}

void CGameClientView::PlayCallScoreSound(std::uint16_t) {}
void CGameClientView::PlayCardSound(std::uint8_t, CardByte) {}
bool CGameClientView::PlayTractorAnimation(std::uint16_t) { return false; }
bool CGameClientView::ShowFloatScore(std::uint16_t, int) { return false; }

void CGameClientView::OnCallScoreButton(std::uint16_t) {}
void CGameClientView::OnCallColorButton(std::uint8_t) {}
void CGameClientView::OnReplayButton(std::uint8_t) {}
void CGameClientView::PostCommand(std::uint32_t) {}
void CGameClientView::OnHandSelectChanged(CLE_GameCards*, unsigned short, bool) {}
void CGameClientView::OnHandRightClick(CLE_GameCards*, int) {}
void CGameClientView::OnClockEvent(CLE_Timer*) {}
void CGameClientView::OnSignalCardChosen(CLE_GameCards*) {}
void CGameClientView::OnSetupChanged() {}
void CGameClientView::OnPhraseChosen(int) {}
void CGameClientView::OnSeatMenuCall() {}
void CGameClientView::OnSeatMenuTestSpeed() {}
void CGameClientView::OnSeatMenuFlower() {}
void CGameClientView::OnSeatMenuLove() {}
void CGameClientView::OnSeatMenuThrowEgg() {}
void CGameClientView::OnSeatMenuFireworks() {}
bool CGameClientView::OnTableInputPressed(const CL_InputEvent&) { return true; }
bool CGameClientView::OnTableInputReleased(const CL_InputEvent&) { return true; }
bool CGameClientView::OnTableDoubleClick(const CL_InputEvent&) { return true; }
void CGameClientView::OnToggleVoiceDlg() {}
void CGameClientView::OnToggleQrCodeDlg() {}
void CGameClientView::OnEndDlgMoved() {}
void CGameClientView::OnAniFrameFinished(CL_GUIComponent*) {}
void CGameClientView::OnPathMoveFinished() {}

CLE_ImageButton* CGameClientView::GetButton(Button button) const
{
    return button < Button::Count ? m_Buttons[static_cast<std::size_t>(button)] : nullptr;
}

CLE_ImageButton_Pushed* CGameClientView::GetLastTurnButton() const
{
    return static_cast<CLE_ImageButton_Pushed*>(GetButton(Button::LastTurn));
}

CLE_ImageButton* CGameClientView::GetCallScoreButton(int index) const
{
    return index >= 0 && index < CallScoreButtonCount ? m_CallScoreButtons[index] : nullptr;
}

CLE_ImageButton* CGameClientView::GetCallColorButton(int index) const
{
    return index >= 0 && index < CallColorButtonCount ? m_CallColorButtons[index] : nullptr;
}

CLE_ImageButton* CGameClientView::GetReplayButton(int index) const
{
    return index >= 0 && index < ReplayButtonCount ? m_ReplayButtons[index] : nullptr;
}

CLE_ImageFlag* CGameClientView::GetSeatFlag(SeatFlag flag, std::uint16_t seat) const
{
    return flag < SeatFlag::Count && IsSeat(seat) ? m_SeatFlags[static_cast<std::size_t>(flag)][seat] : nullptr;
}

CLE_GameCard_SS* CGameClientView::GetHandCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_HandCards[seat] : nullptr;
}

CLE_GameCards* CGameClientView::GetOutCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_OutCards[seat] : nullptr;
}

void CGameClientView::AttachScreen(Screen screen, CL_GUIComponent* component)
{
    if (screen < Screen::Count)
        m_Screens[static_cast<std::size_t>(screen)] = component;
}

CL_GUIComponent* CGameClientView::GetScreen(Screen screen) const
{
    return screen < Screen::Count ? m_Screens[static_cast<std::size_t>(screen)] : nullptr;
}

std::uint16_t CGameClientView::GetUserCatchScore(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].catchScore : 0;
}

std::uint16_t CGameClientView::GetUserCallScore(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].callScore : NoScore;
}

const CL_Image& CGameClientView::GetUserAvatar(std::uint16_t seat) const
{
    static const CL_Image none;
    return IsSeat(seat) ? m_Seats[seat].avatar : none;
}

void CGameClientView::SetKeptName(std::uint16_t seat, const std::string& name)
{
    if (IsSeat(seat))
        m_Seats[seat].keptName = name;
}

std::string CGameClientView::GetKeptName(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_Seats[seat].keptName : std::string();
}

void CGameClientView::SetReplayPlayer(std::uint16_t seat, const std::string& name, std::int32_t score)
{
    if (!IsSeat(seat))
        return;
    m_Seats[seat].replayName = name;
    m_Seats[seat].replayScore = score;
}

void CGameClientView::SetSignalCards(std::uint16_t seat, std::span<const CardByte> cards)
{
    if (!IsSeat(seat))
        return;
    const std::size_t kept = std::min(cards.size(), MaxSignalCards);
    m_Seats[seat].signalCards.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(kept));
}

std::span<const CardByte> CGameClientView::GetSignalCards(std::uint16_t seat) const
{
    return IsSeat(seat) ? std::span<const CardByte>(m_Seats[seat].signalCards) : std::span<const CardByte>();
}

CL_Pointf CGameClientView::GetSeatPoint(SeatPoint family, std::uint16_t seat) const
{
    return family < SeatPoint::Count && IsSeat(seat) ? m_SeatPoints[static_cast<std::size_t>(family)][seat] : CL_Pointf();
}

CL_Pointf CGameClientView::GetTablePoint(TablePoint point) const
{
    return point < TablePoint::Count ? m_TablePoints[static_cast<std::size_t>(point)] : CL_Pointf();
}

CL_Rect CGameClientView::GetSeatFaceRect(std::uint16_t seat) const
{
    return IsSeat(seat) ? m_SeatFaceRects[seat] : CL_Rect();
}
