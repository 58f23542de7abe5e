/*
 * Declares the kernel behind the client-kernel interfaces and the feed interface tests use to play
 * the room. The calls are expected in the order InitKernel, StartKernel, CloseKernel: sends need
 * InitKernel, and delivery also needs StartKernel. Users are owned here in present_ and departed_
 * and handed out as raw pointers that stay valid for the kernel's life. The feed's user and Queue
 * methods only add closures to queue_, while SentMessages, DeliveredMessages and CallLog let a
 * test check what the client did.
 */
#pragma once

#include "components/kernel/CKernelUserItem.h"
#include "components/kernel/CLocalPropService.h"
#include "components/kernel/CLocalTable.h"
#include "interfaces/IClientKernelUserList.h"
#include "interfaces/IKernelTestFeed.h"

#include <QObject>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The stand-in platform kernel. Nothing goes to a network: what the client sends is kept,
// and the room's events come from the feed interface. Events wait in a queue and reach the
// sink in order from the event loop of the thread that made the kernel, never from inside
// a call of the client, and only while the kernel runs and delivery is on. The start
// delivers the room record first and the local user's enter before anything else.
class CClientKernel final : public IClientKernelUserList, public IKernelTestFeed {
public:
    CClientKernel();
    ~CClientKernel();

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::int32_t QueryInterface(const GUID& id, void** out) override;

    bool SetMessageProxy(IMessageProxy* proxy) override;
    bool InitKernel(const char* commandLine, IUnknownEx* sink) override;
    void CloseKernel() override;
    void SetMessageDelivery(std::uint8_t on) override;
    std::uint8_t IsMessageDelivery() override { return delivery_; }
    std::uint8_t IsQuitFree() override;
    // Points into the kernel; the record it shows changes with SetServerAttribute.
    const ServerAttribute* GetServerAttribute() override { return &room_; }
    void AllowUserLookon(std::uint8_t allow) override;
    void SetLookonRight(std::uint32_t userId, std::uint8_t allowed) override;
    std::uint8_t GetGameStatus() override { return gameStatus_; }
    // Sets the status at once, while QueueGameScene sets it only at delivery.
    void SetGameStatus(std::uint8_t status) override { gameStatus_ = status; }
    std::uint16_t GetMeChairID() override;
    IClientUserItem* GetMeUserItem() override { return local_; }
    IClientUserItem* GetUserItem(std::uint16_t chair) override;
    IClientUserItem* SearchUserItem(std::uint32_t userId) override;
    bool SendSocketData(std::uint16_t mainCmd, std::uint16_t subCmd, const void* data, std::uint16_t size) override;
    bool SendSocketCommand(std::uint16_t mainCmd, std::uint16_t subCmd) override;
    bool SendUserReady(const void* data, std::uint16_t size) override;
    bool SendChatMessage(std::uint32_t targetUserId, const char* text, std::uint32_t color,
                         std::int32_t reserved) override;
    bool KickUser(std::uint32_t userId) override;
    std::uint8_t SendStandupRequest(const char* text) override;
    void AnswerStandupRequest(std::uint16_t requester, std::uint8_t agreed) override;
    void TestNetSpeed(std::uint32_t userId) override;
    bool RequestSafeQuit() override;
    bool SendPropMessage(std::uint32_t kind, const void* data, std::uint16_t size) override;
    void StartKernel() override;
    void ShowTaskPage() override;
    void RequestChangeTable() override;
    bool OpenShop() override;

    std::int32_t NotifyLeftTable() override;
    void SignUpNextMatch() override;
    IClientUserItem* EnumUserItem(std::uint16_t index) override;
    void SetMatchFocusUser(std::uint32_t userId) override;
    std::uint32_t GetMatchFocusUser() override { return matchFocusUser_; }

