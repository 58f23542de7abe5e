// The programming interface called from Lua against a test table.
#include "tests/script/ScriptTestBed.h"

#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_HeavyGameCards.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_Timer.h"

#include <gtest/gtest.h>

using script_test::ScriptBed;

namespace {

// A table with a button, a card row, a hand and a clock under the root.
struct ApiBed : ScriptBed {
    // Each widget is parented to the bed's root and given an id name, which is the only handle the
    // scripts use to reach it through GetComponent and GetImageButton.
    ApiBed()
    {
        // The rectangle (10, 20)-(90, 50) matters later: clicks at (20, 30) land inside it, and
        // MoveComponent must keep its 80 by 30 size.
        button = new CLE_ImageButton(bed.root);
        button->set_id_name("StartBtn");
        button->set_geometry(CL_Rect(10, 20, 90, 50));
        row = new CLE_GameCards(bed.root);
        row->set_id_name("OutCards");
        hand = new CLE_HeavyGameCards(bed.root);
        hand->set_id_name("HandCards");
        // With three cards, GetCardCount answers 3. GetCard counts from zero, so GetCard(2) gives
        // the third byte.
        const CardByte cards[] = {0x01, 0x12, 0x4D};
        hand->SetCardData(cards, 3);
        hand->MoveTo(300, 250);
        timer = new CLE_Timer(bed.root);
        timer->set_id_name("Clock2");
        // A plain component with no card or animation methods, used to show that those names are
        // nil on it.
        panel = new CL_GUIComponent(bed.root);
        panel->set_id_name("Panel");
    }

    // Runs the code and answers the global `result` as text.
    std::string Eval(const std::string& code)
    {
        // Run gives an empty string on success. Any other text is the error, prefixed here so
        // tests can search it with find.
        const std::string error = Run(code);
        return error.empty() ? Global("result") : "error: " + error;
    }

