#pragma once

#include "app/CGameFrameApp.h"
#include "app/MessageBoxStyles.h"
#include "game/CGameClientDlg.h"
#include "interfaces/IKernelTestFeed.h"
#include "tests/support/StagedTree.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline void RunEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (clock.elapsed() < milliseconds);
}

// An application whose message boxes are answered from a script and written down.
class ScriptedApp : public CGameFrameApp {
public:
    std::function<CGameFrameDlg*()> makeDialog;
    std::vector<std::string> boxTexts;
    std::vector<std::string> logLines;
    std::vector<std::uint32_t> boxStyles;
    // The custom buttons of each box ("\n" between them); empty for the standard ones.
    std::vector<std::string> boxButtons;
    // Seconds after which each box closed itself; 0 for a box that waits.
    std::vector<int> boxTimeouts;
    // Runs once, while the next box is open.
    std::function<void()> whileBoxOpen;
    std::deque<int> answers;

    using CGameFrameApp::PrepareRun;
    using CGameFrameApp::SetProgramPath;

    CGameFrameDlg* CreateMainDialog() override { return makeDialog ? makeDialog() : nullptr; }
    void LogText(const std::string& text) override { logLines.push_back(text); }

    int ShowMessageBox(const std::string& text, std::uint32_t style, std::uint32_t, MessageBoxParams* params) override
    {
        boxTexts.push_back(text);
        boxStyles.push_back(style);
        boxButtons.push_back(params != nullptr ? params->customButtons : std::string());
        boxTimeouts.push_back(params != nullptr ? params->timeoutSeconds : 0);
        if (whileBoxOpen)
            std::exchange(whileBoxOpen, nullptr)();
        const int answer = answers.empty() ? IDNO : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
};

// The game's dialog with its routed operations written down.
class RecordingDlg : public CGameClientDlg {
public:
    std::vector<std::string> calls;

    bool OnGameMessage(std::uint16_t subCmd, const void*, std::uint16_t size) override
    {
        calls.push_back("Game " + std::to_string(subCmd) + " " + std::to_string(size));
        return true;
    }
    bool OnFrameMessage(std::uint16_t subCmd, const void*, std::uint16_t size) override
    {
        calls.push_back("Frame " + std::to_string(subCmd) + " " + std::to_string(size));
        return true;
    }
    void ResetGameFrame() override { calls.push_back("Reset"); }
    void OnMatchInfo(const std::uint8_t*, std::uint32_t size, std::uint8_t kind, std::uint16_t value) override
    {
        calls.push_back("MatchInfo " + std::to_string(size) + " " + std::to_string(kind) + " " + std::to_string(value));
    }
    void OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override
    {
        calls.push_back("Enter " + std::to_string(user->GetUserID()) + " " + std::to_string(chair));
        CGameClientDlg::OnEventUserEnter(user, chair, lookon);
    }
    bool OnServerAttribute(const ServerAttribute& room) override
    {
        calls.push_back("Room");
        return CGameClientDlg::OnServerAttribute(room);
    }
    void OnStandupRequest(std::uint16_t chair, const char* text) override
    {
        calls.push_back("Standup " + std::to_string(chair) + " " + text);
    }
    void OnGiftEffect(std::uint16_t size, const void* body) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(body);
        calls.push_back("Gift " + std::to_string(size) + " " + std::to_string(bytes[size - 1]));
    }
    void OnUserPropertiesChanged(IClientUserItem* user, const std::vector<std::uint32_t>* propertyIds) override
    {
        propertiesUser = user;
        calls.push_back("Properties " + std::to_string(propertyIds->size()) + " " + std::to_string(propertyIds->back()));
    }

    IClientUserItem* propertiesUser = nullptr;
};

// The staged client started with the stand-in kernel, a game dialog of type `Dialog` and
// the kernel's test feed.
template <class Dialog>
class StartedClientTest : public testing::Test {
protected:
    void TearDown() override
    {
        ReleaseFeed();
        app.ExitInstance();
    }

    // Starts the client on the staged copy with the given command-line switches and lets
    // the kernel's first events arrive.
    void Start(std::vector<std::string> switches = {})
    {
        switches.insert(switches.begin(), "Mardle");
        std::vector<char*> argv;
        for (auto& each : switches)
            argv.push_back(each.data());
        app.SetProgramPath(tree.GameFolder() / "Mardle");
        app.PrepareRun(static_cast<int>(argv.size()), argv.data());
        app.makeDialog = [this] { return dialog = new Dialog(); };
        ASSERT_TRUE(app.InitInstance()) << (app.boxTexts.empty() ? "" : app.boxTexts.back());
        void* out = nullptr;
        ASSERT_NE(dialog->QueryKernelInterface(IID_IKernelTestFeed, &out), nullptr);
        feed = static_cast<IKernelTestFeed*>(out);
        Settle();
    }

    // Runs the event loop until the kernel has delivered everything it holds; a kernel that
    // still holds events after the limit fails the test here rather than in a later value.
    void Settle()
    {
        RunEventsFor(5);
        EXPECT_TRUE(WaitUntil([this] { return feed == nullptr || feed->QueuedEventCount() == 0; }))
            << "the kernel still holds " << feed->QueuedEventCount() << " events";
    }

    // A frame message (main command 101) and any other kernel event, each delivered before
    // the call returns.
    void Frame(std::uint16_t subCommand, const std::vector<std::uint8_t>& body)
    {
        feed->QueueSocketMessage(101, subCommand, body.data(), static_cast<std::uint16_t>(body.size()));
        Settle();
    }

    void Event(IKernelTestFeed::SinkEvent event)
    {
        feed->QueueSinkEvent(std::move(event));
        Settle();
    }

    // The kernel's library goes with the window: the feed must be given back first.
    void ReleaseFeed()
    {
        if (feed != nullptr)
            feed->Release();
        feed = nullptr;
    }

    testing_support::StagedTree tree;
    ScriptedApp app;
    Dialog* dialog = nullptr;
    IKernelTestFeed* feed = nullptr;
};
