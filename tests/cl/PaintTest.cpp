/*
 * Renders small component trees with render_windows and reads the back buffer through gui.pixel;
 * pixels nothing painted read black. The tests cover stacking of siblings and changes of z-order,
 * clipping to a component and all its ancestors, hidden subtrees, drawing part of an image and
 * scaling it, image and per-pixel alpha, and failed or case-insensitive image loading. They also
 * cover repainting only marked areas (render_windows reports whether anything was painted), the
 * exact pixels of boxes and lines, nested translate and clip stacks, and the drawn marks of radio
 * buttons.
 */
#include <gtest/gtest.h>

#include "ClTestSupport.h"
#include "cl/CL_Exception.h"
#include "cl/CL_Image.h"
#include "cl/CL_RadioButton.h"
#include "tests/support/StagedTree.h"

#include <algorithm>
#include <fstream>

using cl_test::Gui;
using cl_test::MakeFilled;
using cl_test::SolidPicture;

namespace {

// All the colours are opaque, so exact comparison with buffer pixels holds.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Four cells of 10 x 10 side by side: red, green, blue, white.
QImage CellSheet()
{
    // The colour is chosen by x / 10: x 0–9 red, 10–19 green, 20–29 blue, 30–39 white. y is
    // ignored.
    const QRgb colours[] = {kRed, kGreen, kBlue, kWhite};
    return cl_test::PaintedPicture(40, 10, QImage::Format_ARGB32, [&](int x, int) { return colours[x / 10]; });
}

} // namespace

TEST(ClPaint, LaterSiblingLiesAboveEarlierOne)
{
    Gui gui;
    MakeFilled(gui.root, CL_Rect(10, 10, 60, 60), CL_Color(255, 0, 0));
    // The second sibling is painted later, so where the two overlap, at (40..60, 40..60), green
    // covers red.
    MakeFilled(gui.root, CL_Rect(40, 40, 90, 90), CL_Color(0, 255, 0));
    ASSERT_TRUE(gui.manager.render_windows());
    EXPECT_EQ(gui.pixel(20, 20), kRed);
    EXPECT_EQ(gui.pixel(50, 50), kGreen);
    EXPECT_EQ(gui.pixel(80, 80), kGreen);
    EXPECT_EQ(gui.pixel(5, 5), kBlack);
}

TEST(ClPaint, ChangingTheOrderBringsAComponentUp)
{
    Gui gui;
    CL_GUIComponent* red = MakeFilled(gui.root, CL_Rect(10, 10, 60, 60), CL_Color(255, 0, 0));
    CL_GUIComponent* green = MakeFilled(gui.root, CL_Rect(40, 40, 90, 90), CL_Color(0, 255, 0));
    // After this call red lies above green, so the shared pixel (50,50) shows red.
    gui.root->modify_child_zorder(red, green);
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(50, 50), kRed);
}

TEST(ClPaint, ChildDrawingIsClippedToItsOwnAndItsParentsRectangle)
{
    Gui gui;
    CL_GUIComponent* parent = MakeFilled(gui.root, CL_Rect(10, 10, 50, 50), CL_Color(0, 0, 255));
    auto* child = new CL_GUIComponent(parent);
    // Child geometry is relative to the parent: on screen the child spans (40,40)-(70,70), but the
    // parent ends at (50,50).
    child->set_geometry(CL_Rect(30, 30, 60, 60)); // sticks out of the parent
    child->func_render().set([](CL_GraphicContext& gc, const CL_Rect&) {
        // The fill reaches far past the child's own rectangle; only the clip keeps it to the area
        // both rectangles share.
        CL_Draw::fill(gc, CL_Rect(-100, -100, 100, 100), CL_Color(255, 0, 0));
    });
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(45, 45), kRed);   // inside child and parent
    EXPECT_EQ(gui.pixel(35, 35), kBlue);  // parent only
    EXPECT_EQ(gui.pixel(55, 55), kBlack); // child area outside the parent
    EXPECT_EQ(gui.pixel(5, 5), kBlack);
}

TEST(ClPaint, HiddenComponentAndItsChildrenAreNotDrawn)
{
    Gui gui;
    CL_GUIComponent* parent = MakeFilled(gui.root, CL_Rect(10, 10, 50, 50), CL_Color(0, 0, 255));
    MakeFilled(parent, CL_Rect(0, 0, 10, 10), CL_Color(255, 0, 0));
    // Hiding the parent also hides its child, whose red would otherwise show at screen
    // (10,10)-(20,20).
    parent->set_visible(false);
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(12, 12), kBlack);
}

