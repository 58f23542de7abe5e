/*
 * Shows a row of cards cut as cells from one card sheet and keeps, for each card, its byte and a
 * selected flag. Layout setters store a value and call RecalcSize, which resizes the widget
 * through ResizeTo. GetCardPos places a card by its index within lines of CardsPerLine cards and
 * raises selected ones by shootAltitude_. HitTest, painting and the opaque cover all rely on
 * GetCardPos. A left click goes to the owner's callback or, if none is set, toggles the card and
 * reports the change; a right click always goes to the owner.
 */
#include "widgets/CLE_GameCards.h"

#include <algorithm>

#include "cl/CL_GUIMessage.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_InputCodes.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Notify.h"

namespace {

// These card bytes get a fixed cell instead of the high-nibble row and low-nibble column rule used
// in GetCardCell.
constexpr CardByte FaceDown = 0x00;
constexpr CardByte SheetSmallJoker = 0x4E;
constexpr CardByte SheetBigJoker = 0x4F;

} // namespace

CLE_GameCards::CLE_GameCards(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("gamecards");
    func_process_message().set(this, &CLE_GameCards::OnProcessMessage);
    func_render().set(this, &CLE_GameCards::OnRender);
    func_opaque_cover().set(this, &CLE_GameCards::AddOpaqueCover);
    // A full repaint draws one picture of the row instead of a piece of every card.
    set_render_cached(true);
}

void CLE_GameCards::OnProcessMessage(CL_GUIMessage& message)
{
    // Every message is marked consumed, even when the row ignores it below.
    message.set_consumed();
    // With positively_ off, the row reacts to no input at all.
    if (!positively_ || !message.is_input())
        return;
    const CL_InputEvent& event = message.get_event();
    if (!event.is_pointer() || event.type != CL_InputEvent::released)
        return;
    // Clicks act on release. HitTest gives -1 for a point on no card, and that -1 is still passed
    // to the owner's callbacks.
    const int index = HitTest(event.mouse_pos.x, event.mouse_pos.y);
    if (event.id == CL_MOUSE_LEFT) {
        // A left-click callback replaces the built-in toggle entirely.
        if (!leftClick_.is_null()) {
            CLE_Notify(leftClick_, this, index);
        } else if (IsCard(index)) {
            CardRecord& record = cards_[static_cast<std::size_t>(index)];
            // The flag is toggled before the owner hears of it, so the callback already sees the
            // new state.
            record.selected = record.selected ? 0 : 1;
            const CLE_DeletionGuard guard(*this);
            CLE_Notify(selectChanged_, this, static_cast<unsigned short>(index), record.selected != 0);
            if (guard.Deleted())
                return;
            request_repaint();
        }
    } else if (event.id == CL_MOUSE_RIGHT) {
        CLE_Notify(rightClick_, this, index);
    }
}

void CLE_GameCards::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        CL_Point position;
        GetCardPos(static_cast<unsigned short>(i), position);
        DrawCardFace(gc, cards_[i].card, position);
    }
}

// Reports the fully opaque parts of the row. Each card's opaque core is found in sheet coordinates
// and moved from its cell to the card's position. For example, a core starting at (162, 105) in
// cell (160, 105) for a card at (40, 30) becomes (42, 30).
void CLE_GameCards::AddOpaqueCover(std::vector<CL_Rect>& rects)
{
    if (cardImage_.is_null())
        return;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        CL_Point position;
        GetCardPos(static_cast<unsigned short>(i), position);
        CL_Point cell;
        GetCardCell(cards_[i].card, cell);
        const CL_Rect core = cardImage_.get_opaque_core(CL_Rect(cell, cardSize_));
        if (!core.is_empty())
            rects.push_back(core.translated(position - cell));
    }
}

void CLE_GameCards::DrawCardFace(CL_GraphicContext& gc, CardByte card, const CL_Point& position)
{
    if (cardImage_.is_null())
        return;
    CL_Point cell;
    GetCardCell(card, cell);
    cardImage_.draw(gc, CL_Rect(cell, cardSize_), CL_Rect(position, cardSize_));
}

// Setters that go through here skip the relayout, with its repaint and size callback, when the
// value is unchanged.
template <typename Value>
void CLE_GameCards::StoreLayoutValue(Value& field, Value value)
{
    if (field == value)
        return;
    field = value;
    RecalcSize();
}

void CLE_GameCards::SetCardHSpace(int space) { StoreLayoutValue(hSpace_, space); }
void CLE_GameCards::SetCardVSpace(int space) { StoreLayoutValue(vSpace_, space); }
void CLE_GameCards::SetShootAltitude(int altitude) { StoreLayoutValue(shootAltitude_, altitude); }
void CLE_GameCards::SetMaxWidth(std::uint32_t maxWidth) { StoreLayoutValue(maxWidth_, maxWidth); }
void CLE_GameCards::SetCardWidth(int width) { StoreLayoutValue(cardSize_.width, width); }
void CLE_GameCards::SetCardHeight(int height) { StoreLayoutValue(cardSize_.height, height); }

