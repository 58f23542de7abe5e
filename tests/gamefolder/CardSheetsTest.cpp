/*
 * Checks the two card sheet pictures staged under the game folder's Images directory, once for
 * each layout, against the card deck loaded from the build's MARDLE_CARD_DECK path. Both the
 * staged tree and the deck are built once for the suite and shared through static members by every
 * test and both layouts. Each test loads the sheet as ARGB32 and cuts each card's cell where
 * CardSheetCell::Of places it, scaled by that layout's cell size. The tests then check four
 * things: each drawn cell matches the deck's own rendering, no two cards look alike, unmapped
 * cells are fully transparent, and card 0x41 has no light pixels in two bands. A separate test
 * checks the element names CardDeck::ElementOf gives for card bytes.
 */
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "tests/support/StagedTree.h"
#include "tools/gamefolder/CardDeck.h"
#include "view/CardSheetCell.h"

namespace {

// One layout: the sheet file's name and the pixel size of each cell; a card at column 2, row 1 of
// the 80 x 105 layout is cut from the rectangle at (160, 105), 80 x 105.
struct SheetCase {
    const char* file;
    int cellWidth;
    int cellHeight;
};

// gtest prints a parameter through this in test names and failures, so only the file name is
// shown.
void PrintTo(const SheetCase& value, std::ostream* os)
{
    *os << value.file;
}

// The largest difference of any channel between two pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b)
{
    // Both pictures must be ARGB32 and b at least as large as a, since each row is read as a raw
    // QRgb array.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The shifts select blue, green, red and alpha of a 0xAARRGGBB value; 0xFF102030
            // against 0xFF112030 differs by 1 in red.
            for (const int shift : {0, 8, 16, 24}) {
                const int channelA = static_cast<int>((lineA[x] >> shift) & 0xFF);
                const int channelB = static_cast<int>((lineB[x] >> shift) & 0xFF);
                largest = std::max(largest, std::abs(channelA - channelB));
            }
        }
    }
    return largest;
}

// Counts pixels whose packed value differs in any channel, alpha alone included; sizes must match.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += lineA[x] != lineB[x] ? 1 : 0;
    }
    return differing;
}

// A card face: mostly opaque and more than a flat fill.
bool LooksLikeACard(const QImage& cell)
{
    // A cell passes with more than 80% opaque pixels and more than 1% that are both opaque and
    // dark (grey below 128); in an 80 x 105 cell that is over 6720 and over 84.
    int opaque = 0;
    int dark = 0;
    for (int y = 0; y < cell.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        for (int x = 0; x < cell.width(); ++x) {
            opaque += qAlpha(line[x]) == 255 ? 1 : 0;
            dark += qAlpha(line[x]) == 255 && qGray(line[x]) < 128 ? 1 : 0;
        }
    }
    const int area = cell.width() * cell.height();
    return opaque > area * 8 / 10 && dark > area / 100;
}

class CardSheets : public testing::TestWithParam<SheetCase> {
protected:
    // Runs once for the whole suite, so both layouts share one tree and one deck.
    static void SetUpTestSuite()
    {
        tree_ = std::make_unique<testing_support::StagedTree>();
        deck_ = std::make_unique<CardDeck>(QStringLiteral(MARDLE_CARD_DECK));
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse of the order they were made.
        deck_.reset();
        tree_.reset();
    }

    QImage Sheet() const
    {
        const auto path = tree_->GameFolder() / "Images" / GetParam().file;
        // A missing or unreadable file gives a null image, which each test asserts against before
        // cutting cells.
        return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
    }
    QSize Cell() const { return {GetParam().cellWidth, GetParam().cellHeight}; }
    // The card's cell as the view's card-face mapping places it.
    QRect CellOf(CardByte card) const
    {
        const CardSheetCell at = CardSheetCell::Of(card);
        return {QPoint(at.column * Cell().width(), at.row * Cell().height()), Cell()};
    }

    static std::unique_ptr<testing_support::StagedTree> tree_;
    static std::unique_ptr<CardDeck> deck_;
};

std::unique_ptr<testing_support::StagedTree> CardSheets::tree_;
std::unique_ptr<CardDeck> CardSheets::deck_;

TEST_P(CardSheets, HoldEachCardOfTheDeckInItsMappedCell)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    ASSERT_TRUE(deck_->IsValid());
    for (const CardByte card : CardDeck::SheetCards()) {
        SCOPED_TRACE(testing::Message() << "card 0x" << std::hex << int(card));
        const QRect cell = CellOf(card);
        // A cell reaching past the sheet's edge would compare pixels the sheet does not hold, so
        // the test stops there.
        ASSERT_TRUE(sheet.rect().contains(cell));
        const QImage drawn = sheet.copy(cell);
        EXPECT_TRUE(LooksLikeACard(drawn));
        // The deck renders the card at the cell's size; up to 2 per channel is allowed between
        // sheet and rendering.
        const QImage expected = deck_->Render(card, Cell()).convertToFormat(QImage::Format_ARGB32);
        EXPECT_LE(LargestDifference(drawn, expected), 2);
    }
}

