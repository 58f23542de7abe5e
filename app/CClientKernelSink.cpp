/*
 * Implements the kernel's sink as a thin reference-counted adapter. Each entry calls the matching
 * operation on the owning dialog and returns its result where the interface expects one. The
 * object holds only the count and a reference to the dialog, so the dialog must outlive every
 * reference the kernel keeps. Two reserved entries are answered in the header without the dialog.
 * The two match-info entries both land in the dialog's single OnMatchInfo, with the missing
 * arguments filled in as 0.
 */
#include "app/CClientKernelSink.h"

#include "app/CGameFrameDlg.h"

// The count starts at zero, so the creator takes the first reference with AddRef or
// QueryInterface. The matching last Release brings the count back to zero and deletes the object.
CClientKernelSink::CClientKernelSink(CGameFrameDlg& owner) : m_owner(owner) {}

std::uint32_t CClientKernelSink::AddRef()
{
    // The count is a plain integer, so references must be taken and dropped on one thread at a
    // time.
    return ++m_dwRefCount;
}

std::uint32_t CClientKernelSink::Release()
{
    // The new count is copied to a local before delete, because the member is gone with the
    // object. Example: with two references, the first Release returns 1 and keeps the object; the
    // second deletes it and returns 0.
    const std::uint32_t count = --m_dwRefCount;
    if (count == 0)
        delete this;
    return count;
}

std::int32_t CClientKernelSink::QueryInterface(const GUID& id, void** out)
{
    // A null out pointer is refused, and no reference is taken.
    if (out == nullptr)
        return E_NOINTERFACE;
    // Every accepted id gets the same IClientKernelSink4 pointer.
    const bool served = id == IID_IUnknownEx || id == IID_IClientKernelSink || id == IID_IClientKernelSink2
        || id == IID_IClientKernelSink3 || id == IID_IClientKernelSink4;
    if (!served) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = static_cast<IClientKernelSink4*>(this);
    // The pointer handed out carries its own reference, which the caller drops with Release.
    AddRef();
    return S_OK;
}

// The dialog's window, as the platform's components take it.
void* CClientKernelSink::GetFrameWindow()
{
    // The static_cast requires CGameFrameDlg to derive from QWidget. A caller turning the void
    // pointer back must cast it to QWidget*, not to the dialog.
    return static_cast<QWidget*>(&m_owner);
}

void CClientKernelSink::ResetGameFrame()
{
    m_owner.ResetFrameAndView();
}

void CClientKernelSink::CloseGameFrame(std::uint8_t force)
{
    m_owner.CloseGameFrame(force);
}

bool CClientKernelSink::OnSocketMessage(const KernelCommandHeader& header, const void* data, std::uint16_t size)
{
    // The dialog's answer goes back to the kernel unchanged, as with the other bool entries.
    return m_owner.OnSocketMessage(header, data, size);
}

bool CClientKernelSink::OnServerAttribute(const ServerAttribute& room)
{
    return m_owner.OnServerAttribute(room);
}

bool CClientKernelSink::OnRoundInfo(std::uint8_t kind, std::uint16_t first, std::uint16_t second, std::uint16_t third)
{
    return m_owner.OnRoundInfo(kind, first, second, third);
}

bool CClientKernelSink::OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size)
{
    // The scene buffer and its size pass through without copying or a length check.
    return m_owner.OnGameScene(status, lookon, data, size);
}

bool CClientKernelSink::OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                                   std::uint32_t color, std::int32_t value)
{
    // Sender and receiver pointers reach the dialog exactly as the kernel gave them.
    return m_owner.OnUserChat(sender, receiver, text, color, value);
}

void CClientKernelSink::OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    // The four user events share one signature and each goes to the dialog's handler of the same
    // name.
    m_owner.OnEventUserEnter(user, chair, lookon);
}

void CClientKernelSink::OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    m_owner.OnEventUserLeave(user, chair, lookon);
}

void CClientKernelSink::OnEventUserScore(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    m_owner.OnEventUserScore(user, chair, lookon);
}

void CClientKernelSink::OnEventUserStatus(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    m_owner.OnEventUserStatus(user, chair, lookon);
}

void CClientKernelSink::OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t first,
                                            std::uint8_t second)
{
    // The two state bytes keep their order.
    m_owner.OnEventUserNetState(user, chair, first, second);
}

void CClientKernelSink::OnUserUpdate(IClientUserItem* user, std::int32_t changeKind)
{
    m_owner.OnUserUpdate(user, changeKind);
}

void CClientKernelSink::OnLookonAllow(std::uint8_t allow, std::int32_t value, std::uint16_t chair)
{
    m_owner.OnLookonAllow(allow, value, chair);
}

bool CClientKernelSink::OnSystemMessage(std::uint16_t flags, const char* text, std::uint16_t value)
{
    return m_owner.OnSystemMessage(flags, text, value);
}

void CClientKernelSink::OnKickedOut(std::uint32_t userId, const char* kickerName, std::uint8_t byAdministrator)
{
    m_owner.OnKickedOut(userId, kickerName, byAdministrator);
}

