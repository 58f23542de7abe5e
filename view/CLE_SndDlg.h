#pragma once

#include <string>
#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Point.h"

class CL_GraphicContext;
class CL_GUIMessage;
class CLE_ImageButton;
class ITableSound;

// The quick-phrase dialog: one row per phrase of the table's phrase file; the row under the
// pointer is red, and a click, Enter or Space on it chooses it. Each phrase has a spoken
// sound named by its 1-based position.
class CLE_SndDlg : public CL_GUIComponent {
public:
    using PhraseCallback = CL_Callback_v1<int>;

    static constexpr int NoRow = -1;
    static constexpr CL_Point FirstRow{15, 70};
    static constexpr int RowWidth = 250;
    static constexpr int FontHeight = 20;

    // Background and close button from the game's image folder.
    explicit CLE_SndDlg(CL_GUIComponent* parent);

    // False, and no phrase, when the file does not parse or has no "SndStrings" element.
    bool LoadPhrases(const std::string& path);
    // Shows it with the keyboard focus, or hides it and gives the focus up.
    void ShowDialog(bool show);
    // Empty when out of range.
    std::string GetPhrase(int index) const;
    std::size_t GetPhraseCount() const { return phrases_.size(); }
    // Plays the phrase's sound when the text is one of the phrases exactly.
    bool PlayPhraseSound(const std::string& text);
    void SetSound(ITableSound* sound) { sound_ = sound; }
    void OnClose();

    int GetHoveredRow() const { return hoveredRow_; }
    // The baseline point of a phrase's row.
    CL_Point GetRowPoint(int index) const;
    CLE_ImageButton* GetCloseButton() const { return closeButton_; }

    PhraseCallback& FuncPhraseSelected() { return chosen_; }

    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    virtual void OnProcessMessage(CL_GUIMessage& message);

private:
    bool OnPointerMoved(const CL_Point& pointer);
    static bool IsChoosing(const CL_InputEvent& event);
    void Choose();
    void SetHoveredRow(int row);

    std::vector<std::string> phrases_;
    int hoveredRow_ = NoRow;
    CL_Font font_;
    CL_Image background_;
    CLE_ImageButton* closeButton_ = nullptr;
    ITableSound* sound_ = nullptr;
    PhraseCallback chosen_;
};
