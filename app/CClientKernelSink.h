/*
 * Declares the adapter the kernel calls into, overriding the IClientKernelSink4 entries grouped as
 * frame control, socket and scene data, user events, props, and match events. The destructor is
 * private, so an instance must be made with new and can end only through Release. An instance on
 * the stack, or held as a member, does not compile where it would be destroyed. The object owns
 * nothing beyond its reference count and a reference to the dialog it was built for.
 */
#pragma once

#include "interfaces/IClientKernelSink4.h"

// Only a reference is held, so the full dialog type is needed only in the .cpp.
class CGameFrameDlg;

// The object through which the kernel reaches the main dialog: every sink operation is
// forwarded to the dialog's operation of the same event. One object serves all five
// interface ids; it deletes itself when its last reference goes.
class CClientKernelSink final : public IClientKernelSink4 {
public:
    // explicit keeps a dialog from converting silently to a sink. The dialog is stored by
    // reference and must outlive the sink.
    explicit CClientKernelSink(CGameFrameDlg& owner);

    // AddRef and Release return the count after the change, and QueryInterface returns S_OK or
    // E_NOINTERFACE.
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::int32_t QueryInterface(const GUID& id, void** out) override;

    // Returns the dialog as a QWidget pointer, typed void* as the interface requires.
    void* GetFrameWindow() override;
    void ResetGameFrame() override;
    void CloseGameFrame(std::uint8_t force) override;
    // Answered here without reaching the dialog: Reserved6 always reports true and Reserved8
    // always reports false.
    bool Reserved6() override { return true; }
    bool OnSocketMessage(const KernelCommandHeader& header, const void* data, std::uint16_t size) override;
    bool Reserved8() override { return false; }
    bool OnServerAttribute(const ServerAttribute& room) override;
    bool OnRoundInfo(std::uint8_t kind, std::uint16_t first, std::uint16_t second, std::uint16_t third) override;
    bool OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size) override;
    bool OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text, std::uint32_t color,
                    std::int32_t value) override;
    void OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override;
    void OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override;
    void OnEventUserScore(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override;
    void OnEventUserStatus(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) override;
    void OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t first,
                             std::uint8_t second) override;
    void OnUserUpdate(IClientUserItem* user, std::int32_t changeKind) override;
    void OnLookonAllow(std::uint8_t allow, std::int32_t value, std::uint16_t chair) override;
    bool OnSystemMessage(std::uint16_t flags, const char* text, std::uint16_t value) override;
    void OnKickedOut(std::uint32_t userId, const char* kickerName, std::uint8_t byAdministrator) override;
    void OnTableDismissed(std::uint8_t reason) override;
    void OnAutoLeaveTable(std::uint8_t reason) override;

    void OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                    std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description) override;
    void OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                          std::uint32_t expiryHigh) override;
    void OnBuyPropSuccess(std::uint32_t propId) override;
    void OnBuyPropFailed(std::uint8_t errorCode) override;
    void OnRoundPlayed(std::int32_t value) override;
    void OnStandupRequest(std::uint16_t chair, const char* text) override;
    void OnStandupAnswer(std::uint8_t agreed, std::uint16_t chair) override;
    void OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds) override;
    void OnSafeQuitResult(std::uint8_t granted) override;
    void OnServerValue(std::int32_t first, std::int32_t second) override;
    void OnGiftEffect(std::uint16_t size, const void* body) override;
    void OnRewardGained(std::int32_t first, std::int32_t second) override;
    // Reserved37 to Reserved39 still reach the dialog, as its OnReservedEvent handlers.
    void Reserved37(std::int32_t first, std::int32_t second) override;
    void Reserved38(std::int32_t first, std::int32_t second) override;
    void Reserved39(std::int32_t first, std::int32_t second) override;

    // OnMatchConfig and OnMatchInfo below both end in the dialog's one OnMatchInfo.
    void OnMatchConfig(const std::uint8_t* record, std::uint32_t size) override;
    void OnMatchStatus(const std::uint8_t* block, std::uint32_t size) override;
    void OnMatchResult(std::int32_t result) override;
    void OnMatchScore(std::int32_t playerCount) override;
    void OnMatchOver() override;
    void OnMatchRankInfo(const std::uint8_t* record, std::uint32_t size) override;
    void Reserved46(std::uint8_t value) override;
    void OnMatchInfo(const std::uint8_t* record, std::uint32_t size, std::uint8_t kind) override;

    bool AllowUserCommand(IClientUserItem* user) override;
    void OnMatchSignUpResult(std::int32_t code) override;
    void OnMatchEliminateScore(std::int32_t value) override;
    void OnUserPropertiesChanged(IClientUserItem* user, const std::vector<std::uint32_t>* propertyIds) override;
    void OnMatchReady() override;

private:
    // With a private destructor, only Release can delete the object, so ending it any other way
    // does not compile.
    ~CClientKernelSink() override = default;

    // Zero at construction, so the first AddRef makes it 1.
    std::uint32_t m_dwRefCount = 0;
    // A reference member makes assignment ill-formed, so a sink can never be rebound to another
    // dialog.
    CGameFrameDlg& m_owner;
};
