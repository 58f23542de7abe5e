#include "panels/CChatView.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <string>
#include <vector>

namespace {

// A chat view of the side panel's size on its own, written line by line. Every line is
// "line" and four digits: nine characters with its end.
class ChatViewTest : public testing::Test {
protected:
    ChatViewTest()
    {
        view.resize(240, 200);
        view.show();
        view.SetLinkHandler([this](std::int32_t position) { clicked.push_back(position); });
    }

    static std::string Line(int number)
    {
        const std::string digits = std::to_string(number);
        return "line" + std::string(4 - digits.size(), '0') + digits;
    }

    void Write(int from, int to, const char* end = "\n")
    {
        for (int number = from; number < to; ++number) {
            view.AppendText(Line(number).c_str(), 0x000000, false);
            view.AppendText(end, 0x000000, false);
        }
    }

    testing::AssertionResult LaidOut()
    {
        if (WaitUntil([this] { return !view.IsWriting(); }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the lines written were never laid out";
    }

    QScrollBar& Bar() { return *view.verticalScrollBar(); }

    // The line at the top edge of the view.
    std::string TopLine() { return view.cursorForPosition(QPoint(2, 2)).block().text().toStdString(); }

    // Scrolls the view so that the line `number` lines below the first one stands at its top.
    void ScrollToLine(int number)
    {
        QTextDocument& text = *view.document();
        Bar().setValue(qRound(text.documentLayout()->blockBoundingRect(text.findBlockByNumber(number)).top()));
    }

    // Clicks the fourth character of the line `number` lines below the first one, scrolled
    // into view.
    void ClickIntoLine(int number)
    {
        ScrollToLine(number);
        QTextCursor character(view.document()->findBlockByNumber(number));
        character.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        Click(view.cursorRect(character).center());
    }

    void Click(QPoint at)
    {
        QWidget& area = *view.viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), QPointF(area.mapToGlobal(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&area, &event);
        }
    }

    CChatView view;
    std::vector<std::int32_t> clicked;
};

TEST_F(ChatViewTest, KeepsToTheBottomWhileThePlayerReadsThere)
{
    Write(0, 50);
    EXPECT_TRUE(view.IsWriting()) << "the lines wait for one layout";
    EXPECT_NE(view.toPlainText().toStdString().find("line0049"), std::string::npos) << "the text is there at once";
    ASSERT_TRUE(LaidOut());
    ASSERT_GT(Bar().maximum(), 0);
    EXPECT_EQ(Bar().value(), Bar().maximum());
    const int firstBottom = Bar().maximum();

    Write(50, 60);
    ASSERT_TRUE(LaidOut());
    EXPECT_GT(Bar().maximum(), firstBottom);
    EXPECT_EQ(Bar().value(), Bar().maximum());
    EXPECT_NE(TopLine(), "line0000");
}

TEST_F(ChatViewTest, StaysPutWhenThePlayerScrolledUpToRead)
{
    Write(0, 100);
    ASSERT_TRUE(LaidOut());
    ScrollToLine(20);
    ASSERT_EQ(TopLine(), "line0020");
    const int reading = Bar().value();
    const int bottom = Bar().maximum();

    Write(100, 150);
    ASSERT_TRUE(LaidOut());
    EXPECT_GT(Bar().maximum(), bottom);
    EXPECT_EQ(Bar().value(), reading);
    EXPECT_EQ(TopLine(), "line0020");
}

// The lines come while the player scrolls up: he stays where he scrolled to.
TEST_F(ChatViewTest, AScrollBeforeTheLayoutKeepsThePlayerWhereHeScrolled)
{
    Write(0, 100);
    ASSERT_TRUE(LaidOut());
    Write(100, 110);
    ScrollToLine(30);
    ASSERT_EQ(TopLine(), "line0030");
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(TopLine(), "line0030");
    EXPECT_LT(Bar().value(), Bar().maximum());
}

// Until their layout the view paints what it painted before, and then the new lines at its
// bottom.
TEST_F(ChatViewTest, APaintBeforeTheLayoutShowsWhatWasShown)
{
    Write(0, 100);
    ASSERT_TRUE(LaidOut());
    const QImage before = view.grab().toImage();

    Write(100, 103);
    EXPECT_EQ(view.grab().toImage(), before);
    ASSERT_TRUE(LaidOut());
    EXPECT_NE(view.grab().toImage(), before);
    EXPECT_EQ(Bar().value(), Bar().maximum());
}

// A picture written in a line (an emotion) is drawn with the line once it is laid out.
TEST_F(ChatViewTest, APictureInALineIsDrawnWithIt)
{
    testing_support::TempFolder folder;
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const std::string file = (folder.Path() / "red.png").string();
    ASSERT_TRUE(red.save(QString::fromStdString(file)));
    const auto redPixels = [this] {
        const QImage shown = view.grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    };

    view.AppendText("看", 0x000000, false);
    ASSERT_TRUE(view.AppendPicture(file.c_str()));
    view.AppendText("\n", 0x000000, false);
    EXPECT_EQ(view.TextLength(), 3);
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(redPixels(), 256);
}

// 5,499 lines stay; the 5,500th sends the oldest 500 away. Positions go on counting from the
// first line ever written.
TEST_F(ChatViewTest, TheOldestLinesGoBeyondTheBound)
{
    Write(0, 5499);
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(view.document()->blockCount(), 5500) << "5,499 lines and the empty one after them";
    EXPECT_EQ(view.document()->firstBlock().text().toStdString(), "line0000");
    EXPECT_EQ(view.FirstPosition(), 0);
    EXPECT_EQ(view.TextLength(), 49491);

    Write(5499, 5500);
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(view.document()->blockCount(), 5001);
    EXPECT_EQ(view.document()->firstBlock().text().toStdString(), "line0500");
    EXPECT_EQ(view.FirstPosition(), 4500);
    EXPECT_EQ(view.TextLength(), 49500);
    EXPECT_EQ(Bar().value(), Bar().maximum());
    EXPECT_EQ(view.document()->lastBlock().previous().text().toStdString(), "line5499");
}

// "\r\n" ends a line as one character, as the view holds it: the positions of what stays
// are counted alike before and after a drop.
TEST_F(ChatViewTest, ALineEndOfReturnAndNewLineIsOneCharacter)
{
    Write(0, 5499, "\r\n");
    EXPECT_EQ(view.TextLength(), 49491);
    view.AppendText("line5499 http://a.example", 0x000000, true);
    view.AppendText("\r\n", 0x000000, false);
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(view.document()->blockCount(), 5001);
    EXPECT_EQ(view.FirstPosition(), 4500);
    EXPECT_EQ(view.TextLength(), 49517);

    ClickIntoLine(4999);
    EXPECT_EQ(clicked, std::vector<std::int32_t>{49491});
}

// A player reading old lines keeps them in view while the oldest go from above them.
TEST_F(ChatViewTest, ADropFromTheTopKeepsThePlayersPlace)
{
    Write(0, 5499);
    ASSERT_TRUE(LaidOut());
    ScrollToLine(3000);
    ASSERT_EQ(TopLine(), "line3000");

    Write(5499, 5520);
    ASSERT_TRUE(LaidOut());
    ASSERT_EQ(view.document()->firstBlock().text().toStdString(), "line0520");
    EXPECT_EQ(TopLine(), "line3000");
}

// A link keeps the position it was written at: clicked after the oldest lines went, it
// reports that position, not its place in what is left.
TEST_F(ChatViewTest, ALinkAnswersWithItsPositionAfterTheOldestLinesWent)
{
    Write(0, 4000);
    const std::int32_t linkAt = view.TextLength();
    ASSERT_EQ(linkAt, 36000);
    view.AppendText("http://a.example/x", 0x000000, true);
    view.AppendText("\n", 0x000000, false);
    Write(4001, 5600);
    ASSERT_TRUE(LaidOut());
    ASSERT_EQ(view.FirstPosition(), 5400) << "600 lines went";
    ASSERT_EQ(view.document()->findBlockByNumber(3400).text().toStdString(), "http://a.example/x");

    ClickIntoLine(3400);
    EXPECT_EQ(clicked, std::vector<std::int32_t>{36000});
}

TEST_F(ChatViewTest, ClearingStartsThePositionsAgain)
{
    Write(0, 5600);
    ASSERT_TRUE(LaidOut());
    ASSERT_GT(view.FirstPosition(), 0);
    Write(5600, 5601);
    view.ClearAll();
    EXPECT_FALSE(view.IsWriting());
    EXPECT_EQ(view.TextLength(), 0);
    EXPECT_EQ(view.FirstPosition(), 0);
    EXPECT_TRUE(view.toPlainText().isEmpty());
    Write(0, 1);
    EXPECT_EQ(view.TextLength(), 9);
}

} // namespace
