#pragma once

#include "interfaces/IClientKernelSink4.h"
#include "interfaces/IClientUserItem.h"
#include "interfaces/IUnknownEx.h"
#include "interfaces/ServerAttribute.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Our own interface of the stand-in kernel, asked for through the kernel's query: a test
// (or the local table) feeds the kernel's events through it and reads what the client sent.
// The kernel hosts its local table unless the environment says MARDLE_KERNEL_EVENTS=feed:
// then the feed is the only source of events besides the kernel's own answers to the
// client's calls (the chat echo, the network-speed reply).
// Fed events take the kernel's ordinary way: queued, delivered on the user-interface thread
// once the kernel runs and delivery is on.
inline constexpr GUID IID_IKernelTestFeed = GuidFromText("6D3B1F0A-2C47-4E0B-9A51-7E2D4C8B1F36");

// Everything the kernel knows of one user, as its user item answers it.
struct KernelUserSetup {
    std::uint32_t userId = 0;
    std::string nickname;
    std::string accounts;             // empty: the nickname
    std::uint32_t displayId = 0;      // 0: the user id
    std::uint32_t faceId = 0;
    std::uint32_t customFaceKey = 0;  // 0: no custom face
    std::int64_t goldEggs = 0;
    std::int64_t happyBeans = 0;
    UserScoreRecord score{};
    std::uint32_t regionKey = 0;
    std::uint16_t tableId = 0;
    std::uint16_t chair = INVALID_CHAIR;
    std::uint8_t status = 0;
    std::uint8_t lookon = 0;
    std::uint8_t allowLookon = 0;      // a watcher may see this player's cards
    std::uint8_t allowUserLookon = 0;  // this player lets others watch
    std::int32_t memberOrder = MEMBER_ORDER_NONE;
    std::uint32_t rank = 0;
    std::uint8_t gender = 0;
    std::uint32_t chatRights = CHAT_RIGHT_TALK;
    std::uint32_t matchStatusFlags = 0;
    std::uint32_t matchRank = 0;
    std::int32_t matchValue = 0;
    std::uint32_t teamId = 0;
};

// The kernel event that follows an in-place change of a user.
enum class KernelUserEvent { Score, Status, NetState, Update };

struct KernelSentMessage {
    std::uint16_t mainCmd = 0;
    std::uint16_t subCmd = 0;
    std::vector<std::uint8_t> body;
};

class IKernelTestFeed : public IUnknownEx {
public:
    using SinkEvent = std::function<void(IClientKernelSink4& sink)>;

    // The room record; after the start it is also delivered again as an event.
    virtual void SetServerAttribute(const ServerAttribute& room) = 0;
    // Changes the local user in place; no event.
    virtual void SetLocalUser(const KernelUserSetup& user) = 0;
    // A user enters; the item lives as long as the kernel.
    virtual IClientUserItem* AddUser(const KernelUserSetup& user) = 0;
    // Changes a present user (the local user too) in place just before the event reaches
    // the sink, so that the event finds the new values; false for an unknown user.
    virtual bool UpdateUser(const KernelUserSetup& user, KernelUserEvent event) = 0;
    // The user leaves (a leave event); false for an unknown user.
    virtual bool RemoveUser(std::uint32_t userId) = 0;
    virtual void QueueSocketMessage(std::uint16_t mainCmd, std::uint16_t subCmd, const void* data,
                                    std::uint16_t size) = 0;
    // The status is stored and set just before the scene reaches the sink.
    virtual void QueueGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) = 0;
    // Any other sink event.
    virtual void QueueSinkEvent(SinkEvent event) = 0;

    // The sink's answer to the last delivered socket message: 1, 0, or -1 before any.
    virtual int LastSocketAnswer() = 0;
    virtual const std::vector<KernelSentMessage>& SentMessages() = 0;
    // The socket messages delivered to the client, in order, and how many it answered false.
    virtual const std::vector<KernelSentMessage>& DeliveredMessages() = 0;
    virtual std::size_t FalseSocketAnswers() = 0;
    // The client messages the local table refused; 0 without the table.
    virtual std::size_t TableRefusals() = 0;
    // One line per other call of the client, such as "KickUser 42"; a prop message names its
    // kind, its size and its body in hexadecimal.
    virtual const std::vector<std::string>& CallLog() = 0;
    virtual std::size_t QueuedEventCount() = 0;
    virtual bool IsStarted() = 0;
    virtual bool IsClosed() = 0;
    // The client's command line as the kernel split it, program path first.
    virtual const std::vector<std::string>& CommandLineArguments() = 0;

    virtual void SetQuitFree(std::uint8_t quitFree) = 0;
    virtual void SetSafeQuitAnswer(bool asked) = 0;
    // Whether a hall is there to show the shop; the stand-in has none unless told.
    virtual void SetHallPresent(bool present) = 0;
    // The user whose match progress the room says the local user follows; the client's own
    // choice of it is written to the call log.
    virtual void SetMatchFocus(std::uint32_t userId) = 0;

protected:
    ~IKernelTestFeed() = default;
};