// Unlike the single-dimension setters, this one always runs the relayout.
void CLE_GameCards::SetCardSize(CL_Size size)
{
    cardSize_ = size;
    RecalcSize();
}

// Only gates input; nothing is repainted or resized.
void CLE_GameCards::SetPositively(bool positively)
{
    positively_ = positively;
}

// Only a repaint is requested here; the widget's size is recomputed by the next call that runs
// RecalcSize.
void CLE_GameCards::SetHorizontal(bool horizontal)
{
    horizontal_ = horizontal;
    request_repaint();
}

int CLE_GameCards::GetCardCount() const
{
    return static_cast<int>(cards_.size());
}

int CLE_GameCards::GetShootCount() const
{
    return static_cast<int>(std::count_if(cards_.begin(), cards_.end(),
                                          [](const CardRecord& record) { return record.selected != 0; }));
}

// An index past the end gives card byte 0.
CardByte CLE_GameCards::GetCard(unsigned short index) const
{
    return index < cards_.size() ? cards_[index].card : CardByte{0};
}

// Returns -1, with nothing written, when the buffer is shorter than the row; otherwise returns the
// number of cards written.
int CLE_GameCards::GetAllCards(CardByte* buffer, unsigned short length) const
{
    if (length < cards_.size())
        return -1;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        buffer[i] = cards_[i].card;
    return static_cast<int>(cards_.size());
}

// Copies, in row order, the cards whose flag equals selected. Returns -1 as soon as one more card
// would not fit, by which time the first length matches have already been written.
int CLE_GameCards::CopyCards(CardByte* buffer, unsigned short length, int selected) const
{
    int copied = 0;
    for (const CardRecord& record : cards_) {
        if (record.selected != selected)
            continue;
        if (copied >= length)
            return -1;
        buffer[copied++] = record.card;
    }
    return copied;
}

int CLE_GameCards::GetShootCards(CardByte* buffer, unsigned short length) const
{
    return CopyCards(buffer, length, 1);
}

int CLE_GameCards::GetUnShootCards(CardByte* buffer, unsigned short length) const
{
    return CopyCards(buffer, length, 0);
}

// Every card starts unselected. A null array with a nonzero count gives that many cards of byte 0.
void CLE_GameCards::ReplaceCards(const CardByte* cards, unsigned short count)
{
    cards_.assign(count, CardRecord{0, 0});
    if (cards) {
        for (std::size_t i = 0; i < count; ++i)
            cards_[i].card = cards[i];
    }
}

void CLE_GameCards::SetCardData(const CardByte* cards, unsigned short count)
{
    ReplaceCards(cards, count);
    RecalcSize();
}

void CLE_GameCards::ClearSelections()
{
    for (CardRecord& record : cards_)
        record.selected = 0;
}

// For each given byte, the first still-unselected card with that byte is selected, so a byte given
// twice selects two equal cards. Bytes with no free match are skipped, and the chosen indices are
// returned.
std::vector<unsigned short> CLE_GameCards::SelectFirstOfEach(const CardByte* cards, unsigned short count)
{
    std::vector<unsigned short> selected;
    for (std::size_t given = 0; given < count; ++given) {
        const auto match = std::find_if(cards_.begin(), cards_.end(), [&](const CardRecord& record) {
            return record.selected == 0 && record.card == cards[given];
        });
        if (match == cards_.end())
            continue;
        match->selected = 1;
        selected.push_back(static_cast<unsigned short>(match - cards_.begin()));
    }
    return selected;
}

// Rejects more cards than the row holds, and a null array unless the count is 0.
bool CLE_GameCards::CanSelect(const CardByte* cards, unsigned short count) const
{
    return count <= cards_.size() && (count == 0 || cards);
}

// Returns false, leaving the selections untouched, when CanSelect refuses; otherwise returns true,
// even if no given card matched.
bool CLE_GameCards::ShootCards(const CardByte* cards, unsigned short count)
{
    if (!CanSelect(cards, count))
        return false;
    // Earlier selections are cleared first, so afterwards only the matches for the given cards are
    // selected.
    ClearSelections();
    SelectFirstOfEach(cards, count);
    request_repaint();
    return true;
}

void CLE_GameCards::SetAllSelected(bool selected)
{
    for (CardRecord& record : cards_)
        record.selected = selected ? 1 : 0;
}

void CLE_GameCards::ShootAllCard(bool shoot)
{
    SetAllSelected(shoot);
    request_repaint();
}

bool CLE_GameCards::IsCardShoot(unsigned short index) const
{
    return index < cards_.size() && cards_[index].selected != 0;
}

void CLE_GameCards::RemoveShootCards()
{
    // The remaining cards close up in order, and the relayout reports the new size.
    std::erase_if(cards_, [](const CardRecord& record) { return record.selected != 0; });
    request_repaint();
    RecalcSize();
}

void CLE_GameCards::Clear()
{
    cards_.clear();
    RecalcSize();
}

