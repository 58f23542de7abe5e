#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cl/CL_DomElement.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "tests/support/StagedTree.h"
#include "tools/gamefolder/TableLayout.h"
#include "view/TableFiles.h"
#include "view/TableLayoutFile.h"

namespace {

// Every file the table view loads from the game folder, taken from the view's own name
// tables, is in the staged tree, loads, and is cut the way the view cuts it.
class GameFolderFiles : public testing::Test {
protected:
    static void SetUpTestSuite() { tree_ = std::make_unique<testing_support::StagedTree>(); }
    static void TearDownTestSuite() { tree_.reset(); }

    // The file as the program finds it: '\\' or '/', any case.
    static std::filesystem::path Find(const std::string& name)
    {
        return CL_System::resolve_file(name, tree_->GameFolder());
    }
    static QImage Picture(const std::string& name)
    {
        return QImage(QString::fromStdString(Find(name).string())).convertToFormat(QImage::Format_ARGB32);
    }

    static std::unique_ptr<testing_support::StagedTree> tree_;
};

std::unique_ptr<testing_support::StagedTree> GameFolderFiles::tree_;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Some pixel of the cell is drawn.
bool CellDrawn(const QImage& picture, int column, int columns)
{
    const int width = picture.width() / columns;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = column * width; x < (column + 1) * width; ++x) {
            if (qAlpha(picture.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

TEST_F(GameFolderFiles, HoldEveryFileTheTableLoads)
{
    for (const std::string& name : table_files::AllFiles()) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = Find(name);
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        if (EndsWith(name, ".xml"))
            EXPECT_NO_THROW(CL_DomElement::load_file(path));
        else
            EXPECT_FALSE(Picture(name).isNull());
    }
}

// The avatar show and the face folder hold a picture for each of the twelve face values
// (six men, six women), the avatars the seat's 91 x 138 box, the faces 16 x 16, and the
// avatar show a default picture for any other value.
TEST_F(GameFolderFiles, PlatformFolderHoldsEveryLooksAvatarAndFace)
{
    const auto size = [](const std::filesystem::path& path) {
        return QImage(QString::fromStdString(path.string())).size();
    };
    const std::filesystem::path avatars = tree_->PlatformFolder() / "GameAvatar";
    const std::filesystem::path faces = tree_->PlatformFolder() / "Face";
    for (int value = 0; value < 12; ++value) {
        SCOPED_TRACE(value);
        const std::string name = std::to_string(value) + ".png";
        EXPECT_EQ(size(avatars / name), QSize(91, 138));
        EXPECT_EQ(size(faces / name), QSize(16, 16));
    }
    EXPECT_EQ(size(avatars / "Default.png"), QSize(91, 138));
    EXPECT_FALSE(std::filesystem::exists(avatars / "12.png"));
}

struct Strip {
    std::string file;
    int cells;
};

// Each picture with the number of cells side by side the view cuts it into.
std::vector<Strip> StripsOfTheView()
{
    using namespace table_files;
    std::vector<Strip> strips = {
        {StopTrusteeStripBig, 3}, {ReplayButtonStrip, 4}, {TrumpColourCells, 5},  {CatchScoreDigits, 10},
        {CallScoreDigits, 12},    {FloatScoreDigits, 12}, {ClockDigits, 10},      {MatchClockDigits, 10},
        {CallTrumpMark, 1},       {BankerMark, 1},        {ReadyMark, 1},         {EscapeMark, 1},
        {OfflineMark, 1},         {PassMark, 1},          {MatchInfoButtonStrip, 4},
    };
    for (const ButtonFile& button : SingleButtons)
        strips.push_back({button.strip, button.cells});
    for (const RowButtonFile& button : CallScoreButtons)
        strips.push_back({button.strip, 4});
    for (const RowButtonFile& button : CallColorButtons)
        strips.push_back({button.strip, 4});
    return strips;
}

TEST_F(GameFolderFiles, CutIntoTheCellsTheViewTakesWithEveryCellDrawn)
{
    for (const Strip& strip : StripsOfTheView()) {
        SCOPED_TRACE(strip.file);
        const QImage picture = Picture(strip.file);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width() % strip.cells, 0);
        for (int cell = 0; cell < strip.cells; ++cell)
            EXPECT_TRUE(CellDrawn(picture, cell, strip.cells)) << "cell " << cell;
    }
}

// The rows place their buttons by the first one's width: all of a row must be as wide.
TEST_F(GameFolderFiles, GiveTheButtonsOfARowOneSize)
{
    const auto sameSize = [](const auto& row) {
        const QSize first = Picture(row.front().strip).size();
        for (const auto& button : row)
            EXPECT_EQ(Picture(button.strip).size(), first) << button.strip;
    };
    sameSize(table_files::CallScoreButtons);
    sameSize(table_files::CallColorButtons);
}

TEST_F(GameFolderFiles, ResourceFileHoldsEverySpriteTheTableAsksFor)
{
    CL_ResourceManager resources(Find(table_files::TableResources).string());
    CL_GraphicContext gc;
    for (const std::string& sprite : table_files::AllSprites()) {
        SCOPED_TRACE(sprite);
        EXPECT_GT(resources.get_sprite(gc, sprite).get_frame_count(), 1);
    }
}

TEST_F(GameFolderFiles, LayoutFilesHoldEveryElementTheLayoutReads)
{
    for (const auto& [file, review] : {std::pair{table_files::LayoutNormal, false},
                                       std::pair{table_files::LayoutBig, false},
                                       std::pair{table_files::LayoutReview, true}}) {
        SCOPED_TRACE(file);
        TableLayoutFile layout;
        ASSERT_TRUE(layout.Load(Find(file).string()));
        for (const std::string& name : table_files::LayoutElements(review))
            EXPECT_NE(layout.Root()->FirstChildElement(name.c_str()), nullptr) << name;
    }
}

// The view, reading a layout file at the size it was designed for, finds every point where
// the generator put it: the anchors and offsets written add up.
TEST_F(GameFolderFiles, LayoutPointsReadBackWhereTheyWereDesigned)
{
    for (const TableLayout::Design& design : TableLayout::Designs()) {
        SCOPED_TRACE(design.file.toStdString());
        TableLayoutFile layout;
        ASSERT_TRUE(layout.Load(Find(design.file.toStdString()).string()));
        const int width = design.view.width();
        const int height = design.view.height();
        const auto own = TableLayoutFile::ReadOwnBasePoints(layout.Root(), width, height);
        for (const TableLayout::Point& point : TableLayout::Points(design)) {
            const CL_Pointf read = TableLayoutFile::Point(layout.Root(), point.name.toStdString(), width, height, own);
            EXPECT_NEAR(read.x, point.at.x(), 0.5) << point.name.toStdString();
            EXPECT_NEAR(read.y, point.at.y(), 0.5) << point.name.toStdString();
        }
    }
}

} // namespace

namespace {

int OpaqueShare(const QImage& picture)
{
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            opaque += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
    return opaque * 100 / (picture.width() * picture.height());
}

} // namespace

// The pass mark beside a seat is letters on nothing, not a button's body: its edges are
// clear and most of it is see-through (the pass button of the bid row is a full face).
TEST_F(GameFolderFiles, DrawThePassAsAMarkNotAButton)
{
    const QImage mark = Picture("Images/flag_callscorepass.png");
    ASSERT_FALSE(mark.isNull());
    EXPECT_EQ(qAlpha(mark.pixel(2, mark.height() / 2)), 0);
    EXPECT_EQ(qAlpha(mark.pixel(mark.width() - 3, mark.height() / 2)), 0);
    EXPECT_LT(OpaqueShare(mark), 50);
    EXPECT_GT(OpaqueShare(Picture("Images/bt_giveup.png")), 60) << "the button it must not look like";
}

// The prompt's seconds corner (30 x 23, bottom right) is drawn like the opposite corner:
// a prompt without a countdown shows no empty box there.
TEST_F(GameFolderFiles, LeaveThePromptsSecondsCornerBare)
{
    const QImage back = Picture("Images/PromptBack.png");
    ASSERT_GE(back.width(), 60);
    // Smoothed edges may differ by a shade from side to side.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4
            && std::abs(qBlue(a) - qBlue(b)) <= 4 && std::abs(qAlpha(a) - qAlpha(b)) <= 4;
    };
    for (int y = back.height() - 23; y < back.height(); ++y)
        for (int x = back.width() - 30; x < back.width(); ++x)
            ASSERT_TRUE(near(back.pixel(x, y), back.pixel(back.width() - 1 - x, y))) << x << ", " << y;
}

// The skinned push buttons write their own text, in the system's grey (0x6D6D6D) when
// disabled: the common face's disabled cell (the fifth) is pale enough for it to be read.
TEST_F(GameFolderFiles, LetTheGreyTextOfADisabledSkinnedButtonBeRead)
{
    const QImage face(QString::fromStdString((tree_->PlatformFolder() / "Res/Common/button/btn.bmp").string()));
    ASSERT_EQ(face.width(), 5 * 76);
    const int cellLeft = 4 * 76;
    for (int x = cellLeft + 10; x < cellLeft + 66; x += 5) {
        for (int y = 5; y < 19; y += 3) {
            const int face_grey = qGray(face.pixel(x, y));
            EXPECT_GE(face_grey, 0x6D + 80) << "the disabled face at " << x - cellLeft << ", " << y;
        }
    }
}
