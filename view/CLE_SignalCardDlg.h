#pragma once

#include <array>

#include "cl/CL_Callback.h"
#include "cl/CL_Image.h"
#include "core/CardByte.h"
#include "widgets/CLE_DragComponent.h"

class CLE_GameCards;
class CLE_HyperLink;
class CLE_ImageButton;

// The signal-card dialog: the nine candidate cards (2, 3, 4, 6, 7, 8, 9, jack and queen of
// hearts) in a row the player raises cards in, a link to the rule page, OK and cancel.
class CLE_SignalCardDlg : public CLE_DragComponent {
public:
    using ChosenCallback = CL_Callback_v1<CLE_GameCards*>;

    static constexpr std::array<CardByte, 9> Candidates{0x32, 0x33, 0x34, 0x36, 0x37, 0x38, 0x39, 0x3B, 0x3C};
    static constexpr const char* RulePagePath = "/ingame/gamerule/rule_mdr.htm";

    // Pictures from the game's image folder, the card sheet among them.
    explicit CLE_SignalCardDlg(CL_GUIComponent* parent);

    // Raises exactly the given cards of the row and shows the dialog.
    void ShowCards(const CardByte* cards, unsigned short count);
    void OnOk();
    void OnCancel();

    CLE_GameCards* GetCardRow() const { return cards_; }
    CLE_ImageButton* GetOkButton() const { return ok_; }
    CLE_ImageButton* GetCancelButton() const { return cancel_; }
    CLE_HyperLink* GetRuleLink() const { return ruleLink_; }

    ChosenCallback& FuncChosen() { return chosen_; }

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;

private:
    CL_Image background_;
    CLE_GameCards* cards_ = nullptr;
    CLE_ImageButton* ok_ = nullptr;
    CLE_ImageButton* cancel_ = nullptr;
    CLE_HyperLink* ruleLink_ = nullptr;
    ChosenCallback chosen_;
};
