/*
 * Tests the shared components loaded from the staged platform libraries through their helpers.
 * These are the message proxy writing lines into a chat view and resolving links, rank and region
 * names, the emotion picker, and avatar and custom-face paths. RecordingChatView stands in for the
 * view: it records each appended piece and counts length in characters, with a picture counting as
 * one. Its first position can be set to mimic dropped lines. The fixture stages a tree, and Load
 * points a helper at its platform folder before creating it. SetUpProxy also attaches the view and
 * sets colours, which most proxy tests need before inserting lines.
 */
#include "app/ModuleHelpers.h"
#include "interfaces/IGameAvatarResEx.h"
#include "interfaces/IMessageProxyEx.h"
#include "platform/GbkCodec.h"
#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// One call into the view. The defaulted == lets ElementsAre compare whole sequences.
struct Piece {
    std::string text;
    std::uint32_t color;
    bool link;
    bool operator==(const Piece&) const = default;
};

class RecordingChatView final : public IChatView {
public:
    void AppendText(const char* text, std::uint32_t color, bool link) override
    {
        pieces.push_back({text, color, link});
        // Counts characters, not bytes. A byte whose top two bits are 10 continues a UTF-8
        // character, so "你好" (6 bytes) adds 2.
        for (const char* c = text; *c; ++c)
            if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80)
                ++length;
    }
    std::int32_t TextLength() override { return length; }
    // TextLength and FirstPosition give the proxy the view's character positions, which
    // GetLinkText is checked against.
    std::int32_t FirstPosition() override { return first; }
    void SetBackgroundColor(std::uint32_t color) override { background = color; }
    // A picture piece is its file's name; a file named in `unreadable` is refused.
    bool AppendPicture(const char* file) override
    {
        const std::string name = fs::path(file).filename().string();
        // A refused picture returns false and leaves pieces and length untouched, so the proxy can
        // fall back to writing the code as text.
        if (unreadable.contains(name))
            return false;
        pieces.push_back({"<" + name + ">", 0, false});
        ++length;
        return true;
    }
    // Resets length and first so positions start again from zero. The background colour and the
    // unreadable set are kept.
    void Clear()
    {
        pieces.clear();
        length = 0;
        first = 0;
    }

    std::vector<Piece> pieces;
    std::int32_t length = 0;
    // Where the view's text begins once it dropped its oldest lines.
    std::int32_t first = 0;
    std::uint32_t background = 0;
    std::set<std::string> unreadable;
};

class RecordingEmotionSink final : public IEmotionSink {
public:
    // Records only the code of the chosen emotion.
    void OnEmotionChosen(const EmotionRecord& emotion) override { chosen.push_back(emotion.szCode); }
    std::vector<std::string> chosen;
};

ChatUserRecord User(std::uint32_t id, const char* name)
{
    ChatUserRecord user{id, {}, 0};
    // Copies at most size - 1 bytes into a value-initialised field, so the name stays terminated
    // even when cut.
    std::strncpy(user.szNickName, name, sizeof user.szNickName - 1);
    return user;
}

class SharedComponentsTest : public ::testing::Test {
protected:
    template <class Loader>
    void Load(Loader& loader)
    {
        loader.SetModuleDllName((tree_.PlatformFolder() / loader.GetModuleDllName()).string());
        // A fatal assertion here returns only from Load, not from the calling test.
        ASSERT_TRUE(loader.CreateInstance()) << loader.GetErrorText();
    }

    void SetUpProxy()
    {
        Load(proxy_);
        proxy_->SetChatView(&view_);
        // Traced through the next test: the first colour is the background, 1 colours name
        // prefixes, 2 the system tag, and 3 system text and line ends.
        proxy_->SetChatColors({0xEEEEEE, 1, 2, 3, 4, 5});
    }

    testing_support::StagedTree tree_;
    CMessageProxyHelper proxy_;
    RecordingChatView view_;
};

} // namespace

