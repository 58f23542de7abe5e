/*
 * Tests CGlobalOption against a staged folder tree: a game folder and a platform folder holding
 * the shared component libraries and data. Init takes the program path, loads each component, and
 * reads Config.ini and UserConfig.ini. Tests break the tree by removing a library or swapping in a
 * library variant that refuses one class, then check the failure text or the values read. Later
 * tests cover writing the user options back, the user key and the face folder.
 */
#include "app/CGlobalOption.h"
#include "panels/MachineIdentity.h"

#include "platform/GbkCodec.h"
#include "platform/IniFile.h"
#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

using testing_support::StagedTree;

std::string ProgramPath(const StagedTree& tree)
{
    // Init derives the game and platform folders from this program path.
    return (tree.GameFolder() / "Mardle").string();
}

// Puts the variant of the shared library in place that refuses the class with `classId`.
void RefuseSharedClass(const StagedTree& tree, const GUID& classId)
{
    fs::copy_file(REFUSING_BRINDMOOR, tree.PlatformFolder() / "Brindmoor.so", fs::copy_options::overwrite_existing);
    char text[16];
    // The class is named in RefusedClasses.txt by Data1 of its GUID, as eight upper-case hex
    // digits and a newline.
    std::snprintf(text, sizeof text, "%08X\n", classId.Data1);
    std::ofstream(tree.PlatformFolder() / "RefusedClasses.txt") << text;
}

// Runs Init on a fresh option and returns the runtime_error text, or an empty text if Init did not
// throw.
std::string InitFailure(const StagedTree& tree)
{
    CGlobalOption option;
    try {
        option.Init(ProgramPath(tree));
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "";
}

class CGlobalOptionTest : public ::testing::Test {
protected:
    std::string ProgramPath() const { return ::ProgramPath(tree_); }
    fs::path ConfigFile() const { return tree_.GameFolder() / "Config.ini"; }
    fs::path UserConfigFile() const { return tree_.GameFolder() / "UserConfig.ini"; }

    void WriteConfig(const fs::path& file, const std::string& utf8)
    {
        // Config files are stored in GBK, so the test's UTF-8 text is converted before writing.
        std::ofstream(file, std::ios::binary) << platform::GbkCodec::FromUtf8(utf8);
    }

    StagedTree tree_;
};

} // namespace

TEST_F(CGlobalOptionTest, InitAfterAFailedStartLoadsFromThePlatformFolderAgain)
{
    CGlobalOption option;
    // The first Init fails with a library missing. Once the library is back, a second Init on the
    // same object must load everything over again and succeed.
    fs::rename(tree_.PlatformFolder() / "Pallowin.so", tree_.PlatformFolder() / "Pallowin.away");
    EXPECT_THROW(option.Init(ProgramPath()), std::runtime_error);
    fs::rename(tree_.PlatformFolder() / "Pallowin.away", tree_.PlatformFolder() / "Pallowin.so");

    ASSERT_TRUE(option.Init(ProgramPath()));
    EXPECT_NE(option.GetGameAvatarRes(), nullptr);
}

TEST_F(CGlobalOptionTest, InitTakesTheFoldersLoadsTheComponentsAndReadsTheStagedFiles)
{
    CGlobalOption option;
    ASSERT_TRUE(option.Init(ProgramPath()));

    // Both folders come back with a trailing slash.
    EXPECT_EQ(option.GetGameFolder(), tree_.GameFolder().string() + "/");
    EXPECT_EQ(option.GetPlatformFolder(), tree_.PlatformFolder().string() + "/");
    EXPECT_NE(option.GetUserFaceRes(), nullptr);
    EXPECT_NE(option.GetGameRankManager(), nullptr);
    EXPECT_NE(option.GetGameAvatarRes(), nullptr);
    EXPECT_NE(option.GetRegionManager(), nullptr);
    EXPECT_NE(option.GetCustomFaceRes(), nullptr);
    EXPECT_NE(option.GetCustomFaceResEx(), nullptr);
    EXPECT_THAT(option.GetPropManager().GetSupplyPropIds(), ElementsAre(1001u, 1002u, 1003u, 1004u));
    EXPECT_EQ(option.GetActivityInfoColor(), 15871u);
    EXPECT_FALSE(option.GetHelpUrl().empty());
    EXPECT_EQ(option.GetSubsiteName(), "Velmor");

    char regionName[32];
    ASSERT_TRUE(option.GetRegionManager()->GetRegionName(1, regionName, sizeof regionName));
    EXPECT_STREQ(regionName, "北京");
}

