/*
 * Turns pointer messages into the hand's selection gestures and keeps the selection order in step
 * with the cards. OnProcessMessage sends each press, release, move and double click to a handler.
 * A left press may arm a drag or anchor a range, and movement past DragThreshold starts dragging a
 * block of adjacent selected cards; the release ends the drag, or applies the range or a single
 * toggle. Gesture changes to one card's state go through SetCardState, which notifies the owner
 * and updates selectionOrder_, while ShootCards and ShootAllCard rebuild the order themselves.
 * Owner callbacks may delete the row, so code that notifies checks a CLE_DeletionGuard before
 * touching members again.
 */
#include "widgets/CLE_HeavyGameCards.h"

#include <algorithm>

#include "cl/CL_GUIManager.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_InputCodes.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Notify.h"

CLE_HeavyGameCards::CLE_HeavyGameCards(CL_GUIComponent* parent)
    : CLE_GameCards(parent)
{
}

// Input --------------------------------------------------------------------------------

void CLE_HeavyGameCards::OnProcessMessage(CL_GUIMessage& message)
{
    // A disabled or hidden row gives up any mouse capture it holds, so it stops receiving pointer
    // input, and it leaves the message unconsumed.
    if (!is_enabled() || !is_visible()) {
        ReleaseCaptureIfHeld();
        return;
    }
    // Gestures run only while positively_ is set; otherwise pointer messages fall through and are
    // consumed at the end like any other message.
    if (positively_ && message.is_input() && message.get_event().is_pointer()) {
        // Any handler may reach an owner callback that deletes this row, so the check after the
        // switch returns before the message is consumed.
        const CLE_DeletionGuard guard(*this);
        const CL_InputEvent& event = message.get_event();
        const bool left = event.id == CL_MOUSE_LEFT;
        const bool right = event.id == CL_MOUSE_RIGHT;
        switch (event.type) {
        case CL_InputEvent::pressed:
            if (left)
                LeftPress(event.mouse_pos, true);
            else if (right)
                RightPress(event.mouse_pos);
            break;
        case CL_InputEvent::released:
            // A true result means the row was deleted, or the message is left unconsumed for the
            // owner's left-click handling.
            if (left && LeftRelease(event.mouse_pos))
                return;
            if (right)
                RightRelease(event.mouse_pos);
            break;
        case CL_InputEvent::pointer_moved:
            PointerMove(event.mouse_pos);
            break;
        case CL_InputEvent::doubleclick:
            if (left)
                DoubleClick(event.mouse_pos);
            break;
        default:
            break;
        }
        if (guard.Deleted())
            return;
    }
    // Non-pointer messages, and pointer messages while not positively_, are consumed here too.
    message.set_consumed();
}

int CLE_HeavyGameCards::CardAt(const CL_Point& point)
{
    return HitTest(point.x, point.y);
}

// A real press captures the mouse, but DoubleClick passes false. A drag is armed only when left
// dragging is enabled and the card under the pointer is already selected; pressPoint_ is the
// origin that PointerMove measures the threshold from.
void CLE_HeavyGameCards::LeftPress(const CL_Point& point, bool captures)
{
    if (captures)
        capture_mouse(true);
    const int index = CardAt(point);
    if (!IsCard(index))
        return;
    if (leftDrag_ && cards_[static_cast<std::size_t>(index)].selected) {
        dragPending_ = true;
        pressPoint_ = point;
    }
    if (rangeSelection_)
        rangeStart_ = static_cast<unsigned short>(index);
}

bool CLE_HeavyGameCards::LeftRelease(const CL_Point& point)
{
    capture_mouse(false);
    const int index = CardAt(point);
    // If the pointer never crossed the threshold, the armed drag is simply dropped; an active drag
    // ends only when left dragging is enabled.
    if (dragPending_)
        dragPending_ = false;
    else
        StopDragging(leftDrag_);

    const CLE_DeletionGuard guard(*this);
    // A finished sweep toggles every card between its ends. Otherwise the clicked card toggles,
    // unless a double click has just selected its run, in which case this one release is
    // swallowed.
    if (rangeSelection_ && rangeStart_ != NoPosition && rangeEnd_ != NoPosition) {
        SelectRange(rangeStart_, rangeEnd_);
    } else if (IsCard(index)) {
        if (runJustSelected_)
            runJustSelected_ = false;
        else
            SetCardState(static_cast<unsigned short>(index), !cards_[static_cast<std::size_t>(index)].selected);
    }
    if (guard.Deleted())
        return true;
    // The range is cleared after every release, so the next press starts a fresh sweep.
    ClearRange();
    // Without a left-click callback, false lets OnProcessMessage consume the message. Otherwise
    // the owner gets the index, which may be a non-card value from HitTest.
    if (leftClick_.is_null())
        return false;
    CLE_Notify(leftClick_, this, index);
    return true;
}

