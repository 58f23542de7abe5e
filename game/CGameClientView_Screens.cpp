// The table view: sounds, animations and the screens made on first use.
#include "game/CGameClientView.h"

#include "cl/CL_GUIComponent.h"
#include "cl/CL_PopupMenu.h"
#include "game/CGameClientView_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_FloatScore.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CTableModeFlags.h"
#include "view/FormatNumber.h"
#include "view/GiftAnimations.h"
#include "view/ITableSound.h"
#include "view/TableFiles.h"
#include "view/TableTextDrawing.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"

using namespace table_view;

namespace {

// Only until the next layout centres the history like the other screens.
constexpr int HistoryRaise = 60;

// The tractor animation's place beside a seat's played cards.
constexpr std::array<CL_Point, 4> TractorOffsets{{{0, 40}, {60, 40}, {0, 40}, {-60, 40}}};

} // namespace

void CGameClientView::PlayCallScoreSound(std::uint16_t score)
{
    PlaySound("m_" + std::to_string(score));
}

// A single or a pair names its card in lower-case hexadecimal: m_1a, m2_5f.
void CGameClientView::PlayCardSound(std::uint8_t cardType, CardByte firstCard)
{
    constexpr std::uint8_t Single = 1;
    constexpr std::uint8_t Pair = 2;
    constexpr std::uint8_t Tractor = 5;
    if (cardType == Tractor) {
        PlaySound("tractor");
        return;
    }
    const int colour = firstCard & 0xF0;
    const int value = firstCard & 0x0F;
    const bool namedCard = colour >= 0x10 && colour <= 0x50 && value >= 1 && value <= 15;
    if ((cardType != Single && cardType != Pair) || !namedCard)
        return;
    PlaySound(std::string(cardType == Single ? "m_" : "m2_") + FormatNumber(firstCard, 16, true));
}

// Started again while it runs, it begins from its first frame at the new seat.
bool CGameClientView::PlayTractorAnimation(std::uint16_t seat)
{
    CLE_AniFrame* tractor = GetAnimation(Screen::TractorAnimation);
    if (!CTableModeFlags::Instance().IsPlayAnimation() || !IsSeat(seat) || tractor == nullptr ||
        !tractor->HasSprite())
        return false;
    const CL_Point at = SeatPointPixels(SeatPoint::OutCard, seat) + TractorOffsets[seat];
    tractor->CenterAt(at.x, at.y);
    tractor->ShowAndReStart();
    return true;
}

// A score whose digit strip is missing would never fade out: none is started then.
bool CGameClientView::ShowFloatScore(std::uint16_t seat, int points)
{
    if (!CTableModeFlags::Instance().IsPlayAnimation() || !IsSeat(seat) || GetRootComponent() == nullptr)
        return false;
    auto* score = new CLE_FloatScore(GetRootComponent());
    score->set_accept_input_msg(false);
    if (!score->LoadImage(table_files::FloatScoreDigits) || !score->Show(points, GetSeatPoint(SeatPoint::FloatScore, seat))) {
        delete score;
        return false;
    }
    AddTransient(score, [score] { return score->Update(); });
    return true;
}

// The one way every screen is made: an existing one is kept, none is made without the
// table's GUI, and `prepare` binds the new one or refuses it; kept centred `raise` pixels
// above the table's centre.
template <typename Dialog, typename Prepare>
Dialog* CGameClientView::MakeScreen(Screen screen, int raise, bool visible, Prepare prepare)
{
    if (CL_GUIComponent* made = GetScreen(screen))
        return dynamic_cast<Dialog*>(made);
    CL_GUIComponent* root = GetRootComponent();
    if (root == nullptr)
        return nullptr;
    auto dialog = std::make_unique<Dialog>(root);
    if (!prepare(*dialog))
        return nullptr;
    dialog->set_visible(visible, false);
    dialog->CenterAt(root->get_width() / 2, root->get_height() / 2 - raise);
    Dialog* kept = dialog.release();
    AttachScreen(screen, kept);
    return kept;
}