    void SetServerAttribute(const ServerAttribute& room) override;
    void SetLocalUser(const KernelUserSetup& user) override;
    IClientUserItem* AddUser(const KernelUserSetup& user) override;
    bool UpdateUser(const KernelUserSetup& user, KernelUserEvent event) override;
    bool RemoveUser(std::uint32_t userId) override;
    void QueueSocketMessage(std::uint16_t mainCmd, std::uint16_t subCmd, const void* data,
                            std::uint16_t size) override;
    void QueueGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) override;
    void QueueSinkEvent(SinkEvent event) override;
    // -1 until a queued socket message reaches the sink, then 1 or 0 for the sink's last answer.
    int LastSocketAnswer() override { return lastSocketAnswer_; }
    const std::vector<KernelSentMessage>& SentMessages() override { return sent_; }
    const std::vector<KernelSentMessage>& DeliveredMessages() override { return delivered_; }
    std::size_t FalseSocketAnswers() override { return falseAnswers_; }
    // Zero when no table is hosted.
    std::size_t TableRefusals() override { return table_ ? table_->RefusalCount() : 0; }
    const std::vector<std::string>& CallLog() override { return callLog_; }
    std::size_t QueuedEventCount() override { return queue_.size(); }
    bool IsStarted() override { return started_; }
    bool IsClosed() override { return closed_; }
    const std::vector<std::string>& CommandLineArguments() override { return arguments_; }
    void SetQuitFree(std::uint8_t quitFree) override { quitFree_ = quitFree; }
    void SetSafeQuitAnswer(bool asked) override { safeQuitAnswer_ = asked; }
    void SetHallPresent(bool present) override { hallPresent_ = present; }
    void SetMatchFocus(std::uint32_t userId) override { matchFocusUser_ = userId; }

private:
    // Sends and requests need an initialised kernel that is not closed.
    bool IsLinked() const { return initialised_ && !closed_; }
    // Delivery needs all four: started, not closed, delivery on, and a sink.
    bool CanDeliver() const { return started_ && !closed_ && delivery_ != 0 && sink_ != nullptr; }
    void Log(std::string line) { callLog_.push_back(std::move(line)); }
    void Enqueue(SinkEvent event);
    void ScheduleDelivery();
    void DeliverQueued();
    void DeliverFront();
    void ReleaseSink();
    void CreateLocalUser(const std::vector<std::string>& commandLine);
    CKernelUserItem* FindPresent(std::uint32_t userId) const;

    // Starts at zero; Release deletes the kernel when the count returns to zero.
    std::uint32_t refCount_ = 0;
    // Target of the posted delivery calls, which run in its thread.
    std::unique_ptr<QObject> deliveryContext_;
    IClientKernelSink4* sink_ = nullptr;
    IMessageProxy* proxy_ = nullptr;
    std::vector<std::string> arguments_;
    ServerAttribute room_{};
    // In entering order; EnumUserItem and GetUserItem follow this order.
    std::vector<std::unique_ptr<CKernelUserItem>> present_;
    // Removed users, kept so pointers handed out earlier stay valid.
    std::vector<std::unique_ptr<CKernelUserItem>> departed_;
    // The present users by the id they entered with, so that a room of thousands finds each
    // at once.
    std::unordered_map<std::uint32_t, CKernelUserItem*> presentById_;
    // The first item of present_, made by InitKernel.
    CKernelUserItem* local_ = nullptr;
    std::deque<SinkEvent> queue_;
    bool initialised_ = false;
    bool started_ = false;
    bool closed_ = false;
    // Set while a DeliverQueued call is posted and has not yet run.
    bool deliveryScheduled_ = false;
    // Delivery is on until the client turns it off.
    std::uint8_t delivery_ = 1;
    std::uint8_t gameStatus_ = 0;
    // Empty unless a test sets it; IsQuitFree then derives the answer from the game status.
    std::optional<std::uint8_t> quitFree_;
    bool safeQuitAnswer_ = false;
    bool hallPresent_ = false;
    bool review_ = false;
    std::uint32_t matchFocusUser_ = 0;
    // -1 means no socket message has reached the sink yet.
    int lastSocketAnswer_ = -1;
    std::vector<KernelSentMessage> sent_;
    std::vector<std::string> callLog_;
    std::vector<KernelSentMessage> delivered_;
    std::size_t falseAnswers_ = 0;
    // Decided in InitKernel and used by StartKernel.
    bool hostsTable_ = false;
    std::unique_ptr<CLocalPropService> props_;
    // Last, so that it goes first: its pending steps hold this kernel.
    std::unique_ptr<CLocalTable> table_;
};
