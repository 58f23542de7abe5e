#pragma once

#include <cstdint>
#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"
#include "cl/CL_Size.h"
#include "core/CardByte.h"

class CL_GraphicContext;
class CL_GUIMessage;

// A row of cards drawn from one card sheet: played cards, bottom cards, cards in dialogs,
// and the base of the hand. Cards are laid out along rows (or columns) with a fixed
// spacing, wrap after a maximum length, and selected cards stand lifted above the rest.
class CLE_GameCards : public CL_GUIComponent {
public:
    // One card: its selected flag (0 or 1) and its byte.
    struct CardRecord {
        std::uint8_t selected;
        CardByte card;
    };

    using SelectChangedCallback = CL_Callback_v3<CLE_GameCards*, unsigned short, bool>;
    using CardCellCallback = CL_Callback_v3<CLE_GameCards*, CardByte, CL_Point&>;
    using SizeChangedCallback = CL_Callback_v1<CLE_GameCards*>;
    using ClickCallback = CL_Callback_v2<CLE_GameCards*, int>;

    static constexpr std::uint32_t NoWrapping = 0xFFFFFFFFu;

    explicit CLE_GameCards(CL_GUIComponent* parent);
    ~CLE_GameCards() override = default;

    virtual void OnProcessMessage(CL_GUIMessage& message);
    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    // The cards' opaque cores: whatever the row draws over them, they end up opaque.
    void AddOpaqueCover(std::vector<CL_Rect>& rects);

    virtual void SetCardHSpace(int space);
    virtual void SetCardVSpace(int space);
    virtual void SetShootAltitude(int altitude);
    virtual void SetMaxWidth(std::uint32_t maxWidth);
    virtual void SetCardWidth(int width);
    virtual void SetCardHeight(int height);
    virtual void SetCardSize(CL_Size size);
    virtual void SetPositively(bool positively);
    virtual void SetHorizontal(bool horizontal);
    virtual int GetCardCount() const;
    virtual int GetShootCount() const;
    virtual CardByte GetCard(unsigned short index) const;
    virtual int GetAllCards(CardByte* buffer, unsigned short length) const;
    virtual int GetShootCards(CardByte* buffer, unsigned short length) const;
    virtual int GetUnShootCards(CardByte* buffer, unsigned short length) const;
    virtual void SetCardData(const CardByte* cards, unsigned short count);
    virtual bool ShootCards(const CardByte* cards, unsigned short count);
    virtual void ShootAllCard(bool shoot);
    virtual bool IsCardShoot(unsigned short index) const;
    virtual void RemoveShootCards();
    virtual void Clear();
    virtual void GetCardCell(CardByte card, CL_Point& cell);
    virtual void GetCardPos(unsigned short index, CL_Point& position);
    virtual int HitTest(int x, int y);
    // Repaints the old and the new area, then tells the owner, who may delete the row.
    virtual void RecalcSize();

    bool GetHorizontal() const { return horizontal_; }
    bool GetPositively() const { return positively_; }
    CL_Size GetCardSize() const { return cardSize_; }
    int GetCardWidth() const { return cardSize_.width; }
    int GetCardHeight() const { return cardSize_.height; }
    std::uint32_t GetMaxWidth() const { return maxWidth_; }
    int GetShootAltitude() const { return shootAltitude_; }
    int GetCardVSpace() const { return vSpace_; }
    int GetCardHSpace() const { return hSpace_; }

    // The card sheet from the GUI's resources; true when a picture was loaded.
    bool LoadCardImage(const std::string& resourceName);
    // A card sheet already loaded, shared with other rows.
    void SetCardImage(const CL_Image& sheet);

    SelectChangedCallback& FuncSelectChanged() { return selectChanged_; }
    CardCellCallback& FuncCardCell() { return cardCell_; }
    SizeChangedCallback& FuncSizeChanged() { return sizeChanged_; }
    ClickCallback& FuncRightClick() { return rightClick_; }
    ClickCallback& FuncLeftClick() { return leftClick_; }

    void CenterAt(int x, int y);
    void MoveTo(int x, int y);
    void SetCenterPos(int x, int y) { CenterAt(x, y); }
    void SetPos(int x, int y) { MoveTo(x, y); }

protected:
    bool IsCard(int index) const;
    // Cards on one row (or column) before the next one starts.
    std::uint32_t CardsPerLine() const;
    // The row's size becomes `size`, its top-left corner staying, the row is repainted
    // and the owner is told last.
    void ResizeTo(CL_Size size);
    // The card's face from its sheet cell onto `position`.
    void DrawCardFace(CL_GraphicContext& gc, CardByte card, const CL_Point& position);
    void ReplaceCards(const CardByte* cards, unsigned short count);
    void SetAllSelected(bool selected);
    void ClearSelections();
    // Selects, for each byte in turn, the first card with that byte not selected yet, and
    // gives the positions selected, in that order.
    std::vector<unsigned short> SelectFirstOfEach(const CardByte* cards, unsigned short count);
    // Whether `count` given cards can be selected among the row's cards.
    bool CanSelect(const CardByte* cards, unsigned short count) const;

    CL_Size cardSize_{70, 95};
    int hSpace_ = 20;
    int vSpace_ = 40;
    int shootAltitude_ = 20;
    std::uint32_t maxWidth_ = NoWrapping;
    bool positively_ = false;
    bool horizontal_ = true;
    std::vector<CardRecord> cards_;
    CL_Image cardImage_;
    SelectChangedCallback selectChanged_;
    CardCellCallback cardCell_;
    SizeChangedCallback sizeChanged_;
    ClickCallback leftClick_;
    ClickCallback rightClick_;

private:
    template <typename Value>
    void StoreLayoutValue(Value& field, Value value);
    int CopyCards(CardByte* buffer, unsigned short length, int selected) const;
};