TEST_F(SharedComponentsTest, MessageProxyWritesColouredLinesIntoTheChatView)
{
    SetUpProxy();
    EXPECT_EQ(view_.background, 0xEEEEEEu);

    // A system line becomes tag, text and line end. Chat and whisper lines also end with a line
    // end in colour 3. InsertColorText adds no line end.
    proxy_->InsertSystemString("欢迎");
    proxy_->InsertUserChat(User(1, "甲"), "你好", 0x123);
    proxy_->InsertUserWhisper(User(1, "甲"), User(2, "乙"), "悄悄话", 0x456);
    proxy_->InsertColorText("片段", 0x789, 0);

    EXPECT_THAT(view_.pieces, ElementsAre(Piece{"[系统消息]", 2, false}, Piece{"欢迎", 3, false}, Piece{"\n", 3, false},
                                          Piece{"[甲]说：", 1, false}, Piece{"你好", 0x123, false},
                                          Piece{"\n", 3, false}, Piece{"[甲]对[乙]说：", 1, false},
                                          Piece{"悄悄话", 0x456, false}, Piece{"\n", 3, false},
                                          Piece{"片段", 0x789, false}));
}

TEST_F(SharedComponentsTest, MessageProxyFindsTheLinkAtAPositionUntilTheViewIsCleared)
{
    SetUpProxy();
    proxy_->InsertSystemString("甲请求旁观 Velmor://RequestLookon:123,1 同意");
    // 12 = the system tag's 6 characters plus "甲请求旁观 " with its space, another 6.
    const std::int32_t linkStart = 12;  // after "[系统消息]" and "甲请求旁观 "

    // The link is 28 characters, so it covers positions 12 to 39. Both ends answer, and 11 and 40
    // do not.
    EXPECT_STREQ(proxy_->GetLinkText(linkStart), "Velmor://RequestLookon:123,1");
    EXPECT_STREQ(proxy_->GetLinkText(linkStart + 27), "Velmor://RequestLookon:123,1");
    EXPECT_EQ(proxy_->GetLinkText(linkStart - 1), nullptr);
    EXPECT_EQ(proxy_->GetLinkText(linkStart + 28), nullptr);

    view_.Clear();
    // Once the view's length goes back to zero, the proxy no longer answers for the old position.
    EXPECT_EQ(proxy_->GetLinkText(linkStart), nullptr);
}

// A view that dropped its oldest lines keeps counting positions from its first line: the
// links of the dropped lines are gone, the later ones answer at the positions they were
// written at.
TEST_F(SharedComponentsTest, MessageProxyForgetsTheLinksOfDroppedLinesAndKeepsTheOthers)
{
    SetUpProxy();
    proxy_->InsertSystemString("旧 http://old.example 行");
    proxy_->InsertSystemString("新 http://new.example 行");
    // "[系统消息]旧 " is 8 characters, the address 18 and " 行" and the line end 3: the second
    // line starts at 29.
    ASSERT_STREQ(proxy_->GetLinkText(8), "http://old.example");
    ASSERT_STREQ(proxy_->GetLinkText(37), "http://new.example");

    // Setting first to 29 mimics the view dropping the first line. Position 8 then gives nothing,
    // while the second line's link still covers 37 to 54.
    view_.first = 29;
    EXPECT_EQ(proxy_->GetLinkText(8), nullptr);
    EXPECT_STREQ(proxy_->GetLinkText(37), "http://new.example");
    EXPECT_STREQ(proxy_->GetLinkText(54), "http://new.example");
    EXPECT_EQ(proxy_->GetLinkText(55), nullptr);
}

// Platform commands become links only in the platform's own lines; players' lines and the
// game's coloured lines get web links only.
TEST_F(SharedComponentsTest, MessageProxyMakesPlatformLinksOnlyInPlatformLines)
{
    SetUpProxy();
    // Mixes a platform command, an upper-case HTTPS link and a lower-case http link, so scheme
    // case is covered too.
    const char* text = "看 Velmor://RequestLookon:9,1 或 HTTPS://a.example/x 和 http://b.example";
    const std::vector<std::string> webLinks = {"HTTPS://a.example/x", "http://b.example"};
    const std::vector<std::string> allLinks = {"Velmor://RequestLookon:9,1", "HTTPS://a.example/x", "http://b.example"};
    void* extra = nullptr;
    // The query adds a reference, released at the end of the test.
    ASSERT_EQ(proxy_->QueryInterface(IID_IMessageProxyEx, &extra), S_OK);
    auto* activity = static_cast<IMessageProxyEx*>(extra);
    const struct {
        const char* line;
        std::function<void()> insert;
        std::vector<std::string> links;
    } cases[] = {
        {"system", [&] { proxy_->InsertSystemString(text); }, allLinks},
        {"activity", [&] { activity->InsertActivityMessage(text, 7); }, allLinks},
        {"chat", [&] { proxy_->InsertUserChat(User(1, "甲"), text, 7); }, webLinks},
        {"whisper", [&] { proxy_->InsertUserWhisper(User(1, "甲"), User(2, "Velmor://CloseMyself"), text, 7); },
         webLinks},
        {"game text", [&] { proxy_->InsertTextEx(text, 7, 1); }, webLinks},
    };
    for (const auto& each : cases) {
        view_.Clear();
        each.insert();
        std::vector<std::string> links;
        for (const Piece& piece : view_.pieces)
            if (piece.link)
                links.push_back(piece.text);
        EXPECT_EQ(links, each.links) << each.line;
        std::string whole;
        for (const Piece& piece : view_.pieces)
            whole += piece.text;
        // Joining the pieces gives back the whole text, so making links only splits it and drops
        // nothing.
        EXPECT_NE(whole.find(text), std::string::npos) << each.line;
    }
    activity->Release();
}

