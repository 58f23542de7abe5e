/*
 * A quick-phrase list. LoadPhrases fills the rows from a phrase file, and OnRender draws each
 * phrase on its baseline with the hovered row in red. OnProcessMessage tracks the row under the
 * pointer in hoveredRow_. On a double-click, a left-button release, Enter or Space, it hands that
 * row's index to FuncPhraseSelected and hides the dialog. Keys choose whatever row the pointer
 * last left hovered. PlayPhraseSound maps a phrase text back to its position for the sound player
 * given to SetSound.
 */
#include "view/CLE_SndDlg.h"

#include "cl/CL_DomElement.h"
#include "cl/CL_Exception.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_InputCodes.h"
#include "platform/DebugOutput.h"
#include "view/DialogParts.h"
#include "view/GameDirectory.h"
#include "view/ITableSound.h"
#include "view/Utf8ToAnsi.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_Notify.h"

namespace {

constexpr int CloseButtonRightGap = 15;
constexpr int CloseButtonTop = 5;
const CL_Colorf Red(1.0f, 0.0f, 0.0f, 1.0f);
const CL_Colorf White(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

CLE_SndDlg::CLE_SndDlg(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_SndDlg");
    set_id_name("CLE_SndDlg");
    font_ = CL_Font(get_gc(), "宋体", FontHeight);
    const std::string folder = GetGameImagesDirectory();
    dialog_parts::LoadBackground(*this, folder + "snddlg_back.png", background_);
    closeButton_ = dialog_parts::MakeButton(this, folder + "snddlg_close.bmp", {}, "CLE_SndDlg.close");
    // Placed after the background has sized the dialog, from the button's own width: a 300-pixel
    // dialog and a 20-pixel button give x 265.
    closeButton_->MoveTo(get_width() - closeButton_->get_width() - CloseButtonRightGap, CloseButtonTop);
    closeButton_->FuncClicked().set(this, &CLE_SndDlg::OnClose);
    func_render().set(this, &CLE_SndDlg::OnRender);
    func_process_message().set(this, &CLE_SndDlg::OnProcessMessage);
    set_visible(false, false);
}

bool CLE_SndDlg::LoadPhrases(const std::string& path)
{
    // Cleared first so a failed load leaves no phrases and the hovered index cannot point past the
    // new list.
    phrases_.clear();
    hoveredRow_ = NoRow;
    CL_DomElement root;
    try {
        root = CL_DomElement::load_file(path);
    } catch (const CL_Exception& refusal) {
        // The dialog then offers no phrases: said on the log, as for every file of the game.
        platform::DebugOutput::Write(refusal.get_message());
        return false;
    }
    // The list may be the root itself or the root's first child of that name.
    const CL_DomElement* list = root.get_tag_name() == "SndStrings" ? &root : root.first_child("SndStrings");
    if (list == nullptr) {
        platform::DebugOutput::Write("XML error in " + path + ": it has no \"SndStrings\" element");
        return false;
    }
    for (const CL_DomElement& phrase : list->get_children())
        phrases_.push_back(Utf8ToAnsi(phrase.get_text()));
    request_repaint();
    return true;
}

void CLE_SndDlg::ShowDialog(bool show)
{
    set_visible(show, false);
    // The focus lets Enter and Space reach OnProcessMessage.
    set_focus(show);
    request_repaint();
}

std::string CLE_SndDlg::GetPhrase(int index) const
{
    return index >= 0 && index < static_cast<int>(phrases_.size()) ? phrases_[static_cast<std::size_t>(index)]
                                                                   : std::string();
}

bool CLE_SndDlg::PlayPhraseSound(const std::string& text)
{
    for (std::size_t index = 0; index < phrases_.size(); ++index) {
        if (phrases_[index] != text)
            continue;
        if (sound_ != nullptr)
            sound_->PlaySound(std::to_string(index + 1), 0, 0);
        return true;
    }
    return false;
}

void CLE_SndDlg::OnClose()
{
    hoveredRow_ = NoRow;
    ShowDialog(false);
}

CL_Point CLE_SndDlg::GetRowPoint(int index) const
{
    return {FirstRow.x, FirstRow.y + index * FontHeight};
}

void CLE_SndDlg::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // Clipped to the dialog, so rows past the picture's edge are not drawn outside it.
    set_cliprect(gc, CL_Rect(get_size()));
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
    for (int index = 0; index < static_cast<int>(phrases_.size()); ++index) {
        const CL_Point at = GetRowPoint(index);
        font_.draw_text(gc, static_cast<float>(at.x), static_cast<float>(at.y), phrases_[static_cast<std::size_t>(index)],
                        index == hoveredRow_ ? Red : White);
    }
    reset_cliprect(gc);
}

void CLE_SndDlg::OnProcessMessage(CL_GUIMessage& message)
{
    if (message.is_focus_change()) {
        request_repaint();
        return;
    }
    // With no phrases there is no row to hover or choose.
    if (phrases_.empty() || !message.is_input())
        return;
    const CL_InputEvent& event = message.get_event();
    if (event.type == CL_InputEvent::pointer_moved) {
        if (OnPointerMoved(event.mouse_pos))
            message.set_consumed();
        return;
    }
    if (!IsChoosing(event))
        return;
    // A choosing input is consumed even when no row is hovered.
    message.set_consumed();
    Choose();
}

// Rows are one font height tall and end on their baseline.
bool CLE_SndDlg::OnPointerMoved(const CL_Point& pointer)
{
    const int top = FirstRow.y - FontHeight;
    const int bottom = GetRowPoint(static_cast<int>(phrases_.size()) - 1).y;
    const bool inBand = pointer.x >= FirstRow.x && pointer.x < FirstRow.x + RowWidth && pointer.y >= top &&
                        pointer.y < bottom;
    if (!inBand) {
        SetHoveredRow(NoRow);
        return false;
    }
    // With three phrases the band runs from y 50 to 110; a pointer at y 75 gives (75 - 50) / 20 =
    // row 1, whose baseline is 90.
    SetHoveredRow((pointer.y - top) / FontHeight);
    return true;
}

bool CLE_SndDlg::IsChoosing(const CL_InputEvent& event)
{
    if (event.type == CL_InputEvent::doubleclick)
        return true;
    if (event.type != CL_InputEvent::released)
        return false;
    // A pointer release chooses only with the left button; any other release must be Enter or
    // Space.
    if (event.is_pointer())
        return event.id == CL_MOUSE_LEFT;
    return event.id == CL_KEY_ENTER || event.id == CL_KEY_SPACE;
}

void CLE_SndDlg::Choose()
{
    const int row = hoveredRow_;
    if (row != NoRow) {
        // The owner may delete the dialog when it hears of the choice.
        CLE_DeletionGuard guard(*this);
        CLE_Notify(chosen_, row);
        if (guard.Deleted())
            return;
        ShowDialog(false);
    }
    request_repaint();
}

void CLE_SndDlg::SetHoveredRow(int row)
{
    // Each call repaints, even when the row is unchanged.
    hoveredRow_ = row;
    request_repaint();
}