TEST(ClPaint, SubImageCellsAndScaledDrawing)
{
    Gui gui;
    const CL_Image sheet(CellSheet());
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) {
        // Source rectangle first, then destination. Both 10 by 10, so the blue cell is copied one
        // to one.
        sheet.draw(gc, CL_Rect(20, 0, 30, 10), CL_Rect(0, 0, 10, 10));   // the blue cell
        // A 10 by 10 source drawn into 40 by 40 is scaled four times. The right and bottom edges
        // are exclusive, so (89,39) is green and (90,39) is not.
        sheet.draw(gc, CL_Rect(10, 0, 20, 10), CL_Rect(50, 0, 90, 40));  // green, four times larger
    });
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(0, 0), kBlue);
    EXPECT_EQ(gui.pixel(9, 9), kBlue);
    EXPECT_EQ(gui.pixel(10, 0), kBlack);
    EXPECT_EQ(gui.pixel(50, 0), kGreen);
    EXPECT_EQ(gui.pixel(89, 39), kGreen);
    EXPECT_EQ(gui.pixel(90, 39), kBlack);
}

TEST(ClPaint, ImageAlphaAndPictureAlphaBlendOverTheBackground)
{
    Gui gui;
    CL_Image half_faded(SolidPicture(10, 10, kWhite));
    half_faded.set_alpha(0.5f);
    const CL_Image translucent(SolidPicture(10, 10, qRgba(255, 255, 255, 64)));
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) {
        half_faded.draw(gc, 0, 0);
        translucent.draw(gc, 20, 0);
    });
    gui.manager.render_windows();
    // White at alpha 0.5 over the black background gives red near 128. A white pixel with alpha 64
    // gives about 64. A tolerance of 2 absorbs rounding.
    EXPECT_NEAR(qRed(gui.pixel(5, 5)), 128, 2);
    EXPECT_NEAR(qRed(gui.pixel(25, 5)), 64, 2);
}

TEST(ClPaint, MissingOrUnreadablePictureFileThrows)
{
    Gui gui;
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / "broken.png", std::ios::binary) << "not a picture";
    // Both a path that does not exist and a file whose bytes are not an image raise CL_Exception.
    EXPECT_THROW(CL_Image(gui.display.get_gc(), (folder.Path() / "nothing.png").string()), CL_Exception);
    EXPECT_THROW(CL_Image(gui.display.get_gc(), (folder.Path() / "broken.png").string()), CL_Exception);
}

TEST(ClPaint, PictureFileIsFoundInTheGameFolderWhateverItsCase)
{
    Gui gui;
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Images");
    ASSERT_TRUE(SolidPicture(7, 5, kRed).save(QString::fromStdString((folder.Path() / "Images" / "Ready.png").string())));
    CL_System::set_game_folder(folder.Path());
    // A backslash path with different letter case from Images/Ready.png is resolved against the
    // game folder.
    const CL_Image image(gui.display.get_gc(), "images\\READY.png");
    // The game folder is reset before any check, so later tests see it empty.
    CL_System::set_game_folder({});
    EXPECT_EQ(image.get_size(), CL_Size(7, 5));
}

TEST(ClPaint, NothingMarkedPaintsNothing)
{
    Gui gui;
    int renders = 0;
    gui.root->func_render().set([&](CL_GraphicContext&, const CL_Rect&) { ++renders; });
    // The first render paints everything and returns true. With nothing marked since then, the
    // second returns false without calling the render function.
    EXPECT_TRUE(gui.manager.render_windows());
    EXPECT_EQ(renders, 1);
    EXPECT_FALSE(gui.manager.render_windows());
    EXPECT_EQ(renders, 1);
}

TEST(ClPaint, OnlyTheChangedRectangleIsRepainted)
{
    Gui gui;
    CL_Color colour(255, 0, 0);
    // colour is captured by reference, so whatever it holds at render time is painted.
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) { CL_Draw::fill(gc, CL_Rect(0, 0, 200, 100), colour); });
    auto* marker = new CL_GUIComponent(gui.root);
    marker->set_geometry(CL_Rect(10, 10, 20, 20));
    gui.manager.render_windows();
    colour = CL_Color(0, 255, 0);
    marker->request_repaint();
    // Only marker's rectangle (10,10)-(20,20) is repainted, through the root's render, so (15,15)
    // turns green while (25,25) keeps the earlier red.
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(15, 15), kGreen);
    EXPECT_EQ(gui.pixel(25, 25), kRed);
}

