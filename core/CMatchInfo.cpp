/*
 * Holds the process's single match record and fills it from what the server sends and from the
 * match's folder. SetMatchConfig stores the configuration and then calls LoadMatchFiles, which
 * finds the detail and reward pages and parses match_info.xml into the stage list and rank
 * address. The status block then selects the current stage, its stage-type and promotion-rule
 * names, and the rule line. The countdown and elapsed values come from the replaceable clock, so a
 * caller can supply its own time source.
 */
#include "core/CMatchInfo.h"

#include "core/XmlDocumentFile.h"
#include "core/XmlText.h"
#include "platform/PathLookup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <tinyxml.h>

namespace {

// StageTypeNames is indexed by the stage type minus one (see GetStageTypeName); PromotionRuleNames
// is indexed directly by the rule kind.
constexpr std::array<const char*, 4> StageTypeNames{"淘汰赛", "复赛", "决赛", "休息"};
constexpr std::array<const char*, 3> PromotionRuleNames{"定时排名", "打立出局", "定局积分"};

// The page's full path when it is a regular file of the folder, else empty.
std::string ExistingPage(const std::string& folder, const char* name)
{
    const std::filesystem::path path = platform::PathLookup::Resolve(folder + name);
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false and an empty string
    // instead of an exception.
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

std::string ChildText(const TiXmlElement& parent, const char* name, const XmlText& text)
{
    const TiXmlElement* child = parent.FirstChildElement(name);
    return child != nullptr ? text(child->GetText()) : std::string();
}

std::unique_ptr<CMatchInfo>& Instance()
{
    // A static unique_ptr rather than a static object, so DestroyMatchInfo can delete the record
    // and a later GetMatchInfo builds a fresh one.
    static std::unique_ptr<CMatchInfo> info;
    return info;
}

} // namespace

void CMatchInfo::SetMatchConfig(const MatchConfig& config)
{
    m_Config = config;
    // MatchFolder reads m_Config.matchNumber, so the configuration is stored before the folder is
    // loaded.
    LoadMatchFiles();
}

void CMatchInfo::SetMatchStatus(const MatchStatusBlock& status)
{
    m_Status = status;
    // A paused block updates only m_Status; m_UnpausedStatus keeps the last state that came
    // outside a pause.
    if (!status.IsPaused())
        m_UnpausedStatus = status;
}

std::int32_t CMatchInfo::AddElapsed(std::int32_t seconds)
{
    // The sum is formed in 64 bits, so the addition itself cannot overflow before it is narrowed
    // back to 32 bits.
    m_nElapsed = static_cast<std::int32_t>(static_cast<std::int64_t>(m_nElapsed) + seconds);
    return m_nElapsed;
}

void CMatchInfo::ResetProgress()
{
    m_nRoundResult = 0;
    m_nPlayerCount = 0;
    m_nElapsed = 0;
    m_nOwnRank = 0;
}

std::string CMatchInfo::MatchFolder() const
{
    // Numbers only: nothing the server sends can step out of the platform's match folder. The
    // platform writes both numbers signed, so a number from 2^31 up names a folder with a minus.
    return m_strPlatformFolder + "html/match/match_" + std::to_string(static_cast<std::int32_t>(m_dwGameId)) + "_" +
           std::to_string(static_cast<std::int32_t>(m_Config.matchNumber)) + "/";
}

// The rank address belongs to the match that is loaded: a match whose file gives none has
// none, rather than the address of the match before it.
void CMatchInfo::LoadMatchFiles()
{
    // Cleared first, so an early return for a missing or broken file leaves no stages, rank
    // address or error from the previous match.
    m_Stages.clear();
    m_strRankUrl.clear();
    m_strFileError.clear();
    const std::string folder = MatchFolder();
    m_strDetailPage = ExistingPage(folder, "MatchDetail.html");
    m_strRewardPage = ExistingPage(folder, "MatchReward.html");

    TiXmlDocument document;
    // On failure Load has put its reason in m_strFileError, and the stage list stays empty.
    if (!XmlDocumentFile::Load(folder + "match_info.xml", XmlDocumentFile::Encoding::Legacy, document, m_strFileError,
                               kMaxXmlBytes))
        return;
    const TiXmlElement* root = document.RootElement();
    // The file was read but the XML failed to parse or has no root element; the error names the
    // file.
    if (document.Error() || root == nullptr) {
        m_strFileError = folder + "match_info.xml: " + document.ErrorDesc();
        return;
    }
    const XmlText text(document);
    for (const TiXmlElement* stage = root->FirstChildElement("MatchingStage"); stage != nullptr;
         stage = stage->NextSiblingElement("MatchingStage")) {
        // Each MatchingStage element adds one Stage, in document order; a missing child element
        // gives an empty string for that text.
        m_Stages.push_back({ChildText(*stage, "Name", text), ChildText(*stage, "ShowString", text),
                            ChildText(*stage, "MiniTitle", text), ChildText(*stage, "RoundInfo", text),
                            ChildText(*stage, "RuleInfo", text)});
    }
    // Only a non-empty address replaces the one cleared above, so an empty MatchRankUrl element
    // counts as none.
    if (std::string address = ChildText(*root, "MatchRankUrl", text); !address.empty())
        m_strRankUrl = std::move(address);
}

const CMatchInfo::Stage* CMatchInfo::CurrentStage() const
{
    // Stages are indexed from 0; an index at or past the count gives null, as does every index
    // when no file was read.
    return m_Status.stageIndex < m_Stages.size() ? &m_Stages[m_Status.stageIndex] : nullptr;
}

const std::string* CMatchInfo::GetStageShowString() const
{
    const Stage* stage = CurrentStage();
    return stage != nullptr ? &stage->showString : nullptr;
}

const std::string* CMatchInfo::GetStageMiniTitle() const
{
    const Stage* stage = CurrentStage();
    return stage != nullptr ? &stage->miniTitle : nullptr;
}

const std::string* CMatchInfo::GetStageRoundInfo() const
{
    const Stage* stage = CurrentStage();
    return stage != nullptr ? &stage->roundInfo : nullptr;
}

const std::string* CMatchInfo::GetStageRuleInfo() const
{
    const Stage* stage = CurrentStage();
    return stage != nullptr ? &stage->ruleInfo : nullptr;
}

std::string CMatchInfo::GetStageTypeName() const
{
    // The stage type counts from 1: type 1 picks the first name and type 4 the last, while 0,
    // anything above 4, and any state other than running give an empty string.
    if (!IsStatus(MatchStatusBlock::StateRunning) || m_Status.stageType == 0 ||
        m_Status.stageType > StageTypeNames.size())
        return {};
    return StageTypeNames[m_Status.stageType - 1];
}

std::string CMatchInfo::GetPromotionRuleName() const
{
    // The rule kind counts from 0, so only kinds 0 to 2 have a name.
    if (!IsStatus(MatchStatusBlock::StateRunning) || m_Status.ruleKind >= PromotionRuleNames.size())
        return {};
    return PromotionRuleNames[m_Status.ruleKind];
}

std::string CMatchInfo::GetRuleLine() const
{
    switch (m_Status.ruleKind) {
    case 0:
        // Kind 0 shows the rule value as a clock, so 5400 seconds gives "01:30:00".
        return "比赛时长: " + ClockText(m_Status.ruleValue);
    case 1:
        // The stored value is unsigned; it is shown as signed, so a value from 2^31 up prints
        // negative.
        return "淘汰积分: " + std::to_string(static_cast<std::int32_t>(m_Status.ruleValue));
    case 2:
        return "总局数: " + std::to_string(static_cast<std::int32_t>(m_Status.ruleValue));
    default:
        return {};
    }
}

// The start time is the server's 64-bit value: one far in the past would make the difference
// overflow, so a start more than the 32-bit range of seconds ago is taken at that range.
void CMatchInfo::SetElapsedSinceStart()
{
    constexpr std::int64_t longest = std::numeric_limits<std::int32_t>::max();
    // The time source is m_Clock, the system clock unless SetClock replaced it.
    const std::int64_t now = m_Clock();
    const std::int64_t start = m_Status.startTime;
    // With now at 1000, a start of 1500 gives 0 and a start of 400 gives 600; a start more than
    // 2147483647 seconds back gives 2147483647.
    if (start >= now)
        m_nElapsed = 0;
    else if (start < now - longest)
        m_nElapsed = static_cast<std::int32_t>(longest);
    else
        m_nElapsed = static_cast<std::int32_t>(now - start);
}

std::int64_t CMatchInfo::GetSecondsToStageTime() const
{
    const std::int64_t now = m_Clock();
    // With the stage time at 1060 and now at 1000 this gives 60; any time at or before now gives
    // 0.
    return m_Status.stageTime > now ? m_Status.stageTime - now : 0;
}

CMatchInfo& GetMatchInfo()
{
    std::unique_ptr<CMatchInfo>& info = Instance();
    // The record is made on first use and again after DestroyMatchInfo.
    if (info == nullptr)
        info = std::make_unique<CMatchInfo>();
    return *info;
}

void DestroyMatchInfo()
{
    Instance().reset();
}

std::string CMatchInfo::ClockText(std::int64_t seconds)
{
    // Hours wrap at a day: 90061 seconds gives 25 hours, 1 minute and 1 second, shown as
    // "01:01:01".
    const std::int64_t total = std::max<std::int64_t>(seconds, 0);
    // Each field is below 100 after the modulo, so the eight characters and the terminator fit in
    // 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                  static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
    return text;
}
