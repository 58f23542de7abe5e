/*
 * Tests a CGameFrameView placed in a plain QWidget. They cover how it anchors GUI components to
 * its size, how its GUI loader builds animated frames, image buttons and image flags, and how it
 * tracks seat users. They also cover how its frame tick measures elapsed time, paints, and passes
 * keys on. Each test gets a fresh staged game folder and a library clock that reads the fixture's
 * `now`, so time moves only when a test adds to it. The helpers write GUI and resource XML into
 * that folder before the view loads it.
 */
#include "tests/app/ClientTestSupport.h"

#include "app/CGameFrameView.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "tests/support/StagedTree.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageFlag.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <fstream>

namespace {

// Keeps each elapsed value the tick hands to Update, then runs the normal update, so tests can
// check the time differences the view works out.
class TickRecordingView : public CGameFrameView {
public:
    std::vector<unsigned int> elapsed;

    void ResetGameView() override {}
    void Update(unsigned int elapsedMs) override
    {
        elapsed.push_back(elapsedMs);
        CGameFrameView::Update(elapsedMs);
    }
};

class ViewHostTest : public testing::Test {
protected:
    // The game folder and the clock are set before the view is created, and the 800 x 600 size
    // gives the anchor results below their known numbers.
    void SetUp() override
    {
        CL_System::set_game_folder(tree.GameFolder());
        CL_System::set_clock([this] { return now; });
        ASSERT_TRUE(view.Create(&parent));
        view.Resize(QRect(0, 0, 800, 600));
    }

    // The clock lambda captures this fixture, which dies after the test, so the clock is reset to
    // an empty function here.
    void TearDown() override { CL_System::set_clock({}); }

    // Wraps `body` in the XML header and a <gui> root inside the game folder, and returns only the
    // bare name, which is what LoadGuiXml is given.
    std::string WriteGuiFile(const std::string& name, const std::string& body)
    {
        const auto path = tree.GameFolder() / name;
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gui>\n" << body << "</gui>\n";
        return name;
    }

    // A sprite of three 30 x 20 cells among the view's resources, from a picture also named
    // `file`.
    void AddSprite(const std::string& name, const std::string& file)
    {
        // The grid in the XML cuts this 90 x 20 picture into three 30 x 20 cells (array 3,1).
        QImage strip(90, 20, QImage::Format_ARGB32);
        strip.fill(Qt::blue);
        ASSERT_TRUE(strip.save(QString::fromStdString((tree.GameFolder() / (file + ".png")).string())));
        std::ofstream(tree.GameFolder() / (file + ".xml"))
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources><sprite name=\"" << name << "\">"
            << "<image file=\"" << file << ".png\"><grid pos=\"0,0\" size=\"30,20\" array=\"3,1\"/></image>"
            << "</sprite></resources>\n";
        view.GetResourceManager()->load((tree.GameFolder() / (file + ".xml")).string());
    }

    CL_Rect GeometryOf(const std::string& id) const
    {
        CL_GUIComponent* component = view.GetRootComponent()->get_named_item(id);
        // A missing id gives an empty rectangle, so the comparison fails instead of dereferencing
        // null.
        return component != nullptr ? component->get_geometry() : CL_Rect();
    }