void CLE_HeavyGameCards::RightPress(const CL_Point& point)
{
    capture_mouse(true);
    // Unlike the left button, the right button arms a drag on any card, selected or not.
    if (IsCard(CardAt(point)) && rightDrag_) {
        dragPending_ = true;
        pressPoint_ = point;
        request_repaint();
    }
}

void CLE_HeavyGameCards::RightRelease(const CL_Point& point)
{
    capture_mouse(false);
    if (dragPending_)
        dragPending_ = false;
    else
        StopDragging(rightDrag_);
    // The owner is told the index under the pointer on every right release, even off the cards.
    CLE_Notify(rightClick_, this, CardAt(point));
}

void CLE_HeavyGameCards::PointerMove(const CL_Point& point)
{
    if (dragging_) {
        MoveDrag(CardAt(point));
        return;
    }
    // The squared distance avoids a square root. With DragThreshold 5 the limit is 25: a move of
    // (3,4) gives 25 and starts nothing, while (4,4) gives 32 and starts a drag from the card now
    // under the pointer.
    const CL_Point moved = point - pressPoint_;
    if (dragPending_ && moved.x * moved.x + moved.y * moved.y > DragThreshold * DragThreshold) {
        StartDrag(CardAt(point));
        return;
    }
    // During a sweep, rangeEnd_ follows the last card hovered, and a repaint is requested only
    // when it changes.
    if (rangeStart_ != NoPosition && rangeSelection_) {
        const int index = CardAt(point);
        if (IsCard(index) && index != rangeEnd_) {
            rangeEnd_ = static_cast<unsigned short>(index);
            request_repaint();
        }
    }
}

void CLE_HeavyGameCards::DoubleClick(const CL_Point& point)
{
    // Without run selection, a double click acts as another left press that leaves mouse capture
    // unchanged.
    if (!doubleClickRuns_) {
        LeftPress(point, false);
        return;
    }
    const int index = CardAt(point);
    if (!IsCard(index))
        return;
    const auto at = static_cast<std::size_t>(index);
    std::size_t first = at;
    std::size_t last = at;
    // Widens to the whole run of adjacent cards with the clicked byte. For example, with A B B B C
    // and a click on index 2, first becomes 1 and last becomes 3.
    while (first > 0 && cards_[first - 1].card == cards_[at].card)
        --first;
    while (last + 1 < cards_.size() && cards_[last + 1].card == cards_[at].card)
        ++last;
    // The release that follows the double click must not undo what the run selected.
    const CLE_DeletionGuard guard(*this);
    for (std::size_t i = first; i <= last; ++i) {
        if (!cards_[i].selected) {
            SetCardState(static_cast<unsigned short>(i), true);
            if (guard.Deleted())
                return;
            // The flag is set only when some card in the run actually changed, so a run that was
            // already fully selected lets the next release toggle as usual.
            runJustSelected_ = true;
        }
    }
}

void CLE_HeavyGameCards::StartDrag(int index)
{
    if (!IsCard(index))
        return;
    auto start = static_cast<std::size_t>(index);
    auto end = start;
    // The block is the run of adjacent selected cards that holds the card, and an unselected card
    // is dragged alone. With flags 0 1 1 0 and index 2, the block is 1..2.
    if (cards_[start].selected) {
        while (start > 0 && cards_[start - 1].selected)
            --start;
        while (end + 1 < cards_.size() && cards_[end + 1].selected)
            ++end;
    }
    blockStart_ = static_cast<unsigned short>(start);
    blockEnd_ = static_cast<unsigned short>(end);
    dragging_ = true;
    dragPending_ = false;
    // Ending any sweep keeps a range and a drag from being applied at once.
    ClearRange();
    request_repaint();
}

