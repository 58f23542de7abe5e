/*
 * Stands in for the game frame: it implements every callback of IClientKernelSink4, writes one
 * text line to events for each callback a test checks, and does nothing for the rest.
 * QueryInterface answers the base id and every sink version with the same pointer and counts
 * references, so a test can see that the kernel gave back everything it took. The fixture sets the
 * kernel pointer before init, which lets OnGameScene ask the kernel for its status while the scene
 * is being delivered. The lines are built so that a test can compare the whole sequence with
 * ElementsAre.
 */
#pragma once

#include "interfaces/IClientKernel.h"
#include "interfaces/IClientKernelSink4.h"

#include <string>
#include <vector>

// A kernel sink that writes down every event it gets, with what the kernel said at that
// moment where a test needs it.
class RecordingSink final : public IClientKernelSink4 {
public:
    // One line per event in delivery order, such as "Socket 100/3 2" for main command 100, sub
    // command 3 and a two-byte body.
    std::vector<std::string> events;
    IClientKernel* kernel = nullptr;
    // Stays 0xFF until a scene arrives, and is also set to 0xFF by a scene that arrives while no
    // kernel is set.
    std::uint8_t statusSeenByScene = 0xFF;
    // Returned from every OnSocketMessage.
    bool socketAnswer = true;
    // A count only: nothing is freed when it reaches zero, and each AddRef and Release returns the
    // new count.
    std::uint32_t references = 0;
    // Starts at the largest value, so a test can tell that a reply overwrote it.
    std::uint32_t lastNetSpeedMs = 0xFFFFFFFF;

