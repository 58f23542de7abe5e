#pragma once

#include <array>
#include <cstdint>

#include "cl/CL_Callback.h"
#include "cl/CL_Image.h"
#include "widgets/CLE_DragComponent.h"

class CL_RadioButton;
class CLE_ImageButton;
class ITableSound;

// The options dialog: on/off choices for sound, play animations, allow look-on and
// automatic activation. OK keeps what changed and reports it; cancel drops the choices.
class CLE_SetupDlg : public CLE_DragComponent {
public:
    // The settings block, in this order.
    enum Setting { Sound, AllowLookon, AutoActivate, PlayAnimation, SettingCount };
    using Settings = std::array<std::uint8_t, SettingCount>;

    // Pictures from the game folder.
    explicit CLE_SetupDlg(CL_GUIComponent* parent);

    // Selects each group's on or off button from the bytes, keeps them and shows the dialog.
    void ShowOptions(const Settings& settings);
    const Settings& GetSettings() const { return settings_; }
    void OnOk();
    void OnCancel();
    // Where a change of the sound setting goes at once; null changes nothing.
    void SetSound(ITableSound* sound) { sound_ = sound; }

    CL_RadioButton* GetRadio(Setting setting, bool on) const;
    CLE_ImageButton* GetOkButton() const { return ok_; }
    CLE_ImageButton* GetCancelButton() const { return cancel_; }

    CL_Callback_v0& FuncChanged() { return changed_; }

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;

private:
    void CreateRadios(Setting setting, const char* group, const char* onText, const char* offText, int top);

    Settings settings_{};
    std::array<std::array<CL_RadioButton*, 2>, SettingCount> radios_{};
    CL_Image background_;
    CLE_ImageButton* ok_ = nullptr;
    CLE_ImageButton* cancel_ = nullptr;
    ITableSound* sound_ = nullptr;
    CL_Callback_v0 changed_;
};
