#include "panels/CGameFrameControl.h"
#include "panels/CSCEdit.h"
#include "panels/CUserListView.h"
#include "tests/gamedialog/HandFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Where the keyboard focus is when a key comes.
enum class Focus { ChatInput, PlayerList, SendButton, Table };

struct WindowKeyCase {
    const char* name;
    Focus focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    bool closes;            // the window closes (no hand runs: no question)
    bool asksForReplay;     // key 8 reached the table: it asks for a replay file
    const char* chatInput;  // what the chat input holds afterwards
};

void PrintTo(const WindowKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

// The window's keys between hands, with the focus in the side panel or on the table.
class WindowKeysTest : public HandTest, public testing::WithParamInterface<WindowKeyCase> {
protected:
    QWidget* FocusWidget(Focus focus)
    {
        CGameFrameControl* panel = dialog->GetFacePanel();
        switch (focus) {
        case Focus::ChatInput: return panel->GetChatEdit();
        case Focus::PlayerList: return panel->GetUserList();
        case Focus::SendButton: return panel->GetButton(CGameFrameControl::IdSend);
        case Focus::Table: return dialog->GetGameView()->GetHwnd();
        }
        return nullptr;
    }

    // A key stroke as the window system delivers it to the focus widget: the shortcut
    // override, the press and the release, each passed on to the parents when not taken.
    static void Stroke(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, text);
            QApplication::sendEvent(target, &event);
        }
    }
};

TEST_P(WindowKeysTest, TheWindowsKeysWorkWhereverTheFocusIsAndTextKeysTypeIntoTheChat)
{
    const WindowKeyCase& c = GetParam();
    Scene(0);
    QWidget* target = FocusWidget(c.focus);
    ASSERT_NE(target, nullptr);
    dialog->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return target->hasFocus(); }, 10000))
        << "the focus did not reach the " << c.name << " widget";

    Stroke(QApplication::focusWidget(), c.key, c.modifiers, QString::fromUtf8(c.text));
    if (c.closes) {
        EXPECT_TRUE(WaitUntil([&] { return !dialog->IsWindowAlive(); }, 10000)) << "the window did not close";
        ReleaseFeed();
        return;
    }
    Settle();
    EXPECT_TRUE(dialog->IsWindowAlive());
    EXPECT_EQ(dialog->replayPathDefaults.size(), c.asksForReplay ? 1u : 0u);
    EXPECT_EQ(dialog->GetFacePanel()->GetChatEdit()->text().toStdString(), c.chatInput);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeysTest,
    testing::Values(
        WindowKeyCase{"AltQInTheChatInput", Focus::ChatInput, Qt::Key_Q, Qt::AltModifier, "q", true, false, ""},
        WindowKeyCase{"AltQInThePlayerList", Focus::PlayerList, Qt::Key_Q, Qt::AltModifier, "q", true, false, ""},
        WindowKeyCase{"AltQOnAPanelButton", Focus::SendButton, Qt::Key_Q, Qt::AltModifier, "q", true, false, ""},
        WindowKeyCase{"AltQOnTheTable", Focus::Table, Qt::Key_Q, Qt::AltModifier, "q", true, false, ""},
        WindowKeyCase{"EightTypesIntoTheChatInput", Focus::ChatInput, Qt::Key_8, Qt::NoModifier, "8", false, false,
                      "8"},
        WindowKeyCase{"EightInThePlayerListLooksForAPlayer", Focus::PlayerList, Qt::Key_8, Qt::NoModifier, "8", false,
                      false, ""},
        WindowKeyCase{"EightOnAPanelButtonOpensAReplay", Focus::SendButton, Qt::Key_8, Qt::NoModifier, "8", false,
                      true, ""},
        WindowKeyCase{"EightOnTheTableOpensAReplay", Focus::Table, Qt::Key_8, Qt::NoModifier, "8", false, true, ""}),
    [](const testing::TestParamInfo<WindowKeyCase>& info) { return std::string(info.param.name); });

} // namespace