bool CGameClientView::CreateSetupDlg()
{
    return MakeScreen<CLE_SetupDlg>(Screen::SetupDlg, 0, false, [this](CLE_SetupDlg& dialog) {
        dialog.SetSound(m_pSound);
        dialog.FuncChanged().set(this, &CGameClientView::OnSetupChanged);
        return true;
    }) != nullptr;
}

bool CGameClientView::CreateSignalCardDlg()
{
    return MakeScreen<CLE_SignalCardDlg>(Screen::SignalCardDlg, 0, false, [this](CLE_SignalCardDlg& dialog) {
        dialog.FuncChosen().set(this, &CGameClientView::OnSignalCardChosen);
        return true;
    }) != nullptr;
}

// A screen without its background is not made; a later call tries again.
bool CGameClientView::CreateHistoryScoreDlg()
{
    return MakeScreen<CLE_HistoryScoreDlg>(Screen::HistoryScoreDlg, HistoryRaise, false,
                                           [](CLE_HistoryScoreDlg& dialog) { return dialog.Load(); }) != nullptr;
}

bool CGameClientView::CreateEndDlg()
{
    return MakeScreen<CLE_EndDlg>(Screen::EndDlg, SettlementRaise, false, [this](CLE_EndDlg& dialog) {
        if (!dialog.Load())
            return false;
        dialog.FuncMoved().set([this](CLE_DragComponent*) { OnEndDlgMoved(); });
        dialog.FuncClosed().set([this] { PostCommand(WM_END_DLG_CLOSED); });
        return true;
    }) != nullptr;
}

CLE_MatchRewardDlg* CGameClientView::GetMatchRewardDlg()
{
    return MakeScreen<CLE_MatchRewardDlg>(Screen::MatchRewardDlg, 0, true, [this](CLE_MatchRewardDlg& certificate) {
        certificate.FuncShare().set(this, &CGameClientView::OnShareMatchReward);
        return true;
    });
}

GiftAnimations& CGameClientView::Gifts()
{
    if (!m_pGiftAnimations)
        m_pGiftAnimations = std::make_unique<GiftAnimations>(GetRootComponent(), m_pTableResources.get());
    return *m_pGiftAnimations;
}

bool CGameClientView::PlayGainedRewardAnimation()
{
    return m_bTableBuilt && Gifts().PlayGainedReward();
}

// The three bursts play at fixed places of the table, whoever gave and received them.
bool CGameClientView::PlayFireworks(std::uint16_t, std::uint16_t, std::int32_t index, std::uint8_t preloadOnly)
{
    return m_bTableBuilt && Gifts().PlayFireworks(index, preloadOnly != 0);
}

bool CGameClientView::PlayLoveAnimation(std::uint16_t, std::uint16_t receiver)
{
    return m_bTableBuilt && IsSeat(receiver) && Gifts().PlayLove(SeatPointPixels(SeatPoint::UserFace, receiver));
}

bool CGameClientView::PlayFlowerAnimation(std::uint16_t, std::uint16_t receiver)
{
    return m_bTableBuilt && IsSeat(receiver) && Gifts().PlayFlower(SeatPointPixels(SeatPoint::UserFace, receiver));
}

bool CGameClientView::PlayThrowEggAnimation(std::uint16_t sender, std::uint16_t receiver)
{
    if (!m_bTableBuilt || !IsSeat(sender) || !IsSeat(receiver))
        return false;
    return Gifts().PlayThrowEgg(receiver == OwnSeat, SeatPointPixels(SeatPoint::UserFace, sender),
                                SeatPointPixels(SeatPoint::UserFace, receiver));
}

void CGameClientView::PlaySound(const std::string& name)
{
    if (m_pSound != nullptr)
        m_pSound->PlaySound(name, 0, 0);
}
