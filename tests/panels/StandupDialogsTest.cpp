/*
 * Tests the two quit dialogs against a staged game folder: the request dialog, which offers to
 * send a request, force quit or cancel, and the answer dialog, which lets a player agree or refuse
 * before a countdown runs out. Each test builds a dialog on the tree's folder, then calls
 * InitDialog or exec. It drives the dialog with key events or button clicks and checks the result
 * codes and texts. Steps that need a running modal loop are queued with QTimer::singleShot(0)
 * before exec, so they run inside that loop. A folder that does not exist drives the request
 * dialog into its message-box path, which ScriptedApp records and answers.
 */
#include "panels/CStandupAnsDlg.h"
#include "panels/CStandupReqDlg.h"
#include "skin/CSkinButton.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Key presses as the keyboard gives them, one character each.
void Type(QWidget* widget, const QString& text)
{
    // Each character goes out as its own KeyPress with key code 0 and the character as its text,
    // so the edit gets text input with no key identity; no release event is sent.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &press);
    }
}

void PressKey(QWidget* widget, Qt::Key key)
{
    // Only the key code is sent, with no text, so Return acts as a key and not as typed input.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

class StandupDialogsTest : public testing::Test {
protected:
    // Appending an empty component gives the folder path a trailing separator, the same form as
    // the "/nonexistent/" literal used below.
    std::string GameFolder() const { return (tree.GameFolder() / "").string(); }

    // Each test gets its own staged tree, so no pictures or files are shared between tests.
    testing_support::StagedTree tree;
};

// The pictures are the game folder's: the background gives the size, every button its
// three-state strip.
TEST_F(StandupDialogsTest, BothDialogsWearTheGameFoldersPictures)
{
    CStandupReqDlg request(nullptr, GameFolder());
    ASSERT_TRUE(request.InitDialog());
    EXPECT_TRUE(request.IsBackgroundLoaded());
    // The dialog takes the size 380 by 196 from the background picture.
    EXPECT_EQ(request.size(), QSize(380, 196));
    // All three request buttons are checked for a loaded strip and the same 80 by 30 size.
    for (CSkinButton* button : {request.GetSendButton(), request.GetForceQuitButton(), request.GetCancelButton()}) {
        ASSERT_NE(button->ButtonImage(), nullptr);
        EXPECT_TRUE(button->ButtonImage()->IsLoaded());
        EXPECT_EQ(button->size(), QSize(80, 30));
    }
    CStandupAnsDlg answer(nullptr, GameFolder());
    ASSERT_TRUE(answer.InitDialog());
    EXPECT_TRUE(answer.IsBackgroundLoaded());
    for (CSkinButton* button : {answer.GetAgreeButton(), answer.GetRefuseButton()}) {
        ASSERT_NE(button->ButtonImage(), nullptr);
        EXPECT_TRUE(button->ButtonImage()->IsLoaded());
    }
}

// Without its background the request dialog cannot be shown: the application's box asks
// instead, with the same choices (no reason to send) and cancel as its default, so that the
// player can still ask or force the quit. The answer dialog still counts down.
TEST_F(StandupDialogsTest, WithoutItsBackgroundTheRequestAsksInABoxAndTheAnswerStillCountsDown)
{
    // These are the texts the box must show: the first when requests are allowed, the second when
    // they are forbidden.
    const std::string question =
        "游戏正在进行中，强退会被加倍扣分。您可以征求大家的同意后退出（每局只能请求2次），也可以强退。";
    const std::string forbiddenQuestion = "游戏正在进行中，强退会被加倍扣分。本局已不能再征求大家的同意。";
    // The answer is the id that ScriptedApp returns from the box. The ids follow the order of the
    // box's buttons from 23, so 23 is send with three buttons and force quit with two. IDCANCEL
    // stands for the box being closed some other way.
    const struct {
        const char* name;
        bool forbidden;
        int answer;
        int result;
    } cases[] = {
        {"send", false, 23, CStandupReqDlg::IdSend},
        {"force quit", false, 24, CStandupReqDlg::IdForceQuit},
        {"cancel", false, 25, CStandupReqDlg::IdCancel},
        {"closed otherwise", false, IDCANCEL, CStandupReqDlg::IdCancel},
        {"forbidden, force quit", true, 23, CStandupReqDlg::IdForceQuit},
        {"forbidden, cancel", true, 24, CStandupReqDlg::IdCancel},
    };
    // A single ScriptedApp serves every case, so its records pile up; each case reads the last
    // entry, and six boxes are counted at the end.
    ScriptedApp app;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh dialog for each case, on a folder that does not exist, so the background cannot
        // load.
        CStandupReqDlg request(nullptr, "/nonexistent/");
        request.SetRequestForbidden(each.forbidden);
        app.answers = {each.answer};
        EXPECT_EQ(request.exec(), each.result);
        EXPECT_EQ(request.GetReason(), "");
        ASSERT_FALSE(app.boxTexts.empty());
        EXPECT_EQ(app.boxTexts.back(), each.forbidden ? forbiddenQuestion : question);
        EXPECT_EQ(app.boxButtons.back(), each.forbidden ? "强退\n取消" : "发送请求\n强退\n取消");
        // Cancel is the default button: the third of three, or the second of two when sending is
        // forbidden.
        EXPECT_EQ(app.boxStyles.back() & MB_DEFMASK, each.forbidden ? MB_DEFBUTTON2 : MB_DEFBUTTON3);
    }
    EXPECT_EQ(app.boxTexts.size(), 6u);
    CStandupAnsDlg answer(nullptr, "/nonexistent/");
    answer.SetRequestInfo("电脑甲", "有事");
    // InitDialog still succeeds with no pictures, and the countdown starts at 8 seconds.
    EXPECT_TRUE(answer.InitDialog());
    EXPECT_EQ(answer.GetSecondsLeft(), 8);
}