    // Kept so the tests can check, from C++, the state a script changed.
    CLE_ImageButton* button;
    CLE_GameCards* row;
    CLE_HeavyGameCards* hand;
    CLE_Timer* timer;
    CL_GUIComponent* panel;
};

// With no table set, every function still runs without raising. Lookups answer nil and the numeric
// queries answer 0.
TEST(ScriptApi, WithoutViewOrDialogTheFunctionsAnswerNothing)
{
    ScriptBed bed;
    bed.host.SetTable(nullptr);
    EXPECT_EQ(bed.Run("a = GetComponent('StartBtn') b = GetTopComponent() c = GetImageButton('x')\n"
                      "d = GetRoomId() e = MessageBox('hello', 0) f = GetGameVersion()\n"
                      "SystemMessage(3, 0, 'hi') OpenUrl('http://example.org/', 0) LoadGuiScript('a.xml', '')\n"
                      "LoadResources('r.xml') MoveComponent(nil, 1, 2)"),
              "");
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(bed.Global(name), "nil") << name;
    EXPECT_EQ(bed.Global("d"), "0");
    EXPECT_EQ(bed.Global("e"), "0");
    EXPECT_EQ(bed.Global("f"), "0");
}

// GetImageButton answers nil both for an unknown id and for a component of another class, such as
// the card row.
TEST(ScriptApi, ComponentsAreFoundByIdAndShownAsTheirClass)
{
    ApiBed bed;
    // The root was never given an id, so its name is empty.
    EXPECT_EQ(bed.Eval("result = GetImageButton('StartBtn'):GetText() == '' and GetTopComponent():get_id_name() == ''"),
              "true");
    EXPECT_EQ(bed.Eval("result = GetImageButton('OutCards')"), "nil");
    EXPECT_EQ(bed.Eval("result = GetImageButton('Unknown')"), "nil");
    // Derived objects reach their base classes' methods.
    EXPECT_EQ(bed.Eval("result = GetComponent('HandCards'):GetCardCount()"), "3");
    // The heavy hand answers the same type name as a plain card row.
    EXPECT_EQ(bed.Eval("local h = GetComponent('HandCards') h:EnableRangeSelect(true) result = h:get_type_name()"),
              "gamecards");
    EXPECT_EQ(bed.Eval("result = GetComponent('HandCards'):GetCard(2)"), std::to_string(0x4D));
    // An index past the three cards answers 0 rather than raising.
    EXPECT_EQ(bed.Eval("result = GetComponent('HandCards'):GetCard(99)"), "0");
    EXPECT_EQ(bed.Eval("result = GetComponent('OutCards'):GetMaxWidth()"), "-1");
    EXPECT_EQ(bed.Eval("result = GetComponent('Panel').GetCardCount"), "nil");
    // Two lookups of one widget compare equal in Lua.
    EXPECT_EQ(bed.Eval("result = GetComponent('StartBtn') == GetImageButton('StartBtn')"), "true");
    EXPECT_EQ(bed.Eval("result = GetComponent('Panel'):get_parent_component() == GetTopComponent()"), "true");
}

// Each change is made by a script and then read back through the C++ pointers, so a binding that
// only pretends to set a value fails here.
TEST(ScriptApi, WidgetMethodsReachTheWidgets)
{
    ApiBed bed;
    ASSERT_EQ(bed.Run("local b = GetImageButton('StartBtn')\n"
                      "b:SetText('开始') b:SetToolTip('tip', CL_Point(0, 20), 500) b:SetColor(CL_Color(4278255360), CL_Color())\n"
                      "local r = GetComponent('OutCards') r:SetCardSize(CL_Size(40, 60)) r:SetCardHSpace(12)\n"
                      "r:SetMaxWidth(300)\n"
                      "GetComponent('Clock2'):ShowTimer(30)\n"
                      "GetComponent('Panel'):set_visible(false)\n"
                      "GetComponent('HandCards'):ShootAllCard(true)"),
              "");
    EXPECT_EQ(bed.button->GetText(), "开始");
    EXPECT_EQ(bed.row->GetCardSize(), CL_Size(40, 60));
    EXPECT_EQ(bed.row->GetCardHSpace(), 12);
    EXPECT_EQ(bed.row->GetMaxWidth(), 300u);
    EXPECT_EQ(bed.timer->GetRemainTime(), 30);
    EXPECT_FALSE(bed.panel->is_visible());
    // ShootAllCard(true) shoots all three cards dealt in the constructor.
    EXPECT_EQ(bed.hand->GetShootCount(), 3);
    EXPECT_EQ(bed.Eval("result = GetImageButton('StartBtn'):GetText()"), "开始");
    // No image was ever set, so the button's image is null and its image type is 0.
    EXPECT_EQ(bed.Eval("result = GetImageButton('StartBtn'):GetImage():is_null()"), "true");
    EXPECT_EQ(bed.Eval("result = GetImageButton('StartBtn'):GetButtonImageType()"), "0");
}

// A script restarts a frame animation from its first picture, or empties it; an empty one
// has nothing to show.
TEST(ScriptApi, AFrameAnimationIsRestartedAndEmptiedByScript)
{
    ApiBed bed;
    auto* gift = new CLE_AniFrame(bed.bed.root);
    gift->set_id_name("Gift");
    QImage cell(20, 10, QImage::Format_ARGB32);
    cell.fill(Qt::red);
    CL_Sprite sprite;
    // Three frames of 50 ms each.
    for (int frame = 0; frame < 3; ++frame)
        sprite.add_frame(CL_Image(cell), 50);
    gift->SetSprite(sprite);
    // Hidden first so the test can see that ShowAndReStart shows it.
    gift->set_visible(false, false);
    // After 120 ms, frame 0 covers 0 to 50, frame 1 covers 50 to 100, and frame 2 covers 100 to
    // 150, so the current frame is 2.
    gift->Update(120);
    ASSERT_EQ(gift->GetSprite().get_current_frame(), 2);

    EXPECT_EQ(bed.Eval("local a = GetComponent('Gift') a:ShowAndReStart() result = a:get_type_name()"), "CLE_AniFrame");
    EXPECT_TRUE(gift->is_visible());
    EXPECT_EQ(gift->GetSprite().get_current_frame(), 0);
    EXPECT_EQ(bed.Eval("result = GetComponent('Panel').ShowAndReStart"), "nil");

    // With an empty sprite, ShowAndReStart leaves the frame hidden.
    ASSERT_EQ(bed.Run("local a = GetComponent('Gift') a:set_visible(false) a:SetSprite(CL_Sprite()) a:ShowAndReStart()"), "");
    EXPECT_FALSE(gift->HasSprite());
    EXPECT_FALSE(gift->is_visible());
    // A wrong value type is refused with an error naming the expected type.
    EXPECT_NE(bed.Eval("GetComponent('Gift'):SetSprite(CL_Image())").find("not a CL_Sprite"), std::string::npos);

    // A script that kept the frame past its deletion gets an error, never the freed widget.
    ASSERT_EQ(bed.Run("kept = GetComponent('Gift')"), "");
    // Once deleted, the widget is no longer found by name, and a call through the handle the
    // script kept is an error.
    delete gift;
    EXPECT_EQ(bed.Eval("result = GetComponent('Gift')"), "nil");
    EXPECT_NE(bed.Run("kept:ShowAndReStart()"), "");
}

TEST(ScriptApi, ValueTypesAndGeometry)
{
    ApiBed bed;
    EXPECT_EQ(bed.Eval("local g = GetImageButton('StartBtn'):get_geometry() result = g.left .. ',' .. g.top .. ',' "
                       ".. g.right .. ',' .. g.bottom"),
              "10,20,90,50");
    ASSERT_EQ(bed.Run("MoveComponent(GetImageButton('StartBtn'), 200, 100)"), "");
    // The move keeps the 80 by 30 size, so (200, 100) gives (200, 100, 280, 130).
    EXPECT_EQ(bed.button->get_geometry(), CL_Rect(200, 100, 280, 130));
    ASSERT_EQ(bed.Run("local r = CL_Rect(1, 2, 3, 4) r.right = 30 r.bottom = 40 GetComponent('Panel'):set_geometry(r)"), "");
    EXPECT_EQ(bed.panel->get_geometry(), CL_Rect(1, 2, 30, 40));
    // Red 1 plus green 0.5 makes 1.5. The sum of 2.5 then requires an unspecified alpha of 1.
    EXPECT_EQ(bed.Eval("local c = CL_Colorf(1, 0.5) result = c.r + c.g + c.a"), "2.5");
    // A size built from its width alone has height 0.
    EXPECT_EQ(bed.Eval("local s = GetComponent('OutCards'):GetCardSize() result = CL_Size(s.width).height"), "0");
    EXPECT_EQ(bed.Eval("result = CL_StringRef():c_str()"), "");
    // Writing a field a value type lacks raises "no member".
    EXPECT_NE(bed.Eval("CL_Point().z = 1").find("no member"), std::string::npos);
    EXPECT_NE(bed.Eval("GetComponent('Panel'):set_geometry(CL_Point())").find("not a CL_Rect"), std::string::npos);
}

TEST(ScriptApi, FrameServicesGoThroughTheTable)
{
    ApiBed bed;
    // The table gets the files a script names as whole paths in the game folder.
    const std::filesystem::path game = std::filesystem::canonical(bed.folder.Path());
    std::filesystem::create_directories(game / "Scripts" / "Activity");
    for (const char* file : {"Scripts/Activity/gui.xml", "gui2.xml", "Scripts/Activity/res.xml"})
        std::ofstream(game / file) << "<gui/>";
    ASSERT_EQ(bed.Run("SystemMessage(3, 0, '活动开始') SystemMessage(0, 0, 'system line') SystemMessage(0, 0, nil)\n"
                      "OpenUrl('http://example.org/a', 1)\n"
                      "LoadGuiScript('Scripts/Activity/gui.xml', 'Panel') LoadGuiScript('gui2.xml')\n"
                      "LoadResources('Scripts/Activity/res.xml')\n"
                      "empty = MessageBox('', 0) shown = MessageBox('请注意', 0)\n"
                      "room = GetRoomId() game = GetGameVersion() version = GetVersion()"),
              "");
    // Type 3 is recorded as Activity and type 0 as System. The nil message and the empty box never
    // reach the table. A LoadGuiScript without a parent name passes an empty one, hence the
    // trailing space.
    EXPECT_EQ(bed.table.calls, (std::vector<std::string>{
                                   "Activity 活动开始", "System system line", "OpenUrl http://example.org/a 1",
                                   "LoadGuiXml " + (game / "Scripts/Activity/gui.xml").string() + " Panel",
                                   "LoadGuiXml " + (game / "gui2.xml").string() + " ",
                                   "LoadResources " + (game / "Scripts/Activity/res.xml").string(), "MessageBox 请注意"}));
    // The empty box answers 0 and the shown one answers 1.
    EXPECT_EQ(bed.Global("empty"), "0");
    EXPECT_EQ(bed.Global("shown"), "1");
    // These answers are those the test table gives.
    EXPECT_EQ(bed.Global("room"), "307");
    EXPECT_EQ(bed.Global("game"), "12");
    EXPECT_EQ(bed.Global("version"), "Velmor-2.0");
}

TEST(ScriptApi, GbkTextFromAScriptReachesTheTableAsUtf8)
{
    ApiBed bed;
    // "开始" in GBK.
    ASSERT_EQ(bed.Run("GetImageButton('StartBtn'):SetText('\\191\\170\\202\\188')"), "");
    EXPECT_EQ(bed.button->GetText(), "开始");
}

// The click hook asks the host first: a script that handles the click keeps the button's
// own callback from running, and a script may remove the very button it answers.
TEST(ScriptApi, ButtonClicksAreAnsweredByName)
{
    ApiBed bed;
    int ownClicks = 0;
    bed.button->FuncClicked().set([&] { ++ownClicks; });
    // The hook is static and captures this bed by reference. Its answer decides whether the
    // button's own callback runs.
    CLE_ImageButton::FuncGlobalClicked().set(
        [&](const std::string& name) { return bed.host.CallScriptFunction(CScriptAddinManager::ClickCategory, name); });
    ASSERT_EQ(bed.Run("clicks = 0 handled = true\n"
                      "RegisterCmdFunc('ClickBtn', 'StartBtn', function() clicks = clicks + 1 return handled end)"),
              "");
    // The point (20, 30) lies inside the button's rectangle.
    bed.bed.Click(20, 30);
    EXPECT_EQ(bed.Global("clicks"), "1");
    EXPECT_EQ(ownClicks, 0);
    // With the script answering false, the button's own callback runs.
    ASSERT_EQ(bed.Run("handled = false"), "");
    bed.bed.Click(20, 30);
    EXPECT_EQ(ownClicks, 1);
    // The handler removes the very button being clicked, while the click is still being handled.
    ASSERT_EQ(bed.Run("RegisterCmdFunc('ClickBtn', 'StartBtn', function()\n"
                      "  local b = GetImageButton('StartBtn') b:remove_from_parent() b:set_visible(false) return true end)"),
              "");
    bed.bed.Click(20, 30);
    EXPECT_EQ(bed.bed.root->get_named_item("StartBtn"), nullptr);
    // An empty log shows the removal raised no error.
    EXPECT_TRUE(bed.log.empty());
    // No button is left at that point, so the own callback's count stays 1.
    bed.bed.Click(20, 30);
    EXPECT_EQ(ownClicks, 1);
    // Cleared so that no later test calls into this bed after it is destroyed.
    CLE_ImageButton::FuncGlobalClicked().clear();
}

} // namespace
