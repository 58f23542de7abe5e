#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <utility>

#include "ClTestSupport.h"
#include "cl/CL_Font.h"
#include "cl/CL_FontSubstitutes.h"

using cl_test::Gui;

namespace {

// The rows of the back buffer that the text painted into.
std::pair<int, int> InkRows(const Gui& gui, int width, int height)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (qRed(gui.pixel(x, y)) > 0) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

class ClFontCell : public ::testing::TestWithParam<int> {};

} // namespace

// The cell holds the Chinese characters, the capitals and the digits; the stand-in face's
// Latin descenders may reach a little below it.
TEST_P(ClFontCell, CellHeightIsTheHeightAskedForAndInkStaysInsideIt)
{
    const int height = GetParam();
    Gui gui(300, 100);
    const CL_Font font(gui.display.get_gc(), "宋体", height);
    const CL_FontMetrics metrics = font.get_font_metrics();
    EXPECT_EQ(metrics.get_height(), height);
    EXPECT_EQ(metrics.get_ascent() + metrics.get_descent(), height);
    EXPECT_EQ(font.get_text_size(gui.display.get_gc(), "中国ABgy").height, height);

    const int top = 20;
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) {
        font.draw_text(gc, 0.0f, float(top + metrics.get_ascent()), "中国第名AB12", CL_Colorf(1.0f, 0.0f, 0.0f));
    });
    gui.manager.render_windows();
    const auto [first, last] = InkRows(gui, 300, 100);
    ASSERT_GE(first, 0);
    EXPECT_GE(first, top);
    EXPECT_LT(last, top + height);
    EXPECT_GE(last - first + 1, height * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Heights, ClFontCell, ::testing::Values(12, 14, 16, 20, 26, 30));

TEST(ClFont, ChineseTypefacesMapToAnInstalledFamily)
{
    const std::string family = CL_FontSubstitutes::resolve("黑体");
    EXPECT_TRUE(QFontDatabase::families().contains(QString::fromStdString(family))) << family;
    EXPECT_TRUE(QFontDatabase::families().contains(QString::fromStdString(CL_FontSubstitutes::resolve("宋体"))));

    CL_FontSubstitutes::set("黑体", {"No Such Family", family});
    EXPECT_EQ(CL_FontSubstitutes::resolve("黑体"), family);
    EXPECT_EQ(CL_FontSubstitutes::resolve("DejaVu Sans"), "DejaVu Sans");
}

struct AdvanceCase {
    const char* typeface;
    int height;
    int weight;
};

class ClFontAdvance : public ::testing::TestWithParam<AdvanceCase> {};

// Texts of the original are placed for a Chinese character exactly as wide as the font's
// height: the gap before "名" on the certificate, the counts on the match band.
TEST_P(ClFontAdvance, AChineseCharacterAdvancesTheHeight)
{
    const AdvanceCase& c = GetParam();
    Gui gui;
    CL_FontDescription description;
    description.set_typeface_name(c.typeface);
    description.set_height(c.height);
    description.set_weight(c.weight);
    const CL_Font font(gui.display.get_gc(), description);
    EXPECT_EQ(font.get_text_size(gui.display.get_gc(), "中").width, c.height);
    EXPECT_EQ(font.get_text_size(gui.display.get_gc(), "第一名").width, 3 * c.height);
}

INSTANTIATE_TEST_SUITE_P(Faces, ClFontAdvance,
                         ::testing::Values(AdvanceCase{"宋体", 12, 400}, AdvanceCase{"宋体", 14, 400},
                                           AdvanceCase{"宋体", 14, 800}, AdvanceCase{"宋体", 16, 700},
                                           AdvanceCase{"黑体", 26, 400}, AdvanceCase{"黑体", 30, 800}));

// The windows name the same faces at a pixel size: their Chinese is as wide as the table's.
TEST(ClFont, AWindowsFaceWritesChineseAsWideAsTheTables)
{
    Gui gui;
    CL_FontSubstitutes::install_for_widgets();
    for (const auto& [typeface, pixels] : {std::pair{"宋体", 12}, std::pair{"宋体", 14}, std::pair{"黑体", 26}}) {
        QFont window(QString::fromUtf8(typeface));
        window.setPixelSize(pixels);
        const CL_Font table(gui.display.get_gc(), typeface, pixels);
        EXPECT_EQ(QFontMetrics(window).horizontalAdvance(QStringLiteral("中国")), 2 * pixels) << typeface;
        EXPECT_EQ(table.get_text_size(gui.display.get_gc(), "中国").width, 2 * pixels) << typeface;
    }
}

// A gap of spaces left for a number keeps the room the Song and Hei faces give it: a space is
// half a Chinese character wide.
TEST(ClFont, SongAndHeiFaceSpaceIsHalfAChineseCharacter)
{
    Gui gui;
    CL_GraphicContext& gc = gui.display.get_gc();
    struct Case {
        const char* typeface;
        int height;
        int width;
    };
    // Two characters and six spaces of half a character each.
    for (const Case& c : {Case{"宋体", 12, 60}, Case{"宋体", 14, 70}, Case{"宋体", 16, 80}, Case{"黑体", 26, 130}}) {
        const CL_Font font(gc, c.typeface, c.height);
        EXPECT_EQ(font.get_text_size(gc, "中      名").width, c.width) << c.typeface << c.height;
    }
}

TEST(ClFont, EmptyTextMeasuresNothing)
{
    Gui gui;
    const CL_Font font(gui.display.get_gc(), "宋体", 12);
    EXPECT_EQ(font.get_text_size(gui.display.get_gc(), ""), CL_Size(0, 0));
}

TEST(ClFont, WeightMakesWiderStrokes)
{
    Gui gui;
    CL_FontDescription bold;
    bold.set_typeface_name("宋体");
    bold.set_height(16);
    bold.set_weight(800);
    const CL_Font heavy(gui.display.get_gc(), bold);
    const CL_Font normal(gui.display.get_gc(), "宋体", 16);
    EXPECT_EQ(heavy.get_font_metrics().get_height(), 16);
    EXPECT_GE(heavy.get_text_size(gui.display.get_gc(), "WWWW").width, normal.get_text_size(gui.display.get_gc(), "WWWW").width);
}

TEST(ClFont, CharacterIndexCountsBytesAcrossLines)
{
    Gui gui;
    const CL_Font font(gui.display.get_gc(), "宋体", 16);
    CL_GraphicContext& gc = gui.display.get_gc();
    const std::string text = "AB\n中";
    const int a_width = font.get_text_size(gc, "A").width;
    const int line_height = font.get_font_metrics().get_height() + font.get_font_metrics().get_external_leading();
    EXPECT_EQ(font.get_character_index(gc, text, {1, 2}), 0);
    EXPECT_EQ(font.get_character_index(gc, text, {a_width + 1, 2}), 1);
    // "中" is three bytes: its last byte is index 2 of its line, plus 3 for "AB\n".
    EXPECT_EQ(font.get_character_index(gc, text, {2, line_height + 2}), 5);
    EXPECT_EQ(font.get_character_index(gc, text, {500, 2}), -1);
}

TEST(ClFont, AverageWidthIsHalfAChineseCharacter)
{
    Gui gui;
    for (const auto& [height, average] : {std::pair{12, 6}, std::pair{14, 7}, std::pair{26, 13}}) {
        const CL_Font font(gui.display.get_gc(), "宋体", height);
        EXPECT_EQ(font.get_font_metrics().get_average_character_width(), average) << height;
    }
}
