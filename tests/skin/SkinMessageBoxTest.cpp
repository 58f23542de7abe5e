/*
 * Tests the skinned message box, first through MessageBoxLayout::Compute with fixed font measures
 * so every rectangle can be worked by hand. Then CDontAskAnswers naming and storage are checked,
 * along with CSkinDialogTemplate boxes on the staged skin. The fixture loads the skin once per
 * suite and points the kept answers at a fresh temporary file for each test. Countdown and
 * disabled periods advance only when the test sends a timer event with the box's own timer id, so
 * the checks do not depend on real time. The free function SkinMessageBox is checked for answering
 * from a stored reply without showing a box.
 */
#include "skin/CDontAskAnswers.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinDialogTemplate.h"
#include "skin/MessageBoxLayout.h"
#include "skin/SkinMessageBox.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/support/StagedTree.h"
#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The type bits carry the same values as the Win32 MessageBox flags. The button ids checked below,
// such as 6 for Yes, 7 for No and 2 for Cancel, also match Win32.
constexpr std::uint32_t MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_ICONQUESTION = 0x20,
                        MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;

// Six pixels a character, sixteen a line: the layout's arithmetic in round numbers.
MessageBoxLayout::Input FixedMeasures()
{
    MessageBoxLayout::Input input;
    input.averageWidth = 6;
    input.charHeight = 16;
    // Each character is six pixels wide, so "Cancel" measures 36 and "Don't ask me again" measures
    // 108.
    input.textWidth = [](const QString& text) { return int(text.size()) * 6; };
    // Any caption other than Ok, Cancel, Yes and No gets the check box text.
    input.caption = [](MsgBoxCaption which) {
        return which == MsgBoxCaption::Ok ? QStringLiteral("OK") : which == MsgBoxCaption::Cancel ? QStringLiteral("Cancel")
               : which == MsgBoxCaption::Yes ? QStringLiteral("Yes") : which == MsgBoxCaption::No ? QStringLiteral("No")
                                                                                                 : QStringLiteral("Don't ask me again");
    };
    // The message text is one line of 16 pixels in a 200-pixel width.
    input.textSize = QSize(200, 16);
    input.background = false;
    return input;
}

// Collects button ids in row order, left to right, so a whole row can be compared at once.
std::vector<int> Ids(const MessageBoxLayout& layout)
{
    std::vector<int> ids;
    for (const auto& button : layout.buttons)
        ids.push_back(button.id);
    return ids;
}

TEST(MessageBoxLayoutTest, PlacesTextIconAndRowFromTheFontMeasures)
{
    // Minimum button width 75, button height 30; "Cancel" 36 + 20 stays under the minimum.
    MessageBoxLayout plain = MessageBoxLayout::Compute(FixedMeasures());
    // The row starts at y 85, just under the text's bottom at 84. The box height is 85 + 30 for
    // the button + 20 for the bottom margin.
    EXPECT_EQ(plain.textRect, QRect(QPoint(40, 48), QPoint(250, 84)));
    EXPECT_EQ(plain.boxSize, QSize(250, 85 + 30 + 20));
    ASSERT_EQ(plain.buttons.size(), 1u);
    // A single 75-pixel button is centred: (250 - 75) / 2 = 87 with integer division.
    EXPECT_EQ(plain.buttons[0].rect, QRect(87, 85, 75, 30));
    EXPECT_TRUE(plain.okOnly);

    MessageBoxLayout::Input input = FixedMeasures();
    input.type = MB_YESNOCANCEL | MB_DEFBUTTON3;
    input.iconSize = QSize(32, 32);
    input.timeoutSeconds = 5;
    const MessageBoxLayout asked = MessageBoxLayout::Compute(input);
    // The icon sits at (20,35), and the text starts at 92, which is 40 past the icon's right side
    // at 52.
    EXPECT_EQ(asked.iconRect, QRect(20, 35, 32, 32));
    EXPECT_EQ(asked.textRect.left(), 92);
    // The row runs Yes, No, Cancel. MB_DEFBUTTON3 makes index 2 the default.
    EXPECT_EQ(Ids(asked), (std::vector<int>{6, 7, 2}));
    EXPECT_EQ(asked.defaultButton, 2);
    EXPECT_TRUE(asked.hasCancel);
    const int width = 75 + 20;  // the countdown allowance of 13 × 6 / 4
    // Three 95-wide buttons with two 6-pixel gaps are centred in the box. The row sits 9 pixels
    // lower than the plain case at 85.
    EXPECT_EQ(asked.buttons[0].rect, QRect((asked.boxSize.width() - (3 * width + 12)) / 2, 85 + 9, width, 30));
    EXPECT_EQ(asked.buttons[1].rect.left(), asked.buttons[0].rect.right() + 1 + 6);

    input.type = MB_YESNO | MB_DEFBUTTON3;
    EXPECT_EQ(MessageBoxLayout::Compute(input).defaultButton, 0) << "a missing default falls back to the first";
    input.rightJustify = true;
    const MessageBoxLayout right = MessageBoxLayout::Compute(input);
    // With right justification the last button ends 40 pixels inside the box's right side.
    EXPECT_EQ(right.buttons.back().rect.right() + 1, right.boxSize.width() - 40);
}

