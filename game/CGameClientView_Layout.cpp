// The table view: the layout files and the places of the widgets.
#include "game/CGameClientView.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "cl/CL_Exception.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_PopupMenu.h"
#include "cl/CL_System.h"
#include "game/CGameClientView_Shared.h"
#include "panels/CScreenCapture.h"
#include "platform/DebugOutput.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CTableModeFlags.h"
#include "view/GetCardFaceCell.h"
#include "view/GiftAnimations.h"
#include "view/TableFiles.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

#include <QWidget>

#include <algorithm>
#include <vector>

using namespace table_view;

namespace {

// Places the table's widgets from XML layout files whenever the view is resized. RectifyComponents
// picks the review, big or normal layout file, loads it, and hands one LayoutPass to each placing
// step in turn. The LayoutPass holds the file's root, the table size and the file's own base
// points. The steps set the button rows and single buttons, store every named table and seat
// point, and then place the seat marks, centred dialogs, card rows and clocks from those stored
// points. SetReplayLayout saves and restores the play widgets' state around a replay shown in
// play.
constexpr CL_Size CardCellBig(119, 159);
// Gap in pixels between neighbouring call-score buttons; the suit buttons are set edge to edge
// with no gap.
constexpr int CallScoreRowGap = 5;
// The trump-call mark sits 10 pixels right of the first suit button's centre, on the same line.
constexpr CL_Point CallTrumpMarkOffset(10, 0);

// The main window from which the big layout is used.
constexpr int BigWindowWidth = 1440;
constexpr int BigWindowHeight = 838;
// The seat face: the avatar's box around the "UserFace%1" point.
constexpr CL_Point SeatFaceCorner(45, 69);
constexpr CL_Size SeatFaceSize(91, 138);
// The match information band across the table, by the table's middle: from 51 above it to 254
// below it (300 to 605 on a table 703 high), so that it keeps its place among the seats, which
// move with the table's size.
constexpr int MatchInfoAboveCentre = 51;
constexpr int MatchInfoBelowCentre = 254;

// Card-row geometry of the normal and the big layout.
struct CardGeometry {
    CL_Size cell;
    int handSpace;
    int handLineSpace;
    // Height a selected hand card is raised, given to SetShootAltitude.
    int handLift;
    int playedSpace;
    int bottomSpace;
    // Given only to the own seat's hand, through SetIndexOffset.
    CL_Pointf indexOffset;
};
constexpr CardGeometry NormalCards{CardCell, 20, 40, 20, 22, 20, {2.0f, 100.0f}};
constexpr CardGeometry BigCards{CardCellBig, 30, 65, 30, 32, 32, {4.0f, 150.0f}};

} // namespace

// Looks a named point up in this pass's file, scaled to its table size and base points, as floats;
// Pixels rounds the same point to whole pixels.
CL_Pointf CGameClientView::LayoutPass::Point(const std::string& name) const
{
    return TableLayoutFile::Point(root, name, width, height, own);
}

CL_Point CGameClientView::LayoutPass::Pixels(const std::string& name) const
{
    return TableLayoutFile::Round(Point(name));
}

// Same lookup as LayoutPass::Point, for callers that hold the root, the sizes and the base points
// themselves.
CL_Pointf CGameClientView::GetLayoutPoint(const TiXmlElement* root, const std::string& elementName, int width,
                                          int height, const OwnBasePoints& ownBasePoints) const
{
    return TableLayoutFile::Point(root, elementName, width, height, ownBasePoints);
}

void CGameClientView::ApplyBasePoint(CL_Pointf& point, int anchorKind, int width, int height)
{
    TableLayoutFile::ApplyBasePoint(point, anchorKind, width, height);
}

