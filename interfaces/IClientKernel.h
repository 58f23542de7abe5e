/*
 * Declares the kernel's class and interface ids and its call table. Each method's place in the
 * virtual table is the number in its trailing comment, and reserved-slot entries fill the numbers
 * no method here takes. Because of this, the declaration order is the contract: inserting, moving
 * or removing an entry shifts every later slot and breaks the numbers. IClientKernelEx continues
 * the same table from slot 42.
 */
#pragma once

#include "interfaces/IClientUserItem.h"
#include "interfaces/IMessageProxy.h"
#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"
#include "interfaces/ServerAttribute.h"

#include <cstdint>

// GuidFromText runs at compile time, so a malformed id text fails the build instead of yielding a
// wrong id.
inline constexpr GUID CLSID_ClientKernel = GuidFromText("D8307BFF-8460-41A0-B9B1-51D1F0D99B7A");
inline constexpr GUID IID_IClientKernel = GuidFromText("95E47EC4-7818-4F9D-8F12-B2481E4C9D93");

// The platform kernel: the link to the game server, the room and its users. Every call
// happens on the user-interface thread; the kernel calls its sink there too.
class IClientKernel : public IUnknownEx {
public:
    // The first slot here is 3; the entries before it belong to the inherited interface.
    MARDLE_RESERVED_SLOT(3)
    virtual bool SetMessageProxy(IMessageProxy* proxy) = 0;                                 // 4
    // 5: `sink` is queried for the sink interfaces; the kernel keeps a reference.
    virtual bool InitKernel(const char* commandLine, IUnknownEx* sink) = 0;
    virtual void CloseKernel() = 0;                                                         // 6
    // The byte-sized parameters and results in this table are platform flags carried as 8-bit
    // values rather than as bool.
    virtual void SetMessageDelivery(std::uint8_t on) = 0;                                   // 7
    virtual std::uint8_t IsMessageDelivery() = 0;                                           // 8
    virtual std::uint8_t IsQuitFree() = 0;                                                  // 9
    virtual const ServerAttribute* GetServerAttribute() = 0;                                // 10
    virtual void AllowUserLookon(std::uint8_t allow) = 0;                                   // 11
    virtual void SetLookonRight(std::uint32_t userId, std::uint8_t allowed) = 0;            // 12
    virtual std::uint8_t GetGameStatus() = 0;                                               // 13
    virtual void SetGameStatus(std::uint8_t status) = 0;                                    // 14
    virtual std::uint16_t GetMeChairID() = 0;                                               // 15
    virtual IClientUserItem* GetMeUserItem() = 0;                                           // 16
    virtual IClientUserItem* GetUserItem(std::uint16_t chair) = 0;                          // 17
    virtual IClientUserItem* SearchUserItem(std::uint32_t userId) = 0;                      // 18
    // The size is 16 bits, so one message body can hold at most 65535 bytes.
    virtual bool SendSocketData(std::uint16_t mainCmd, std::uint16_t subCmd, const void* data,
                                std::uint16_t size) = 0;                                    // 19
    virtual bool SendSocketCommand(std::uint16_t mainCmd, std::uint16_t subCmd) = 0;        // 20
    // Slots 21 and 22 are held so that SendUserReady stays at 23.
    MARDLE_RESERVED_SLOT(21)
    MARDLE_RESERVED_SLOT(22)
    virtual bool SendUserReady(const void* data, std::uint16_t size) = 0;                   // 23
    // 24: `reserved` is -1 from every caller.
    virtual bool SendChatMessage(std::uint32_t targetUserId, const char* text, std::uint32_t color,
                                 std::int32_t reserved) = 0;
    // Slot 25 is held so that KickUser stays at 26.
    MARDLE_RESERVED_SLOT(25)
    virtual bool KickUser(std::uint32_t userId) = 0;                                        // 26
    virtual std::uint8_t SendStandupRequest(const char* text) = 0;                          // 27
    virtual void AnswerStandupRequest(std::uint16_t requester, std::uint8_t agreed) = 0;     // 28
    virtual void TestNetSpeed(std::uint32_t userId) = 0;                                    // 29
    // 30: nonzero when the request went out; the answer comes through the sink.
    virtual bool RequestSafeQuit() = 0;
    // Slots 31 and 32 are held so that SendPropMessage stays at 33.
    MARDLE_RESERVED_SLOT(31)
    MARDLE_RESERVED_SLOT(32)
    virtual bool SendPropMessage(std::uint32_t kind, const void* data, std::uint16_t size) = 0; // 33
    // Slots 34 to 36 are held so that StartKernel stays at 37.
    MARDLE_RESERVED_SLOT(34)
    MARDLE_RESERVED_SLOT(35)
    MARDLE_RESERVED_SLOT(36)
    virtual void StartKernel() = 0;                                                         // 37
    virtual void ShowTaskPage() = 0;                                                        // 38
    virtual void RequestChangeTable() = 0;                                                  // 39
    // Slot 40 is held so that OpenShop stays at 41, the last slot before the Ex interface's 42.
    MARDLE_RESERVED_SLOT(40)
    // The platform's shop, shown by its hall; false when no hall is there to show it.
    virtual bool OpenShop() = 0;                                                            // 41

protected:
    // The destructor is protected and not virtual, so no caller can delete the kernel through this
    // interface; its lifetime stays with the implementation.
    ~IClientKernel() = default;
};
