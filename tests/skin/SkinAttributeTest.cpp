/*
 * Tests the skin attribute registry and skin loading: COLORREF to QColor conversion, the built-in
 * attributes kept once each in the registry, LoadSkin passing its folder to every registered
 * attribute's Load, and what the staged skin and partly missing folders leave loaded.
 * CountingAttribute joins the registry for its lifetime, so each test's extra attributes leave it
 * again when they go out of scope.
 */
#include "skin/CSkinAttribute.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

namespace {

// Records every folder it is asked to load and answers with result; as the registry test shows,
// its constructor registers it and its destructor removes it.
class CountingAttribute : public CSkinAttribute {
public:
    bool Load(const std::string& folder) override
    {
        folders.push_back(folder);
        return result;
    }
    std::vector<std::string> folders;
    bool result = true;
};

TEST(SkinAttributeTest, ColorRefHoldsRedInTheLowByte)
{
    struct Case {
        std::uint32_t value;
        QColor expected;
    };
    // A COLORREF holds red in the low byte and blue in the third, so 0x571200 is red 0, green
    // 0x12, blue 0x57; the top byte is ignored on the way in and comes back zero, hence the mask
    // below.
    for (const Case& c : {Case{0x0000FF, QColor(255, 0, 0)}, Case{0x00FF00, QColor(0, 255, 0)},
                          Case{0xFF0000, QColor(0, 0, 255)}, Case{0x571200, QColor(0, 0x12, 0x57)},
                          Case{0xFF123456, QColor(0x56, 0x34, 0x12)}}) {
        EXPECT_EQ(ColorFromColorRef(c.value), c.expected) << std::hex << c.value;
        EXPECT_EQ(ColorRefFromRgb(c.expected.red(), c.expected.green(), c.expected.blue()), c.value & 0xFFFFFF);
    }
}

TEST(SkinAttributeTest, RegistryKeepsEachAttributeOnceInOrderAndForgetsItWhenDestroyed)
{
    const std::size_t before = SkinAttributes::Instance().Registry().Attributes().size();
    EXPECT_EQ(before, 7u) << "the seven built-in attributes";
    EXPECT_EQ(SkinAttributes::Instance().Registry().Attributes().front(), &SkinAttributes::Instance().Button());
    EXPECT_EQ(SkinAttributes::Instance().Registry().Attributes().back(), &SkinAttributes::Instance().Menu());
    {
        CountingAttribute extra;
        // Registering twice or registering null both fail without adding an entry.
        EXPECT_FALSE(RegisterSkinAttribute(&extra)) << "already registered by its constructor";
        EXPECT_FALSE(RegisterSkinAttribute(nullptr));
        EXPECT_EQ(SkinAttributes::Instance().Registry().Attributes().size(), before + 1);
        EXPECT_TRUE(UnregisterSkinAttribute(&extra));
        EXPECT_FALSE(UnregisterSkinAttribute(&extra));
        // Registered again so its destructor has an entry to remove, which the size check after
        // the scope relies on.
        EXPECT_TRUE(RegisterSkinAttribute(&extra));
    }
    EXPECT_EQ(SkinAttributes::Instance().Registry().Attributes().size(), before);
}

// Another test of the program may have loaded a skin before: the folder is the last one asked for.
TEST(SkinAttributeTest, LoadSkinAsksEveryAttributeAndRemembersTheFolderEvenOnFailure)
{
    LoadSkin("/elsewhere/");
    EXPECT_EQ(GetSkinPath(), "/elsewhere/");
    CountingAttribute failing;
    failing.result = false;
    CountingAttribute later;
    // One attribute answering false makes LoadSkin fail, yet the other attribute is still asked
    // and the folder is still stored.
    EXPECT_FALSE(LoadSkin("/nowhere/"));
    EXPECT_EQ(later.folders, std::vector<std::string>{"/nowhere/"});
    EXPECT_EQ(GetSkinPath(), "/nowhere/");
    EXPECT_FALSE(SkinAttributes::Instance().Button().Face()->IsLoaded());
}

TEST(SkinAttributeTest, StagedSkinLoadsEveryPictureAndKeysTheButtonFace)
{
    skin_testing::LoadStagedSkin();
    SkinAttributes& skin = SkinAttributes::Instance();
    for (CSkinPictureAttribute* attribute :
         std::initializer_list<CSkinPictureAttribute*>{&skin.Button(), &skin.ComboBox(), &skin.Window(), &skin.Edit(),
                                                       &skin.Keyboard(), &skin.List(), &skin.Menu()}) {
        for (std::size_t i = 0; i < attribute->Files().size(); ++i)
            EXPECT_TRUE(attribute->Picture(i)->IsLoaded()) << attribute->SubFolder() << attribute->Files()[i].name;
    }
    EXPECT_FALSE(skin.Menu().Third()->IsLoaded());
    const CSkinPicture& face = *skin.Button().Face();
    EXPECT_EQ(face.Image().pixel(0, 0), qRgb(255, 0, 255));
    // Image keeps the file's magenta while Drawable turns it transparent.
    EXPECT_EQ(qAlpha(face.Drawable().pixel(0, 0)), 0) << "the face's magenta is transparent";
    EXPECT_EQ(qAlpha(skin.Window().Get(CSkinWndAttribute::TopLeft)->Drawable().pixel(0, 0)), 255)
        << "no other picture is keyed at load time";
}

TEST(SkinAttributeTest, MissingBackgroundLeavesTheRestAndAFolderWithoutSeparatorLoadsNothing)
{
    testing_support::TempFolder folder;
    std::filesystem::copy(skin_testing::StagedPlatformFolder() / "Res" / "Common", folder.Path() / "Common",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder.Path() / "Common" / "dialog" / "bg.bmp");
    CSkinWndAttribute& window = SkinAttributes::Instance().Window();
    // A missing picture does not make LoadSkin fail; only that picture stays unloaded.
    EXPECT_TRUE(LoadSkin((folder.Path() / "Common").string() + "/"));
    EXPECT_FALSE(window.Get(CSkinWndAttribute::Background)->IsLoaded());
    EXPECT_TRUE(window.Get(CSkinWndAttribute::TopLeft)->IsLoaded());
    CSkinPicture* const before = window.Get(CSkinWndAttribute::TopLeft);

    // Without the trailing separator the same folder loads nothing, though LoadSkin still answers
    // true; the picture objects are kept and emptied, so a pointer taken earlier still names them.
    EXPECT_TRUE(LoadSkin((folder.Path() / "Common").string()));
    EXPECT_FALSE(window.Get(CSkinWndAttribute::TopLeft)->IsLoaded());
    EXPECT_EQ(window.Get(CSkinWndAttribute::TopLeft), before) << "pictures reload in place";
}

} // namespace
