/*
 * Lays out the player's hand in rows, as the base card row does, but adds colorGap_ wherever the
 * game logic's colour changes between neighbouring cards. A row wraps once a card would pass the
 * maximum width. Each card also has a mark flag, drawn as a picture over it. Without a game logic,
 * positions come from the base layout.
 */
#include "widgets/CLE_GameCard_SS.h"

#include "core/CGameLogic.h"

CLE_GameCard_SS::CLE_GameCard_SS(CL_GUIComponent* parent)
    : CLE_HeavyGameCards(parent)
{
    set_type_name("CLE_GameCard_SS");
    cardSize_ = CL_Size(80, 105);
}

void CLE_GameCard_SS::SetCardData(const CardByte* cards, unsigned short count)
{
    // A hand longer than 54 cards per pack is refused and the old cards stay. Without a game
    // logic, any count is accepted.
    if (gameLogic_ && count > CardsPerPack * gameLogic_->GetPackCount())
        return;
    // The marks are reset to one cleared flag per card before the base class stores the cards and
    // recalculates the size.
    cardMarks_.assign(count, false);
    CLE_HeavyGameCards::SetCardData(cards, count);
}

void CLE_GameCard_SS::Clear()
{
    cardMarks_.clear();
    CLE_HeavyGameCards::Clear();
}

void CLE_GameCard_SS::GetCardPos(unsigned short index, CL_Point& position)
{
    if (!gameLogic_) {
        CLE_HeavyGameCards::GetCardPos(index, position);
        return;
    }
    if (!IsCard(index))
        return;
    // lineEnd is the last x at which a whole card still fits inside maxWidth_.
    const std::uint32_t lineEnd = maxWidth_ - static_cast<std::uint32_t>(cardSize_.width);
    CL_Point at(0, shootAltitude_);
    // The position is built by walking from card 0 to the index. Each step adds hSpace_, plus
    // colorGap_ when the colour changes, and wraps to x 0 one vSpace_ lower once x passes lineEnd.
    // For example, with hSpace_ 20, colorGap_ 10, maxWidth_ 200 and 80-wide cards, lineEnd is 120.
    // With a colour change before card 3, x runs 20, 40, 70, 90, 110, 130, and the 130 wraps.
    for (std::size_t k = 1; k <= index; ++k) {
        at.x += hSpace_;
        if (gameLogic_->GetLogicColor(cards_[k - 1].card) != gameLogic_->GetLogicColor(cards_[k].card))
            at.x += colorGap_;
        if (static_cast<std::uint32_t>(at.x) > lineEnd) {
            at.x = 0;
            at.y += vSpace_;
        }
    }
    // Rows start at shootAltitude_, so a selected card rises by that much without leaving the
    // widget.
    if (cards_[index].selected)
        at.y -= shootAltitude_;
    position = at;
}

int CLE_GameCard_SS::HitTest(int x, int y)
{
    // Cards are tested from the last down, so where cards overlap, the one drawn on top wins.
    for (int i = GetCardCount() - 1; i >= 0; --i) {
        CL_Point position;
        GetCardPos(static_cast<unsigned short>(i), position);
        if (x >= position.x && x <= position.x + cardSize_.width && y >= position.y &&
            y <= position.y + cardSize_.height)
            return i;
    }
    return NoCard;
}

void CLE_GameCard_SS::RecalcSize()
{
    if (cards_.empty()) {
        ResizeTo(CL_Size(0, 0));
        return;
    }
    const auto last = static_cast<unsigned short>(cards_.size() - 1);
    CL_Point position;
    GetCardPos(last, position);
    // The size is taken from the last card's unraised position.
    if (cards_[last].selected)
        position.y += shootAltitude_;
    // A last card below the first row means the hand wrapped and spans the full maximum width;
    // otherwise the width ends at the last card's right edge.
    const bool wrapped = static_cast<std::uint32_t>(position.y) > static_cast<std::uint32_t>(shootAltitude_);
    const int width = wrapped ? static_cast<int>(maxWidth_) : position.x + cardSize_.width;
    ResizeTo(CL_Size(width, position.y + cardSize_.height));
}

void CLE_GameCard_SS::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        DrawFaceAndIndex(gc, i);
        // A card for which RangeCovers holds gets its overlay instead of the mark picture.
        if (RangeCovers(i)) {
            DrawOverlay(gc, i);
        } else if (marksOn_ && IsMarked(i) && markPicture_ && !markPicture_->is_null()) {
            CL_Point position;
            GetCardPos(static_cast<unsigned short>(i), position);
            markPicture_->draw(gc, position.x, position.y);
        }
    }
}

bool CLE_GameCard_SS::IsMarked(std::size_t index) const
{
    return index < cardMarks_.size() && cardMarks_[index];
}

void CLE_GameCard_SS::SetColorGap(int gap)
{
    colorGap_ = gap;
    RecalcSize();
}

void CLE_GameCard_SS::SetGameLogic(CGameLogic* gameLogic)
{
    gameLogic_ = gameLogic;
    RecalcSize();
}

void CLE_GameCard_SS::SetCardMark(CardByte card, bool marked)
{
    if (!marksOn_)
        return;
    // Only the first card with this byte whose flag differs is changed, so equal cards from
    // several packs change one per call.
    for (std::size_t i = 0; i < cards_.size() && i < cardMarks_.size(); ++i) {
        if (cards_[i].card == card && cardMarks_[i] != marked) {
            cardMarks_[i] = marked;
            break;
        }
    }
    request_repaint();
}

void CLE_GameCard_SS::ClearCardMarks()
{
    cardMarks_.assign(cardMarks_.size(), false);
    request_repaint();
}