TEST_F(SharedComponentsTest, MessageProxyRefusesLinesWithoutAViewAndReadsUnterminatedNames)
{
    Load(proxy_);
    // With no view attached, the insert returns false.
    EXPECT_FALSE(proxy_->InsertSystemString("x"));

    proxy_->SetChatView(&view_);
    ChatUserRecord fullName{7, {}, 0};
    // The name fills the field with no terminator. The expected 32 'n' characters show the proxy
    // stops at the field's size.
    std::memset(fullName.szNickName, 'n', sizeof fullName.szNickName);
    EXPECT_TRUE(proxy_->InsertUserChat(fullName, "hi", 0));
    EXPECT_EQ(view_.pieces.front().text, "[" + std::string(32, 'n') + "]说：");
}

TEST_F(SharedComponentsTest, MessageProxyWritesActivityLinesThroughItsFurtherInterface)
{
    SetUpProxy();
    IMessageProxyEx* extended = nullptr;
    ASSERT_EQ(proxy_->QueryInterface(IID_IMessageProxyEx, reinterpret_cast<void**>(&extended)), S_OK);
    extended->InsertActivityMessage("活动开始", 15871);
    extended->Release();
    EXPECT_THAT(view_.pieces, ElementsAre(Piece{"[活动]", 15871, false}, Piece{"活动开始", 15871, false},
                                          Piece{"\n", 3, false}));
    void* other = &view_;
    // other is set non-null beforehand, so the check proves a refused query clears it.
    EXPECT_EQ(proxy_->QueryInterface(IID_IUserFaceRes, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST_F(SharedComponentsTest, RankAndRegionComponentsNameValuesAndKeys)
{
    CGameRankManagerHelper ranks;
    CRegionManagerHelper regions;
    Load(ranks);
    Load(regions);
    ranks->SetGameFolder(tree_.GameFolder().c_str());
    ASSERT_TRUE(regions->LoadRegionFile("config/Original/Region.ini"));

    char name[64];
    struct Case {
        std::int64_t value;
        const char* level;
    } levels[] = {{-5, "新手"}, {0, "新手"}, {150, "入门"}, {99999, "宗师"}};
    for (const Case& c : levels) {
        ASSERT_TRUE(ranks->GetLevelName(c.value, name, sizeof name));
        EXPECT_STREQ(name, c.level) << c.value;
    }
    ASSERT_TRUE(regions->GetRegionName(2, name, sizeof name));
    EXPECT_STREQ(name, "上海");
    EXPECT_FALSE(regions->GetRegionName(999, name, sizeof name));
    // "上海" is 6 bytes in UTF-8. A 4-byte buffer keeps the 3-byte "上" plus the terminator, so the
    // cut falls on a character boundary.
    char tiny[4];
    ASSERT_TRUE(regions->GetRegionName(2, tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "上");
}

TEST_F(SharedComponentsTest, EmotionPickerListsTheFolderAndReportsTheChoice)
{
    // A folder of its own two pictures, in place of the platform's faces.
    fs::path folder = tree_.PlatformFolder() / "Res" / "Emotion";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "02.gif") << "b";
    std::ofstream(folder / "01.png") << "a";
    // The text file is ignored; only the two pictures are counted below.
    std::ofstream(folder / "notes.txt") << "not a picture";
    CEmotionDlgHelper emotion;
    Load(emotion);
    RecordingEmotionSink sink;

    ASSERT_TRUE(emotion->Create(&sink));
    ASSERT_TRUE(emotion->HasWindow());
    emotion->SetEmotionFolder((tree_.PlatformFolder() / "Res/Emotion/").c_str());
    ASSERT_EQ(emotion->GetEmotionCount(), 2u);
    std::int32_t width = 0, height = 0;
    emotion->GetWindowSize(&width, &height);
    EXPECT_EQ(width, 302);
    EXPECT_EQ(height, 32);
    // Files are offered in name order, so index 1 is 02.gif with code "/:02". Index 2 is past the
    // end: choosing it reports nothing, and GetEmotion gives null.
    emotion->ChooseEmotion(1);
    emotion->ChooseEmotion(2);
    EXPECT_THAT(sink.chosen, ElementsAre("/:02"));
    EXPECT_EQ(emotion->GetEmotion(2), nullptr);
}

// The catalogue of an emotion folder names each emotion; the picker offers them in its
// order, and leaves out an entry whose picture the folder lacks or that points outside it.
void WriteEmotionFolder(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* picture : {"a.png", "b.png", "bb.png"})
        std::ofstream(folder / picture) << picture;
    // A real file in the parent folder, so the "../outside.png" entry names an existing picture
    // outside the folder.
    std::ofstream(folder.parent_path() / "outside.png") << "x";
    // The catalogue is written in GBK. The names come back as UTF-8, as the expected strings below
    // show.
    std::ofstream(folder / "Emotion.ini") << platform::GbkCodec::FromUtf8(
        "[Emotion]\nCount=5\nCode1=/:bb\nName1=双\nFile1=bb.png\nCode2=/:a\nName2=甲\nFile2=a.png\n"
        "Code3=/:b\nName3=乙\nFile3=b.png\nCode4=/:gone\nName4=无\nFile4=gone.png\n"
        "Code5=/:out\nName5=外\nFile5=../outside.png\n");
}

TEST_F(SharedComponentsTest, EmotionPickerNamesTheCataloguesEmotions)
{
    WriteEmotionFolder(tree_.PlatformFolder() / "Res" / "Emotion");
    CEmotionDlgHelper emotion;
    Load(emotion);
    RecordingEmotionSink sink;
    ASSERT_TRUE(emotion->Create(&sink));
    emotion->SetEmotionFolder((tree_.PlatformFolder() / "Res/Emotion/").c_str());
    std::vector<std::string> offered;
    for (std::uint32_t index = 0; index < emotion->GetEmotionCount(); ++index)
        offered.push_back(std::string(emotion->GetEmotion(index)->szName) + " " + emotion->GetEmotion(index)->szCode + " "
                          + fs::path(emotion->GetEmotion(index)->szPicture).filename().string());
    // Entry 4 (missing picture) and entry 5 (outside the folder) are dropped. The rest keep the
    // catalogue's order, not name order.
    EXPECT_THAT(offered, ElementsAre("双 /:bb bb.png", "甲 /:a a.png", "乙 /:b b.png"));
}

// A player's line shows each emotion code of the folder as its picture, the longest code
// where two begin alike, the text around them as it stands; a picture the view cannot show
// stays its code. System lines keep codes as text.
TEST_F(SharedComponentsTest, ChatLinesShowEmotionCodesAsPictures)
{
    WriteEmotionFolder(tree_.PlatformFolder() / "Res" / "Emotion");
    SetUpProxy();
    proxy_->SetEmotionFolder((tree_.PlatformFolder() / "Res/Emotion").c_str());

    // "/:bb" matches whole rather than as "/:b" followed by "b". "/:gone" has no offered picture,
    // so it stays text.
    proxy_->InsertUserChat(User(1, "甲"), "/:a你好/:bb /:b/:gone", 7);
    EXPECT_THAT(view_.pieces, ElementsAre(Piece{"[甲]说：", 1, false}, Piece{"<a.png>", 0, false}, Piece{"你好", 7, false},
                                          Piece{"<bb.png>", 0, false}, Piece{" ", 7, false}, Piece{"<b.png>", 0, false},
                                          Piece{"/:gone", 7, false}, Piece{"\n", 3, false}));
    // 18 = "[甲]说：" 5 + three pictures 3 + "你好" 2 + " " 1 + "/:gone" 6 + line end 1.
    EXPECT_EQ(view_.length, 18) << "a picture counts as one character";

    view_.Clear();
    // The view refuses a.png, so "/:a" stays text in the message colour.
    view_.unreadable = {"a.png"};
    proxy_->InsertUserWhisper(User(1, "甲"), User(2, "乙"), "/:a!", 7);
    // A system line keeps "/:b" as text even though its picture exists.
    proxy_->InsertSystemString("/:b");
    EXPECT_THAT(view_.pieces, ElementsAre(Piece{"[甲]对[乙]说：", 1, false}, Piece{"/:a", 7, false}, Piece{"!", 7, false},
                                          Piece{"\n", 3, false}, Piece{"[系统消息]", 2, false}, Piece{"/:b", 3, false},
                                          Piece{"\n", 3, false}));
}

TEST_F(SharedComponentsTest, AvatarPictureIsTheUsersOwnUnlessHidden)
{
    // The staged pictures make way for the test's own.
    fs::path folder = tree_.PlatformFolder() / "GameAvatar";
    fs::remove_all(folder);
    fs::create_directories(folder / "User");
    std::ofstream(folder / "User" / "5.png") << "own";
    std::ofstream(folder / "3.png") << "face";
    CGameAvatarResHelper avatar;
    Load(avatar);
    ASSERT_TRUE(avatar->SetAvatarFolder("GameAvatar"));
    IGameAvatarResEx* pictures = nullptr;
    ASSERT_EQ(avatar->QueryInterface(IID_IGameAvatarResEx, reinterpret_cast<void**>(&pictures)), S_OK);

    char path[AVATAR_PATH_SIZE];
    // User 5 has a picture of their own under User. User 0 falls back to face 3. User 6 with face
    // 4 has neither, so the call fails.
    ASSERT_TRUE(pictures->GetAvatarPath(5, 3, path, sizeof path));
    EXPECT_EQ(fs::path(path), folder / "User" / "5.png");
    ASSERT_TRUE(pictures->GetAvatarPath(0, 3, path, sizeof path));
    EXPECT_EQ(fs::path(path), folder / "3.png");
    EXPECT_FALSE(pictures->GetAvatarPath(6, 4, path, sizeof path));
    pictures->Release();
}

// Only the face values with a look of their own pick their picture; any other value gets the
// default one, even where a file carries its number.
TEST_F(SharedComponentsTest, AvatarPictureOutsideTheLooksIsTheDefault)
{
    fs::path folder = tree_.PlatformFolder() / "GameAvatar";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"0.png", "11.png", "12.png", "4294967295.png", "Default.png"})
        std::ofstream(folder / name) << "picture";
    CGameAvatarResHelper avatar;
    Load(avatar);
    ASSERT_TRUE(avatar->SetAvatarFolder("GameAvatar"));
    IGameAvatarResEx* pictures = nullptr;
    ASSERT_EQ(avatar->QueryInterface(IID_IGameAvatarResEx, reinterpret_cast<void**>(&pictures)), S_OK);

    const struct {
        std::uint32_t userId;
        std::uint32_t faceValue;
        const char* picture;
    } cases[] = {
        {0, 0, "0.png"},           {7, 11, "11.png"},       {7, 12, "Default.png"},
        {0, 12, "Default.png"},    {7, 4294967295u, "Default.png"}, {7, 5, "Default.png"},
    };
    // Faces 0 and 11 have looks of their own. Faces 12, 4294967295 and 5 get Default.png, even
    // though 12.png and 4294967295.png exist.
    for (const auto& c : cases) {
        char path[AVATAR_PATH_SIZE];
        ASSERT_TRUE(pictures->GetAvatarPath(c.userId, c.faceValue, path, sizeof path)) << c.faceValue;
        EXPECT_EQ(fs::path(path), folder / c.picture) << c.userId << " " << c.faceValue;
    }
    pictures->Release();
}

TEST_F(SharedComponentsTest, CustomFaceComesFromTheDataFile)
{
    fs::path users = tree_.PlatformFolder() / "config" / "Users";
    std::ofstream(users / "CustomFace.db") << "[CustomFace]\n42=faces/42.png\n43=faces/missing.png\n";
    fs::create_directories(users / "faces");
    std::ofstream(users / "faces" / "42.png") << "face";
    CCustomFaceExHelper customFace;
    Load(customFace);
    // The data file is written under config/Users but loaded as "Config\Users", so the expected
    // success shows the component resolves that spelling to the same file.
    ASSERT_TRUE(customFace->LoadFaceFile("Config\\Users\\CustomFace.db"));

    char path[260];
    ASSERT_TRUE(customFace->GetCustomFacePath(42, path, sizeof path));
    EXPECT_EQ(fs::path(path), users / "faces" / "42.png");
    // Id 43 is listed but its picture is missing, and id 0 is not listed; both calls fail.
    EXPECT_FALSE(customFace->GetCustomFacePath(43, path, sizeof path));
    EXPECT_FALSE(customFace->GetCustomFacePath(0, path, sizeof path));
}
