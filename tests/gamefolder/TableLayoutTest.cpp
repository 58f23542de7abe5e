#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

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

// Cards do not touch the seat's text lines: the bottom row keeps a few pixels from the own
// name and score.
TEST_P(TableLayouts, KeepTheBottomRowOffTheOwnLines)
{
    const TablePreview table(GetParam());
    const auto find = [&table](const char* name) {
        for (const auto& box : table.InPlay())
            if (box.name == QLatin1String(name))
                return box;
        return TablePreview::Box{};
    };
    const TablePreview::Box bottom = find("ConcealCard");
    ASSERT_FALSE(bottom.rect.isEmpty());
    for (const char* line : {"Name2", "Score2"}) {
        const TablePreview::Box box = find(line);
        ASSERT_FALSE(box.rect.isEmpty()) << line;
        EXPECT_FALSE(bottom.rect.adjusted(-3, -3, 3, 3).intersects(box.rect)) << Describe(bottom) << " touches " << Describe(box);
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

// The staged sample add-in's widgets (its GUI file: a size and a top-left corner against one
// of the view's nine anchors) keep off everything the table shows, in every layout.
TEST_P(TableLayouts, KeepTheSampleAddInsWidgetsOffTheTable)
{
    QFile file(QStringLiteral(MARDLE_SAMPLE_ADDIN_GUI));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString gui = QString::fromUtf8(file.readAll());
    const QRegularExpression widget(
        R"re(id="(\w+)"\s+geom="(-?\d+),(-?\d+),(-?\d+),(-?\d+)"[^>]*?base_pos="(\d+)"\s+off_x="(-?\d+)"\s+off_y="(-?\d+)")re");
    const TablePreview table(GetParam());
    const QSize view = GetParam().view;
    int widgets = 0;
    for (const auto& m : widget.globalMatch(gui)) {
        const int anchor = m.captured(6).toInt() - 1;
        const auto along = [](int third, int extent) { return third == 0 ? 0 : third == 1 ? extent / 2 : extent; };
        const QPointF corner(along(anchor % 3, view.width()) + m.captured(7).toInt(),
                             along(anchor / 3, view.height()) + m.captured(8).toInt());
        const QSizeF size(m.captured(4).toInt() - m.captured(2).toInt(), m.captured(5).toInt() - m.captured(3).toInt());
        const TablePreview::Box box{m.captured(1), QRectF(corner, size), {}};
        ++widgets;
        EXPECT_TRUE(table.Inside().contains(box.rect)) << Describe(box);
        for (const auto* boxes : {&table.InPlay(), &table.Alternatives()})
            for (const auto& other : *boxes)
                EXPECT_FALSE(Cover(box, other)) << Describe(box) << " covers " << Describe(other);
    }
    EXPECT_GT(widgets, 0) << "the sample's GUI file places its widgets";
}

// How far apart two boxes are: 0 when they touch or overlap, else the shortest gap.
qreal Gap(const QRectF& a, const QRectF& b)
{
    const qreal dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const qreal dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// Each seat reads as one group: its name, score line, caught points, bid, pass mark, clock and
// marks lie nearer to its own avatar box than to any other seat's.
TEST_P(TableLayouts, KeepEverySeatsElementsNearerItsOwnAvatarThanAnyOther)
{
    const TablePreview table(GetParam());
    std::vector<TablePreview::Box> all = table.InPlay();
    all.insert(all.end(), table.Alternatives().begin(), table.Alternatives().end());
    // The avatar boxes as the view's seat menu takes them, drawn or not (a replay draws none).
    QRectF faces[4];
    for (int seat = 0; seat < 4; ++seat) {
        for (const TableLayout::Point& point : TableLayout::Points(GetParam()))
            if (point.name == QStringLiteral("UserFace%1").arg(seat))
                faces[seat] = QRectF(std::floor(point.at.x() + 0.5) - 45, std::floor(point.at.y() + 0.5) - 69, 91, 138);
        ASSERT_FALSE(faces[seat].isEmpty()) << seat;
    }
    // A replay shows no one leaving or handing over, and the seat clock only at the own seat.
    QStringList families = {QStringLiteral("Name"),          QStringLiteral("Score"),
                            QStringLiteral("UserCatchScore"), QStringLiteral("UserCallScore"),
                            QStringLiteral("PassMark"),       QStringLiteral("FlagReady"),
                            QStringLiteral("FlagBanker"),     QStringLiteral("Timer")};
    if (!GetParam().review)
        families << QStringLiteral("FlagOffline") << QStringLiteral("FlagTrustee");
    const int clocksNotShown = GetParam().review ? 3 : 0;
    int checked = 0;
    for (const TablePreview::Box& box : all) {
        const int seat = box.name.right(1).toInt();
        if (!families.contains(box.name.chopped(1)))
            continue;
        ++checked;
        const qreal own = Gap(box.rect, faces[seat]);
        for (int other = 0; other < 4; ++other) {
            if (other != seat) {
                EXPECT_LT(own, Gap(box.rect, faces[other]))
                    << Describe(box) << " lies " << own << " from its avatar, " << Gap(box.rect, faces[other])
                    << " from seat " << other << "'s";
            }
        }
    }
    EXPECT_EQ(checked, 4 * families.size() - clocksNotShown);
}

// When a hand ends the settlement dialog (360 x 268) stands centred 100 pixels above the
// view's centre, over the top played row: every seat's avatar, lines, points and marks stay
// in sight beside it, in the replay too (which draws no avatars).
TEST_P(TableLayouts, KeepEverySeatFromUnderTheSettlementDialog)
{
    const QSize view = GetParam().view;
    const QRectF dialog(view.width() / 2 - 180, view.height() / 2 - 100 - 134, 360, 268);
    const TablePreview table(GetParam());
    std::vector<TablePreview::Box> all = table.InPlay();
    all.insert(all.end(), table.Alternatives().begin(), table.Alternatives().end());
    QStringList families = {QStringLiteral("Name"),          QStringLiteral("Score"),
                            QStringLiteral("UserCatchScore"), QStringLiteral("UserCallScore"),
                            QStringLiteral("PassMark"),       QStringLiteral("FlagBanker")};
    if (!GetParam().review)
        families << QStringLiteral("UserFace") << QStringLiteral("FlagOffline") << QStringLiteral("FlagTrustee");
    int checked = 0;
    for (const TablePreview::Box& box : all) {
        if (!families.contains(box.name.chopped(1)))
            continue;
        ++checked;
        EXPECT_FALSE(dialog.intersects(box.rect)) << "the settlement dialog covers " << Describe(box);
    }
    EXPECT_EQ(checked, 4 * families.size());
}

// A window larger than designed (the whole 1440 x 838 screen, no frame) moves a seat's name,
// avatar, points and cards together: each keeps its distance from the seat's name.
TEST_P(TableLayouts, MoveEachSeatAsOneWhenTheViewIsLargerThanDesigned)
{
    const QSize larger(1440, 838);
    const QRegularExpression element(R"re(<(\w+?)(\d) OffX="(-?\d+)" OffY="(-?\d+)" BasePoint="(\d+)"/>)re");
    // The view's anchors 1 to 9, halves truncated.
    const auto at = [](const QRegularExpressionMatch& m, QSize view) {
        const int anchor = m.captured(5).toInt() - 1;
        const auto along = [](int third, int extent) { return third == 0 ? 0 : third == 1 ? extent / 2 : extent; };
        return QPoint(m.captured(3).toInt() + along(anchor % 3, view.width()),
                      m.captured(4).toInt() + along(anchor / 3, view.height()));
    };
    std::map<int, QRegularExpressionMatch> names;
    std::vector<QRegularExpressionMatch> points;
    for (const auto& m : element.globalMatch(QString::fromUtf8(TableLayout::File(GetParam())))) {
        if (m.captured(1) == QLatin1String("UserName"))
            names[m.captured(2).toInt()] = m;
        else
            points.push_back(m);
    }
    ASSERT_EQ(names.size(), 4u);
    for (const auto& point : points) {
        const auto& name = names.at(point.captured(2).toInt());
        EXPECT_EQ(at(point, larger) - at(name, larger), at(point, GetParam().view) - at(name, GetParam().view))
            << point.captured(0).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TableLayouts, testing::ValuesIn(TableLayout::Designs()));

} // namespace
