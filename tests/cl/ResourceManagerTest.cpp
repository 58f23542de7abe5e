/*
 * Builds a small resource folder in a temporary folder before each test: a 40 x 20 picture of four
 * red-level cells, and a resources file that names it as an image and as a grid sprite, plus a
 * sprite whose picture is absent. The tests load these files through CL_ResourceManager and check
 * how names, paths, grids and sprite settings resolve, and which requests throw CL_Exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ClTestSupport.h"
#include "cl/CL_Exception.h"
#include "cl/CL_ResourceManager.h"
#include "tests/support/StagedTree.h"

using cl_test::Gui;

namespace {

// Creates any missing parent folders first; the stream is a temporary, so the text is flushed and
// the file closed before the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Four 20 x 10 cells in a 2 x 2 grid, each a different red level.
void WriteStrip(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    // Red = 50 * (1 + column + 2 * row) of the 20 x 10 cells: 50 and 100 in the top row, 150 and
    // 200 in the bottom row, so each frame can be told by its red level.
    const QImage strip = cl_test::PaintedPicture(
        40, 20, QImage::Format_ARGB32, [](int x, int y) { return qRgb(50 * (1 + x / 20 + 2 * (y / 10)), 0, 0); });
    ASSERT_TRUE(strip.save(QString::fromStdString(path.string())));
}

class ClResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteStrip(folder.Path() / "res" / "images" / "Strip.png");
        // The image path is written as IMAGES\strip.png while the file on disk is
        // images/Strip.png. The sprite's 2 x 2 grid skips one frame, leaving three.
        WriteFile(folder.Path() / "res" / "resources.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <section name="Table">
    <image name="Sheet" file="IMAGES\strip.png" />
    <sprite name="Wait">
      <image file="images/Strip.png"><grid pos="0,0" size="20,10" array="2,2" array_skipframes="1" /></image>
      <animation speed="80" loop="no" on_finish="last_frame" />
      <translation origin="center" x="3" y="-2" />
      <frame nr="1" speed="200" x="4" y="5" />
    </sprite>
  </section>
  <sprite name="Broken"><image file="missing.png" /></sprite>
</resources>)");
    }

    testing_support::TempFolder folder;
    Gui gui;
};

} // namespace

TEST_F(ClResources, ImagesAreFoundRelativeToTheResourceFileInAnyCase)
{
    CL_ResourceManager resources((folder.Path() / "res" / "resources.xml").string());
    const CL_Image sheet(gui.display.get_gc(), "Table/Sheet", &resources);
    // The full 40 x 20 size shows that the whole strip was read despite the different case and
    // separator.
    EXPECT_EQ(sheet.get_size(), CL_Size(40, 20));
    EXPECT_EQ(resources.get_resource_type("Table/Wait"), "sprite");
    // A name without its section is found when it is unique.
    EXPECT_TRUE(resources.resource_exists("Sheet"));
}

TEST_F(ClResources, GridReachingOutsideItsPictureIsRefused)
{
    // The picture is 40 x 20.
    const char* grids[] = {
        R"(array="60000,60000")", R"(pos="-1,0" size="20,10" array="2,2")", R"(pos="0,0" size="20,11" array="2,2")",
        R"(pos="1,0" size="20,10" array="2,2")", R"(size="0,10" array="2,2")", R"(array="41,1")",
    };
    // Each grid reaches past the 40 x 20 picture or is empty. Examples: a start at -1; rows of 11
    // that need 22 rows; a start at column 1 whose two 20-wide cells end at 41; a zero width.
    for (const char* grid : grids) {
        WriteFile(folder.Path() / "res" / "grid.xml", std::string(R"(<resources><sprite name="Grid">)") +
                                                          R"(<image file="images/strip.png"><grid )" + grid +
                                                          " /></image></sprite></resources>");
        CL_ResourceManager resources((folder.Path() / "res" / "grid.xml").string());
        EXPECT_THROW(CL_Sprite(gui.display.get_gc(), "Grid", &resources), CL_Exception) << grid;
    }
}

TEST_F(ClResources, SpriteTakesGridAnimationTranslationAndFrameSettings)
{
    CL_ResourceManager resources((folder.Path() / "res" / "resources.xml").string());
    CL_Sprite sprite(gui.display.get_gc(), "Table/Wait", &resources);
    ASSERT_EQ(sprite.get_frame_count(), 3);
    EXPECT_EQ(sprite.get_frame_size(0), CL_Size(20, 10));
    // The animation's speed is the delay of every frame unless the frame entry for nr 1 overrides
    // it.
    EXPECT_EQ(sprite.get_frame_delay(0), 80);
    EXPECT_EQ(sprite.get_frame_delay(1), 200);
    EXPECT_EQ(sprite.get_frame_offset(1), CL_Point(4, 5));
    EXPECT_FALSE(sprite.is_play_loop());
    EXPECT_EQ(sprite.get_show_on_finish(), CL_Sprite::show_last_frame);
    CL_Origin origin;
    int x = 0;
    int y = 0;
    sprite.get_alignment(origin, x, y);
    EXPECT_EQ(origin, origin_center);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -2);

    // Each sprite made from the resource plays on its own.
    CL_Sprite other(gui.display.get_gc(), "Table/Wait", &resources);
    // Frame 0 lasts 80 ms, so this sprite reaches frame 1 while the other one stays at 0.
    sprite.update(80);
    EXPECT_EQ(sprite.get_current_frame(), 1);
    EXPECT_EQ(other.get_current_frame(), 0);
    // The third frame is the grid's third cell, row 2 column 1.
    sprite.update(200);
    // After 200 more ms the sprite is on frame 2. Drawn with top-left alignment, pixel (5,5) falls
    // in that cell, whose red is 150.
    sprite.set_alignment(origin_top_left);
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) { sprite.draw(gc, 0, 0); });
    gui.manager.render_windows();
    EXPECT_EQ(qRed(gui.pixel(5, 5)), 150);
}

TEST_F(ClResources, MissingResourcesAndPicturesThrow)
{
    CL_ResourceManager resources((folder.Path() / "res" / "resources.xml").string());
    // These are four separate failures: an absent name, a sprite whose picture is missing, a
    // sprite asked for as an image, and a resource file that does not exist.
    EXPECT_THROW(CL_Sprite(gui.display.get_gc(), "Table/Nothing", &resources), CL_Exception);
    EXPECT_THROW(CL_Sprite(gui.display.get_gc(), "Broken", &resources), CL_Exception);
    EXPECT_THROW(CL_Image(gui.display.get_gc(), "Table/Wait", &resources), CL_Exception);
    EXPECT_THROW(CL_ResourceManager((folder.Path() / "none.xml").string()), CL_Exception);
}

TEST_F(ClResources, AddedResourcesAreReachable)
{
    CL_ResourceManager view;
    EXPECT_FALSE(view.resource_exists("Table/Sheet"));
    // The added manager is a temporary, gone after this line, yet the image below is still
    // expected to load through the view.
    view.add_resources(CL_ResourceManager((folder.Path() / "res" / "resources.xml").string()));
    EXPECT_TRUE(view.resource_exists("Table/Sheet"));
    EXPECT_NO_THROW(CL_Image(gui.display.get_gc(), "Table/Sheet", &view));
}

TEST_F(ClResources, RelativeFileNamesAreTakenAgainstTheGameFolder)
{
    // The file name differs from the on-disk res folder in case and separator. The process-wide
    // game folder is cleared straight after construction, so it cannot reach later tests.
    CL_System::set_game_folder(folder.Path());
    CL_ResourceManager resources("RES\\resources.xml");
    CL_System::set_game_folder({});
    EXPECT_TRUE(resources.resource_exists("Table/Wait"));
}
