#pragma once

#include <memory>
#include <string>

#include "cl/CL_Callback.h"
#include "cl/CL_Color.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"
#include "cl/CL_Sprite.h"

class CL_GraphicContext;
class CL_GUIMessage;
class CL_ToolTip;

// How many state cells the button's strip holds.
enum emButtonImageType {
    ButtonImage_None = 0,
    ButtonImage_3s = 1,
    ButtonImage_4s = 2,
    ButtonImage_5s = 3,
};

// A table button: one cell of a horizontal strip per state (normal, hover, pressed,
// focused, disabled), an optional caption, a tooltip and an animated sprite over it. Every
// click is offered to the process-wide click hook before the button's own callback.
class CLE_ImageButton : public CL_GUIComponent {
public:
    using ClickHook = CL_Callback_1<bool, const std::string&>;

    explicit CLE_ImageButton(CL_GUIComponent* parent);
    ~CLE_ImageButton() override;

    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    virtual void OnProcessMessage(CL_GUIMessage& message);
    virtual void OnResized();
    // One cell of the strip, and the button's size.
    virtual void SetSize(int width, int height);

    void SetImage_3s(const CL_Image& image);
    void SetImage_4s(const CL_Image& image);
    void SetImage_5s(const CL_Image& image);
    const CL_Image& GetImage() const { return image_; }
    emButtonImageType GetButtonImageType() const { return imageType_; }

    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetFont(const CL_Font& font);
    void SetColor(const CL_Color& enabledColour, const CL_Color& disabledColour);

    void SetToolTip(const std::string& text, const CL_Point& offset, int delayMs);
    void SetSprite(const CL_Sprite& sprite);
    void ShowSprite(bool show);
    void UpdateSprite(int elapsedMs);
    void SetHideAniWhenHover(bool hide) { hideSpriteWhenHover_ = hide; }
    void SetHideAniWhenClicked(bool hide) { hideSpriteAfterClick_ = hide; }
    void SetCaptureMouse(bool capture) { captureMouse_ = capture; }
    void SetVisible(bool visible);

    CL_Callback_v0& FuncClicked() { return clicked_; }
    CL_Callback_v0& FuncPressed() { return pressed_; }
    CL_Callback_v0& FuncDoubleClicked() { return doubleClicked_; }
    // Asked with the button's id name on every click of every image button; true means the
    // click was handled and the button's own callback does not run.
    static ClickHook& FuncGlobalClicked();

    void CenterAt(int x, int y);
    void MoveTo(int x, int y);
    void SetCenterPos(int x, int y) { CenterAt(x, y); }
    void SetPos(int x, int y) { MoveTo(x, y); }

    bool IsPressed() const { return isPressed_; }
    bool IsHover() const { return isHover_; }
    bool IsSpriteShown() const { return spriteShown_; }
    // True while `UpdateSprite` moves the sprite.
    bool IsSpriteAnimated() const { return spriteShown_ && !sprite_.is_null(); }
    const CL_ToolTip* GetToolTip() const { return toolTip_.get(); }

protected:
    static bool IsActivatingKey(const CL_InputEvent& event);
    // Draws the strip cell, the caption in `captionColour` and, when asked, the sprite.
    void RenderButton(CL_GraphicContext& gc, bool showsPressed, const CL_Color& captionColour, bool drawsSprite);
    CL_Color CaptionColour() const { return is_enabled() ? enabledColour_ : disabledColour_; }
    const CL_Color& CaptionColourEnabled() const { return enabledColour_; }

private:
    void SetStrip(const CL_Image& image, emButtonImageType type, int cells);
    int CellIndex(bool showsPressed) const;
    void DrawCaption(CL_GraphicContext& gc, const CL_Color& colour);
    void ReleaseCaptureIfHeld();
    void Press(CL_GUIMessage& message, bool captures);
    void Release(CL_GUIMessage& message);
    void HandleKeysAndPointerMoves(CL_GUIMessage& message);
    void HandlePointerCrossing(CL_GUIMessage& message);
    void HandleFocusChange(CL_GUIMessage& message);
    void ShowToolTipAt(const CL_Point& pointer);
    void HideToolTip();

    CL_Callback_v0 clicked_;
    CL_Callback_v0 pressed_;
    CL_Callback_v0 doubleClicked_;
    CL_Image image_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    std::string text_;
    CL_Font font_;
    CL_Color enabledColour_ = CL_Color(255, 255, 255, 255);
    CL_Color disabledColour_ = CL_Color(128, 128, 128, 255);
    bool isPressed_ = false;
    bool isHover_ = false;
    bool captureMouse_ = false;
    emButtonImageType imageType_ = ButtonImage_None;
    std::unique_ptr<CL_ToolTip> toolTip_;
    CL_Point toolTipOffset_{0, 20};
    std::string toolTipText_;
    int toolTipDelay_ = 750;
    CL_Sprite sprite_;
    bool spriteShown_ = true;
    bool hideSpriteAfterClick_ = false;
    bool hideSpriteWhenHover_ = false;
};
