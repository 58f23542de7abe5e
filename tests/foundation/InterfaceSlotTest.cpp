/*
 * Checks that each interface declaration puts its virtual operations at fixed slots of the virtual
 * table, and that an interface id built from text has the expected fields. SlotOf reads the raw
 * bits of a pointer to a virtual member function and turns them into a slot index. The SLOT macro
 * pairs a member's spelled name with its measured slot and the expected one. A mismatch then
 * reports the member by name, and every row is checked even after one fails.
 */
#include "interfaces/ICustomFaceRes.h"
#include "interfaces/ICustomFaceResEx.h"
#include "interfaces/IClientKernelSink4.h"
#include "interfaces/IClientKernelUserList.h"
#include "interfaces/IEmotionDlg.h"
#include "interfaces/IGameAvatarResEx.h"
#include "interfaces/IGameRankManager.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "interfaces/IMessageProxyEx.h"
#include "interfaces/IPropActionSink.h"
#include "interfaces/IPropContainer.h"
#include "interfaces/IRegionManager.h"
#include "interfaces/IUserFaceRes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// The slot of a virtual operation: under the Itanium C++ ABI a pointer to a virtual member
// function holds 1 + the byte offset of its entry in the table of virtual functions.
template <class Member>
std::size_t SlotOf(Member member)
{
    // Mirrors the two-word Itanium layout of a pointer to member function: the function word, then
    // the adjustment of this.
    struct {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } raw;
    // Compilation stops if a member pointer has any other size, so the bit copy below cannot read
    // past or short of it.
    static_assert(sizeof(Member) == sizeof raw);
    // Copying the bytes reads the representation without casting between unrelated pointer types.
    std::memcpy(&raw, &member, sizeof raw);
    // For slot 2 on a 64-bit target, the byte offset is 16 and the stored word is 17, so (17 - 1)
    // / 8 = 2. The formula holds only for virtual members.
    return (raw.pointer - 1) / sizeof(void*);
}

struct SlotCase {
    const char* name;
    std::size_t slot;
    std::size_t expected;
};

// #member turns the member expression into text, so a failure prints for example
// "IClientKernel::KickUser".
#define SLOT(member, expected) SlotCase{#member, SlotOf(&member), expected}

} // namespace