// Send takes the reason; the reason holds 32 units of the platform's text (a Chinese
// character two), whatever is typed.
TEST_F(StandupDialogsTest, SendTakesAReasonOfAtMost32Units)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    // First case: 40 letters keep their first 32. Second: 20 Chinese characters are 40 units, and
    // 16 of them are kept. Third: "a" plus 16 characters would be 33 units; "a" and 15 characters
    // make 31, and the next character would pass 32, so only whole characters are kept.
    for (const Case c : {Case{"abcdefghijklmnopqrstuvwxyz0123456789ABCD", "abcdefghijklmnopqrstuvwxyz012345"},
                         Case{"家里有事家里有事家里有事家里有事家里有事", "家里有事家里有事家里有事家里有事"},
                         Case{"a家里有事家里有事家里有事家里有事", "a家里有事家里有事家里有事家里有"}}) {
        SCOPED_TRACE(c.typed);
        CStandupReqDlg request(nullptr, GameFolder());
        ASSERT_TRUE(request.InitDialog());
        // The dialog is shown before typing, so the input reaches a visible edit.
        request.show();
        Type(request.GetReasonEdit(), QString::fromUtf8(c.typed));
        // The click ends the dialog without exec, so result() already holds the send code.
        request.GetSendButton()->click();
        EXPECT_EQ(request.result(), CStandupReqDlg::IdSend);
        EXPECT_EQ(request.GetReason(), c.kept);
    }
}

TEST_F(StandupDialogsTest, ForbiddenRequestsLeaveOnlyForceQuitAndCancel)
{
    CStandupReqDlg request(nullptr, GameFolder());
    request.SetRequestForbidden(true);
    ASSERT_TRUE(request.InitDialog());
    EXPECT_FALSE(request.GetSendButton()->isEnabled());
    EXPECT_FALSE(request.GetReasonEdit()->isEnabled());
    EXPECT_EQ(request.GetReasonEdit()->text(), "禁止发送申请");
    EXPECT_TRUE(request.GetForceQuitButton()->isEnabled());
    EXPECT_TRUE(request.GetCancelButton()->isEnabled());
    // OnSend is called directly, which gets past the disabled button, so the check shows that the
    // handler itself refuses while sending is forbidden.
    request.OnSend();
    EXPECT_EQ(request.result(), 0) << "send does nothing";
    request.GetForceQuitButton()->click();
    EXPECT_EQ(request.result(), CStandupReqDlg::IdForceQuit);
}

