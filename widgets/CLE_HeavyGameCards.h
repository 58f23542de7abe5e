#pragma once

#include <string>
#include <vector>

#include "cl/CL_Color.h"
#include "cl/CL_Font.h"
#include "widgets/CLE_GameCards.h"

// A card row with the hand's richer selection: the order in which cards were selected
// (drawn on them), dragging a block of selected cards to a new place, sweeping a range of
// cards with the left button, and a double click that selects a run of equal cards.
class CLE_HeavyGameCards : public CLE_GameCards {
public:
    static constexpr unsigned short NoPosition = 0xFFFF;
    // A press becomes a drag once the pointer has moved further than this.
    static constexpr int DragThreshold = 5;

    explicit CLE_HeavyGameCards(CL_GUIComponent* parent);

    void OnProcessMessage(CL_GUIMessage& message) override;
    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;
    void SetPositively(bool positively) override;
    void SetCardData(const CardByte* cards, unsigned short count) override;
    bool ShootCards(const CardByte* cards, unsigned short count) override;
    void ShootAllCard(bool shoot) override;
    void RemoveShootCards() override;

    virtual bool SelectExactly(const CardByte* cards, unsigned short count);
    virtual void SetAllStates(bool selected);
    virtual void SelectRange(unsigned short from, unsigned short to);
    virtual void SetCardState(unsigned short index, bool selected);

    void EnableLeftBtnDrag(bool enable) { leftDrag_ = enable; }
    void EnableRightBtnDrag(bool enable) { rightDrag_ = enable; }
    void EnableRangeSelect(bool enable) { rangeSelection_ = enable; }
    void EnableDoubleClickSelect(bool enable) { doubleClickRuns_ = enable; }
    void EnableIndexDraw(bool enable);
    // The picture drawn over swept or dragged cards, from the GUI's resources.
    bool LoadSelectMaskImage(const std::string& resourceName);
    void SetIndexOffset(const CL_Pointf& offset) { indexOffset_ = offset; }
    // The selected positions in the order they were selected, one byte each.
    int GetShootOrder(CardByte* buffer, unsigned short length) const;

    bool IsDragging() const { return dragging_; }

protected:
    void DrawFaceAndIndex(CL_GraphicContext& gc, std::size_t index);
    void DrawOverlay(CL_GraphicContext& gc, std::size_t index);
    bool RangeCovers(std::size_t index) const;
    bool DraggedBlockCovers(std::size_t index) const;
    bool HasOverlay() const { return !selectMask_.is_null(); }
    void ClearRange();

    bool indexDrawing_ = false;
    std::vector<unsigned short> selectionOrder_;
    CL_Font indexFont_;
    CL_Colorf indexColour_{0.0f, 0.0f, 0.0f, 1.0f};
    CL_Pointf indexOffset_{0.0f, 12.0f};
    bool rangeSelection_ = false;
    unsigned short rangeStart_ = NoPosition;
    unsigned short rangeEnd_ = NoPosition;
    CL_Image selectMask_;
    bool doubleClickRuns_ = false;
    bool runJustSelected_ = false;
    bool leftDrag_ = false;
    bool rightDrag_ = false;
    bool dragPending_ = false;
    CL_Point pressPoint_;
    bool dragging_ = false;
    unsigned short blockStart_ = 0;
    unsigned short blockEnd_ = 0;

private:
    void ReleaseCaptureIfHeld();
    int CardAt(const CL_Point& point);
    void LeftPress(const CL_Point& point, bool captures);
    // True when the message stays unconsumed for the owner's left-click callback, or when
    // a callback deleted the row.
    bool LeftRelease(const CL_Point& point);
    void RightPress(const CL_Point& point);
    void RightRelease(const CL_Point& point);
    void PointerMove(const CL_Point& point);
    void DoubleClick(const CL_Point& point);
    void StartDrag(int index);
    void MoveDrag(int index);
    // Takes the dragged block out of `items` and puts it back starting at `newStart`.
    template <typename Item>
    void MoveBlock(std::vector<Item>& items, int newStart) const;
    void StopDragging(bool allowed);
    void Unorder(unsigned short index);
};
