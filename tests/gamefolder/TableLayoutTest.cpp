#include <QString>
#include <gtest/gtest.h>

#include <ostream>

#include "tools/gamefolder/TableLayout.h"
#include "tools/gamefolder/TablePreview.h"

void PrintTo(const TableLayout::Design& design, std::ostream* os)
{
    *os << design.file.toStdString();
}

namespace {

class TableLayouts : public testing::TestWithParam<TableLayout::Design> {};

std::string Describe(const TablePreview::Box& box)
{
    const QRectF& r = box.rect;
    return box.name.toStdString() + " (" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ") - ("
           + std::to_string(r.right()) + ", " + std::to_string(r.bottom()) + ")";
}

bool Cover(const TablePreview::Box& a, const TablePreview::Box& b)
{
    return a.rect.intersects(b.rect) && !a.mayCover.contains(b.name) && !b.mayCover.contains(a.name);
}

TEST_P(TableLayouts, KeepEverythingOfAHandInPlayInsideTheFrameAndApart)
{
    const TablePreview table(GetParam());
    const auto& boxes = table.InPlay();
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_TRUE(table.Inside().contains(boxes[a].rect)) << Describe(boxes[a]);
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(Cover(boxes[a], boxes[b])) << Describe(boxes[a]) << " covers " << Describe(boxes[b]);
    }
}

TEST_P(TableLayouts, ShowClocksButtonRowsAndMarksWithoutCoveringTheTable)
{
    const TablePreview table(GetParam());
    for (const auto& extra : table.Alternatives()) {
        EXPECT_TRUE(table.Inside().contains(extra.rect)) << Describe(extra);
        for (const auto& box : table.InPlay())
            EXPECT_FALSE(Cover(extra, box)) << Describe(extra) << " covers " << Describe(box);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TableLayouts, testing::ValuesIn(TableLayout::Designs()));

} // namespace
