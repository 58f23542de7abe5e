// The table view: drawing the frame, the seats and the scores.
#include "game/CGameClientView.h"

#include "cl/CL_GUIComponent.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_PopupMenu.h"
#include "cl/CL_ResourceManager.h"
#include "game/CGameClientView_Shared.h"
#include "interfaces/ServerAttribute.h"
#include "view/CLE_FloatScore.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/GiftAnimations.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Timer.h"

using namespace table_view;

namespace {

const CL_Colorf White(1.0f, 1.0f, 1.0f, 1.0f);
const CL_Colorf Yellow(1.0f, 1.0f, 0.0f, 1.0f);

// What the seat drawing adds to the layout points.
constexpr int OwnNameShift = 52;
constexpr int OwnScoreLineShift = 120;
constexpr int OtherScoreLineDrop = 20;
constexpr int ReplayScoreShift = 100;
constexpr CL_Size BankerNameBox(110, 20);
constexpr CL_Size WinningCallBox(100, 20);
constexpr CL_Size CatchTotalBox(70, 20);
// Digit positions inside the catch panel for hundreds, tens and units, in pixels from the panel's
// point.
constexpr std::array<CL_Point, 3> CatchDigitOffsets{{{9, 7}, {30, 7}, {51, 7}}};
// The trump colour strip is cut into this many equal cells, and a colour index at or above it
// draws nothing.
constexpr int TrumpColourCount = 5;

} // namespace

void CGameClientView::Render(CL_GraphicContext& gc, const CL_Rect&)
{
    CL_GUIComponent* root = GetRootComponent();
    // Nothing is drawn until the table is built and a root component exists.
    if (root == nullptr || !m_bTableBuilt)
        return;
    const CL_Size size = root->get_size();
    const std::uint8_t panels = CatchPanelSeats();
    // The layer caches the frame and the panels and is rebuilt only when the set of seats that
    // show a panel changes. With seats 0 and 2 shown the mask is 5; a player joining seat 1 makes
    // it 7 and forces a redraw.
    if (panels != m_LayerPanelSeats) {
        m_LayerPanelSeats = panels;
        m_TableLayer.invalidate();
    }
    m_TableLayer.draw(gc, size, [this, size, panels](CL_GraphicContext& layer) {
        RenderFrame(layer, size.width, size.height);
        RenderCatchPanels(layer, panels);
    });
    // Seats and texts are drawn over the layer on every render, because names, scores and the
    // banker change far more often than the frame does.
    RenderSeats(gc);
    RenderTableTexts(gc);
}

void CGameClientView::RenderFrame(CL_GraphicContext& gc, int width, int height)
{
    const TablePictures& p = m_Pictures;
    // The size check keeps the tiling loops from stepping by zero and never ending.
    if (!p.background.is_null() && p.background.get_width() > 0 && p.background.get_height() > 0) {
        for (int x = 0; x < width; x += p.background.get_width())
            for (int y = 0; y < height; y += p.background.get_height())
                p.background.draw(gc, x, y);
    }
    // By where they are drawn, frame pieces 0, 2, 5 and 7 are the corners, 1 and 6 the top and
    // bottom edges, and 3 and 4 the left and right edges.
    const CL_Image& top = p.frame[1];
    const CL_Image& bottom = p.frame[6];
    // Edges are tiled first and corners drawn last, so the corners cover the ends of the edge
    // tiles; top and bottom step by the top piece's width, left and right by the right piece's
    // height.
    for (int x = 0; top.get_width() > 0 && x < width; x += top.get_width()) {
        top.draw(gc, x, 0);
        bottom.draw(gc, x, height - bottom.get_height());
    }
    const CL_Image& left = p.frame[3];
    const CL_Image& right = p.frame[4];
    for (int y = 0; right.get_height() > 0 && y < height; y += right.get_height()) {
        left.draw(gc, 0, y);
        right.draw(gc, width - right.get_width(), y);
    }
    p.frame[0].draw(gc, 0, 0);
    p.frame[2].draw(gc, width - p.frame[2].get_width(), 0);
    p.frame[5].draw(gc, 0, height - p.frame[5].get_height());
    p.frame[7].draw(gc, width - p.frame[7].get_width(), height - p.frame[7].get_height());
    // Centred by halving both sizes: a width of 800 and a centre image 200 wide give x = 300.
    p.centre.draw(gc, width / 2 - p.centre.get_width() / 2, height / 2 - p.centre.get_height() / 2);
    if (!p.infoBack.is_null())
        p.infoBack.draw(gc, 10, 10);
}