    std::uint32_t AddRef() override { return ++references; }
    std::uint32_t Release() override { return --references; }
    // Each of the five known ids gets the same IClientKernelSink4 pointer and one added reference;
    // any other id gets null and E_NOINTERFACE without one.
    std::int32_t QueryInterface(const GUID& id, void** out) override
    {
        const bool known = id == IID_IUnknownEx || id == IID_IClientKernelSink || id == IID_IClientKernelSink2
            || id == IID_IClientKernelSink3 || id == IID_IClientKernelSink4;
        *out = known ? static_cast<IClientKernelSink4*>(this) : nullptr;
        if (!known)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    // There is no window; the frame window is null.
    void* GetFrameWindow() override { return nullptr; }
    void ResetGameFrame() override { events.push_back("ResetGameFrame"); }
    void CloseGameFrame(std::uint8_t) override { events.push_back("CloseGameFrame"); }
    bool Reserved6() override { return true; }
    // The body is not kept, only its size.
    bool OnSocketMessage(const KernelCommandHeader& header, const void*, std::uint16_t size) override
    {
        events.push_back("Socket " + std::to_string(header.wMainCmdID) + "/" + std::to_string(header.wSubCmdID) + " "
                         + std::to_string(size));
        return socketAnswer;
    }
    bool Reserved8() override { return false; }
    bool OnServerAttribute(const ServerAttribute& room) override
    {
        events.push_back("ServerAttribute " + std::to_string(room.wChairCount));
        return true;
    }
    bool OnRoundInfo(std::uint8_t, std::uint16_t, std::uint16_t, std::uint16_t) override { return true; }
    // Reads the kernel's status during the delivery, which shows whether the kernel set it before
    // calling the handler.
    bool OnGameScene(std::uint8_t status, std::uint8_t, const void*, std::uint16_t) override
    {
        statusSeenByScene = kernel ? kernel->GetGameStatus() : 0xFF;
        events.push_back("GameScene " + std::to_string(status));
        return true;
    }
    // A null receiver means the chat went to everybody and is written as "-".
    bool OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text, std::uint32_t color,
                    std::int32_t) override
    {
        events.push_back("Chat " + std::to_string(sender->GetUserID()) + " "
                         + (receiver ? std::to_string(receiver->GetUserID()) : "-") + " " + text + " "
                         + std::to_string(color));
        return true;
    }
    void OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t) override
    {
        events.push_back("Enter " + std::to_string(user->GetUserID()) + " " + std::to_string(chair));
    }
    void OnEventUserLeave(IClientUserItem* user, std::uint16_t, std::uint8_t) override
    {
        events.push_back("Leave " + std::to_string(user->GetUserID()));
    }
    void OnEventUserScore(IClientUserItem* user, std::uint16_t, std::uint8_t) override
    {
        events.push_back("Score " + std::to_string(user->GetUserID()) + " " + std::to_string(user->GetUserScore()->lScore));
    }
    void OnEventUserStatus(IClientUserItem* user, std::uint16_t, std::uint8_t) override
    {
        events.push_back("Status " + std::to_string(user->GetUserID()) + " " + std::to_string(user->GetUserStatus()));
    }
    // Writes the status before the change next to the item's current status.
    void OnEventUserNetState(IClientUserItem* user, std::uint16_t, std::uint8_t previous, std::uint8_t) override
    {
        events.push_back("NetState " + std::to_string(user->GetUserID()) + " " + std::to_string(previous) + "->"
                         + std::to_string(user->GetUserStatus()));
    }
    void OnUserUpdate(IClientUserItem* user, std::int32_t) override
    {
        events.push_back("Update " + std::to_string(user->GetUserID()) + " " + std::to_string(user->GetGoldEggs()));
    }
    void OnLookonAllow(std::uint8_t, std::int32_t, std::uint16_t) override {}
    bool OnSystemMessage(std::uint16_t, const char*, std::uint16_t) override { return true; }
    void OnKickedOut(std::uint32_t, const char*, std::uint8_t) override {}
    void OnTableDismissed(std::uint8_t) override {}
    void OnAutoLeaveTable(std::uint8_t) override {}
    void OnPropInfo(std::uint32_t, const char*, std::uint8_t, std::uint16_t, std::uint8_t, std::uint32_t, std::uint8_t,
                    const char*) override
    {
    }
    void OnUserPropChange(std::uint32_t, std::int32_t, std::uint32_t, std::uint32_t) override {}
    void OnBuyPropSuccess(std::uint32_t) override {}
    void OnBuyPropFailed(std::uint8_t) override {}
    void OnRoundPlayed(std::int32_t) override {}
    void OnStandupRequest(std::uint16_t, const char*) override {}
    void OnStandupAnswer(std::uint8_t, std::uint16_t) override {}
    // Only the user id goes into the line, since the measured time differs from run to run; the
    // time is kept apart for a range check.
    void OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds) override
    {
        events.push_back("NetSpeed " + std::to_string(userId));
        lastNetSpeedMs = milliseconds;
    }
    void OnSafeQuitResult(std::uint8_t granted) override { events.push_back("SafeQuit " + std::to_string(granted)); }
    void OnServerValue(std::int32_t, std::int32_t) override {}
    void OnGiftEffect(std::uint16_t, const void*) override {}
    void OnRewardGained(std::int32_t, std::int32_t) override {}
    void Reserved37(std::int32_t, std::int32_t) override {}
    void Reserved38(std::int32_t, std::int32_t) override {}
    void Reserved39(std::int32_t, std::int32_t) override {}
    void OnMatchConfig(const std::uint8_t*, std::uint32_t) override {}
    void OnMatchStatus(const std::uint8_t*, std::uint32_t) override {}
    void OnMatchResult(std::int32_t) override {}
    void OnMatchScore(std::int32_t) override {}
    void OnMatchOver() override {}
    void OnMatchRankInfo(const std::uint8_t*, std::uint32_t) override {}
    void Reserved46(std::uint8_t) override {}
    void OnMatchInfo(const std::uint8_t*, std::uint32_t, std::uint8_t) override {}
    bool AllowUserCommand(IClientUserItem*) override { return true; }
    void OnMatchSignUpResult(std::int32_t) override {}
    void OnMatchEliminateScore(std::int32_t) override {}
    void OnUserPropertiesChanged(IClientUserItem*, const std::vector<std::uint32_t>*) override {}
    void OnMatchReady() override {}
};