TEST_F(StandupDialogsTest, EnterDoesNotSend)
{
    CStandupReqDlg request(nullptr, GameFolder());
    ASSERT_TRUE(request.InitDialog());
    request.show();
    Type(request.GetReasonEdit(), "x");
    // Return in the reason edit must not trigger a default button: the dialog stays visible and
    // its result stays 0.
    PressKey(request.GetReasonEdit(), Qt::Key_Return);
    EXPECT_TRUE(request.isVisible());
    EXPECT_EQ(request.result(), 0);
}

// The count-down: each second shows what is left; at none the request is refused.
TEST_F(StandupDialogsTest, TheAnswerCountsDownAndRefusesAtTheEnd)
{
    CStandupAnsDlg answer(nullptr, GameFolder());
    answer.SetRequestInfo("电脑甲", "家里有事");
    int result = -1;
    // The queued call runs once exec's loop has started. The first check sees 8, seven manual
    // ticks show 7 down to 1 with the dialog still visible, and the eighth tick reaches 0 and
    // refuses, which ends exec.
    QTimer::singleShot(0, &answer, [&] {
        EXPECT_EQ(answer.GetSecondsText(), "8");
        for (int second = 7; second >= 1; --second) {
            answer.OnCountdownTick();
            EXPECT_EQ(answer.GetSecondsText(), QString::number(second));
            EXPECT_TRUE(answer.isVisible());
        }
        answer.OnCountdownTick();
    });
    // InitDialog is not called here; the checks in the queued call rely on the dialog being set up
    // by the time exec's loop runs.
    result = answer.exec();
    EXPECT_EQ(result, CStandupAnsDlg::IdRefuse);
    EXPECT_EQ(answer.GetSecondsLeft(), 0);
}

TEST_F(StandupDialogsTest, AgreeEndsWithOne)
{
    CStandupAnsDlg answer(nullptr, GameFolder());
    answer.SetRequestInfo("电脑甲", "家里有事");
    // The click happens inside exec's loop, and it ends the loop with the agree code.
    QTimer::singleShot(0, &answer, [&] { answer.GetAgreeButton()->click(); });
    EXPECT_EQ(answer.exec(), CStandupAnsDlg::IdAgree);
}

// The name is cut to 16 units on a whole character; names and reasons are plain text.
TEST_F(StandupDialogsTest, TheRequestLineCutsTheNameOnAWholeCharacterAndShowsOutsideTextAsItIs)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // Ten Chinese characters are 20 units and are cut to 8 (16 units). Fifteen letters plus one
    // Chinese character would be 17 units, and that character would cross 16, so it is dropped and
    // 15 letters remain. Twenty letters are cut to 16. Markup is shown as it is.
    for (const Case c : {Case{"一二三四五六七八九十", "一二三四五六七八"}, Case{"abcdefghijklmno一", "abcdefghijklmno"},
                         Case{"abcdefghijklmnopqrst", "abcdefghijklmnop"}, Case{"<b>&amp;</b>", "<b>&amp;</b>"}}) {
        SCOPED_TRACE(c.name);
        CStandupAnsDlg answer(nullptr, GameFolder());
        answer.SetRequestInfo(c.name, "<i>reason</i>");
        ASSERT_TRUE(answer.InitDialog());
        EXPECT_EQ(answer.GetRequestLine().toStdString(),
                  std::string("用户 [") + c.shown + "] 请求退出游戏,您是否同意?");
        // Every label in the dialog must use plain text, so markup in a name or reason is never
        // rendered.
        for (QLabel* label : answer.findChildren<QLabel*>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(answer.GetReasonEdit()->text(), "<i>reason</i>");
        // The reason appears unchanged in an edit that cannot be changed.
        EXPECT_TRUE(answer.GetReasonEdit()->isReadOnly());
    }
}

} // namespace