TEST(InterfaceSlots, OperationsSitAtTheirPlatformSlots)
{
    // The expected numbers need not be consecutive; operations not listed fill the gaps. The table
    // is checked as a whole so that one change in a declaration shows every shifted entry.
    const SlotCase cases[] = {
        SLOT(IUnknownEx::AddRef, 0), SLOT(IUnknownEx::Release, 1), SLOT(IUnknownEx::QueryInterface, 2),
        SLOT(IClientKernel::SetMessageProxy, 4), SLOT(IClientKernel::InitKernel, 5),
        SLOT(IClientKernel::IsQuitFree, 9), SLOT(IClientKernel::SearchUserItem, 18),
        SLOT(IClientKernel::SendSocketCommand, 20), SLOT(IClientKernel::SendUserReady, 23),
        SLOT(IClientKernel::SendChatMessage, 24), SLOT(IClientKernel::KickUser, 26),
        SLOT(IClientKernel::RequestSafeQuit, 30), SLOT(IClientKernel::SendPropMessage, 33),
        SLOT(IClientKernel::StartKernel, 37), SLOT(IClientKernel::OpenShop, 41),
        SLOT(IClientKernelEx::NotifyLeftTable, 46), SLOT(IClientKernelUserList::SignUpNextMatch, 47),
        SLOT(IClientKernelUserList::EnumUserItem, 49), SLOT(IClientKernelUserList::SetMatchFocusUser, 50),
        SLOT(IClientKernelUserList::GetMatchFocusUser, 51),
        SLOT(IClientKernelSink::GetFrameWindow, 3), SLOT(IClientKernelSink::OnSocketMessage, 7),
        SLOT(IClientKernelSink::OnServerAttribute, 9), SLOT(IClientKernelSink::OnUserChat, 12),
        SLOT(IClientKernelSink::OnUserUpdate, 18), SLOT(IClientKernelSink::OnLookonAllow, 20),
        SLOT(IClientKernelSink::OnAutoLeaveTable, 24), SLOT(IClientKernelSink2::OnPropInfo, 25),
        SLOT(IClientKernelSink2::OnSafeQuitResult, 33), SLOT(IClientKernelSink2::Reserved39, 39),
        SLOT(IClientKernelSink3::OnMatchConfig, 40), SLOT(IClientKernelSink3::OnMatchRankInfo, 45),
        SLOT(IClientKernelSink3::OnMatchInfo, 47), SLOT(IClientKernelSink4::AllowUserCommand, 48),
        SLOT(IClientKernelSink4::OnMatchReady, 52),
        SLOT(IClientUserItem::QueryInterface, 0), SLOT(IClientUserItem::GetUserID, 1),
        SLOT(IClientUserItem::GetNickName, 3), SLOT(IClientUserItem::GetFaceID, 5),
        SLOT(IClientUserItem::GetMemberOrder, 6), SLOT(IClientUserItem::GetUserScore, 17),
        SLOT(IClientUserItem::GetChairID, 19), SLOT(IClientUserItem::GetUserStatus, 21),
        SLOT(IClientUserItem::IsLookonMode, 26), SLOT(IClientUserItem::GetUserRank, 29),
        SLOT(IClientUserItem::GetGender, 30), SLOT(IClientUserItem::GetChatRights, 31),
        SLOT(IClientUserItem::GetDisplayID, 4), SLOT(IClientUserItem::GetGoldEggs, 8),
        SLOT(IMatchUserStatus::GetMatchValue, 32), SLOT(IMatchUserStatus::GetMatchStatusFlags, 40),
        SLOT(IMatchUserItem::GetMatchName, 3), SLOT(IMatchUserItem::GetMatchScore, 17),
        SLOT(IMatchUserItem::GetMatchRank, 32), SLOT(IMatchUserItem::GetTeamID, 35),
        SLOT(IMessageProxy::SetChatView, 3), SLOT(IMessageProxy::SetChatColors, 4),
        SLOT(IMessageProxy::SetEmotionFolder, 5), SLOT(IMessageProxy::SetOption, 8),
        SLOT(IMessageProxy::InsertSystemString, 12), SLOT(IMessageProxy::InsertTextEx, 13),
        SLOT(IMessageProxy::InsertColorText, 14), SLOT(IMessageProxy::InsertUserChat, 15),
        SLOT(IMessageProxy::InsertUserWhisper, 16), SLOT(IMessageProxy::GetLinkText, 18),
        SLOT(IMessageProxyEx::InsertActivityMessage, 19),
        SLOT(IUserFaceRes::SetFaceFolder, 3), SLOT(IGameRankManager::SetGameFolder, 3),
        SLOT(IGameAvatarRes::SetAvatarFolder, 3), SLOT(IGameAvatarResEx::GetAvatarPath, 9),
        SLOT(IRegionManager::LoadRegionFile, 12), SLOT(ICustomFaceRes::LoadFaceFile, 3),
        SLOT(ICustomFaceResEx::LoadFaceFile, 3), SLOT(IEmotionDlg::Create, 3),
        SLOT(IPropContainer::SetActionSink, 3), SLOT(IPropContainer::RemoveProp, 5),
        SLOT(IPropActionSink::OnPropAction, 3),
    };
    // The member's name is streamed into each failure, so the report says which slot moved.
    for (const SlotCase& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}

TEST(InterfaceIds, IdsReadFromTheirRegistryText)
{
    // Data1 is 32 bits and Data2 and Data3 are 16 bits each. The eight-byte tail is compared at
    // once below.
    EXPECT_EQ(IID_IUnknownEx.Data1, 0x92D87E91u);
    EXPECT_EQ(IID_IUnknownEx.Data2, 0x5A5Bu);
    EXPECT_EQ(IID_IUnknownEx.Data3, 0x4A45u);
    const std::uint8_t tail[8] = {0x8C, 0xFD, 0x38, 0x2F, 0xE6, 0xB3, 0x2B, 0x0B};
    EXPECT_EQ(std::memcmp(IID_IUnknownEx.Data4, tail, 8), 0);
    // Only operator== is used, so a difference is tested by negating it.
    EXPECT_FALSE(IID_IClientKernelSink == IID_IClientKernelSink2);
}
