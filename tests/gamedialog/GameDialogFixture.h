#pragma once

#include "interfaces/IKernelTestFeed.h"
#include "tests/app/ClientTestSupport.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <string>
#include <vector>

// The game's dialog with its state open to the tests.
class OpenGameDlg : public CGameClientDlg {
public:
    using CGameClientDlg::State;
};

// The staged client started with the stand-in kernel, its game dialog and the kernel's feed.
class GameDialogFixture : public testing::Test {
protected:
    void TearDown() override
    {
        if (feed != nullptr)
            feed->Release();
        feed = nullptr;
        app.ExitInstance();
    }

    void Start(std::vector<std::string> switches = {})
    {
        switches.insert(switches.begin(), "Mardle");
        std::vector<char*> argv;
        for (auto& each : switches)
            argv.push_back(each.data());
        app.SetProgramPath(tree.GameFolder() / "Mardle");
        app.PrepareRun(static_cast<int>(argv.size()), argv.data());
        app.makeDialog = [this] { return dialog = new OpenGameDlg(); };
        ASSERT_TRUE(app.InitInstance()) << (app.boxTexts.empty() ? "" : app.boxTexts.back());
        void* out = nullptr;
        ASSERT_NE(dialog->QueryKernelInterface(IID_IKernelTestFeed, &out), nullptr);
        feed = static_cast<IKernelTestFeed*>(out);
        Settle();
    }

    // Runs the event loop until the kernel has delivered everything it holds.
    void Settle()
    {
        QElapsedTimer clock;
        clock.start();
        do {
            RunEventsFor(5);
        } while (feed != nullptr && feed->QueuedEventCount() != 0 && clock.elapsed() < 2000);
    }

    testing_support::StagedTree tree;
    ScriptedApp app;
    OpenGameDlg* dialog = nullptr;
    IKernelTestFeed* feed = nullptr;
};