TEST(CGlobalOption, EachMissingComponentStopsInitWithItsText)
{
    // A removed library and a refused class must each stop Init with the text of the component
    // concerned; the face component fails with the same text in both ways.
    struct Case {
        const GUID* refusedClass;
        const char* removedLibrary;
        const char* text;
    } cases[] = {
        {nullptr, "Brindmoor.so", "头像组件加载失败"},
        {&CLSID_UserFaceRes, nullptr, "头像组件加载失败"},
        {&CLSID_GameRankManager, nullptr, "等级组件初始化失败！"},
        {nullptr, "Pallowin.so", "人物秀组件加载失败!"},
        {&CLSID_RegionManager, nullptr, "区域组件加载失败"},
        {&CLSID_CustomFaceRes, nullptr, "自定义头衔组件加载失败"},
    };
    for (const Case& c : cases) {
        StagedTree tree;
        if (c.removedLibrary)
            fs::remove(tree.PlatformFolder() / c.removedLibrary);
        if (c.refusedClass)
            RefuseSharedClass(tree, *c.refusedClass);
        EXPECT_EQ(InitFailure(tree), c.text) << (c.removedLibrary ? c.removedLibrary : "refused class");
    }
}

TEST_F(CGlobalOptionTest, MissingSecondCustomTitleComponentIsNoFailure)
{
    // CustomFaceResEx is optional: refusing it leaves its getter null while Init still succeeds.
    RefuseSharedClass(tree_, CLSID_CustomFaceResEx);
    CGlobalOption option;
    EXPECT_TRUE(option.Init(ProgramPath()));
    EXPECT_EQ(option.GetCustomFaceResEx(), nullptr);
    EXPECT_NE(option.GetCustomFaceRes(), nullptr);
}

TEST_F(CGlobalOptionTest, SupplyListSkipsZeroAndPiecesThatAreNoNumber)
{
    // From 1001,abc,0,1002, abc is no number and 0 is skipped, leaving 1001 and 1002.
    WriteConfig(ConfigFile(), "[Config]\nSupplyPropIDs=1001,abc,0,1002\n");
    CGlobalOption option;
    option.Init(ProgramPath());
    EXPECT_THAT(option.GetPropManager().GetSupplyPropIds(), ElementsAre(1001u, 1002u));
}

TEST_F(CGlobalOptionTest, ChatTextColourComesFromUserConfigThenConfigThenZero)
{
    // The colour is read from UserConfig.ini first, then Config.ini, and is 0 once both are
    // removed.
    WriteConfig(ConfigFile(), "[Color]\nChatTextColor=12345\n");
    WriteConfig(UserConfigFile(), "[Color]\nChatTextColor=777\n");
    CGlobalOption withBoth;
    withBoth.Init(ProgramPath());
    EXPECT_EQ(withBoth.GetChatTextColor(), 777u);

    fs::remove(UserConfigFile());
    CGlobalOption withoutUserConfig;
    withoutUserConfig.Init(ProgramPath());
    EXPECT_EQ(withoutUserConfig.GetChatTextColor(), 12345u);

    fs::remove(ConfigFile());
    CGlobalOption withNeither;
    withNeither.Init(ProgramPath());
    EXPECT_EQ(withNeither.GetChatTextColor(), 0u);
}

TEST_F(CGlobalOptionTest, MissingKeysTakeTheDefaultsOfTheFileNotTheInitialValues)
{
    // With Config.ini gone, each getter gives the default Init reads with, not the member's
    // initial value; chat background, for one, is 0xFFFFFF.
    fs::remove(ConfigFile());
    CGlobalOption option;
    option.Init(ProgramPath());
    EXPECT_EQ(option.GetSysHeadColor(), 0u);
    EXPECT_EQ(option.GetSpeakerInfoColor(), 0u);
    EXPECT_EQ(option.GetChatBackColor(), 0xFFFFFFu);
    EXPECT_EQ(option.GetActivityInfoColor(), 15871u);
    EXPECT_EQ(option.GetLocalGameBase(), 0);
    EXPECT_TRUE(option.GetPropManager().GetSupplyPropIds().empty());
}