CGameClientView::SeatLook CGameClientView::GetSeatLook(std::uint16_t seat) const
{
    // In the replay layout every seat looks the same and depends only on whether a replay is
    // loaded; the seated users do not matter.
    if (UsesReplayLayout())
        return IsReplayLoaded() ? SeatLook::Result : SeatLook::Empty;
    if (GetUserItem(seat) == nullptr)
        return IsKeepSeat() && !m_Seats[seat].keptName.empty() ? SeatLook::KeptName : SeatLook::Empty;
    return SeatLook::Player;
}

std::uint8_t CGameClientView::CatchPanelSeats() const
{
    std::uint8_t seats = 0;
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        // Bit n is set when seat n is not Empty; this mask decides which panels the cached layer
        // holds.
        if (GetSeatLook(seat) != SeatLook::Empty)
            seats |= static_cast<std::uint8_t>(1u << seat);
    }
    return seats;
}

// Into the table's layer: the panels show under the caught points, which change far more often.
void CGameClientView::RenderCatchPanels(CL_GraphicContext& gc, std::uint8_t seats)
{
    const TablePictures& p = m_Pictures;
    if (p.catchScoreBack.is_null() || p.catchScoreDigits.is_null())
        return;
    // Draws only the panel backgrounds; the digits on top come from RenderCatchAndCallScores on
    // each frame.
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        if ((seats >> seat & 1u) == 0)
            continue;
        const CL_Point panel = SeatPointPixels(SeatPoint::UserCatchScore, seat);
        p.catchScoreBack.draw(gc, panel.x, panel.y);
    }
}

void CGameClientView::RenderSeats(CL_GraphicContext& gc)
{
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        switch (GetSeatLook(seat)) {
        // The dereference relies on GetSeatLook returning Player only when GetUserItem found a
        // user.
        case SeatLook::Player: RenderSeatPlayer(gc, seat, *GetUserItem(seat)); break;
        case SeatLook::KeptName: RenderSeatScores(gc, seat); break;
        case SeatLook::Result: RenderSeatResult(gc, seat); break;
        case SeatLook::Empty: break;
        }
    }
}

void CGameClientView::RenderSeatPlayer(CL_GraphicContext& gc, std::uint16_t seat, IClientUserItem& user)
{
    RenderSeatAvatar(gc, seat);
    CL_Point name = SeatPointPixels(SeatPoint::UserName, seat);
    // Own name moves right by OwnNameShift, and own score line moves further right while the
    // others' score lines drop below the name.
    if (seat == OwnSeat)
        name.x += OwnNameShift;
    std::string text = user.GetNickName() != nullptr ? user.GetNickName() : "";
    // Without the identity flag the others read as their name and a number 1 to 3.
    if (seat != OwnSeat && !AreSeatLinesShown())
        text += std::to_string((seat + 2) % SeatCount);
    DrawAlignedText(gc, m_NameFont, name, text, White, 0);
    if (seat == OwnSeat || AreSeatLinesShown()) {
        CL_Point line = name + (seat == OwnSeat ? CL_Point(OwnScoreLineShift, 0) : CL_Point(0, OtherScoreLineDrop));
        const UserScoreRecord* score = user.GetUserScore();
        // The value line shows gold eggs on gold-egg servers and otherwise the score record's
        // lScore, or 0 when the record is missing.
        const std::string value = GetServerType() == SERVER_TYPE_GOLD_EGGS
                                      ? "金蛋: " + std::to_string(user.GetGoldEggs())
                                      : "积分: " + std::to_string(score != nullptr ? score->lScore : 0);
        DrawAlignedText(gc, m_NameFont, line, value, White, 0);
    }
    RenderCatchAndCallScores(gc, seat);
}

// A seat whose player left while the table keeps seats.
void CGameClientView::RenderSeatScores(CL_GraphicContext& gc, std::uint16_t seat)
{
    RenderSeatAvatar(gc, seat);
    CL_Point name = SeatPointPixels(SeatPoint::UserName, seat);
    if (seat == OwnSeat)
        name.x += OwnNameShift;
    DrawAlignedText(gc, m_NameFont, name, m_Seats[seat].keptName, White, 0);
    RenderCatchAndCallScores(gc, seat);
}

void CGameClientView::RenderSeatResult(CL_GraphicContext& gc, std::uint16_t seat)
{
    const CL_Point name = SeatPointPixels(SeatPoint::UserName, seat);
    DrawAlignedText(gc, m_NameFont, name, m_Seats[seat].replayName, White, 0);
    // Seat 0 and own seat put the score to the right of the name, and the others put it below.
    const bool across = seat == 0 || seat == OwnSeat;
    const CL_Point line = name + (across ? CL_Point(ReplayScoreShift, 0) : CL_Point(0, OtherScoreLineDrop));
    DrawAlignedText(gc, m_NameFont, line, "成绩: " + std::to_string(m_Seats[seat].replayScore), White, 0);
    RenderCatchAndCallScores(gc, seat);
}

