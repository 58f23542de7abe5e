/*
 * Checks how TableLayoutFile turns a named element's OffX and OffY offsets and its BasePoint
 * anchor into a point on a view of a given width and height, directly or through own base points
 * read from an OwnBasePoints block. Each parameterised case writes a layout file to a temporary
 * folder, loads it, reads the own base points, resolves the element and compares both the float
 * point and its rounded pixel. A separate test checks that absent or malformed files fail to load
 * and leave no root, and that a null root yields no own base points.
 */
#include "view/TableLayoutFile.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>
#include <string>

#include "tests/support/StagedTree.h"

namespace {

// One layout scenario; name becomes the suffix of the generated test's name.
struct PointCase {
    const char* name;
    // The layout file's elements under its root.
    const char* body;
    // The element name looked up under the root; a case may name one the body lacks.
    const char* element;
    // Width and height of the view that anchors are measured against, and against which own base
    // points are resolved too.
    int width;
    int height;
    // The unrounded point from Point, and the pixel Round must make of it.
    CL_Pointf expected;
    CL_Point pixels;
};

class LayoutPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(LayoutPoints, ElementAnchoredToTheViewOrAnOwnBasePoint)
{
    const PointCase& c = GetParam();
    testing_support::TempFolder folder;
    const std::string path = (folder.Path() / "layout.xml").string();
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // Load reads the file; the root's name is arbitrary, so the loader is shown not to care about
    // it.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<AnyRoot>" << c.body << "</AnyRoot>\n";
    TableLayoutFile file;
    ASSERT_TRUE(file.Load(path));
    // Own base points are resolved first, with the same view size, because Point takes the
    // finished set as an argument.
    const auto own = TableLayoutFile::ReadOwnBasePoints(file.Root(), c.width, c.height);
    const CL_Pointf point = TableLayoutFile::Point(file.Root(), c.element, c.width, c.height, own);
    EXPECT_FLOAT_EQ(point.x, c.expected.x);
    EXPECT_FLOAT_EQ(point.y, c.expected.y);
    // Round sends halves towards plus infinity: 900.5 becomes 901, -0.5 becomes 0 and -1.5 becomes
    // -1.
    EXPECT_EQ(TableLayoutFile::Round(point), c.pixels);
}

// Worked numbers: anchor 5 is the centre, so 1001 x 600 with (-10, 20) gives (490, 320); anchor 9
// on 800 x 601 with (-5, -7) gives (795, 594); anchor 3 plus 100.5 gives 900.5; anchor 8 with no
// offsets gives (400, 600). Anchor 0, unknown IDs and negative values are plain offsets from the
// corner; duplicate own IDs keep the first; a missing element resolves to (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutPoints,
    ::testing::Values(
        // The view's halves truncate: 1001 / 2 is 500.
        PointCase{"CentreAnchorTruncatesOddWidth", R"(<Spot OffX="-10" OffY="20" BasePoint="5"/>)", "Spot", 1001, 600,
                  {490, 320}, {490, 320}},
        PointCase{"BottomRightAnchor", R"(<Spot OffX="-5" OffY="-7" BasePoint="9"/>)", "Spot", 800, 601, {795, 594},
                  {795, 594}},
        PointCase{"OwnBasePointOnTopRight",
                  R"(<OwnBasePoints><OwnBasePoint ID="12" OffX="100.5" OffY="0" BasePoint="3"/></OwnBasePoints>
                     <Spot OffX="0" OffY="0" BasePoint="12"/>)",
                  "Spot", 800, 600, {900.5f, 0}, {901, 0}},
        PointCase{"FirstOfTwoOwnBasePointsWithOneIdWins",
                  R"(<OwnBasePoints><OwnBasePoint ID="20" OffX="10" OffY="10" BasePoint="0"/>
                     <OwnBasePoint ID="20" OffX="99" OffY="99" BasePoint="0"/></OwnBasePoints>
                     <Spot OffX="1" OffY="2" BasePoint="20"/>)",
                  "Spot", 800, 600, {11, 12}, {11, 12}},
        // An own base point never refers to another one.
        PointCase{"OwnBasePointsDoNotChain",
                  R"(<OwnBasePoints><OwnBasePoint ID="30" OffX="50" OffY="0" BasePoint="5"/>
                     <OwnBasePoint ID="31" OffX="7" OffY="0" BasePoint="30"/></OwnBasePoints>
                     <Spot OffX="0" OffY="0" BasePoint="31"/>)",
                  "Spot", 800, 600, {7, 0}, {7, 0}},
        // An own base point with ID 1 to 9 is never used: 3 is the view's top-right anchor.
        PointCase{"AnchorKindsWinOverOwnIds",
                  R"(<OwnBasePoints><OwnBasePoint ID="3" OffX="1000" OffY="1000" BasePoint="0"/></OwnBasePoints>
                     <Spot OffX="-4" OffY="4" BasePoint="3"/>)",
                  "Spot", 800, 600, {796, 4}, {796, 4}},
        PointCase{"UnknownIdIsAnOffsetFromTheCorner",
                  R"(<OwnBasePoints><OwnBasePoint ID="12" OffX="100" OffY="0" BasePoint="0"/></OwnBasePoints>
                     <Spot OffX="15" OffY="25" BasePoint="13"/>)",
                  "Spot", 800, 600, {15, 25}, {15, 25}},
        PointCase{"NegativeBasePointIsAnOffset", R"(<Spot OffX="15" OffY="25" BasePoint="-2"/>)", "Spot", 800, 600,
                  {15, 25}, {15, 25}},
        PointCase{"NoOwnBasePointsMakeEveryOtherKindAbsolute", R"(<Spot OffX="15" OffY="25" BasePoint="12"/>)",
                  "Spot", 800, 600, {15, 25}, {15, 25}},
        PointCase{"MissingElementIsTheCorner", R"(<Spot OffX="15" OffY="25" BasePoint="5"/>)", "Elsewhere", 800,
                  600, {0, 0}, {0, 0}},
        PointCase{"FirstElementOfANameWins",
                  R"(<Spot OffX="1" OffY="1" BasePoint="0"/><Spot OffX="2" OffY="2" BasePoint="0"/>)", "Spot", 800,
                  600, {1, 1}, {1, 1}},
        PointCase{"MissingAttributesCountAsZero", R"(<Spot BasePoint="8"/>)", "Spot", 800, 600, {400, 600},
                  {400, 600}},
        PointCase{"OwnBasePointHalvesRoundUpAndNegativeHalvesTowardsPlusInfinity",
                  R"(<OwnBasePoints><OwnBasePoint ID="40" OffX="-0.5" OffY="-1.5" BasePoint="0"/></OwnBasePoints>
                     <Spot OffX="0" OffY="0" BasePoint="40"/>)",
                  "Spot", 800, 600, {-0.5f, -1.5f}, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutFile, MissingOrBrokenFileHasNoRoot)
{
    testing_support::TempFolder folder;
    TableLayoutFile file;
    // A path that does not exist makes Load return false.
    EXPECT_FALSE(file.Load((folder.Path() / "absent.xml").string()));
    EXPECT_EQ(file.Root(), nullptr);
    const std::string broken = (folder.Path() / "broken.xml").string();
    // A truncated document that fails to parse also makes Load fail and leaves no root.
    std::ofstream(broken) << "<GamePosition><Spot";
    EXPECT_FALSE(file.Load(broken));
    EXPECT_EQ(file.Root(), nullptr);
    // ReadOwnBasePoints accepts a null root and returns an empty set, as it would get after a
    // failed load.
    EXPECT_TRUE(TableLayoutFile::ReadOwnBasePoints(nullptr, 800, 600).empty());
}

} // namespace