TEST_F(CGlobalOptionTest, SavedChatColourIsReadAgain)
{
    CGlobalOption option;
    option.Init(ProgramPath());
    option.SetChatTextColor(0x4080FF);
    std::string failure;
    EXPECT_TRUE(option.SaveUserConfig(failure)) << failure;
    // 0x4080FF is stored as its decimal value, 4227327.
    EXPECT_EQ(platform::IniFile::GetString(UserConfigFile().string(), "Color", "ChatTextColor", ""), "4227327");

    CGlobalOption again;
    again.Init(ProgramPath());
    EXPECT_EQ(again.GetChatTextColor(), 0x4080FFu);
    EXPECT_EQ(platform::IniFile::GetInt(UserConfigFile().string(), "GameOption", "PlayAni", 0), 1);
}

// A read-only options file fails every write; the failure is reported once (the first
// write's failure holds the log's line, the later ones nothing), also across a write that
// needed none, and a failure for another reason is reported again.
TEST_F(CGlobalOptionTest, AFailedWriteOfTheUserOptionsIsReportedOncePerReason)
{
    CGlobalOption option;
    option.Init(ProgramPath());
    const auto write = [&](const char* key, const char* value) {
        std::string failure = "untouched";
        const bool written = option.WriteUserConfig("GameOption", key, value, failure);
        return std::pair{written, failure};
    };
    const std::string kept = "; the previous file is kept";
    const std::string refused = "cannot write " + UserConfigFile().string() + ": Permission denied" + kept;
    // Mode 0444 makes the user options file read-only for the writes below.
    ASSERT_EQ(chmod(UserConfigFile().c_str(), 0444), 0);
    // Only the first failure carries the text; the next one, for the same reason, gives an empty
    // text.
    EXPECT_EQ(write("PlayAni", "0"), std::pair(false, refused));
    EXPECT_EQ(write("GameSound", "0"), std::pair(false, std::string()));
    // AutoActive already holds 1, so no write is needed and the call succeeds, yet the earlier
    // failure stays reported.
    EXPECT_EQ(write("AutoActive", "1"), std::pair(true, std::string())) << "the value is there already";
    option.SetChatTextColor(0x102030);
    std::string failure = "untouched";
    EXPECT_FALSE(option.SaveUserConfig(failure));
    // SaveUserConfig fails for the same reason, so its text is cleared to empty rather than left
    // untouched.
    EXPECT_EQ(failure, "");

    ASSERT_EQ(chmod(UserConfigFile().c_str(), 0644), 0);
    fs::remove(UserConfigFile());
    // A folder in the file's place is a new reason, reported once with its own text.
    fs::create_directory(UserConfigFile());
    EXPECT_EQ(write("PlayAni", "0"), std::pair(false, "cannot write " + UserConfigFile().string() + ": it is a folder" + kept));
    EXPECT_EQ(write("PlayAni", "0"), std::pair(false, std::string()));
}

TEST_F(CGlobalOptionTest, UserKeyIsTheUserIdOrElseTheMachineId)
{
    CGlobalOption option;
    // With no user id set, the key is the machine id.
    EXPECT_EQ(option.GetUserKey(), option.GetMachineId());
    EXPECT_EQ(option.GetMachineId(), MachineIdentity::GetMachineId());
    option.SetUserId(12345);
    EXPECT_EQ(option.GetUserKey(), "12345");
}

TEST_F(CGlobalOptionTest, FaceFolderReachesTheFaceComponent)
{
    // The staged faces make way for the test's own.
    fs::remove_all(tree_.PlatformFolder() / "Face");
    fs::create_directories(tree_.PlatformFolder() / "Face");
    // The face for id 7 is the only picture, so id 8 must not be found.
    std::ofstream(tree_.PlatformFolder() / "Face" / "7.png") << "picture";
    CGlobalOption option;
    option.Init(ProgramPath());
    // The face folder is set after Init and must still reach the already loaded face component.
    option.SetFacePath(option.GetPlatformFolder() + "Face");

    char path[260];
    ASSERT_TRUE(option.GetUserFaceRes()->GetFacePicture(7, path, sizeof path));
    EXPECT_EQ(fs::path(path), tree_.PlatformFolder() / "Face" / "7.png");
    EXPECT_FALSE(option.GetUserFaceRes()->GetFacePicture(8, path, sizeof path));
}