TEST(ClPaint, ConstantRepaintMarksTheComponentEveryFrame)
{
    Gui gui;
    gui.manager.render_windows();
    auto* ticking = new CL_GUIComponent(gui.root);
    ticking->set_geometry(CL_Rect(0, 0, 5, 5));
    gui.manager.render_windows();
    ticking->set_constant_repaint(true);
    // While constant repaint is on, every call finds something to paint. Once it is off and
    // nothing else is marked, the next call paints nothing.
    EXPECT_TRUE(gui.manager.render_windows());
    EXPECT_TRUE(gui.manager.render_windows());
    ticking->set_constant_repaint(false);
    EXPECT_FALSE(gui.manager.render_windows());
}

TEST(ClPaint, BoxAndLineLieOnTheirPixels)
{
    Gui gui;
    gui.root->func_render().set([](CL_GraphicContext& gc, const CL_Rect&) {
        CL_Draw::box(gc, CL_Rect(10, 10, 20, 20), CL_Color(255, 0, 0));
        CL_Draw::line(gc, CL_Point(30, 5), CL_Point(60, 5), CL_Color(0, 255, 0));
    });
    gui.manager.render_windows();
    // The box outlines its rectangle with exclusive right and bottom edges: rows and columns 10
    // and 19 are red, while the inside and (20,20) are not. The line is one pixel thick, on row 5
    // only.
    EXPECT_EQ(gui.pixel(10, 10), kRed);
    EXPECT_EQ(gui.pixel(19, 19), kRed);
    EXPECT_EQ(gui.pixel(15, 15), kBlack);
    EXPECT_EQ(gui.pixel(20, 20), kBlack);
    EXPECT_EQ(gui.pixel(45, 5), kGreen);
    EXPECT_EQ(gui.pixel(45, 6), kBlack);
}

TEST(ClPaint, TranslationAndClipStacksNest)
{
    Gui gui;
    gui.root->func_render().set([](CL_GraphicContext& gc, const CL_Rect&) {
        // Origin (50,20). The clip pushed next therefore covers screen (50,20)-(60,30).
        gc.push_translate(50, 20);
        gc.push_cliprect(CL_Rect(0, 0, 10, 10));
        EXPECT_EQ(gc.get_cliprect(), CL_Rect(0, 0, 10, 10));
        gc.push_translate(5, 5);
        // The clip is reported relative to the current origin, now (55,25); the area on screen is
        // unchanged.
        EXPECT_EQ(gc.get_cliprect(), CL_Rect(-5, -5, 5, 5));
        // Filling from screen (55,25), clipped at (60,30): (59,29) is red, while (60,30) and
        // (54,25) are not.
        CL_Draw::fill(gc, CL_Rect(0, 0, 30, 30), CL_Color(255, 0, 0));
        gc.pop_modelview();
        gc.pop_cliprect();
        // With the inner translation and the clip popped, this fill lands unclipped at screen
        // (90,20) under the first translation. The pops must mirror the pushes.
        CL_Draw::fill(gc, CL_Rect(40, 0, 42, 2), CL_Color(0, 0, 255));
        gc.pop_modelview();
    });
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(55, 25), kRed);
    EXPECT_EQ(gui.pixel(59, 29), kRed);
    EXPECT_EQ(gui.pixel(60, 30), kBlack);
    EXPECT_EQ(gui.pixel(54, 25), kBlack);
    EXPECT_EQ(gui.pixel(90, 20), kBlue);
}

// On a dark dialog the chosen radio button carries the filled mark; the other shows only
// its ring, its middle left dark.
TEST(ClPaint, ChosenRadioButtonIsTheFilledOne)
{
    Gui gui;
    auto* on = new CL_RadioButton(gui.root);
    auto* off = new CL_RadioButton(gui.root);
    on->set_group_name("snd");
    off->set_group_name("snd");
    // A rectangle from a point and a size: on spans (10,10)-(30,30) and off spans (40,10)-(60,30).
    on->set_geometry(CL_Rect(CL_Point(10, 10), CL_Size(20, 20)));
    off->set_geometry(CL_Rect(CL_Point(40, 10), CL_Size(20, 20)));
    on->set_selected(true);
    ASSERT_TRUE(gui.manager.render_windows());
    // The 12-pixel marks lie vertically centred at the buttons' left edges.
    EXPECT_GE(qGray(gui.pixel(16, 20)), 200) << "the chosen mark's middle";
    EXPECT_EQ(gui.pixel(46, 20), kBlack) << "the other mark's middle";
    int ring = 0;
    // Scans the 12 pixels of the unchosen mark's row 20 for its brightest point, which lies on the
    // ring, while its middle stays black.
    for (int x = 40; x < 52; ++x)
        ring = std::max(ring, qGray(gui.pixel(x, 20)));
    EXPECT_GE(ring, 160) << "the other mark's ring";
}
