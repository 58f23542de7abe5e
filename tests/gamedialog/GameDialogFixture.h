#pragma once

#include "tests/app/ClientTestSupport.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// The game's dialog with its state and actions open to the tests; prompts and sounds are
// written down.
class OpenGameDlg : public CGameClientDlg {
public:
    using CGameClientDlg::OnCallColor;
    using CGameClientDlg::OnCallScore;
    using CGameClientDlg::OnClockTick;
    using CGameClientDlg::OnHandSelect;
    using CGameClientDlg::OnOutCard;
    using CGameClientDlg::OnSendConceal;
    using CGameClientDlg::OnStartGame;
    using CGameClientDlg::OnTableInputPressed;
    using CGameClientDlg::OnTableInputReleased;
    using CGameClientDlg::LocalUser;
    using CGameClientDlg::State;

    std::vector<std::string> prompts;
    std::vector<std::string> sounds;
    int closeRequests = 0;

    void CloseGameFrame(std::uint8_t force) override
    {
        ++closeRequests;
        CGameClientDlg::CloseGameFrame(force);
    }

    void ShowPrompt(const char* text, std::int32_t seconds) override
    {
        prompts.push_back(std::string(text) + " " + std::to_string(seconds));
        CGameClientDlg::ShowPrompt(text, seconds);
    }
    void PlayGameSound(const char* file) override { sounds.emplace_back(file); }

    // The leave-request dialogs: their scripted results (cancel when none is left), what
    // they were shown with, and what runs while one is open.
    std::deque<int> standupResults;
    std::string standupReason;
    std::vector<std::string> standupDialogs;
    std::function<void()> whileStandupDialogOpen;
    int RunStandupRequestDialog(bool forbidden, std::string& reason) override
    {
        standupDialogs.push_back(std::string("request") + (forbidden ? " forbidden" : ""));
        reason = standupReason;
        return NextStandupResult();
    }
    int RunStandupAnswerDialog(const std::string& name, const std::string& reason) override
    {
        standupDialogs.push_back("answer " + name + " " + reason);
        return NextStandupResult();
    }
    int NextStandupResult()
    {
        if (whileStandupDialogOpen)
            whileStandupDialogOpen();
        const int result = standupResults.empty() ? 2 : standupResults.front();
        if (!standupResults.empty())
            standupResults.pop_front();
        return result;
    }

    // The file dialog's answer (empty: cancelled), and the default names it was shown with.
    std::string replayPathAnswer;
    std::vector<std::string> replayPathDefaults;
    std::string AskReplayPath(bool, const std::string& defaultName) override
    {
        replayPathDefaults.push_back(defaultName);
        return replayPathAnswer;
    }
};

using GameDialogFixture = StartedClientTest<OpenGameDlg>;