// A cell callback, when set, decides the cell on its own. Otherwise the high nibble picks the
// sheet row and the low nibble the column, each scaled by the card size. For example, byte 0x23
// with 80 by 105 cards gives (240, 210).
void CLE_GameCards::GetCardCell(CardByte card, CL_Point& cell)
{
    if (!cardCell_.is_null()) {
        cardCell_.invoke(this, card, cell);
        return;
    }
    int column = card & 0x0F;
    int row = card >> 4;
    // The face-down byte and the two jokers sit in column 0, in rows 2, 0 and 1.
    if (card == FaceDown) {
        column = 0;
        row = 2;
    } else if (card == SheetSmallJoker || card == SheetBigJoker) {
        column = 0;
        row = card == SheetSmallJoker ? 0 : 1;
    }
    cell = CL_Point(column * cardSize_.width, row * cardSize_.height);
}

// Counts the cards that fit along one line: the first takes a card's length and each further card
// takes hSpace_. For example, maxWidth_ 300, card width 80 and hSpace_ 20 give (300 - 80) / 20 + 1
// = 12. Vertical rows measure along the card height but still use hSpace_ and maxWidth_.
std::uint32_t CLE_GameCards::CardsPerLine() const
{
    const auto along = static_cast<std::uint32_t>(horizontal_ ? cardSize_.width : cardSize_.height);
    // A maxWidth_ smaller than one card still allows one card per line, and returning here keeps
    // the unsigned subtraction below from wrapping.
    if (maxWidth_ < along)
        return 1;
    // A spacing of 0 would put every card on one spot anyway; it must not divide.
    const auto spacing = std::max<std::uint32_t>(static_cast<std::uint32_t>(hSpace_), 1u);
    return (maxWidth_ - along) / spacing + 1;
}

void CLE_GameCards::GetCardPos(unsigned short index, CL_Point& position)
{
    const std::uint32_t perLine = CardsPerLine();
    const int along = static_cast<int>(index % perLine) * hSpace_;
    const int across = static_cast<int>(index / perLine) * vSpace_;
    // Every card sits shootAltitude_ below the top, so a selected card can rise into that band.
    position = horizontal_ ? CL_Point(along, across + shootAltitude_) : CL_Point(across, along + shootAltitude_);
    if (IsCardShoot(index))
        position.y -= shootAltitude_;
}

int CLE_GameCards::HitTest(int x, int y)
{
    for (int i = GetCardCount() - 1; i >= 0; --i) {
        CL_Point position;
        GetCardPos(static_cast<unsigned short>(i), position);
        // Edges are excluded here, unlike in CLE_GameCard_SS. Testing from the last card down
        // picks the topmost of overlapping cards.
        if (x > position.x && x < position.x + cardSize_.width && y > position.y &&
            y < position.y + cardSize_.height)
            return i;
    }
    return -1;
}

void CLE_GameCards::RecalcSize()
{
    const auto count = static_cast<std::uint32_t>(cards_.size());
    if (count == 0) {
        ResizeTo(CL_Size(0, 0));
        return;
    }
    const std::uint32_t perLine = CardsPerLine();
    // When the cards wrap, a full line sets the length and (count - 1) / perLine gives the extra
    // lines. For example, 13 cards at 12 per line give 11 spacings along and 1 line across.
    const bool wraps = count > perLine;
    const int alongCards = static_cast<int>(wraps ? perLine - 1 : count - 1);
    const int lines = static_cast<int>(wraps ? (count - 1) / perLine : 0);
    const int along = alongCards * hSpace_;
    const int across = lines * vSpace_;
    // The shoot band is always added to the height, even when no card is selected.
    if (horizontal_)
        ResizeTo(CL_Size(along + cardSize_.width, across + cardSize_.height + shootAltitude_));
    else
        ResizeTo(CL_Size(across + cardSize_.width, along + cardSize_.height + shootAltitude_));
}

void CLE_GameCards::ResizeTo(CL_Size size)
{
    // The cards may have changed under an unchanged size; the GUI repaints only on request.
    // Old and new area are both repainted here, so callers have nothing left to do after
    // the owner's callback, which may delete the row.
    request_repaint();
    // The top-left corner is kept; only the size changes.
    set_geometry(CL_Rect(get_geometry().get_top_left(), size));
    CLE_Notify(sizeChanged_, this);
}

bool CLE_GameCards::IsCard(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < cards_.size();
}

// A repaint is requested whether or not loading succeeded; the returned value says which.
bool CLE_GameCards::LoadCardImage(const std::string& resourceName)
{
    const bool loaded = CLE_ImageLoader::Load(*this, resourceName, cardImage_);
    request_repaint();
    return loaded;
}

void CLE_GameCards::SetCardImage(const CL_Image& sheet)
{
    cardImage_ = sheet;
    request_repaint();
}

void CLE_GameCards::CenterAt(int x, int y)
{
    CLE_Placement::CenterAt(*this, x, y);
}

void CLE_GameCards::MoveTo(int x, int y)
{
    CLE_Placement::MoveTo(*this, x, y);
}
