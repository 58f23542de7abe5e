#pragma once

#include <vector>

#include "widgets/CLE_HeavyGameCards.h"

class CGameLogic;

// The player's own hand: cards grouped by logical colour with an extra gap between the
// groups, at most 54 cards for each pack in play.
class CLE_GameCard_SS : public CLE_HeavyGameCards {
public:
    static constexpr int CardsPerPack = 54;
    static constexpr int NoCard = 0xFFFF;

    explicit CLE_GameCard_SS(CL_GUIComponent* parent);

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;
    void SetCardData(const CardByte* cards, unsigned short count) override;
    void Clear() override;
    void GetCardPos(unsigned short index, CL_Point& position) override;
    // The last card whose rectangle holds the point, edges included; 65535 for none.
    int HitTest(int x, int y) override;
    void RecalcSize() override;

    void SetColorGap(int gap);
    void SetGameLogic(CGameLogic* gameLogic);
    void SetCardMark(CardByte card, bool marked);
    void ClearCardMarks();

private:
    bool IsMarked(std::size_t index) const;

    int colorGap_ = 0;
    bool marksOn_ = false;
    const CL_Image* markPicture_ = nullptr;
    std::vector<bool> cardMarks_;
    CGameLogic* gameLogic_ = nullptr;
};
