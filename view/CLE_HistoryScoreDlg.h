#pragma once

#include "cl/CL_Font.h"
#include "cl/CL_Image.h"
#include "widgets/CLE_DragComponent.h"
#include "widgets/CPushButtonManager.h"

#include <array>
#include <cstdint>
#include <string>

class CLE_ImageButton;
class CLE_ImagePushButton;
class ScoreHistoryStore;

// The table's history score screen: the own user's heading and the scores of the last 25,
// 50 or 100 settled hands as a chart, newest on the right, with a close button. The range
// stays as last chosen between openings.
class CLE_HistoryScoreDlg : public CLE_DragComponent {
public:
    static constexpr std::array<std::uint16_t, 3> Ranges{25, 50, 100};

    explicit CLE_HistoryScoreDlg(CL_GUIComponent* parent);

    // Loads the background and the buttons from the game's image folder; false without the
    // background.
    bool Load();

    void SetHeader(std::uint32_t userId, const std::string& nickName, std::int32_t value);
    // The store stays the caller's; null shows an empty history.
    void SetHistory(const ScoreHistoryStore* history);
    // A range button sets its range; the close button hides the screen.
    void OnRangeButton(CLE_ImageButton* button);

    std::uint16_t GetRange() const { return range_; }
    CLE_ImagePushButton* GetRangeButton(std::size_t index) const { return rangeButtons_[index]; }
    CLE_ImageButton* GetCloseButton() const { return closeButton_; }

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;

private:
    void RenderChart(CL_GraphicContext& gc);

    std::uint32_t userId_ = 0;
    std::string nickName_;
    std::int32_t headingValue_ = 0;
    const ScoreHistoryStore* history_ = nullptr;
    std::uint16_t range_ = Ranges[0];
    CL_Image background_;
    CL_Font font_;
    std::array<CLE_ImagePushButton*, Ranges.size()> rangeButtons_{};
    CLE_ImageButton* closeButton_ = nullptr;
    CPushButtonManager rangeGroup_;
};
