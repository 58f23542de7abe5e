/*
 * Builds the program's one options object: Init takes the game folder from the program's path and
 * the platform folder from the one above it, loads each resource component from the platform
 * folder, then reads Config.ini, the platform's StaticCfg.ini and UserConfig.ini. A component that
 * cannot load throws StartupFailure with its loader's error text; only the second custom face
 * component is let go. Writes of user options remember the last failure report.
 */
#include "app/CGlobalOption.h"

#include "app/StartupFailure.h"
#include "panels/MachineIdentity.h"
#include "platform/CrashHandler.h"
#include "platform/DebugOutput.h"
#include "platform/IniFile.h"
#include "platform/Utf8Text.h"

#include <charconv>
#include <filesystem>

using platform::IniFile;

CGlobalOption g_GlobalOption;

namespace {

// The original read these into buffers of 260 bytes.
constexpr std::size_t kMaxValueBytes = 259;

// Appends '/' unless the text already ends with one, and an empty path becomes "/":
// "/opt/game/bin" gives "/opt/game/bin/", "" gives "/".
std::string FolderWithSlash(const std::filesystem::path& folder)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// The INI integer is cast to an unsigned colour, so a stored -1 reads as 0xFFFFFFFF.
std::uint32_t ReadColor(const std::string& file, const char* key, std::int32_t fallback)
{
    return static_cast<std::uint32_t>(IniFile::GetInt(file, "Color", key, fallback));
}

// A missing key gives an empty string, and a longer value is cut by Utf8Text::Cut to at most
// kMaxValueBytes bytes.
std::string ReadLimitedString(const std::string& file, const char* section, const char* key)
{
    return std::string(platform::Utf8Text::Cut(IniFile::GetString(file, section, key, ""), kMaxValueBytes));
}

// Only spaces and tabs are stripped, from both ends: " 12 " becomes "12", and " \t" becomes an
// empty view.
std::string_view Trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool CGlobalOption::Init()
{
    std::error_code error;
    // A link that cannot be read is ignored and leaves an empty path, which makes both folders
    // "/".
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return Init(program.string());
}

bool CGlobalOption::Init(std::string_view programPath)
{
    // The folders must be set first, because the components and configuration files are found
    // through them; failures leave as exceptions, never as false.
    SetFolders(programPath);
    LoadComponents();
    LoadConfig();
    return true;
}

void CGlobalOption::SetFolders(std::string_view programPath)
{
    // For "/opt/game/bin/prog" the game folder is "/opt/game/bin/" and the platform folder is
    // "/opt/game/".
    std::filesystem::path gameFolder = std::filesystem::path(programPath).parent_path();
    m_gameFolder = FolderWithSlash(gameFolder);
    m_platformFolder = FolderWithSlash(gameFolder.parent_path());
    // Another options file: none of its writes has failed yet.
    m_userConfigFailure.clear();
}

bool CGlobalOption::LoadFromPlatformFolder(CModuleHelper& component) const
{
    // The loader may hold a full path from an earlier start; only its file name counts.
    std::string fileName = std::filesystem::path(component.GetModuleDllName()).filename().string();
    // A stored "old/dir/libFace.so" loads m_platformFolder + "libFace.so"; the result is whether
    // the interface was created.
    component.SetModuleDllName(m_platformFolder + fileName);
    return component.CreateInstance();
}

void CGlobalOption::LoadComponents()
{
    // The components load in this order, and the first one left without an interface throws, so
    // none after it is loaded.
    LoadFromPlatformFolder(m_userFaceRes);
    if (!m_userFaceRes.IsValid())
        throw StartupFailure("头像组件加载失败", m_userFaceRes.GetErrorText());

    if (!LoadFromPlatformFolder(m_gameRankManager) && !m_gameRankManager.IsValid())
        throw StartupFailure("等级组件初始化失败！", m_gameRankManager.GetErrorText());

    if (!LoadFromPlatformFolder(m_gameAvatarRes) && !m_gameAvatarRes.IsValid())
        throw StartupFailure("人物秀组件加载失败!", m_gameAvatarRes.GetErrorText());
    m_gameAvatarRes->SetAvatarFolder("GameAvatar");

    LoadFromPlatformFolder(m_regionManager);
    if (!m_regionManager.IsValid())
        throw StartupFailure("区域组件加载失败", m_regionManager.GetErrorText());
    m_regionManager->LoadRegionFile("config/Original/Region.ini");

    LoadFromPlatformFolder(m_customFaceRes);
    if (!m_customFaceRes.IsValid())
        throw StartupFailure("自定义头衔组件加载失败", m_customFaceRes.GetErrorText());
    m_customFaceRes->LoadFaceFile("Config/Users/CUSTOM_FACE_FILE.db");

    LoadSecondCustomFaceComponent();
}

void CGlobalOption::LoadSecondCustomFaceComponent()
{
    // A load that leaves no interface only writes a debug line and leaves GetCustomFaceResEx null;
    // exceptions from the load or from LoadFaceFile are caught here.
    try {
        LoadFromPlatformFolder(m_customFaceResEx);
        if (m_customFaceResEx.IsValid())
            m_customFaceResEx->LoadFaceFile("Config/Users/CustomFace.db");
        else
            platform::DebugOutput::Write("自定义头衔组件2.0加载失败");
    } catch (...) {
        // The second version is optional: the program runs on without it.
    }
}

std::string CGlobalOption::ConfigFile() const
{
    return m_gameFolder + "Config.ini";
}

std::string CGlobalOption::UserConfigFile() const
{
    return m_gameFolder + "UserConfig.ini";
}

void CGlobalOption::LoadConfig()
{
    const std::string config = ConfigFile();
    m_gameVersion = IniFile::GetInt(config, "Public", "version", 0);
    m_localGameBase = IniFile::GetInt(config, "Config", "LocalGameBase", 0);

    // A missing colour takes the fallback given here, not the member's initial value: SysHeadColor
    // starts at 255 but reads as 0 when Config.ini lacks it.
    m_titleColor = ReadColor(config, "TitleColor", 0);
    m_chatBackColor = ReadColor(config, "ChatBackColor", 0xFFFFFF);
    m_chatTextColor = ReadColor(config, "ChatTextColor", 0);
    m_nameColor = ReadColor(config, "NameColor", 0);
    m_gameInfoColor = ReadColor(config, "GameInfoColor", 0);
    m_sysInfoColor = ReadColor(config, "SysInfoColor", 0);
    m_sysHeadColor = ReadColor(config, "SysHeadColor", 0);
    m_speakerInfoColor = ReadColor(config, "SpeakerInfoColor", 0);
    m_speakerHeadColor = ReadColor(config, "SpeakerHeadColor", 0);
    m_activityInfoColor = ReadColor(config, "ActivityInfoColor", 15871);

    m_helpUrl = ReadLimitedString(config, "Urls", "HelpUrl");
    m_ruleUrl = ReadLimitedString(config, "Urls", "RuleUrl");
    m_advUrl = ReadLimitedString(config, "Urls", "Adv1Url");

    const std::string staticConfig = m_platformFolder + "config/original/StaticCfg.ini";
    m_subsiteId = IniFile::GetInt(staticConfig, "Subsite", "Id", 0);
    m_subsiteName = IniFile::GetString(staticConfig, "Subsite", "Name", "");
    m_subsiteInternalName = IniFile::GetString(staticConfig, "Subsite", "InternalName", "");
    m_subsiteDomain = IniFile::GetString(staticConfig, "Subsite", "Domain", "");
    m_auditionCityId = IniFile::GetInt(staticConfig, "AuditionSign", "CityId", 0);

    LoadSupplyPropIds(config);

    // This is read last so that UserConfig.ini overrides Config.ini's chat text colour, which
    // stays the value when the user file has no such key.
    m_chatTextColor = ReadColor(UserConfigFile(), "ChatTextColor", static_cast<std::int32_t>(m_chatTextColor));
}

void CGlobalOption::LoadSupplyPropIds(const std::string& configFile)
{
    // For "12, 7,,x,30" each piece is trimmed and parsed as an unsigned decimal, and pieces that
    // give 0 or fail to parse are skipped, so 12, 7 and 30 are added.
    std::string list = ReadLimitedString(configFile, "Config", "SupplyPropIDs");
    std::string_view rest = list;
    for (;;) {
        std::size_t comma = rest.find(',');
        std::string_view piece = Trimmed(rest.substr(0, comma));
        std::uint32_t propId = 0;
        std::from_chars(piece.data(), piece.data() + piece.size(), propId);
        if (propId != 0)
            m_propManager.AddSupplyPropId(propId);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

bool CGlobalOption::WriteUserConfig(std::string_view section, std::string_view key, std::string_view value,
                                    std::string& failure)
{
    std::string report;
    const bool written = IniFile::WriteString(UserConfigFile(), section, key, value, &report);
    // A success returns an empty text but keeps the stored failure, so the same failure coming
    // after a success is still not reported again.
    failure = written || report == m_userConfigFailure ? std::string() : report;
    if (!written)
        m_userConfigFailure = report;
    return written;
}

bool CGlobalOption::SaveUserConfig(std::string& failure)
{
    // The colour is written as a signed decimal, so 0xFFFFFFFF is stored as -1, and ReadColor
    // reads that back as the same value.
    return WriteUserConfig("Color", "ChatTextColor", std::to_string(static_cast<std::int32_t>(m_chatTextColor)),
                           failure);
}

void CGlobalOption::SetFacePath(std::string_view folder)
{
    if (!m_userFaceRes.IsValid())
        return;
    try {
        m_userFaceRes->SetFaceFolder(std::string(folder).c_str());
    } catch (...) {
        // A face folder the component refuses leaves it without faces; nothing more.
    }
}

std::string CGlobalOption::GetMachineId() const
{
    return MachineIdentity::GetMachineId();
}

void CGlobalOption::SetUserId(std::uint32_t userId)
{
    m_userId = userId;
    // The crash handler's key follows every change, falling back to the machine id when the id is
    // set to 0.
    platform::CrashHandler::SetUserKey(GetUserKey());
}

std::string CGlobalOption::GetUserKey() const
{
    // The id is printed as signed 32-bit, so 4294967295 gives "-1".
    if (m_userId != 0)
        return std::to_string(static_cast<std::int32_t>(m_userId));
    return GetMachineId();
}