// The main window's outer size decides; before it has a window the normal layout is used.
bool CGameClientView::IsMainWindowBig() const
{
    const QWidget* view = GetHwnd();
    if (view == nullptr)
        return false;
    // frameGeometry includes the window frame, so the thresholds compare the outer size; both must
    // be reached, so a window of 1440 by 800 stays normal.
    const QRect outer = view->window()->frameGeometry();
    return outer.width() >= BigWindowWidth && outer.height() >= BigWindowHeight;
}

// The table has no places of its own: the files that give them are required like its
// pictures. Either of the play layouts can be taken as the window is sized.
void CGameClientView::RequireLayoutFiles()
{
    // Review mode only ever uses the review layout, so only that file must exist; in play both
    // sizes must load, since a resize can switch between them.
    const std::vector<const char*> layouts = CTableModeFlags::Instance().IsReviewMode()
        ? std::vector<const char*>{table_files::LayoutReview}
        : std::vector<const char*>{table_files::LayoutNormal, table_files::LayoutBig};
    for (const char* layout : layouts) {
        TableLayoutFile file;
        // Each file is loaded only to check it and is then dropped; the first that fails stops
        // with its error message.
        if (!file.Load(CL_System::resolve_file(layout).string()))
            throw CL_Exception(file.Error());
    }
}

void CGameClientView::RectifyComponents(int width, int height)
{
    CGameFrameView::RectifyComponents(width, height);
    // The base class has run; the layout steps wait until the table has been built.
    if (!m_bTableBuilt)
        return;
    // The replay layout wins over the size: while it is used the big flag is still recorded, but
    // the review file is read.
    m_bBigLayout = IsMainWindowBig();
    if (UsesReplayLayout())
        m_strLayoutFile = table_files::LayoutReview;
    else
        m_strLayoutFile = m_bBigLayout ? table_files::LayoutBig : table_files::LayoutNormal;
    TableLayoutFile file;
    // Read at the start; a file damaged since leaves the widgets where they are.
    if (!file.Load(CL_System::resolve_file(m_strLayoutFile).string())) {
        platform::DebugOutput::Write(file.Error());
        return;
    }
    // One pass serves every step, so all widgets are placed from the same file, size and base
    // points.
    const LayoutPass layout{file.Root(), width, height,
                            TableLayoutFile::ReadOwnBasePoints(file.Root(), width, height)};
    PlaceButtonRows(layout);
    // The stop-trustee button's picture strip follows the size chosen for this layout.
    GiveStrip(*m_Buttons[Index(Button::StopTrustee)],
              m_bBigLayout ? table_files::StopTrusteeStripBig : table_files::StopTrusteeStrip, 3);
    PlaceSingleWidgets(layout);
    // The points must be stored before PlaceSeatWidgets, CentreScreens, LoadCardImages and
    // PlaceClocks, which look them up by SeatPoint or TablePoint rather than by name.
    StoreLayoutPoints(layout);
    // The seats' panels in the table's layer stand at the layout's points.
    m_TableLayer.invalidate();
    PlaceSeatWidgets(layout);
    CentreScreens(width, height);
    // The replay layout holds four open hands: it is drawn for the normal cards at every size.
    LoadCardImages(m_bBigLayout && !UsesReplayLayout());
    // Placed last, at the seat that holds the clock now.
    PlaceClocks();
}

bool CGameClientView::UsesReplayLayout() const
{
    // Review mode forces the replay layout; otherwise it follows SetReplayLayout.
    return CTableModeFlags::Instance().IsReviewMode() || m_bReplayLayout;
}