    testing_support::StagedTree tree;
    // Read by the library clock set in SetUp; tests add to it to make time pass.
    std::uint64_t now = 1000;
    QWidget parent;
    TickRecordingView view;
};

TEST_F(ViewHostTest, AnchorPoints)
{
    struct Case {
        int kind;
        CL_Point point;
    };
    // On an 800 x 603 area, kinds 1 to 9 are the left, centre and right points (x 0, 400, 800) of
    // the top, middle and bottom rows (y 0, 301, 603). The middle row is 603 / 2 = 301 after
    // integer division. Kinds 0, 12 and -1 all fall back to (0, 0).
    const Case cases[] = {{0, {0, 0}}, {1, {0, 0}}, {2, {400, 0}}, {3, {800, 0}}, {4, {0, 301}},
                          {5, {400, 301}}, {6, {800, 301}}, {7, {0, 603}}, {8, {400, 603}}, {9, {800, 603}},
                          {12, {0, 0}}, {-1, {0, 0}}};
    for (const auto& each : cases) {
        const CL_Point point = CGameFrameView::AnchorPoint(each.kind, 800, 603);
        EXPECT_EQ(point.x, each.point.x) << each.kind;
        EXPECT_EQ(point.y, each.point.y) << each.kind;
    }
}

TEST_F(ViewHostTest, AnchoredComponentsFollowTheViewSize)
{
    view.LoadGuiXml(WriteGuiFile("anchors.xml",
                                 "<component id=\"centre\" geom=\"0,0,20,10\" base_pos=\"5\" off_x=\"-10\" off_y=\"0\"/>\n"
                                 "<component id=\"plain\" geom=\"3,4,13,14\" base_pos=\"12\" off_x=\"7\"/>\n"
                                 "<component geom=\"0,0,5,5\" base_pos=\"9\"/>\n"),
                    "");
    // Kind 5 on 800 x 600 is (400, 300), and off_x -10 moves the 20 x 10 box to start at 390.
    EXPECT_EQ(GeometryOf("centre"), CL_Rect(390, 300, 410, 310));
    // Kind 12 anchors at (0, 0), so the 3,4 origin in geom is replaced by off_x 7 and y 0, and the
    // 10 x 10 size is kept.
    EXPECT_EQ(GeometryOf("plain"), CL_Rect(7, 0, 17, 10));
    EXPECT_EQ(view.GetAnchors().size(), 2u);

    // At 1000 x 700 the centre point becomes (500, 350), and the same offset gives 490.
    view.Resize(QRect(0, 0, 1000, 700));
    EXPECT_EQ(GeometryOf("centre"), CL_Rect(490, 350, 510, 360));
}

TEST_F(ViewHostTest, GuiFileLoadedIntoANamedParentLeavesTheAnchorsAlone)
{
    view.LoadGuiXml(WriteGuiFile("panel.xml", "<component id=\"panel\" geom=\"0,0,200,100\" base_pos=\"3\"/>\n"), "");
    const auto anchorsBefore = view.GetAnchors().size();
    // Loading into the named parent "panel" adds no anchor, even though "inner" has a base_pos.
    view.LoadGuiXml(WriteGuiFile("inner.xml", "<component id=\"inner\" geom=\"1,1,5,5\" base_pos=\"9\"/>\n"), "panel");
    EXPECT_EQ(view.GetAnchors().size(), anchorsBefore);
    CL_GUIComponent* inner = view.GetRootComponent()->get_named_item("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->get_parent_component(), view.GetRootComponent()->get_named_item("panel"));
}

// A frame with a known sprite plays it on the tick; one with an unknown sprite is still made
// (scripts may reach it by name) but has nothing to play.
TEST_F(ViewHostTest, AniFrameElementPlaysAKnownSpriteOnTheTick)
{
    AddSprite("Spin", "frames");

    view.LoadGuiXml(WriteGuiFile("spinners.xml", "<aniframe id=\"spin\" sprite=\"Spin\" geom=\"10,10,40,30\"/>\n"
                                              "<aniframe id=\"still\" sprite=\"NoSuchSprite\"/>\n"),
                    "");
    auto* spin = dynamic_cast<CLE_AniFrame*>(view.GetRootComponent()->get_named_item("spin"));
    auto* still = dynamic_cast<CLE_AniFrame*>(view.GetRootComponent()->get_named_item("still"));
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(spin->HasSprite());
    EXPECT_EQ(spin->get_size(), CL_Size(30, 20));
    EXPECT_FALSE(still->HasSprite());
    // Only the frame whose sprite resolved is put on the tick's animated list.
    EXPECT_EQ(view.GetAnimatedFrames().Size(), 1u);
    EXPECT_EQ(spin->GetSprite().get_current_frame(), 0);
    // A 60 ms tick moves the sprite from frame 0 to frame 1.
    view.Update(60);
    EXPECT_EQ(spin->GetSprite().get_current_frame(), 1);

    // A frame deleted by a script leaves the tick and the clean-up nothing dangling.
    delete spin;
    // This tick must not touch the deleted frame, and the list is expected to shrink to zero.
    view.Update(60);
    EXPECT_EQ(view.GetAnimatedFrames().Size(), 0u);
    // The clean-up removes the remaining loaded components, including the frame with no sprite.
    view.ClearTransients();
    EXPECT_EQ(view.GetRootComponent()->get_named_item("still"), nullptr);
}

TEST_F(ViewHostTest, ImageButtonTakesTheFirstStripAndAnimatesOnlyAKnownSprite)
{
    AddSprite("Glow", "strip");

    view.LoadGuiXml(WriteGuiFile("buttons.xml",
                                 "<imagebutton id=\"three\" image_file_3s=\"strip.png\" image_file_5s=\"strip.png\" "
                                 "geom=\"0,0,30,20\" sprite=\"NoSuchSprite\"/>\n"
                                 "<imagebutton id=\"glowing\" image_file_4s=\"missing.png\" sprite=\"Glow\" "
                                 "text=\"开始\" geom=\"0,0,30,20\"/>\n"),
                    "");
    auto* three = dynamic_cast<CLE_ImageButton*>(view.GetRootComponent()->get_named_item("three"));
    auto* glowing = dynamic_cast<CLE_ImageButton*>(view.GetRootComponent()->get_named_item("glowing"));
    ASSERT_NE(three, nullptr);
    ASSERT_NE(glowing, nullptr);
    // "three" takes the 3s type from image_file_3s although a 5s file is also given. "glowing"
    // only names a missing 4s picture, so it stays at None.
    EXPECT_EQ(three->GetButtonImageType(), ButtonImage_3s);
    EXPECT_EQ(glowing->GetButtonImageType(), ButtonImage_None);
    EXPECT_EQ(glowing->GetText(), "开始");
    // Only the button whose sprite is known goes on the animated list, whatever its picture type.
    EXPECT_EQ(view.GetAnimatedButtons().Size(), 1u);
    EXPECT_TRUE(view.GetAnimatedButtons().Contains(glowing));

    // A button deleted by its owner leaves neither the tick nor the clean-up a dangling pointer.
    delete glowing;
    view.Update(40);
    EXPECT_EQ(view.GetAnimatedButtons().Size(), 0u);
    view.ClearTransients();
    EXPECT_EQ(view.GetRootComponent()->get_named_item("three"), nullptr);
}

TEST_F(ViewHostTest, ImageFlagTakesOneCellOfItsResourcePicture)
{
    // A 60 x 20 picture; grid_x 3 splits it into three cells, so the flag takes one 20 x 20 cell.
    QImage grid(60, 20, QImage::Format_ARGB32);
    grid.fill(Qt::red);
    ASSERT_TRUE(grid.save(QString::fromStdString((tree.GameFolder() / "grid.png").string())));
    std::ofstream(tree.GameFolder() / "flags.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources><image name=\"Marks\" file=\"grid.png\"/>"
           "</resources>\n";
    view.GetResourceManager()->load((tree.GameFolder() / "flags.xml").string());

    view.LoadGuiXml(WriteGuiFile("marks.xml", "<imageflag id=\"mark\" image=\"Marks\" grid_x=\"3\"/>\n"
                                              "<imageflag id=\"bare\" image=\"NoSuchImage\"/>\n"),
                    "");
    auto* mark = dynamic_cast<CLE_ImageFlag*>(view.GetRootComponent()->get_named_item("mark"));
    auto* bare = dynamic_cast<CLE_ImageFlag*>(view.GetRootComponent()->get_named_item("bare"));
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(mark->get_size(), CL_Size(20, 20));
    EXPECT_TRUE(bare->GetImage().is_null());
}

TEST_F(ViewHostTest, SeatUsersGrowOnDemand)
{
    // A made-up address that is only stored and compared, never dereferenced.
    auto* someone = reinterpret_cast<IClientUserItem*>(0x1234);
    EXPECT_EQ(view.GetUserItem(0), nullptr);
    // Setting seat 6 grows the seat list to 7 entries. Seats 0 to 5 are left empty, and seat 7
    // lies past the end.
    EXPECT_TRUE(view.SetUserItem(6, someone));
    EXPECT_EQ(view.GetSeatCount(), 7u);
    for (std::uint16_t seat = 0; seat < 6; ++seat)
        EXPECT_EQ(view.GetUserItem(seat), nullptr) << seat;
    EXPECT_EQ(view.GetUserItem(6), someone);
    EXPECT_EQ(view.GetUserItem(7), nullptr);
    // Seat 0xFFFF is refused and leaves the count at 7.
    EXPECT_FALSE(view.SetUserItem(0xFFFF, someone));
    EXPECT_EQ(view.GetSeatCount(), 7u);
}

TEST_F(ViewHostTest, WithoutKernelTheServerTypeIs255)
{
    EXPECT_EQ(view.GetServerType(), 255);
}

TEST_F(ViewHostTest, FrameTickTakesElapsedTimeFromTheLibraryClock)
{
    // The first tick has no earlier tick to compare with and reports 0. Later ticks report the
    // clock difference: 37, then 5.
    view.OnFrameTick();
    now += 37;
    view.OnFrameTick();
    now += 5;
    view.OnFrameTick();
    EXPECT_EQ(view.elapsed, (std::vector<unsigned int>{0, 37, 5}));
}

TEST_F(ViewHostTest, FrameTickPaintsTheDefaultView)
{
    view.OnFrameTick();
    const QImage& buffer = view.GetDisplayWindow()->get_back_buffer();
    ASSERT_FALSE(buffer.isNull());
    // With nothing loaded, one tick fills the back buffer with grey 128.
    EXPECT_EQ(QColor(buffer.pixel(50, 50)), QColor(128, 128, 128));
}

} // namespace

TEST_F(ViewHostTest, KeysGivenToTheViewWindowReachTheFocusedComponent)
{
    // The parent must be shown, and events processed, before focus can land on the display's
    // widget.
    parent.resize(800, 600);
    parent.show();
    auto* field = new CL_GUIComponent(view.GetRootComponent());
    field->set_geometry(CL_Rect(0, 0, 50, 50));
    // focus_local lets the field take the GUI's own focus, which is where the display sends keys.
    field->set_focus_policy(CL_GUIComponent::focus_local);
    int keys = 0;
    field->func_input_pressed().set([&](const CL_InputEvent& event) {
        keys += event.is_keyboard() ? 1 : 0;
        return true;
    });
    field->set_focus();

    view.GetHwnd()->setFocus();
    QApplication::processEvents();
    QWidget* focus = parent.focusWidget();
    ASSERT_EQ(focus, view.GetDisplayWindow()->get_widget());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(focus, &space);
    EXPECT_EQ(keys, 1);

    // A press on the bare table keeps the keys with the display.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(400, 400), QPointF(400, 400), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QApplication::processEvents();
    EXPECT_EQ(parent.focusWidget(), view.GetDisplayWindow()->get_widget());
}