TEST(MessageBoxLayoutTest, FaceSizedButtonsAreLaidOutFromTheirFinalSize)
{
    MessageBoxLayout::Input input = FixedMeasures();
    input.type = MB_OKCANCEL;
    input.timeoutSeconds = 5;
    // A face size from the skin replaces the measured size. Even with a countdown it stays 86 by
    // 28, with no allowance added.
    input.buttonFace = QSize(86, 28);
    const MessageBoxLayout layout = MessageBoxLayout::Compute(input);
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].rect.size(), QSize(86, 28));
    EXPECT_EQ(layout.buttons[1].rect.left(), layout.buttons[0].rect.right() + 1 + 6) << "no overlap";
    // The row is centred on the face widths plus one 6-pixel gap: (width - 178) / 2.
    EXPECT_EQ(layout.buttons[0].rect.left(), (layout.boxSize.width() - (2 * 86 + 6)) / 2);
}

TEST(MessageBoxLayoutTest, CustomButtonsAndCheckBox)
{
    MessageBoxLayout::Input input = FixedMeasures();
    input.type = MB_YESNO | MB_DONOTASKAGAIN;
    // Five captions are given but only four buttons, ids 23 to 26, are made. With custom captions
    // the MB_YESNO buttons are not used.
    input.customCaptions = {"A", "B", "C", "D", "E"};
    const MessageBoxLayout layout = MessageBoxLayout::Compute(input);
    EXPECT_EQ(Ids(layout), (std::vector<int>{23, 24, 25, 26}));
    EXPECT_FALSE(layout.hasCancel);
    EXPECT_FALSE(layout.okOnly);
    const int rowBottom = layout.buttons[0].rect.bottom() + 1;
    // The check box starts 12 pixels below the row, at x 17. Its width is 108 for the caption + 20
    // + 20, and its height is 20.
    EXPECT_EQ(layout.checkBoxRect, QRect(17, rowBottom + 12, 18 * 6 + 20 + 20, 20)) << "caption button width + check height";
    // The box height adds the check box's 20 and a bottom margin of 20 under it.
    EXPECT_EQ(layout.boxSize.height(), rowBottom + 12 + 20 + 20);
    EXPECT_EQ(layout.checkBoxCaption, QStringLiteral("Don't ask me again"));
}

TEST(DontAskAnswersTest, ValueNamesKeepNameAndLineApart)
{
    // An empty first argument drops that level from the key path; a non-empty one is placed before
    // the second.
    EXPECT_EQ(CDontAskAnswers::KeyName("", "Mardle"), "Software\\Mardle\\XMessageBox");
    EXPECT_EQ(CDontAskAnswers::KeyName("Co", "Mardle"), "Software\\Co\\Mardle\\XMessageBox");
    const std::string name = CDontAskAnswers::ValueName("game.cpp", 12);
    EXPECT_EQ(name.substr(name.size() - 2), "12");
    // Digits are kept out of the name part so the line number at the end cannot run into it. That
    // is why "a" with 12 and "a1" with 2 stay apart.
    EXPECT_EQ(name.find_first_of("0123456789"), name.size() - 2) << "the name part has no digits";
    EXPECT_NE(CDontAskAnswers::ValueName("a", 12), CDontAskAnswers::ValueName("a1", 2));
    // A 600-character name is cut to 490 characters before the single-digit line is added.
    EXPECT_EQ(CDontAskAnswers::ValueName(std::string(600, 'x'), 1).size(), 490u + 1);
}

// A message box on the staged skin, answered by ticks and clicks.
class SkinMessageBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin_testing::LoadStagedSkin(); }
    // Each test writes its answers to a file in its own temporary folder.
    void SetUp() override { CDontAskAnswers::SetFile((folder_.Path() / "answers").string()); }
    void TearDown() override { CDontAskAnswers::SetFile(""); }

    // The timer event goes straight to the box, so one call equals one tick of whichever timer id
    // is passed.
    static void Tick(CSkinDialogTemplate& box, int timerId)
    {
        QTimerEvent event(timerId);
        QApplication::sendEvent(&box, &event);
    }

    testing_support::TempFolder folder_;
};