void CClientKernelSink::OnTableDismissed(std::uint8_t reason)
{
    m_owner.OnTableDismissed(reason);
}

void CClientKernelSink::OnAutoLeaveTable(std::uint8_t reason)
{
    m_owner.OnAutoLeaveTable(reason);
}

void CClientKernelSink::OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                                   std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC,
                                   const char* description)
{
    // All eight prop fields pass through in the same order, with no interpretation here.
    m_owner.OnPropInfo(propId, name, timed, valueA, valueB, price, valueC, description);
}

void CClientKernelSink::OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                                         std::uint32_t expiryHigh)
{
    m_owner.OnUserPropChange(propId, count, expiryLow, expiryHigh);
}

void CClientKernelSink::OnBuyPropSuccess(std::uint32_t propId)
{
    m_owner.OnBuyPropSuccess(propId);
}

void CClientKernelSink::OnBuyPropFailed(std::uint8_t errorCode)
{
    m_owner.OnBuyPropFailed(errorCode);
}

void CClientKernelSink::OnRoundPlayed(std::int32_t value)
{
    m_owner.OnRoundPlayed(value);
}

void CClientKernelSink::OnStandupRequest(std::uint16_t chair, const char* text)
{
    m_owner.OnStandupRequest(chair, text);
}

void CClientKernelSink::OnStandupAnswer(std::uint8_t agreed, std::uint16_t chair)
{
    m_owner.OnStandupAnswer(agreed, chair);
}

void CClientKernelSink::OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds)
{
    m_owner.OnNetSpeedReply(userId, milliseconds);
}

void CClientKernelSink::OnSafeQuitResult(std::uint8_t granted)
{
    m_owner.OnSafeQuitResult(granted);
}

void CClientKernelSink::OnServerValue(std::int32_t first, std::int32_t second)
{
    m_owner.OnServerValue(first, second);
}

void CClientKernelSink::OnGiftEffect(std::uint16_t size, const void* body)
{
    m_owner.OnGiftEffect(size, body);
}

void CClientKernelSink::OnRewardGained(std::int32_t first, std::int32_t second)
{
    m_owner.OnRewardGained(first, second);
}

void CClientKernelSink::Reserved37(std::int32_t first, std::int32_t second)
{
    // Reserved entries are still passed on, to the dialog's numbered handlers, not dropped.
    m_owner.OnReservedEvent37(first, second);
}

void CClientKernelSink::Reserved38(std::int32_t first, std::int32_t second)
{
    m_owner.OnReservedEvent38(first, second);
}

void CClientKernelSink::Reserved39(std::int32_t first, std::int32_t second)
{
    m_owner.OnReservedEvent39(first, second);
}

void CClientKernelSink::OnMatchConfig(const std::uint8_t* record, std::uint32_t size)
{
    // A config record comes without a kind, so it reaches the dialog's OnMatchInfo with kind 0 and
    // a last argument of 0.
    m_owner.OnMatchInfo(record, size, 0, 0);
}

void CClientKernelSink::OnMatchStatus(const std::uint8_t* block, std::uint32_t size)
{
    m_owner.OnMatchStatus(block, size);
}

void CClientKernelSink::OnMatchResult(std::int32_t result)
{
    m_owner.OnMatchResult(result);
}

void CClientKernelSink::OnMatchScore(std::int32_t playerCount)
{
    m_owner.OnMatchScore(playerCount);
}

void CClientKernelSink::OnMatchOver()
{
    m_owner.OnMatchOver();
}

void CClientKernelSink::OnMatchRankInfo(const std::uint8_t* record, std::uint32_t size)
{
    m_owner.OnMatchRankInfo(record, size);
}

void CClientKernelSink::Reserved46(std::uint8_t value)
{
    // The reserved match entry is forwarded too, under the dialog's OnReservedMatchEvent.
    m_owner.OnReservedMatchEvent(value);
}

void CClientKernelSink::OnMatchInfo(const std::uint8_t* record, std::uint32_t size, std::uint8_t kind)
{
    // The kernel's kind is forwarded, but the fourth argument is fixed at 0, as for OnMatchConfig.
    m_owner.OnMatchInfo(record, size, kind, 0);
}

bool CClientKernelSink::AllowUserCommand(IClientUserItem* user)
{
    // The dialog alone decides whether the user's command is allowed; the sink adds no check.
    return m_owner.AllowUserCommand(user);
}

void CClientKernelSink::OnMatchSignUpResult(std::int32_t code)
{
    m_owner.OnMatchSignUpResult(code);
}

void CClientKernelSink::OnMatchEliminateScore(std::int32_t value)
{
    m_owner.OnMatchEliminateScore(value);
}

void CClientKernelSink::OnUserPropertiesChanged(IClientUserItem* user,
                                                const std::vector<std::uint32_t>* propertyIds)
{
    // The id list arrives as a pointer and is passed as is, so any null handling is the dialog's.
    m_owner.OnUserPropertiesChanged(user, propertyIds);
}

void CClientKernelSink::OnMatchReady()
{
    m_owner.OnMatchReady();
}
