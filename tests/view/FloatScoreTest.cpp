/*
 * Tests CLE_FloatScore, a widget that draws a signed number from a strip of digit cells, centred
 * on a point. Each Update moves it up a pixel and lowers its alpha; the 46th hides it and reports
 * through FuncFinished. The fixture registers a single-colour strip named "Digits" on the test
 * bed, and Started creates, loads and shows a score as a child of the bed's root. The tests cover
 * its width, its timeline of alpha and position, the painted colour, a missing strip, and deleting
 * the score from its own end report.
 */
#include "view/CLE_FloatScore.h"

#include "tests/cl/ClTestSupport.h"
#include "tests/widgets/WidgetTestBed.h"

#include <gtest/gtest.h>

namespace {

// Twelve cells of 22 x 16: the digits, plus and minus; 264 pixels wide, as the staged strip.
constexpr int Cell = 22;

class FloatScoreTest : public testing::Test {
protected:
    // One solid colour, so any pixel the score draws matches whichever cell it comes from.
    FloatScoreTest() { bed.AddImage("Digits", cl_test::SolidPicture(12 * Cell, 16, qRgb(250, 200, 0))); }

    // Each step is only expected to succeed, so a failed load is reported and the test goes on
    // with the score.
    CLE_FloatScore* Started(int value, CL_Pointf at)
    {
        auto* score = new CLE_FloatScore(bed.root);
        EXPECT_TRUE(score->LoadImage("Digits"));
        EXPECT_TRUE(score->Show(value, at));
        return score;
    }

    widgets_test::TableBed bed;
};

// A sign cell and a cell for each digit, each an eleventh of the 264-pixel strip (24, where
// the strip's own cells are 22), centred on the point; 0 has its digit's cell alone.
TEST_F(FloatScoreTest, IsAsWideAsItsCellsAndCentredOnThePoint)
{
    struct Case {
        int value;
        int width;
    };
    // Width is 24 per digit plus 24 for a sign cell, which positive values get too: 5 gives 48,
    // 120 gives 4 × 24 = 96, -1000 gives 120. Only 0 has no sign cell.
    for (const Case c : {Case{0, 24}, Case{5, 48}, Case{-5, 48}, Case{120, 96}, Case{-1000, 120}}) {
        CLE_FloatScore* score = Started(c.value, {200, 100});
        // The left edge is x minus half the width; the top sits at the point's own y, and the
        // height is the strip's 16.
        EXPECT_EQ(score->get_geometry(), CL_Rect(CL_Point(200 - c.width / 2, 100), CL_Size(c.width, 16))) << c.value;
        EXPECT_TRUE(score->is_visible());
        EXPECT_EQ(score->GetAlpha(), CLE_FloatScore::StartAlpha);
        delete score;
    }
}

TEST_F(FloatScoreTest, StaysOpaqueFor20UpdatesFadesOver25AndEndsOnThe46th)
{
    CLE_FloatScore* score = Started(20, {200, 100});
    int finished = 0;
    // The report passes the score itself, so one handler can serve many scores.
    score->FuncFinished().set([&](CLE_FloatScore* ended) {
        EXPECT_EQ(ended, score);
        ++finished;
    });
    struct Moment {
        int update;
        int alpha;
        int top;
    };
    // The moments fit alpha = 455 − 10·n and top = 100 − n after n updates: 445 and 99 at 1, 5 and
    // 55 at 45.
    const Moment moments[] = {{1, 445, 99}, {20, 255, 80}, {21, 245, 79}, {45, 5, 55}};
    int update = 0;
    for (const Moment& m : moments) {
        // The counter carries across moments, so each inner loop runs only up to the next moment.
        for (; update < m.update; ++update)
            EXPECT_TRUE(score->Update());
        EXPECT_EQ(score->GetAlpha(), m.alpha) << m.update;
        EXPECT_EQ(score->get_geometry().top, m.top) << m.update;
        EXPECT_TRUE(score->is_visible());
    }
    EXPECT_EQ(finished, 0);
    // The 46th update hides the score and reports; its top stays where the 45th left it.
    EXPECT_FALSE(score->Update());
    EXPECT_FALSE(score->is_visible());
    EXPECT_EQ(score->get_geometry().top, 55);
    EXPECT_EQ(finished, 1);
    // Hidden, it neither moves nor reports again.
    EXPECT_FALSE(score->Update());
    EXPECT_EQ(finished, 1);
}

TEST_F(FloatScoreTest, DrawsTheStripFadingAfterTheOpaqueUpdates)
{
    CLE_FloatScore* score = Started(0, {100, 100});
    // Value 0 at (100, 100) spans x 88 to 112 and y 100 to 116, so (96, 105) lies on the strip.
    EXPECT_EQ(bed.Pixel(96, 105), qRgb(250, 200, 0));
    for (int update = 0; update < 33; ++update)
        score->Update();
    // Alpha 125 of 255 over the black table.
    const QRgb half = bed.Pixel(96, 80);
    // The strip's channels scaled by 125/255 over black, allowing 2 for rounding.
    EXPECT_NEAR(qRed(half), 250 * 125 / 255, 2);
    EXPECT_NEAR(qGreen(half), 200 * 125 / 255, 2);
}

TEST_F(FloatScoreTest, WithoutAStripNothingStarts)
{
    auto* score = new CLE_FloatScore(bed.root);
    // With no strip loaded, Show refuses, leaving the alpha at 0 and the size empty.
    EXPECT_FALSE(score->LoadImage("Missing.png"));
    EXPECT_FALSE(score->Show(10, {0, 0}));
    EXPECT_EQ(score->GetAlpha(), 0);
    EXPECT_EQ(score->get_size(), CL_Size());
}

TEST_F(FloatScoreTest, AnOwnerMayDeleteItFromTheEndReport)
{
    CLE_FloatScore* score = Started(7, {50, 50});
    score->FuncFinished().set([](CLE_FloatScore* ended) { delete ended; });
    // Forty-five updates keep it alive; the next one ends it and runs the deleting handler.
    for (int update = 0; update < 45; ++update)
        score->Update();
    EXPECT_FALSE(score->Update());
    // No child is left, so the deletion also took the score out of its parent's list.
    EXPECT_TRUE(bed.root->get_child_components().empty());
}

} // namespace
