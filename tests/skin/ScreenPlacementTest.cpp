/*
 * Checks that pop-ups are moved back inside the screen's work area without being resized.
 * KeepInside is driven with a table of wanted rectangles against a fixed area. A skinned combo box
 * opened at the real primary screen's corner must then show its whole drop-down list within the
 * available geometry.
 */
#include "skin/CSkinComboBox.h"
#include "skin/ScreenPlacement.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The one rule every pop-up keeps to, on the work area of a 1024 x 768 screen whose task
// bar takes its last 40 rows.
TEST(ScreenPlacementTest, APopupIsMovedBackInsideTheWorkAreaNeverResized)
{
    // Rows 0 to 727: a pop-up 200 tall wanted at y 650 ends at 849, so it is lifted to 728 - 200 =
    // 528.
    const QRect area(0, 0, 1024, 728);
    struct Case {
        const char* name;
        QRect wanted;
        QPoint placed;
    };
    // When a rectangle is wider than the area its left edge wins: 1100 wide at x 200 goes to 0
    // rather than 1024 - 1100 = -76.
    const Case cases[] = {
        {"inside stays", {100, 100, 200, 150}, {100, 100}},
        {"the player menu past the right edge", {900, 230, 232, 146}, {792, 230}},
        {"past the bottom, above the task bar", {300, 650, 120, 200}, {300, 528}},
        {"past the right-bottom corner", {1000, 700, 100, 100}, {924, 628}},
        {"past the left and top edges", {-30, -12, 80, 60}, {0, 0}},
        {"touching the right edge stays", {824, 0, 200, 100}, {824, 0}},
        {"wider than the screen keeps its left edge in sight", {200, 10, 1100, 50}, {0, 10}},
        {"taller than the work area keeps its top in sight", {10, 100, 50, 800}, {10, 0}},
    };
    for (const Case& c : cases) {
        const QRect kept = KeepInside(c.wanted, area);
        EXPECT_EQ(kept.topLeft(), c.placed) << c.name;
        EXPECT_EQ(kept.size(), c.wanted.size()) << c.name;
    }
    // A null area leaves the rectangle where it was asked for.
    EXPECT_EQ(KeepInside(QRect(2000, 2000, 10, 10), QRect()), QRect(2000, 2000, 10, 10)) << "no area, no move";
}

// A drop-down list opened from a box at the screen's right-bottom corner opens inside it.
TEST(ScreenPlacementTest, ADropDownListOpensWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    CSkinComboBox box;
    for (int row = 1; row <= 30; ++row)
        box.addItem(QStringLiteral("第 %1 桌 · 很长很长的桌子名字").arg(row));
    box.setGeometry(area.right() - 60, area.bottom() - 24, 60, 22);
    box.show();
    // The call goes through the QComboBox reference and, being virtual, still reaches any override
    // in CSkinComboBox.
    static_cast<QComboBox&>(box).showPopup();
    // The list view sits in a pop-up container; window() gives that top-level widget, whose frame
    // is the one checked.
    QWidget* list = box.view()->window();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(area.contains(list->frameGeometry()))
        << list->frameGeometry().x() << "," << list->frameGeometry().y() << " " << list->frameGeometry().width() << "x"
        << list->frameGeometry().height();
    static_cast<QComboBox&>(box).hidePopup();
}

} // namespace
