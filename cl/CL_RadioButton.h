#pragma once

#include <string>

#include "cl/CL_Callback.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"

// A round choice button with a text beside it. Among the siblings that share its group
// name at most one is selected; a left click selects it.
class CL_RadioButton : public CL_GUIComponent {
public:
    explicit CL_RadioButton(CL_GUIComponent* parent);

    void set_text(const std::string& text);
    const std::string& get_text() const { return text_; }
    void set_group_name(const std::string& name) { group_ = name; }
    const std::string& get_group_name() const { return group_; }
    // Selecting one unselects the others of its group; neither fires a callback.
    void set_selected(bool selected);
    bool is_selected() const { return selected_; }

    CL_Callback_v0& func_selected() { return func_selected_; }
    CL_Callback_v0& func_unselected() { return func_unselected_; }
    // Fired on the newly selected button after a click changed the group's selection.
    CL_Callback_v1<CL_RadioButton*>& func_group_selection_changed() { return func_group_selection_changed_; }

    CL_Size get_preferred_size() const override;

private:
    void on_render(CL_GraphicContext& gc, const CL_Rect& clip);
    void on_message(CL_GUIMessage& message);
    void select_by_user();
    // The group's other selected button is unselected and returned, or null.
    CL_RadioButton* unselect_group();

    std::string text_;
    std::string group_;
    bool selected_ = false;
    bool pressed_ = false;
    // The caption's font, made on first use: measuring before the first paint needs it too.
    const CL_Font& caption_font(CL_GraphicContext& gc) const;
    mutable CL_Font font_;
    CL_Callback_v0 func_selected_;
    CL_Callback_v0 func_unselected_;
    CL_Callback_v1<CL_RadioButton*> func_group_selection_changed_;
};