void CGameClientView::SetReplayLayout(bool on)
{
    // Repeated calls do nothing, so the play state is only saved when switching on and only
    // restored after it was saved.
    if (on == m_bReplayLayout || !m_bTableBuilt)
        return;
    m_bReplayLayout = on;
    PlayLooks& play = m_PlayLooks;
    if (on) {
        // Each button's visibility is kept at the same index of play.buttons before the button is
        // hidden.
        for (std::size_t index = 0; index < m_Buttons.size(); ++index) {
            play.buttons[index] = m_Buttons[index]->is_visible();
            m_Buttons[index]->set_visible(false);
        }
        // Hands keep their cards; only their visibility and widths are saved, and the side seats 1
        // and 3 are then narrowed to ReplaySideHandWidth.
        for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
            play.hands[seat] = m_HandCards[seat]->is_visible();
            play.handWidths[seat] = m_HandCards[seat]->GetMaxWidth();
        }
        play.bottom = m_pConcealCards->is_visible();
        play.handsPlayed = m_nHandsPlayed;
        for (std::uint16_t seat : {1, 3})
            m_HandCards[seat]->SetMaxWidth(ReplaySideHandWidth);
    } else {
        // Switching off puts back exactly what was saved when switching on, including the
        // hands-played count.
        for (std::size_t index = 0; index < m_Buttons.size(); ++index)
            m_Buttons[index]->set_visible(play.buttons[index]);
        for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
            m_HandCards[seat]->set_visible(play.hands[seat]);
            m_HandCards[seat]->SetMaxWidth(play.handWidths[seat]);
        }
        m_pConcealCards->set_visible(play.bottom);
        m_nHandsPlayed = play.handsPlayed;
    }
    m_TableLayer.invalidate();
    RefreshView();
}

// Only the first button of each row takes its place from the file; the others follow it.
void CGameClientView::PlaceButtonRows(const LayoutPass& layout)
{
    // Each call-score button is centred one step right of the one before, a step being the first
    // button's width plus 5. With the row point at (400, 500) and 60-pixel buttons, the centres
    // fall at x 400, 465, 530 and so on.
    const CL_Point first = layout.Pixels(table_files::CallScoreRow);
    const int callStep = m_CallScoreButtons[0]->get_width() + CallScoreRowGap;
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index)
        m_CallScoreButtons[index]->CenterAt(first.x + static_cast<int>(index) * callStep, first.y);
    const CL_Point pass = layout.Pixels(table_files::SingleButtons[Index(Button::CallScorePass)].layoutName);
    m_Buttons[Index(Button::CallScorePass)]->CenterAt(pass.x, pass.y);

    const CL_Point suit = layout.Pixels(table_files::CallColorRow);
    // Suit buttons are spaced by their width alone, so they touch.
    const int suitStep = m_CallColorButtons[0]->get_width();
    for (std::size_t index = 0; index < m_CallColorButtons.size(); ++index)
        m_CallColorButtons[index]->CenterAt(suit.x + static_cast<int>(index) * suitStep, suit.y);
    m_pCallTrumpFlag->CenterAt(suit + CallTrumpMarkOffset);
}

void CGameClientView::PlaceSingleWidgets(const LayoutPass& layout)
{
    // These buttons are centred on their named points; CallScorePass is placed with its row, and
    // QrCode is placed below by its corner.
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::Trustee,
                          Button::StopTrustee, Button::SignalCard, Button::ShowConceal, Button::LastTurn,
                          Button::Voice, Button::ChangeTable, Button::HistroyScore, Button::Replay,
                          Button::SignNextMatch}) {
        const CL_Point at = layout.Pixels(table_files::SingleButtons[Index(button)].layoutName);
        m_Buttons[Index(button)]->CenterAt(at.x, at.y);
    }
    const CL_Point qrCode = layout.Pixels(table_files::SingleButtons[Index(Button::QrCode)].layoutName);
    // The QR code button and its dialog are moved by their top-left corner, not centred.
    m_Buttons[Index(Button::QrCode)]->MoveTo(qrCode.x, qrCode.y);
    if (CL_GUIComponent* dialog = GetScreen(Screen::QrCodeDlg)) {
        const CL_Point at = layout.Pixels(table_files::QrCodeDialogName);
        CLE_Placement::MoveTo(*dialog, at.x, at.y);
    }
    const CL_Point matchClock = layout.Pixels(table_files::MatchClockName);
    m_pMatchClock->CenterAt(matchClock.x, matchClock.y);
    for (const auto& [screen, name] : {std::pair{Screen::VoiceDlg, table_files::PhraseDialogName},
                                       std::pair{Screen::Prompt, table_files::PromptName}}) {
        if (CL_GUIComponent* widget = GetScreen(screen))
            CLE_Placement::CenterAt(*widget, layout.Pixels(name).x, layout.Pixels(name).y);
    }
    // Replay buttons are placed only in review mode.
    if (CTableModeFlags::Instance().IsReviewMode()) {
        for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
            const CL_Point at = layout.Pixels(table_files::ReplayButtons[index].layoutName);
            m_ReplayButtons[index]->CenterAt(at.x, at.y);
        }
    }
}

