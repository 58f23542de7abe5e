#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "cl/CL_Callback.h"
#include "cl/CL_Color.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_Rect.h"

class CLE_ImageButton;
class IClientUserItem;
class IMatchUserItem;

// The match information band over the table: between hands it shows the match's progress
// (hands or rounds finished, tables still playing, scores, rank, promotion figures and
// rule); otherwise it slides short match messages in from one side and takes them away
// after their time. The band lets the pointer through to the table under it; only its two
// buttons take clicks, and they answer through `FuncCommand` with a window message code.
class CLE_MatchInfoPrompt : public CL_GUIComponent {
public:
    // Where a message slides in from.
    enum Direction : int { NoMessage = -1, FromTop = 0, FromLeft = 1, FromBottom = 2, FromRight = 3 };
    // What the progress panel says: nothing yet, hands running, rounds running, all finished.
    enum State : std::uint8_t { StateNone = 0, StateHands = 1, StateRounds = 2, StateFinished = 3 };
    static constexpr int SlideStep = 6;
    // Where both buttons stand until the table gives them a place of its own.
    static constexpr CL_Point ButtonAt{575, 260};
    // `MsUntilNextStep` when nothing waits for the tick.
    static constexpr unsigned int NoStepDue = std::numeric_limits<unsigned int>::max();

    explicit CLE_MatchInfoPrompt(CL_GUIComponent* parent);
    ~CLE_MatchInfoPrompt() override;

    // Keeps the user's match-user interface; null (or a user without one) forgets it.
    void SetMatchUser(IClientUserItem* user);
    // The progress panel with the own match value and the tables still playing.
    void ShowRoundInfo(std::int32_t ownMatchValue, std::int32_t unfinishedTables);
    // The state from the match user's status flags; nothing without a match user.
    void UpdateMatchState();
    void SetUnfinishedTables(std::int32_t count);
    // A message that slides in from `direction` and stays `durationMs` (0: until hidden or
    // replaced), sliding in again after its time when `repeat` is set; `textFlags` are the
    // TextAlignFlags of the message in the band.
    void ShowMessage(const std::string& text, std::int32_t durationMs, int direction, std::uint8_t repeat,
                     int textFlags);
    void Hide();
    void SetMessageColor(const CL_Color& colour);
    // The per-tick step: slides the message and counts its time down.
    void Update(unsigned int elapsedMs);
    // Milliseconds until `Update` has something to do: 0 while a message slides, the time
    // left while one is counted down, NoStepDue otherwise.
    unsigned int MsUntilNextStep() const;

    // The two buttons' clicks.
    void OnMatchDetails();
    void OnRankQuery();
    // Called with WM_MATCH_DETAILS or WM_RANK_QUERY.
    CL_Callback_v1<std::uint32_t>& FuncCommand() { return command_; }

    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);
    // A new size lays the message over the band anew.
    void OnResized();
    // Both buttons centred on `centre` (band coordinates), kept inside the band: the table puts
    // them where they cover neither the band's lines nor its own seat.
    void PlaceButtons(const CL_Point& centre);

    IMatchUserItem* GetMatchUser() const { return matchUser_; }
    bool IsPanelShown() const { return panelShown_ != 0; }
    State GetState() const { return state_; }
    std::int32_t GetOwnMatchValue() const { return ownMatchValue_; }
    std::int32_t GetUnfinishedTables() const { return unfinishedTables_; }
    const std::string& GetMessage() const { return message_; }
    std::int32_t GetTimeLeft() const { return timeLeft_; }
    std::int32_t GetDuration() const { return duration_; }
    int GetDirection() const { return direction_; }
    bool IsRepeating() const { return repeat_ != 0; }
    int GetTextFlags() const { return textFlags_; }
    // In the band's own coordinates: the band itself once the message has slid in.
    const CL_Rect& GetMessageRect() const { return messageRect_; }
    const CL_Color& GetMessageColor() const { return messageColour_; }
    CLE_ImageButton* GetDetailsButton() const { return details_; }
    CLE_ImageButton* GetRankButton() const { return rank_; }

private:
    CL_Rect StartRect() const;
    void RenderMessage(CL_GraphicContext& gc);
    void RenderTeamPanel(CL_GraphicContext& gc, int centre);
    void RenderPanel(CL_GraphicContext& gc);

    const CL_Image& Backdrop();

    CL_Image backdrop_;
    CLE_ImageButton* details_ = nullptr;
    CLE_ImageButton* rank_ = nullptr;
    IMatchUserItem* matchUser_ = nullptr;
    CL_Image top_;
    CL_Image line_;
    CL_Font titleFont_;
    CL_Font textFont_;
    CL_Color messageColour_{211, 226, 233, 255};
    std::string message_;
    std::int32_t timeLeft_ = 0;
    std::int32_t duration_ = 0;
    int slideStep_ = SlideStep;
    std::uint8_t repeat_ = 0;
    int direction_ = NoMessage;
    int textFlags_ = 0;
    std::uint8_t panelShown_ = 0;
    std::int32_t ownMatchValue_ = 0;
    std::int32_t unfinishedTables_ = 0;
    State state_ = StateNone;
    CL_Rect messageRect_;
    CL_Callback_v1<std::uint32_t> command_;
};
