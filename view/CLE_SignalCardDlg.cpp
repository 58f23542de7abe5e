/*
 * A dialog for choosing signal cards. The constructor builds a row of the fixed candidate cards
 * drawn from the card sheet, a rule link, and OK and cancel buttons. ShowCards raises the given
 * cards and shows the dialog. OK passes the row itself to FuncChosen, and cancel hides the dialog
 * without notifying.
 */
#include "view/CLE_SignalCardDlg.h"

#include "view/DialogParts.h"
#include "view/GameDirectory.h"
#include "view/GetCardFaceCell.h"
#include "view/OperatorSite.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_HyperLink.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_Notify.h"

namespace {

constexpr CL_Point OkAt(200, 175);
constexpr CL_Point CancelAt(280, 175);
constexpr CL_Point LinkAt(50, 175);
constexpr CL_Size CardCell(80, 105);
constexpr int CardRowRaise = 5;
constexpr int LinkFontHeight = 14;

} // namespace

CLE_SignalCardDlg::CLE_SignalCardDlg(CL_GUIComponent* parent)
    : CLE_DragComponent(parent)
{
    set_type_name("CLE_SignalCardDlg");
    const std::string folder = GetGameImagesDirectory();
    dialog_parts::LoadBackground(*this, folder + "SignalCardDlgBack.png", background_);
    ok_ = dialog_parts::MakeButton(this, folder + "btn_ok.png", OkAt, "CLE_SignalCardDlg.ok");
    ok_->FuncClicked().set(this, &CLE_SignalCardDlg::OnOk);
    cancel_ = dialog_parts::MakeButton(this, folder + "btn_cancel.png", CancelAt, "CLE_SignalCardDlg.cancel");
    cancel_->FuncClicked().set(this, &CLE_SignalCardDlg::OnCancel);

    cards_ = new CLE_GameCards(this);
    cards_->SetPositively(true);
    cards_->SetCardSize(CardCell);
    cards_->FuncCardCell().set([](CLE_GameCards* row, CardByte card, CL_Point& cell) {
        GetCardFaceCell(row, card, cell);
    });
    cards_->LoadCardImage(folder + "card.png");
    cards_->SetCardData(Candidates.data(), static_cast<unsigned short>(Candidates.size()));
    // The background has already sized the dialog, so this centres the row 5 pixels above the
    // picture's middle; a 360 by 210 picture puts the centre at (180, 100).
    cards_->CenterAt(get_width() / 2, get_height() / 2 - CardRowRaise);

    ruleLink_ = new CLE_HyperLink(this);
    ruleLink_->SetLink("点击查看信号牌规则", OperatorPage(RulePagePath), "宋体", LinkFontHeight, 0);
    ruleLink_->SetColors(CL_Color(255, 255, 255, 255), CL_Color(193, 211, 255, 255));
    ruleLink_->MoveTo(LinkAt);
    set_visible(false, false);
}

void CLE_SignalCardDlg::ShowCards(const CardByte* cards, unsigned short count)
{
    cards_->ShootCards(cards, count);
    set_visible(true, false);
}

void CLE_SignalCardDlg::OnOk()
{
    CLE_DeletionGuard guard(*this);
    // The listener may delete the dialog, so it is hidden only when it still exists.
    CLE_Notify(chosen_, cards_);
    if (!guard.Deleted())
        set_visible(false, false);
}

void CLE_SignalCardDlg::OnCancel()
{
    // Sends nothing; the raised cards stay as they are.
    set_visible(false, false);
}

void CLE_SignalCardDlg::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
}