void CGameClientView::StoreLayoutPoints(const LayoutPass& layout)
{
    using table_files::SeatPointNames;
    using table_files::TablePointNames;
    for (std::size_t point = 0; point < TablePointNames.size(); ++point)
        m_TablePoints[point] = layout.Point(TablePointNames[point]);
    for (std::size_t family = 0; family < SeatPointNames.size(); ++family) {
        for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
            m_SeatPoints[family][seat] = layout.Point(table_files::SeatName(SeatPointNames[family], seat));
    }
}

void CGameClientView::PlaceSeatWidgets(const LayoutPass& layout)
{
    // Ready, escape and offline marks in the order of SeatFlag, then the trustee animation.
    const auto& marks = table_files::SeatMarkNames;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        for (SeatFlag flag : {SeatFlag::Ready, SeatFlag::Escape, SeatFlag::Offline})
            m_SeatFlags[Index(flag)][seat]->CenterAt(layout.Pixels(table_files::SeatName(marks[Index(flag)], seat)));
        // Trustee screens are found by adding the seat to TrusteeAnimation0, so the four screens
        // must follow each other in Screen; the fourth mark name gives their point.
        if (CL_GUIComponent* trustee = GetScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat))) {
            const CL_Point at = layout.Pixels(table_files::SeatName(marks[3], seat));
            CLE_Placement::CenterAt(*trustee, at.x, at.y);
        }
        const CL_Point face = SeatPointPixels(SeatPoint::UserFace, seat);
        // A face point at (200, 300) gives a box from (155, 231), 91 wide and 138 high.
        m_SeatFaceRects[seat] = BoxAt(face - SeatFaceCorner, SeatFaceSize);
        // The pass mark stands at the seat's call-score point.
        m_SeatFlags[Index(SeatFlag::CallScorePass)][seat]->CenterAt(SeatPointPixels(SeatPoint::UserCallScore, seat));
    }
}

void CGameClientView::CentreScreens(int width, int height)
{
    // Integer halves: a width of 1001 centres at 500.
    const CL_Point centre(width / 2, height / 2);
    if (CL_GUIComponent* settlement = GetScreen(Screen::EndDlg))
        CLE_Placement::CenterAt(*settlement, centre.x, centre.y - SettlementRaise);
    for (Screen screen : {Screen::SetupDlg, Screen::SignalCardDlg, Screen::HistoryScoreDlg, Screen::MatchRewardDlg}) {
        if (CL_GUIComponent* dialog = GetScreen(screen))
            CLE_Placement::CenterAt(*dialog, centre.x, centre.y);
    }
    // The dynamic_cast also skips this step when the screen exists but is of another type.
    if (auto* matchInfo = dynamic_cast<CLE_MatchInfoPrompt*>(GetScreen(Screen::MatchInfoPrompt))) {
        const int top = centre.y - MatchInfoAboveCentre;
        matchInfo->set_geometry(CL_Rect(0, top, width, centre.y + MatchInfoBelowCentre));
        // The buttons' point is made relative to the band: on a table 703 high the band's top is
        // 300, so a point at y 520 becomes 220.
        matchInfo->PlaceButtons(TableLayoutFile::Round(GetTablePoint(TablePoint::MatchInfoButton)) - CL_Point(0, top));
    }
}