TEST_F(SkinMessageBoxTest, CountdownShowsTheSecondsThenPressesTheDefaultButton)
{
    // The first tick shows 5 and the fifth shows 1 while the box stays open. The sixth tick
    // presses OK, id 1, and the result carries MB_TIMEOUT as well.
    SkinMsgBoxParams params = ChineseCaptionParams();
    params.Caption(MsgBoxCaption::Ok) = "确  定";
    params.timeoutSeconds = 5;
    CSkinDialogTemplate box(nullptr, QStringLiteral("三秒后关闭"), QStringLiteral("提示信息"), MB_OK, params, nullptr);
    box.show();
    CSkinButton* ok = box.Button(1);
    ASSERT_NE(ok, nullptr);
    for (int left = 5; left >= 1; --left) {
        Tick(box, box.CountdownTimerId());
        EXPECT_EQ(ok->text(), QStringLiteral("确  定 (%1)").arg(left));
    }
    EXPECT_TRUE(box.isVisible());
    Tick(box, box.CountdownTimerId());
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(std::uint32_t(box.result()), 1u | MB_TIMEOUT);
}

// The buttons are disabled from show. The title gains a space and the seconds left, 3 down to 1.
// The fourth tick enables the buttons and restores the plain title.
TEST_F(SkinMessageBoxTest, DisabledPeriodCountsInTheTitleThenEnablesTheButtons)
{
    SkinMsgBoxParams params;
    params.disabledSeconds = 3;
    CSkinDialogTemplate box(nullptr, QStringLiteral("请稍候"), QStringLiteral("提示"), MB_OKCANCEL, params, nullptr);
    box.show();
    EXPECT_FALSE(box.Button(1)->isEnabled());
    for (int left = 3; left >= 1; --left) {
        Tick(box, box.DisabledTimerId());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("提示 %1").arg(left));
        EXPECT_FALSE(box.Button(2)->isEnabled());
    }
    Tick(box, box.DisabledTimerId());
    EXPECT_TRUE(box.Button(1)->isEnabled());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("提示"));
}

// close() takes the same path as Escape. Yes/No has no cancel answer, so the box stays open. OK
// answers 1, and any set with Cancel answers 2.
TEST_F(SkinMessageBoxTest, EscapeFollowsTheButtonSet)
{
    struct Case {
        std::uint32_t type;
        bool ends;
        int result;
    };
    for (const Case& c : {Case{MB_YESNO, false, 0}, Case{MB_OK, true, 1}, Case{MB_OKCANCEL, true, 2},
                          Case{MB_YESNOCANCEL, true, 2}}) {
        CSkinDialogTemplate box(nullptr, QStringLiteral("?"), QStringLiteral("提示"), c.type, SkinMsgBoxParams{},
                                nullptr);
        box.show();
        box.close();
        EXPECT_EQ(!box.isVisible(), c.ends) << c.type;
        if (c.ends) {
            EXPECT_EQ(box.result(), c.result) << c.type;
        }
    }
}

// The answer is stored under the module text and line. The second call through SkinMessageBox
// returns the same Yes | MB_DONOTASKAGAIN without a box being answered.
TEST_F(SkinMessageBoxTest, TickedDontAskIsRememberedAndAnsweredWithoutABox)
{
    SkinMsgBoxParams params = ChineseCaptionParams();
    params.moduleText = "CGameClientDlg.cpp";
    params.line = 417;
    const std::uint32_t type = MB_YESNO | MB_ICONQUESTION | MB_DONOTASKAGAIN | MB_DEFBUTTON2;
    {
        CSkinDialogTemplate box(nullptr, QStringLiteral("离开?"), QStringLiteral("提示"), type, params, nullptr);
        box.show();
        ASSERT_NE(box.CheckBox(), nullptr);
        box.CheckBox()->click();
        box.Button(6)->click();
        EXPECT_EQ(std::uint32_t(box.result()), 6u | MB_DONOTASKAGAIN);
    }
    EXPECT_EQ(std::uint32_t(SkinMessageBox(nullptr, "离开?", "提示", type, &params)), 6u | MB_DONOTASKAGAIN);
    params.line = 418;
    qputenv("MARDLE_MESSAGEBOX_ANSWER", "default");
    EXPECT_EQ(SkinMessageBox(nullptr, "离开?", "提示", type, &params), 7) << "another line asks again";
    qunsetenv("MARDLE_MESSAGEBOX_ANSWER");
}

