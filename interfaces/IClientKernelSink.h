/*
 * Declares the interface the kernel calls back into, together with its id. As with the kernel,
 * each method's place in the call table is its trailing slot number, starting at 3, so the
 * declaration order must not change.
 */
#pragma once

#include "interfaces/IClientUserItem.h"
#include "interfaces/IUnknownEx.h"
#include "interfaces/KernelCommandHeader.h"
#include "interfaces/ReservedSlot.h"
#include "interfaces/ServerAttribute.h"

#include <cstdint>

// This is one of the ids that the sink object passed to InitKernel is queried for.
inline constexpr GUID IID_IClientKernelSink = GuidFromText("28DB8E99-4CCA-4CE8-B97A-BFD817CD590D");

// The events of the kernel, handed to the program: the room, its users, chat and system
// lines, leaving the table. The kernel calls it on the user-interface thread.
class IClientKernelSink : public IUnknownEx {
public:
    // The frame window is handed over as an untyped pointer, so this header ties the kernel to no
    // window type.
    virtual void* GetFrameWindow() = 0;                                                       // 3
    virtual void ResetGameFrame() = 0;                                                        // 4
    virtual void CloseGameFrame(std::uint8_t force) = 0;                                      // 5
    // Slots 6 and 8 are placeholders whose trailing comments record the fixed answer each returns;
    // they must stay to keep the later slots at their numbers.
    virtual bool Reserved6() = 0;                                                             // 6: TRUE
    // Server game messages arrive here with their header; the 16-bit size bounds a body just as
    // SendSocketData's does.
    virtual bool OnSocketMessage(const KernelCommandHeader& header, const void* data,
                                 std::uint16_t size) = 0;                                     // 7
    virtual bool Reserved8() = 0;                                                             // 8: FALSE
    virtual bool OnServerAttribute(const ServerAttribute& room) = 0;                          // 9
    virtual bool OnRoundInfo(std::uint8_t kind, std::uint16_t first, std::uint16_t second,
                             std::uint16_t third) = 0;                                        // 10
    // Delivers the table's scene: the game status byte, the lookon byte and a body of the given
    // size.
    virtual bool OnGameScene(std::uint8_t status, std::uint8_t lookon, const void* data,
                             std::uint16_t size) = 0;                                         // 11
    // 12: `receiver` is null for a line to everybody.
    virtual bool OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                            std::uint32_t color, std::int32_t value) = 0;
    // For the user events from here to slot 16, chair gives the seat and lookon separates
    // spectators from seated players.
    virtual void OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) = 0;  // 13
    virtual void OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) = 0;  // 14
    virtual void OnEventUserScore(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) = 0;  // 15
    virtual void OnEventUserStatus(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon) = 0; // 16
    virtual void OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t first,
                                     std::uint8_t second) = 0;                                // 17
    virtual void OnUserUpdate(IClientUserItem* user, std::int32_t changeKind) = 0;            // 18
    // Slot 19 is held so that OnLookonAllow stays at 20.
    MARDLE_RESERVED_SLOT(19)
    virtual void OnLookonAllow(std::uint8_t allow, std::int32_t value, std::uint16_t chair) = 0; // 20
    virtual bool OnSystemMessage(std::uint16_t flags, const char* text, std::uint16_t value) = 0; // 21
    virtual void OnKickedOut(std::uint32_t userId, const char* kickerName, std::uint8_t byAdministrator) = 0; // 22
    virtual void OnTableDismissed(std::uint8_t reason) = 0;                                   // 23
    virtual void OnAutoLeaveTable(std::uint8_t reason) = 0;                                   // 24

protected:
    // The protected, non-virtual destructor keeps the kernel from deleting the sink through this
    // interface.
    ~IClientKernelSink() = default;
};