void CLE_HeavyGameCards::MoveDrag(int index)
{
    // Hovering over the block itself moves nothing.
    if (!IsCard(index) || (index >= blockStart_ && index <= blockEnd_))
        return;
    const int length = blockEnd_ - blockStart_;
    // Moving left puts the block's start on the hovered card, and moving right puts its end there.
    // With block 1..2 and a hover over 4, newStart is 3 and the block lands on 3..4.
    const int newStart = index < blockStart_ ? index : index - length;
    MoveBlock(cards_, newStart);
    // The selection order names positions; they follow their cards to the new places.
    std::vector<unsigned short> places(cards_.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = static_cast<unsigned short>(i);
    MoveBlock(places, newStart);
    std::vector<unsigned short> newPlaceOf(places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        newPlaceOf[places[i]] = static_cast<unsigned short>(i);
    for (unsigned short& position : selectionOrder_)
        position = newPlaceOf[position];
    blockStart_ = static_cast<unsigned short>(newStart);
    blockEnd_ = static_cast<unsigned short>(newStart + length);
    request_repaint();
}

template <typename Item>
void CLE_HeavyGameCards::MoveBlock(std::vector<Item>& items, int newStart) const
{
    const auto begin = items.begin();
    // The block is copied out before erasing, and newStart counts positions in the shortened
    // vector. MoveDrag's values never exceed its length.
    const std::vector<Item> block(begin + blockStart_, begin + blockEnd_ + 1);
    items.erase(begin + blockStart_, begin + blockEnd_ + 1);
    items.insert(items.begin() + newStart, block.begin(), block.end());
}

void CLE_HeavyGameCards::StopDragging(bool allowed)
{
    // A drag ends only when the releasing button's drag is enabled.
    if (!dragging_ || !allowed)
        return;
    dragging_ = false;
    request_repaint();
}

void CLE_HeavyGameCards::ReleaseCaptureIfHeld()
{
    // Capture is released only when the GUI manager reports that this row holds it.
    if (get_gui_manager()->get_capture_component() == this)
        capture_mouse(false);
}

void CLE_HeavyGameCards::ClearRange()
{
    // NoPosition on both ends means no sweep is in progress, which RangeCovers and LeftRelease
    // test for.
    rangeStart_ = NoPosition;
    rangeEnd_ = NoPosition;
}

// Selection ----------------------------------------------------------------------------

void CLE_HeavyGameCards::SetPositively(bool positively)
{
    positively_ = positively;
    if (positively)
        return;
    // Switching interaction off cancels every pending gesture, so turning it back on cannot resume
    // an old drag or sweep.
    ReleaseCaptureIfHeld();
    dragging_ = false;
    dragPending_ = false;
    if (rangeSelection_)
        ClearRange();
    // A dragged block or a range being chosen is no longer drawn.
    request_repaint();
}

void CLE_HeavyGameCards::SetCardData(const CardByte* cards, unsigned short count)
{
    // New cards make the stored positions meaningless, so the order is emptied first.
    selectionOrder_.clear();
    CLE_GameCards::SetCardData(cards, count);
}

bool CLE_HeavyGameCards::ShootCards(const CardByte* cards, unsigned short count)
{
    // All or nothing: when CanSelect refuses, the selection and its order stay untouched.
    if (!CanSelect(cards, count))
        return false;
    ClearSelections();
    // The order becomes the positions SelectFirstOfEach picked, in the order the bytes were given,
    // not through SetCardState.
    selectionOrder_ = SelectFirstOfEach(cards, count);
    request_repaint();
    return true;
}

void CLE_HeavyGameCards::ShootAllCard(bool shoot)
{
    if (!shoot)
        selectionOrder_.clear();
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const auto position = static_cast<unsigned short>(i);
        // Selecting all appends only the newly selected positions, left to right, after the
        // existing order; deselecting all empties it.
        if (shoot && !cards_[i].selected)
            selectionOrder_.push_back(position);
    }
    SetAllSelected(shoot);
    request_repaint();
}

void CLE_HeavyGameCards::RemoveShootCards()
{
    selectionOrder_.clear();
    CLE_GameCards::RemoveShootCards();
}

bool CLE_HeavyGameCards::SelectExactly(const CardByte* cards, unsigned short count)
{
    if (!CanSelect(cards, count))
        return false;
    std::vector<bool> marked(cards_.size(), false);
    const CLE_DeletionGuard guard(*this);
    for (std::size_t given = 0; given < count; ++given) {
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            // Each given byte marks the first unmarked card with that byte, so duplicates mark
            // distinct cards. Given B B against A B B B, positions 1 and 2 are marked.
            if (!marked[i] && cards_[i].card == cards[given]) {
                marked[i] = true;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < marked.size() && i < cards_.size(); ++i) {
        // Only cards whose state differs change, each through SetCardState, so the owner hears
        // every change and the order stays in step.
        if ((cards_[i].selected != 0) != marked[i]) {
            SetCardState(static_cast<unsigned short>(i), marked[i]);
            if (guard.Deleted())
                return true;
        }
    }
    request_repaint();
    return true;
}

void CLE_HeavyGameCards::SetAllStates(bool selected)
{
    const CLE_DeletionGuard guard(*this);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        // Unlike ShootAllCard, every change is reported one card at a time, and new positions join
        // the order left to right.
        if ((cards_[i].selected != 0) != selected) {
            SetCardState(static_cast<unsigned short>(i), selected);
            if (guard.Deleted())
                return;
        }
    }
    request_repaint();
}

void CLE_HeavyGameCards::SelectRange(unsigned short from, unsigned short to)
{
    if (!IsCard(from) || !IsCard(to))
        return;
    // The walk follows the sweep's direction, so the order records it. From 4 to 1, newly selected
    // cards are appended as 4, 3, 2, 1.
    const int step = from <= to ? 1 : -1;
    const CLE_DeletionGuard guard(*this);
    for (int i = from;; i += step) {
        if (IsCard(i))
            SetCardState(static_cast<unsigned short>(i), !cards_[static_cast<std::size_t>(i)].selected);
        if (guard.Deleted())
            return;
        // The end test comes after the body, so both ends are included and a range with from equal
        // to to still toggles its one card.
        if (i == to)
            break;
    }
    request_repaint();
}

void CLE_HeavyGameCards::SetCardState(unsigned short index, bool selected)
{
    // Skipping unchanged cards keeps duplicates out of selectionOrder_ and avoids needless
    // notifications.
    if (!IsCard(index) || (cards_[index].selected != 0) == selected)
        return;
    // The flag changes before the owner is notified, so the callback sees the new state; the order
    // is updated only if the row survives.
    cards_[index].selected = selected ? 1 : 0;
    const CLE_DeletionGuard guard(*this);
    CLE_Notify(selectChanged_, this, index, selected);
    if (guard.Deleted())
        return;
    if (selected)
        selectionOrder_.push_back(index);
    else
        Unorder(index);
    request_repaint();
}

void CLE_HeavyGameCards::Unorder(unsigned short index)
{
    // Every occurrence of the position is removed from the order.
    std::erase(selectionOrder_, index);
}

int CLE_HeavyGameCards::GetShootOrder(CardByte* buffer, unsigned short length) const
{
    // At most `length` positions are written, each as a CardByte, and the number written is
    // returned.
    const std::size_t written = std::min<std::size_t>(selectionOrder_.size(), length);
    for (std::size_t i = 0; i < written; ++i)
        buffer[i] = static_cast<CardByte>(selectionOrder_[i]);
    return static_cast<int>(written);
}

void CLE_HeavyGameCards::EnableIndexDraw(bool enable)
{
    indexDrawing_ = enable;
    request_repaint();
}

bool CLE_HeavyGameCards::LoadSelectMaskImage(const std::string& resourceName)
{
    // HasOverlay depends on this picture; without it, swept and dragged cards get no overlay.
    return CLE_ImageLoader::Load(*this, resourceName, selectMask_);
}

// Drawing ------------------------------------------------------------------------------

void CLE_HeavyGameCards::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // Cards are drawn in position order, so later cards overlap earlier ones.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        DrawFaceAndIndex(gc, i);
        // While dragging with a mask, only the block is overlaid and any range is ignored.
        if (dragging_ && HasOverlay()) {
            if (DraggedBlockCovers(i))
                DrawOverlay(gc, i);
        } else if (RangeCovers(i)) {
            DrawOverlay(gc, i);
        }
    }
}

