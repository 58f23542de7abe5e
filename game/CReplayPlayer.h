#pragma once

#include "core/CardByte.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CArchive;
class CGameClientDlg;
class CLE_GameCard_SS;

// The replay mode of the game dialog: loads a replay file into the dialog's replay object
// and walks through its records, forwards and backwards, driving the same hand state, card
// rules and table view as the live game. It does not go through the live handlers.
//
// A record is read whole before anything changes: a count beyond its row (60 cards for a
// hand or a trick, 8 for the bottom), a chair outside the table or bytes that end early make
// the step skip that record. Steps that pass over several records loop; none recurses.
class CReplayPlayer {
public:
    static constexpr std::uint32_t TimerAutoPlay = 310;
    static constexpr int AutoPlayMs = 1000;

    // Texts the player shows.
    static constexpr const char* DataErrorText = "载入的复盘文件数据错误";
    static constexpr const char* FormatErrorText = "载入的复盘文件格式不正确";
    static constexpr const char* NoDefaultText = "找不到缺省存盘文件";
    // A folder, a pipe or a device where a replay file should be.
    static std::string NotAFileText(const std::string& path) { return "存盘文件 " + path + " 不是普通文件，无法载入"; }
    static constexpr const char* ShowBottomText = "显示底牌";
    static constexpr const char* HideBottomText = "隐藏底牌";
    static constexpr const char* AutoPlayText = "自动播放";
    static constexpr const char* StopAutoPlayText = "停止播放";

    explicit CReplayPlayer(CGameClientDlg& dialog);

    // Loads the file and shows the start and the deal. A missing file fails without a
    // message; something that is no regular file says so and changes nothing; a file that
    // does not hold a replay says why and leaves the table and the replay object empty.
    bool Load(const std::string& path);
    // The default replay of the game folder; when it is missing or no regular file, the
    // file the user picks, after saying which.
    bool LoadDefault();
    // The file the user picks.
    bool OpenFile();

    void StepForward();
    void StepBack();
    // The loaded file again from its start.
    void ToFirst();
    // The settlement: the hand's result from the summary, then the last record played.
    void ToLast();
    void ToggleAutoPlay();
    void OnAutoPlayTick();
    // Shows or hides the bottom row.
    void ToggleBottom();
    // After a load: the step buttons answer once there are records.
    void UpdateButtons();

    std::size_t GetStepIndex() const { return m_StepIndex; }
    // Every record has been played.
    bool IsAtEnd() const;
    bool IsAutoPlaying() const { return m_AutoPlay; }
    const std::string& GetPath() const { return m_Path; }

private:
    enum class Then { Stop, Continue };

    Then Play(std::span<const std::uint8_t> record);
    Then PlayStart(CArchive& archive);
    Then PlayDeal(CArchive& archive);
    Then PlayBid(CArchive& archive);
    Then PlayTrump(CArchive& archive);
    Then PlayBankerBottom(CArchive& archive);
    Then PlayBury(CArchive& archive);
    Then PlayCards(std::span<const std::uint8_t> body);
    Then PlaySettlement(std::span<const std::uint8_t> body);
    Then PlayTrickEnd(CArchive& archive);

    Then Undo(std::size_t index);
    Then UndoBid(CArchive& archive);
    Then UndoTrump();
    Then UndoBankerBottom(CArchive& archive);
    Then UndoBury(CArchive& archive);
    Then UndoCards(std::size_t index);
    Then UndoTrickEnd(CArchive& archive, std::size_t index);

    // A play record read whole.
    struct CardPlay {
        std::uint16_t chair = 0;
        std::vector<CardByte> cards;
        std::uint16_t next = 0;
    };
    static bool ReadPlay(std::span<const std::uint8_t> record, CardPlay& play);

    std::uint16_t SeatOf(std::uint16_t chair) const;
    CLE_GameCard_SS* HandRow(std::uint16_t chair) const;
    void ShowHand(std::uint16_t chair);
    void SortAndShowHands();
    void ShowPlayed(std::uint16_t chair, std::span<const CardByte> cards);
    void ShowBottom(bool visible);
    void SetBottomButtonText(bool bottomVisible);
    void SetAutoPlayButtonText();
    void StopAutoPlay();
    bool AppendToHand(std::uint16_t chair, std::span<const CardByte> cards);
    void Refuse(const char* text);

    CGameClientDlg& m_Dialog;
    std::size_t m_StepIndex = 0;
    std::string m_Path;
    bool m_AutoPlay = false;
    std::uint16_t m_OwnChair = 0;
};
