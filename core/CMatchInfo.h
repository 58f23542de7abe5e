#pragma once

#include "core/MatchConfig.h"
#include "core/MatchStatusBlock.h"
#include "core/MatchUserRecord.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// The one record of the match the client takes part in: the configuration the server sends
// on entering a match room, the current status block, the own player's match record, the
// progress values, and what the match's folder of the platform holds (the detail and
// reward pages, and match_info.xml with the stages' texts and the rank-page address).
// Written by the main dialog's match events; read by the game dialog, the match screens
// and the match side panel.
class CMatchInfo {
public:
    struct Stage {
        std::string name;
        std::string showString;
        std::string miniTitle;
        std::string roundInfo;
        std::string ruleInfo;
    };

    // match_info.xml is refused beyond this size, or nested beyond the XML reader's limit.
    static constexpr std::size_t kMaxXmlBytes = 256 * 1024;

    // The configuration and its values; then the match folder is read (the game id must be
    // set first).
    void SetMatchConfig(const MatchConfig& config);
    void SetMatchStatus(const MatchStatusBlock& status);
    void SetMatchUserInfo(const MatchUserRecord& record) { m_UserInfo = record; }
    void SetEliminateScore(std::uint32_t score) { m_Status.ruleValue = score; }
    void SetRoundResult(std::int32_t result) { m_nRoundResult = result; }
    void SetPlayerCount(std::int32_t count) { m_nPlayerCount = count; }
    void SetKind(std::uint8_t kind) { m_cbKind = kind; }
    void SetRoundCount(std::uint16_t count) { m_wRoundCount = count; }
    void SetElapsed(std::int32_t seconds) { m_nElapsed = seconds; }
    std::int32_t AddElapsed(std::int32_t seconds);
    void SetOwnName(const std::string& name) { m_strOwnName = name; }
    void SetOwnRank(std::int32_t rank) { m_nOwnRank = rank; }
    void SetGameId(std::uint32_t gameId) { m_dwGameId = gameId; }
    // The platform folder (ending with '/') that holds html/match/.
    void SetPlatformFolder(const std::string& folder) { m_strPlatformFolder = folder; }
    // Round result, player count, elapsed time and own rank back to 0 (the match ended).
    void ResetProgress();

    bool IsMatchMode1() const { return m_Config.mode == MatchConfig::ModeStaged; }
    bool IsMatchMode2() const { return m_Config.mode == MatchConfig::ModeRoundRobin; }
    bool IsSignUpKind(std::uint32_t kind) const { return m_Config.signUpKind == kind; }
    bool IsStatus(std::uint8_t state) const { return m_Status.StateByte() == state; }
    bool IsRuleKind(std::uint32_t kind) const { return m_Status.ruleKind == kind; }

    const MatchConfig& GetMatchConfig() const { return m_Config; }
    const MatchStatusBlock& GetMatchStatus() const { return m_Status; }
    // The last status block that came outside a pause: the state the status handling last
    // acted on, so that a change made during a pause is acted on when the pause ends.
    const MatchStatusBlock& GetUnpausedStatus() const { return m_UnpausedStatus; }
    const MatchUserRecord& GetMatchUserInfo() const { return m_UserInfo; }
    std::int32_t GetRoundResult() const { return m_nRoundResult; }
    std::int32_t GetPlayerCount() const { return m_nPlayerCount; }
    std::uint8_t GetKind() const { return m_cbKind; }
    std::uint16_t GetRoundCount() const { return m_wRoundCount; }
    std::int32_t GetElapsed() const { return m_nElapsed; }
    std::int32_t GetOwnRank() const { return m_nOwnRank; }
    const std::string& GetOwnName() const { return m_strOwnName; }
    std::uint32_t GetGameId() const { return m_dwGameId; }
    const std::string& GetDetailPage() const { return m_strDetailPage; }
    const std::string& GetRewardPage() const { return m_strRewardPage; }
    const std::string& GetMatchRankUrl() const { return m_strRankUrl; }
    const std::vector<Stage>& GetStages() const { return m_Stages; }
    // The matching text of the current stage (the status block's index); null when the
    // index is outside the stage list.
    const std::string* GetStageShowString() const;
    const std::string* GetStageMiniTitle() const;
    const std::string* GetStageRoundInfo() const;
    const std::string* GetStageRuleInfo() const;
    // While the match runs (state 3): the stage type's and the promotion rule's names.
    std::string GetStageTypeName() const;
    std::string GetPromotionRuleName() const;
    // The rule's line of the start text: "比赛时长: %H:%M:%S", "淘汰积分: %d" or "总局数: %d"
    // by the rule kind; empty for another kind.
    std::string GetRuleLine() const;
    // The elapsed time from the status block's start to now; 0 while the start is ahead.
    void SetElapsedSinceStart();
    // Seconds from now to the status block's time; 0 once it has come.
    std::int64_t GetSecondsToStageTime() const;

    // A span of seconds as "%H:%M:%S", the hours those of a day; below 0 as 0.
    static std::string ClockText(std::int64_t seconds);

    // The match folder of the platform folder: html/match/match_<game id>_<match number>/.
    std::string MatchFolder() const;
    // The clock of the countdown (seconds since 1970); the system clock by default.
    void SetClock(std::function<std::int64_t()> clock) { m_Clock = std::move(clock); }
    // Why the last match_info.xml was not read; empty when it was.
    const std::string& GetLastFileError() const { return m_strFileError; }

private:
    void LoadMatchFiles();
    const Stage* CurrentStage() const;

    MatchConfig m_Config;
    MatchStatusBlock m_Status;
    MatchStatusBlock m_UnpausedStatus;
    MatchUserRecord m_UserInfo;
    std::int32_t m_nRoundResult = 0;
    std::int32_t m_nPlayerCount = 0;
    std::uint8_t m_cbKind = 0;
    std::uint16_t m_wRoundCount = 0;
    std::int32_t m_nElapsed = 0;
    std::string m_strOwnName;
    std::int32_t m_nOwnRank = 0;
    std::uint32_t m_dwGameId = 0;
    std::string m_strPlatformFolder;
    std::string m_strDetailPage;
    std::string m_strRewardPage;
    std::string m_strRankUrl;
    std::string m_strFileError;
    std::vector<Stage> m_Stages;
    std::function<std::int64_t()> m_Clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
};

// The process's match information, made on first use; deleted by the main dialog's end.
CMatchInfo& GetMatchInfo();
void DestroyMatchInfo();
