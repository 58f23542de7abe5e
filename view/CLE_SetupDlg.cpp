/*
 * An options dialog of four on/off radio pairs. ShowOptions selects each pair from a settings
 * block and keeps that block. OnOk compares the radios with the kept block and stores what
 * differs. It switches sound at once through the ITableSound given to SetSound, and it notifies
 * FuncChanged only when something changed. The radios are indexed by Setting, with on at 0 and off
 * at 1, so their screen order comes only from each row's top.
 */
#include "view/CLE_SetupDlg.h"

#include "cl/CL_RadioButton.h"
#include "view/DialogParts.h"
#include "view/ITableSound.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_Notify.h"

#include <algorithm>

namespace {

constexpr int OnColumn = 140;
constexpr int OffColumn = 200;
constexpr int RadioSize = 20;
constexpr CL_Point OkAt(80, 200);
constexpr CL_Point CancelAt(160, 200);

} // namespace

CLE_SetupDlg::CLE_SetupDlg(CL_GUIComponent* parent)
    : CLE_DragComponent(parent)
{
    set_type_name("CLE_SetupDlg");
    // Relative to the game folder, not under its pictures' folder.
    dialog_parts::LoadBackground(*this, "images/option_bg.png", background_);
    // Rows are placed by `top`, not by enum order: Sound's on button goes to (140, 60), its off
    // button to (200, 60).
    CreateRadios(Sound, "snd_setup", "开", "关", 60);
    CreateRadios(PlayAnimation, "playani_setup", "开", "关", 87);
    CreateRadios(AllowLookon, "look_setup", "是", "否", 130);
    CreateRadios(AutoActivate, "active_setup", "是", "否", 157);
    ok_ = dialog_parts::MakeButton(this, "Images/btn_ok.png", OkAt, "CLE_SetupDlg.ok");
    ok_->FuncClicked().set(this, &CLE_SetupDlg::OnOk);
    cancel_ = dialog_parts::MakeButton(this, "Images/btn_cancel.png", CancelAt, "CLE_SetupDlg.cancel");
    cancel_->FuncClicked().set(this, &CLE_SetupDlg::OnCancel);
    set_visible(false, false);
}

void CLE_SetupDlg::CreateRadios(Setting setting, const char* group, const char* onText, const char* offText, int top)
{
    for (const bool on : {true, false}) {
        auto* radio = new CL_RadioButton(this);
        radio->set_type_name("Setup_Radiobtn");
        radio->set_id_name("Setup_Radiobtn");
        // The shared group name makes the two buttons of a setting exclusive.
        radio->set_group_name(group);
        radio->set_text(on ? onText : offText);
        // As wide as its caption, which a 20-pixel square would cut off.
        const int width = std::max(RadioSize, radio->get_preferred_size().width);
        radio->set_geometry(CL_Rect(CL_Point(on ? OnColumn : OffColumn, top), CL_Size(width, RadioSize)));
        radios_[setting][on ? 0 : 1] = radio;
    }
}

CL_RadioButton* CLE_SetupDlg::GetRadio(Setting setting, bool on) const
{
    return setting < SettingCount ? radios_[setting][on ? 0 : 1] : nullptr;
}

void CLE_SetupDlg::ShowOptions(const Settings& settings)
{
    for (int setting = 0; setting < SettingCount; ++setting)
        radios_[setting][settings[setting] != 0 ? 0 : 1]->set_selected(true);
    settings_ = settings;
    set_visible(true, false);
}

void CLE_SetupDlg::OnOk()
{
    bool changed = false;
    for (int setting = 0; setting < SettingCount; ++setting) {
        const std::uint8_t chosen = radios_[setting][0]->is_selected() ? 1 : 0;
        // A stored byte of 2 differs from the chosen 1, so it counts as a change and is stored as
        // 1.
        if (chosen == settings_[setting])
            continue;
        settings_[setting] = chosen;
        changed = true;
        // The output pauses before the game hears of the change.
        if (setting == Sound && sound_ != nullptr)
            sound_->EnableSound(chosen != 0);
    }
    if (changed) {
        // The listener may delete the dialog; then nothing of it is touched again.
        CLE_DeletionGuard guard(*this);
        CLE_Notify(changed_);
        if (guard.Deleted())
            return;
    }
    set_visible(false, false);
}

void CLE_SetupDlg::OnCancel()
{
    // The stored settings stay; the radios keep the abandoned choice until the next ShowOptions
    // reselects them.
    set_visible(false, false);
}

void CLE_SetupDlg::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
}
