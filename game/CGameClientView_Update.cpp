// The table view: the frame tick (clocks, animations, screens and transient widgets).
#include "game/CGameClientView.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "game/CGameClientView_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/GiftAnimations.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

using namespace table_view;

// Clocks count whole seconds of the library clock themselves; the trustee animations run on
// it too, every other animation on the elapsed time.
void CGameClientView::Update(unsigned int elapsedMs)
{
    CGameFrameView::Update(elapsedMs);
    const int elapsed = static_cast<int>(elapsedMs);
    UpdateAnimation(Screen::WaitAnimation, elapsed);
    if (m_pSeatClock != nullptr)
        m_pSeatClock->Update();
    if (m_pMatchClock != nullptr)
        m_pMatchClock->Update();
    // The settlement dialog counts its own automatic close.
    if (auto* settlement = dynamic_cast<CLE_EndDlg*>(GetScreen(Screen::EndDlg)))
        settlement->Update(elapsedMs);
    UpdateAnimation(Screen::TractorAnimation, elapsed);
    UpdateTransients();
    if (m_pGiftAnimations)
        m_pGiftAnimations->UpdateFlyingEgg(elapsedMs);
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
        UpdateAnimation(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat), -1);
    if (m_pGiftAnimations)
        m_pGiftAnimations->UpdateEffects(elapsedMs);
}

void CGameClientView::UpdateAnimation(Screen screen, int elapsedMs)
{
    CLE_AniFrame* animation = GetAnimation(screen);
    if (animation != nullptr && animation->is_visible())
        animation->Update(elapsedMs);
}

// Each widget present at the start is visited once; a hidden one waits, untouched.
void CGameClientView::UpdateTransients()
{
    const std::size_t count = m_Transients.size();
    for (std::size_t visited = 0; visited < count && !m_Transients.empty(); ++visited) {
        Transient front = std::move(m_Transients.front());
        m_Transients.erase(m_Transients.begin());
        if (front.widget != nullptr && front.widget->is_visible() && !front.update()) {
            delete front.widget;
            continue;
        }
        m_Transients.push_back(std::move(front));
    }
}
