#pragma once

#include "cl/CL_Callback.h"
#include "cl/CL_Font.h"
#include "cl/CL_Image.h"
#include "widgets/CLE_DragComponent.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CLE_ImageButton;

// The settlement dialog on the table: one row of three texts per player, the banker's row
// highlighted, and the line with the bottom's points and how the bottom was taken. It may
// close itself after some seconds, counted by the view's frame tick while it is shown.
class CLE_EndDlg : public CLE_DragComponent {
public:
    static constexpr std::uint16_t NoRow = 0xFFFF;
    static constexpr int DragBandHeight = 50;

    using Row = std::array<std::string, 3>;

    explicit CLE_EndDlg(CL_GUIComponent* parent);

    // Loads the background and the button from the game's image folder; false without the
    // background.
    bool Load();

    void Reset();
    void AddRow(const std::string& name, const std::string& score, const std::string& caught);
    void SetBottomInfo(std::uint16_t bottomPoints, std::uint8_t bottomKind, std::uint16_t highlightedRow);
    void SetAutoClose(std::int32_t seconds);
    void Update(unsigned int elapsedMs);
    void OnOk();

    std::size_t GetRowCount() const { return rows_.size(); }
    const std::vector<Row>& GetRows() const { return rows_; }
    std::uint16_t GetHighlightedRow() const { return highlightedRow_; }
    std::string GetBottomLine() const;
    bool IsAutoCloseArmed() const { return autoCloseSeconds_ > 0; }
    CLE_ImageButton* GetOkButton() const { return okButton_; }

    CL_Callback_v0& FuncClosed() { return closed_; }

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;
    // Hidden by anyone, the dialog no longer closes itself later.
    void OnVisibilityChange(bool visible) override;

private:
    void Disarm();

    std::vector<Row> rows_;
    std::uint16_t bottomPoints_ = 0;
    std::uint8_t bottomKind_ = 0;
    std::uint16_t highlightedRow_ = NoRow;
    std::int32_t autoCloseSeconds_ = 0;
    std::uint32_t elapsedMs_ = 0;
    CL_Image background_;
    CL_Font font_;
    CLE_ImageButton* okButton_ = nullptr;
    CL_Callback_v0 closed_;
};