TEST_P(CardSheets, ShowEveryCardDifferently)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    const std::vector<CardByte> cards = CardDeck::SheetCards();
    std::vector<QImage> cells;
    for (const CardByte card : cards)
        cells.push_back(sheet.copy(CellOf(card)));
    // Each pair of cells must differ in more than 1% of a cell's pixels: 84 for 80 x 105, 189 for
    // 119 x 159.
    const int enough = Cell().width() * Cell().height() / 100;
    for (std::size_t a = 0; a < cells.size(); ++a) {
        for (std::size_t b = a + 1; b < cells.size(); ++b) {
            EXPECT_GT(DifferingPixels(cells[a], cells[b]), enough)
                << "cards 0x" << std::hex << int(cards[a]) << " and 0x" << int(cards[b]);
        }
    }
}

// A cell that no card maps to stays clear, so no stray face can show.
TEST_P(CardSheets, LeaveEveryOtherCellClear)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    // The sheet must split evenly into cells, so the grid walk below covers every pixel.
    ASSERT_EQ(sheet.width() % Cell().width(), 0);
    ASSERT_EQ(sheet.height() % Cell().height(), 0);
    std::vector<QRect> mapped;
    for (const CardByte card : CardDeck::SheetCards())
        mapped.push_back(CellOf(card));
    for (int y = 0; y < sheet.height(); y += Cell().height()) {
        for (int x = 0; x < sheet.width(); x += Cell().width()) {
            const QRect cell(QPoint(x, y), Cell());
            // Mapped cells are recognised by exact rectangle equality with the cells CellOf
            // produced.
            if (std::find(mapped.begin(), mapped.end(), cell) != mapped.end())
                continue;
            const QImage clear = sheet.copy(cell);
            for (int row = 0; row < clear.height(); ++row) {
                for (int column = 0; column < clear.width(); ++column)
                    ASSERT_EQ(qAlpha(clear.pixel(column, row)), 0) << "cell at " << x << ", " << y;
            }
        }
    }
}

// The ace of spades shows its big pip solid: the deck's own credit (the artist's initial
// above the line "OpenClipart.org", cut into the pip) is no part of the card.
TEST_P(CardSheets, ShowTheAceOfSpadesWithoutTheDecksCredit)
{
    const QImage sheet = Sheet();
    ASSERT_FALSE(sheet.isNull());
    // Cut out the cell of card 0x41.
    const QImage ace = sheet.copy(CellOf(0x41));
    struct Band {
        const char* what;
        double left, right, top, bottom;  // fractions of the cell
    };
    const Band bands[] = {
        {"the initial", 0.44, 0.56, 0.40, 0.49},
        {"the credit line", 0.34, 0.66, 0.515, 0.535},
    };
    for (const Band& band : bands) {
        int light = 0;
        // Band edges are truncated and inclusive: in an 80-pixel-wide cell the initial's band runs
        // from x = 35 to x = 44.
        for (int y = int(band.top * ace.height()); y <= int(band.bottom * ace.height()); ++y) {
            for (int x = int(band.left * ace.width()); x <= int(band.right * ace.width()); ++x)
                light += qGray(ace.pixel(x, y)) >= 96 ? 1 : 0;
        }
        EXPECT_EQ(light, 0) << "light pixels inside the pip where " << band.what << " was";
    }
}

TEST(CardDeckElements, NameTheDebianDecksCards)
{
    EXPECT_EQ(CardDeck::ElementOf(0x11), QStringLiteral("1_diamond"));
    EXPECT_EQ(CardDeck::ElementOf(0x2A), QStringLiteral("10_club"));
    EXPECT_EQ(CardDeck::ElementOf(0x3B), QStringLiteral("jack_heart"));
    EXPECT_EQ(CardDeck::ElementOf(0x4D), QStringLiteral("king_spade"));
    EXPECT_EQ(CardDeck::ElementOf(0x5E), QStringLiteral("black_joker"));
    EXPECT_EQ(CardDeck::ElementOf(0x5F), QStringLiteral("red_joker"));
    // Both 0x00 and 0x61 name no face and come back as the back.
    EXPECT_EQ(CardDeck::ElementOf(0x00), QStringLiteral("back"));
    EXPECT_EQ(CardDeck::ElementOf(0x61), QStringLiteral("back"));
}

// Each layout runs every test above.
INSTANTIATE_TEST_SUITE_P(Layouts, CardSheets,
                         testing::Values(SheetCase{"Card.png", 80, 105}, SheetCase{"Cards_Big.png", 119, 159}));

} // namespace
