// The table view: the frame tick (clocks, animations, screens and transient widgets).
#include "game/CGameClientView.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "cl/CL_System.h"
#include "game/CGameClientView_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/GiftAnimations.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

#include <algorithm>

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
    if (CLE_MatchInfoPrompt* matchInfo = GetMatchInfoPrompt(); matchInfo != nullptr && matchInfo->is_visible())
        matchInfo->Update(elapsedMs);
    if (m_pGiftAnimations)
        m_pGiftAnimations->UpdateEffects(elapsedMs);
}

// What `Update` moves keeps the tick going; the clocks only need it at their next second.
unsigned int CGameClientView::TickSleepMs()
{
    const unsigned int sleepMs = CGameFrameView::TickSleepMs();
    if (sleepMs == 0)
        return 0;
    for (Screen screen : {Screen::WaitAnimation, Screen::TractorAnimation, Screen::TrusteeAnimation0,
                          Screen::TrusteeAnimation1, Screen::TrusteeAnimation2, Screen::TrusteeAnimation3}) {
        const CLE_AniFrame* animation = GetAnimation(screen);
        if (animation != nullptr && animation->is_visible())
            return 0;
    }
    const auto* settlement = dynamic_cast<CLE_EndDlg*>(GetScreen(Screen::EndDlg));
    if (settlement != nullptr && settlement->IsAutoCloseArmed())
        return 0;
    if (std::any_of(m_Transients.begin(), m_Transients.end(),
                    [](const Transient& each) { return each.widget != nullptr && each.widget->is_visible(); }))
        return 0;
    if (m_pGiftAnimations && m_pGiftAnimations->AnyVisible())
        return 0;
    const unsigned int now = CL_System::get_time();
    unsigned int clocksMs = sleepMs;
    if (m_pSeatClock != nullptr)
        clocksMs = std::min(clocksMs, m_pSeatClock->MsUntilNextCount(now));
    if (m_pMatchClock != nullptr)
        clocksMs = std::min(clocksMs, m_pMatchClock->MsUntilNextCount(now));
    // A match message waits for the tick that ends its time.
    if (const CLE_MatchInfoPrompt* matchInfo = GetMatchInfoPrompt(); matchInfo != nullptr && matchInfo->is_visible())
        clocksMs = std::min(clocksMs, matchInfo->MsUntilNextStep());
    return clocksMs;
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
