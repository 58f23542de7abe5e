#pragma once

#include "app/ModuleHelpers.h"
#include "panels/CPropManager.h"

#include <cstdint>
#include <string>
#include <string_view>

// The program's options: its two folders, the configuration files, the chat colours and
// web addresses, the platform's resource components, the props catalogue and the user key
// of crash reports. Folders end with '/'.
class CGlobalOption {
public:
    CGlobalOption() = default;
    CGlobalOption(const CGlobalOption&) = delete;
    CGlobalOption& operator=(const CGlobalOption&) = delete;

    // Takes the folders from the program's own file, loads the resource components and
    // reads the configuration. Throws the start-up text of a component that cannot load.
    bool Init();
    // The same for a program file given by path.
    bool Init(std::string_view programPath);
    // Only the two folders, from a program file given by path: the game folder is the
    // program's own folder, the platform folder the one above it.
    void SetFolders(std::string_view programPath);
    void LoadConfig();
    // Writes one key of the user's options (UserConfig.ini). False when the file could not be
    // written; `failure` then holds the log's line for it, or nothing when an earlier write
    // failed for the same reason: a read-only install is reported once, not at every change.
    bool WriteUserConfig(std::string_view section, std::string_view key, std::string_view value,
                         std::string& failure);
    // Writes the chat text colour, as WriteUserConfig does.
    bool SaveUserConfig(std::string& failure);
    void SetFacePath(std::string_view folder);

    // The salted digest of the machine's disk identity; the identity itself never leaves.
    std::string GetMachineId() const;
    std::string GetUserKey() const;

    const std::string& GetGameFolder() const { return m_gameFolder; }
    const std::string& GetPlatformFolder() const { return m_platformFolder; }
    // The user's options in the game folder, which the client rewrites.
    std::string UserConfigFile() const;
    std::int32_t GetLocalGameBase() const { return m_localGameBase; }
    std::uint32_t GetUserId() const { return m_userId; }
    // The user key of crash reports follows the user id.
    void SetUserId(std::uint32_t userId);
    std::int32_t GetGameVersion() const { return m_gameVersion; }

    std::uint32_t GetSysHeadColor() const { return m_sysHeadColor; }
    std::uint32_t GetSysInfoColor() const { return m_sysInfoColor; }
    std::uint32_t GetSpeakerHeadColor() const { return m_speakerHeadColor; }
    std::uint32_t GetSpeakerInfoColor() const { return m_speakerInfoColor; }
    std::uint32_t GetGameInfoColor() const { return m_gameInfoColor; }
    std::uint32_t GetChatTextColor() const { return m_chatTextColor; }
    void SetChatTextColor(std::uint32_t color) { m_chatTextColor = color; }
    std::uint32_t GetNameColor() const { return m_nameColor; }
    std::uint32_t GetChatBackColor() const { return m_chatBackColor; }
    std::uint32_t GetTitleColor() const { return m_titleColor; }
    std::uint32_t GetActivityInfoColor() const { return m_activityInfoColor; }

    const std::string& GetHelpUrl() const { return m_helpUrl; }
    const std::string& GetRuleUrl() const { return m_ruleUrl; }
    const std::string& GetAdvUrl() const { return m_advUrl; }
    std::int32_t GetSubsiteId() const { return m_subsiteId; }
    const std::string& GetSubsiteName() const { return m_subsiteName; }
    const std::string& GetSubsiteInternalName() const { return m_subsiteInternalName; }
    const std::string& GetSubsiteDomain() const { return m_subsiteDomain; }
    std::int32_t GetAuditionCityId() const { return m_auditionCityId; }

    CPropManager& GetPropManager() { return m_propManager; }

    // The resource components; null when not loaded.
    IUserFaceRes* GetUserFaceRes() const { return m_userFaceRes.GetInterface(); }
    IGameRankManager* GetGameRankManager() const { return m_gameRankManager.GetInterface(); }
    IGameAvatarRes* GetGameAvatarRes() const { return m_gameAvatarRes.GetInterface(); }
    IRegionManager* GetRegionManager() const { return m_regionManager.GetInterface(); }
    ICustomFaceRes* GetCustomFaceRes() const { return m_customFaceRes.GetInterface(); }
    ICustomFaceResEx* GetCustomFaceResEx() const { return m_customFaceResEx.GetInterface(); }

private:
    void LoadComponents();
    bool LoadFromPlatformFolder(CModuleHelper& component) const;
    void LoadSecondCustomFaceComponent();
    void LoadSupplyPropIds(const std::string& configFile);
    std::string ConfigFile() const;

    std::int32_t m_localGameBase = 0;
    std::uint32_t m_userId = 0;
    std::uint32_t m_sysHeadColor = 255;
    std::uint32_t m_sysInfoColor = 255;
    std::uint32_t m_speakerHeadColor = 255;
    std::uint32_t m_speakerInfoColor = 255;
    std::uint32_t m_gameInfoColor = 0;
    std::uint32_t m_chatTextColor = 0;
    std::uint32_t m_nameColor = 0;
    std::uint32_t m_chatBackColor = 0xFFFFFF;
    std::uint32_t m_titleColor = 0;
    std::uint32_t m_activityInfoColor = 15871;
    std::string m_platformFolder;
    std::string m_gameFolder;
    // The last failure of a write of the user's options, as reported.
    std::string m_userConfigFailure;
    std::string m_helpUrl;
    std::string m_ruleUrl;
    std::string m_advUrl;
    std::int32_t m_subsiteId = 0;
    std::string m_subsiteName;
    std::string m_subsiteInternalName;
    std::string m_subsiteDomain;
    std::int32_t m_auditionCityId = 0;
    std::int32_t m_gameVersion = 0;
    CPropManager m_propManager;
    CUserFaceResHelper m_userFaceRes;
    CGameRankManagerHelper m_gameRankManager;
    CGameAvatarResHelper m_gameAvatarRes;
    CRegionManagerHelper m_regionManager;
    CCustomFaceHelper m_customFaceRes;
    CCustomFaceExHelper m_customFaceResEx;
};

// The one options object of the program.
extern CGlobalOption g_GlobalOption;
