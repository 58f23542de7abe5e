#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "cl/CL_Callback.h"
#include "cl/CL_Font.h"
#include "cl/CL_Image.h"
#include "cl/CL_Timer.h"
#include "widgets/CLE_DragComponent.h"

class CLE_ImageButton;

// The award certificate of a match: the player's rank (or a consolation prize) and reward on
// a picture that the whole height drags, counting down the seconds until it hides itself.
// Sharing copies what the table shows of it and hands the picture on; the owner puts it on
// the clipboard and offers to save it.
class CLE_MatchRewardDlg : public CLE_DragComponent {
public:
    static constexpr int TickMs = 1000;

    explicit CLE_MatchRewardDlg(CL_GUIComponent* parent);

    void SetReward(const std::string& playerName, std::uint8_t consolation, std::uint16_t rank,
                   const std::string& reward);
    // 0 shows it without a count-down.
    void ShowReward(std::int32_t seconds);
    virtual void OnTimer();
    void SaveAsBitmap();

    std::int32_t GetSecondsLeft() const { return secondsLeft_; }
    bool IsCounting() const { return timer_.is_running(); }
    bool HasBackground() const { return !background_.is_null(); }
    CLE_ImageButton* GetCloseButton() const { return close_; }
    CLE_ImageButton* GetShareButton() const { return share_; }

    CL_Callback_v1<const QImage&>& FuncShare() { return sharePicture_; }

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;

private:
    CL_Image background_;
    CLE_ImageButton* close_ = nullptr;
    CLE_ImageButton* share_ = nullptr;
    CL_Font boldFont_;
    CL_Timer timer_;
    std::uint16_t rank_ = 0;
    std::uint8_t consolation_ = 0;
    std::string playerName_;
    std::string reward_;
    std::int32_t secondsLeft_ = 0;
    CL_Callback_v1<const QImage&> sharePicture_;
};