void CLE_HeavyGameCards::DrawFaceAndIndex(CL_GraphicContext& gc, std::size_t index)
{
    const auto position16 = static_cast<unsigned short>(index);
    CL_Point position;
    GetCardPos(position16, position);
    DrawCardFace(gc, cards_[index].card, position);
    if (!indexDrawing_ || !cards_[index].selected)
        return;
    // The number shown is the card's 1-based place in the order. With order [3, 0], card 3 shows 1
    // and card 0 shows 2; a selected card missing from the order shows none.
    const auto place = std::find(selectionOrder_.begin(), selectionOrder_.end(), position16);
    if (place == selectionOrder_.end())
        return;
    // The font is made on first use because it needs a graphic context.
    if (indexFont_.is_null())
        indexFont_ = CL_Font(gc, "宋体", 12);
    // indexOffset_ is added to the card's top-left corner, and by default puts the text 12 pixels
    // down.
    const CL_Pointf at = CL_Pointf(position) + indexOffset_;
    indexFont_.draw_text(gc, at, std::to_string(place - selectionOrder_.begin() + 1), indexColour_);
}

void CLE_HeavyGameCards::DrawOverlay(CL_GraphicContext& gc, std::size_t index)
{
    CL_Point position;
    GetCardPos(static_cast<unsigned short>(index), position);
    selectMask_.draw(gc, position.x, position.y);
}

bool CLE_HeavyGameCards::RangeCovers(std::size_t index) const
{
    if (!rangeSelection_ || !HasOverlay() || rangeStart_ == NoPosition || rangeEnd_ == NoPosition)
        return false;
    // Either sweep direction works: a start of 5 and an end of 2 cover 2 through 5.
    return index >= std::min(rangeStart_, rangeEnd_) && index <= std::max(rangeStart_, rangeEnd_);
}

bool CLE_HeavyGameCards::DraggedBlockCovers(std::size_t index) const
{
    return dragging_ && index >= blockStart_ && index <= blockEnd_;
}
