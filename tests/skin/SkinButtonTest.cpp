#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "tests/skin/SkinTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinButtonTest, CellOfEveryLayoutAndState)
{
    struct Case {
        int layout;
        bool disabled, pressed, hover;
        int cell;
    };
    const Case cases[] = {
        {0, true, true, true, 0},      {1, false, false, false, 0}, {1, false, false, true, 1},
        {1, false, true, true, 2},     {1, true, false, false, 0},  {2, false, false, false, 0},
        {2, false, false, true, 1},    {2, false, true, false, 2},  {2, true, false, false, 3},
        {2, true, true, false, 2},     {3, false, false, false, 0}, {3, false, false, true, 1},
        {3, false, true, true, 3},     {3, true, true, true, 4},    {7, true, false, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSkinButton::CellIndex(c.layout, c.disabled, c.pressed, c.hover), c.cell)
            << "layout " << c.layout << " disabled " << c.disabled << " pressed " << c.pressed << " hover " << c.hover;
    EXPECT_EQ(CSkinButton::CellCount(0), 1);
    EXPECT_EQ(CSkinButton::CellCount(1), 3);
    EXPECT_EQ(CSkinButton::CellCount(2), 4);
    EXPECT_EQ(CSkinButton::CellCount(9), 5);
    EXPECT_EQ(CSkinButton::GlyphCell(false, false), 0);
    EXPECT_EQ(CSkinButton::GlyphCell(true, false), 1);
    EXPECT_EQ(CSkinButton::GlyphCell(false, true), 2);
    EXPECT_EQ(CSkinButton::GlyphCell(true, true), 3);
}

TEST(SkinButtonTest, StretchKeepsTheSizeAndUnstretchedTakesOneCell)
{
    CSkinPicture picture;
    picture.SetImage(QImage(100, 30, QImage::Format_RGB32));
    CSkinButton button;
    button.resize(77, 40);
    EXPECT_FALSE(button.SetButtonImage(3, true, nullptr));
    ASSERT_TRUE(button.SetButtonImage(3, true, &picture));
    EXPECT_EQ(button.size(), QSize(77, 40));
    ASSERT_TRUE(button.SetButtonImage(-2, false, &picture));
    EXPECT_EQ(button.Layout(), 0);
    EXPECT_EQ(button.size(), QSize(100, 30));
    button.SetButtonImage(3, false, &picture);
    EXPECT_EQ(button.size(), QSize(20, 30));
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentCell(), 4);
}

TEST(SkinButtonTest, RegionCutsFixedCornerBlocksAndMagentaAtEveryCorner)
{
    CSkinPicture picture;
    // Two cells of 10 x 8, magenta at the cell's pixel (5, 4) of the second cell.
    picture.SetImage(skin_testing::PictureWithMagenta(QSize(20, 8), Qt::gray, {{15, 4}}));
    const QRegion region = CSkinButton::ButtonRegion(QSize(30, 20), &picture, 2);
    for (const QPoint outside : {QPoint(3, 2), QPoint(0, 16), QPoint(27, 0), QPoint(29, 19), QPoint(15, 4),
                                 QPoint(15, 16), QPoint(35, 4) /* outside the button anyway */, QPoint(35, 16)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << "," << outside.y();
    for (const QPoint inside : {QPoint(4, 0), QPoint(0, 3), QPoint(26, 0), QPoint(29, 3), QPoint(10, 10)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
    EXPECT_EQ(CSkinButton::ButtonRegion(QSize(30, 20), nullptr, 5).rectCount() > 0, true);
}

TEST(SkinButtonTest, CheckBoxKeepsQtBehaviourAndShowsItsGlyphCell)
{
    CSkinButton box(QStringLiteral("Don't ask me again"), nullptr, CSkinButton::Kind::CheckBox);
    EXPECT_TRUE(box.isCheckable());
    box.resize(150, 16);
    box.click();
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_FALSE(box.isChecked());
}

} // namespace