// A 1000-second wait is shortened so the first tick already shows 10. The five captions yield
// buttons 23 to 26 only, and the clicked id is returned as the result.
TEST_F(SkinMessageBoxTest, LongWaitsBecomeTenSecondsAndCustomButtonsAnswerWithTheirIds)
{
    SkinMsgBoxParams params;
    params.timeoutSeconds = 1000;
    params.customButtons = "甲\n乙\n丙\n丁\n戊";
    CSkinDialogTemplate box(nullptr, QStringLiteral("选一个"), QStringLiteral("提示"), MB_OK, params, nullptr);
    box.show();
    Tick(box, box.CountdownTimerId());
    EXPECT_EQ(box.Button(23)->text(), QStringLiteral("甲 (10)"));
    EXPECT_EQ(box.Button(27), nullptr);
    box.Button(26)->click();
    EXPECT_EQ(box.result(), 26);
}

// Markup in the message is kept as literal text. The newline makes the text rectangle at least two
// font lines tall.
TEST_F(SkinMessageBoxTest, OutsideTextIsShownAsPlainText)
{
    CSkinDialogTemplate box(nullptr, QStringLiteral("<b>玩家</b>\n第二行"), QStringLiteral("提示"), MB_OK,
                            SkinMsgBoxParams{}, nullptr);
    EXPECT_EQ(box.MessageText(), QStringLiteral("<b>玩家</b>\n第二行"));
    EXPECT_GE(box.Layout().textRect.height(), 2 * box.fontMetrics().height());
}

} // namespace

// The kept answers are never lost to a write: a file that cannot be read is left as it is,
// and one that can keeps its other answers.
TEST_F(SkinMessageBoxTest, AnAnswerWriteKeepsTheOtherAnswers)
{
    // Two writes under the same key must both stay readable, so the second write adds to the file
    // rather than replacing it.
    ASSERT_TRUE(CDontAskAnswers::Write("Key", "first", 6));
    ASSERT_TRUE(CDontAskAnswers::Write("Key", "second", 7));
    EXPECT_EQ(CDontAskAnswers::Read("Key", "first"), 6u);
    EXPECT_EQ(CDontAskAnswers::Read("Key", "second"), 7u);

    const std::filesystem::path file = CDontAskAnswers::File();
    // With all permissions removed the write must fail. Once the permissions are restored, the
    // earlier answers read back unchanged.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_FALSE(CDontAskAnswers::Write("Key", "third", 1));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(CDontAskAnswers::Read("Key", "first"), 6u);
    EXPECT_EQ(CDontAskAnswers::Read("Key", "second"), 7u);
}

namespace {

// MB_TOPMOST keeps the box above other windows; MB_SETFOREGROUND, like every box, takes
// the focus from the window that had it once the box shows.
TEST_F(SkinMessageBoxTest, TopmostStaysAboveAndTheBoxComesToTheForeground)
{
    // Each case checks the stay-on-top flag right after construction and again after show, so
    // showing neither adds nor drops it.
    struct Case {
        std::uint32_t type;
        bool onTop;
    };
    for (const Case c : {Case{MB_OK, false}, Case{MB_OK | MB_TOPMOST, true}, Case{MB_OK | MB_SETFOREGROUND, false},
                         Case{MB_YESNO | MB_TOPMOST | MB_SETFOREGROUND, true}}) {
        SCOPED_TRACE(c.type);
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        // Another window is made active first, so the box becoming active afterwards shows that it
        // took the focus.
        ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); })) << "the other window never became active";
        CSkinDialogTemplate box(nullptr, QStringLiteral("网络连接已断开"), QStringLiteral("提示"), c.type,
                                ChineseCaptionParams(), nullptr);
        EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
        box.show();
        EXPECT_TRUE(WaitUntil([&] { return box.isActiveWindow(); })) << "the box never came to the foreground";
        EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
    }
}

// A box asked to open at a place beyond the screen's edge opens wholly inside the screen;
// a place inside is kept.
TEST_F(SkinMessageBoxTest, AGivenPlaceIsKeptInsideTheScreen)
{
    // The first case lies inside the available area. The other two lie close enough to the right
    // or bottom edge that the box would overrun them and is moved.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint asked;
        bool kept;
    };
    for (const Case c : {Case{area.topLeft() + QPoint(10, 10), true}, Case{QPoint(area.right() - 20, area.top() + 5), false},
                         Case{area.bottomRight() - QPoint(5, 5), false}}) {
        SkinMsgBoxParams params = ChineseCaptionParams();
        params.x = c.asked.x();
        params.y = c.asked.y();
        CSkinDialogTemplate box(nullptr, QStringLiteral("你正在游戏中，强行退出将被扣分，确实要强退吗？"),
                                QStringLiteral("提示"), MB_YESNO, params, nullptr);
        // The position is read before show, so placement is already done in the constructor.
        const QRect placed(box.pos(), box.size());
        EXPECT_TRUE(area.contains(placed)) << c.asked.x() << "," << c.asked.y() << " placed at " << placed.x() << ","
                                           << placed.y();
        EXPECT_EQ(placed.topLeft() == c.asked, c.kept);
    }
}

} // namespace