void CGameClientView::RenderSeatAvatar(CL_GraphicContext& gc, std::uint16_t seat)
{
    const CL_Image& avatar = m_Seats[seat].avatar;
    // Without an avatar nothing is drawn; otherwise the image is centred on the UserFace point.
    if (avatar.is_null())
        return;
    const CL_Point face = SeatPointPixels(SeatPoint::UserFace, seat);
    avatar.draw(gc, face.x - avatar.get_width() / 2, face.y - avatar.get_height() / 2);
}

// Three digits of the caught points always show (005; 1234 reads 234); a call shows unless
// it is none or a pass.
void CGameClientView::RenderCatchAndCallScores(CL_GraphicContext& gc, std::uint16_t seat)
{
    const TablePictures& p = m_Pictures;
    if (!p.catchScoreBack.is_null() && !p.catchScoreDigits.is_null()) {
        const CL_Point panel = SeatPointPixels(SeatPoint::UserCatchScore, seat);
        // The digit strip holds ten equal cells for 0 to 9. With a strip 200 pixels wide each cell
        // is 20 wide, 47 caught points give the digits 0, 4 and 7, and the 4 is cut from x 80 to
        // 100.
        const int cellWidth = p.catchScoreDigits.get_width() / 10;
        const int cellHeight = p.catchScoreDigits.get_height();
        const int points = m_Seats[seat].catchScore;
        const int digits[] = {points / 100 % 10, points / 10 % 10, points % 10};
        for (std::size_t place = 0; place < CatchDigitOffsets.size(); ++place) {
            const CL_Point at = panel + CatchDigitOffsets[place];
            const int source = digits[place] * cellWidth;
            p.catchScoreDigits.draw(gc, CL_Rect(source, 0, source + cellWidth, cellHeight),
                                    CL_Rect(at.x, at.y, at.x + cellWidth, at.y + cellHeight));
        }
    }
    const std::uint16_t call = m_Seats[seat].callScore;
    // The call is drawn centred at the seat's call point.
    if (call != 0 && call != NoScore && !p.callScoreDigits.is_null()) {
        const CL_Point at = SeatPointPixels(SeatPoint::UserCallScore, seat);
        DrawDigitStrip(gc, p.callScoreDigits, at.x, at.y, call, false, TextAlignCenter);
    }
}

void CGameClientView::RenderTableTexts(CL_GraphicContext& gc)
{
    // The banker's name is drawn only while the banker index is a valid seat.
    if (IsSeat(m_wBankerUser)) {
        const CL_Rect box = BoxAt(Truncated(GetTablePoint(TablePoint::CallCardUser)), BankerNameBox);
        // Outside a replay, the user now at the banker seat is drawn with an ellipsis, and nothing
        // is drawn when there is no user or nickname.
        IClientUserItem* banker = GetUserItem(m_wBankerUser);
        // A replay's banker is one of its own players, whoever sits at that seat now.
        if (UsesReplayLayout())
            DrawTextInRect(gc, m_ReplayBoldFont, box, m_Seats[m_wBankerUser].replayName, Yellow, 0,
                           GetRootComponent());
        else if (banker != nullptr && banker->GetNickName() != nullptr)
            DrawTextEllipsis(gc, m_BoldFont, box, banker->GetNickName(), Yellow, 0);
    }
    const CL_Image& colours = m_Pictures.trumpColours;
    if (!colours.is_null() && m_cbTrumpColor < TrumpColourCount) {
        // With a strip 150 wide each cell is 30, so trump colour 2 is cut from x 60 to 90 and
        // drawn one cell wide at the CallCardFlag point.
        const int cell = colours.get_width() / TrumpColourCount;
        const CL_Point at = Truncated(GetTablePoint(TablePoint::CallCardFlag));
        colours.draw(gc, CL_Rect(m_cbTrumpColor * cell, 0, (m_cbTrumpColor + 1) * cell, colours.get_height()),
                     CL_Rect(at.x, at.y, at.x + cell, at.y + colours.get_height()));
    }
    // The winning call is hidden at NoScore, but the catch total is always drawn, even when it is
    // 0.
    if (m_wCallScore != NoScore)
        DrawWrappedText(gc, m_BoldFont, BoxAt(Truncated(GetTablePoint(TablePoint::CallScore)), WinningCallBox),
                        std::to_string(m_wCallScore), Yellow, 0, 0);
    DrawWrappedText(gc, m_BoldFont, BoxAt(Truncated(GetTablePoint(TablePoint::CatchScore)), CatchTotalBox),
                    std::to_string(m_wCatchTotal), Yellow, 0, 0);
}