void CGameClientView::LoadCardImages(bool big)
{
    const CardGeometry& geometry = big ? BigCards : NormalCards;
    const auto rows = CardRows();
    // If any row is missing nothing is changed, so the sheet, sizes and spacings are never
    // half-applied.
    if (std::ranges::find(rows, nullptr) != rows.end())
        return;
    GiveCardSheet(big ? m_Pictures.cardsBig : m_Pictures.cards);
    for (CLE_GameCards* row : rows)
        row->SetCardSize(geometry.cell);
    for (CLE_GameCard_SS* hand : m_HandCards) {
        hand->SetCardHSpace(geometry.handSpace);
        hand->SetCardVSpace(geometry.handLineSpace);
        hand->SetShootAltitude(geometry.handLift);
    }
    for (CLE_GameCards* played : m_OutCards)
        played->SetCardHSpace(geometry.playedSpace);
    m_pConcealCards->SetCardHSpace(geometry.bottomSpace);
    m_HandCards[OwnSeat]->SetIndexOffset(geometry.indexOffset);
    // Rows are recentred last because their width and height change with the card size and
    // spacing.
    for (CLE_GameCards* row : rows)
        RecentreCardRow(row);
}

void CGameClientView::PlaceClocks()
{
    if (m_pSeatClock == nullptr)
        return;
    // Before any seat has been given the clock, it waits at seat 0's timer point; the wait
    // animation shares that point.
    const std::uint16_t seat = IsSeat(m_wClockSeat) ? m_wClockSeat : 0;
    const CL_Point clock = SeatPointPixels(SeatPoint::Timer, seat);
    m_pSeatClock->CenterAt(clock.x, clock.y);
    if (CL_GUIComponent* wait = GetScreen(Screen::WaitAnimation))
        CLE_Placement::CenterAt(*wait, clock.x, clock.y);
    // The banker flag only moves when a banker is set; its visibility is left to SetBankerUser.
    if (IsSeat(m_wBankerUser))
        m_pBankerFlag->CenterAt(SeatPointPixels(SeatPoint::FlagBanker, m_wBankerUser));
}

// The side seats' hands grow away from the table's edge; their points are truncated, every
// other row's rounded.
void CGameClientView::RecentreCardRow(CLE_GameCards* row)
{
    if (row == nullptr)
        return;
    // Halves use integer division, so an odd width puts the extra pixel on the right.
    const int halfWidth = row->get_width() / 2;
    const int halfHeight = row->get_height() / 2;
    auto centreOn = [&](const CL_Pointf& point) {
        const CL_Point at = TableLayoutFile::Round(point);
        row->MoveTo(at.x - halfWidth, at.y - halfHeight);
    };
    if (row == m_pConcealCards) {
        centreOn(GetTablePoint(TablePoint::ConcealCard));
        return;
    }
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        const bool hand = row == m_HandCards[seat];
        // A row that belongs to no seat and is not the bottom row stays where it is.
        if (!hand && row != m_OutCards[seat])
            continue;
        const CL_Pointf point = GetSeatPoint(hand ? SeatPoint::HandCard : SeatPoint::OutCard, seat);
        // Seat 0 and the own seat are centred on their point.
        if (seat == 0 || seat == OwnSeat) {
            centreOn(point);
            return;
        }
        const CL_Point at = hand ? Truncated(point) : TableLayoutFile::Round(point);
        // Seat 3's hand at (1200.7, 300.4), 150 by 100, is truncated to (1200, 300) and moved to
        // left 1050, top 250; seat 1's hand would start at x 1200.
        const int left = seat == 1 ? at.x : at.x - row->get_width();
        row->MoveTo(left, at.y - halfHeight);
        return;
    }
}
