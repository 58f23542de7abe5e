/*
 * Declares the second layer of the kernel's event sink, adding slots 25 to 39 after those
 * inherited from IClientKernelSink: prop details and purchase results, stand-up requests and
 * answers, network-speed replies, safe-quit results and several pairs of server values. The kernel
 * calls these methods on the client that implements them, and the number after each declaration is
 * its fixed slot in the virtual table. The destructor is protected and non-virtual, so no object
 * is ever deleted through this interface.
 */
#pragma once

#include "interfaces/IClientKernelSink.h"

// The id of this version of the sink, built from its text by GuidFromText at compile time because
// the variable is constexpr.
inline constexpr GUID IID_IClientKernelSink2 = GuidFromText("828DCC3D-CE44-4E8D-9AB3-B5A3E435753A");

// Prop, stand-up, network-speed and safe-quit events.
class IClientKernelSink2 : public IClientKernelSink {
public:
    virtual void OnPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                            std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC,
                            const char* description) = 0;                                     // 25
    virtual void OnUserPropChange(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                                  std::uint32_t expiryHigh) = 0;                              // 26
    virtual void OnBuyPropSuccess(std::uint32_t propId) = 0;                                  // 27
    virtual void OnBuyPropFailed(std::uint8_t errorCode) = 0;                                 // 28
    virtual void OnRoundPlayed(std::int32_t value) = 0;                                       // 29
    // The asking chair and the request text.
    virtual void OnStandupRequest(std::uint16_t chair, const char* text) = 0;                 // 30
    virtual void OnStandupAnswer(std::uint8_t agreed, std::uint16_t chair) = 0;               // 31
    virtual void OnNetSpeedReply(std::uint32_t userId, std::uint32_t milliseconds) = 0;       // 32
    virtual void OnSafeQuitResult(std::uint8_t granted) = 0;                                  // 33
    virtual void OnServerValue(std::int32_t first, std::int32_t second) = 0;                  // 34
    // The effect's message body and its size.
    virtual void OnGiftEffect(std::uint16_t size, const void* body) = 0;                      // 35
    virtual void OnRewardGained(std::int32_t first, std::int32_t second) = 0;                 // 36
    // Reserved37 to Reserved39 keep slots 37 to 39 in place, but unlike MARDLE_RESERVED_SLOT
    // fillers they are pure, so every implementer must still define them.
    virtual void Reserved37(std::int32_t first, std::int32_t second) = 0;                     // 37
    virtual void Reserved38(std::int32_t first, std::int32_t second) = 0;                     // 38
    virtual void Reserved39(std::int32_t first, std::int32_t second) = 0;                     // 39

protected:
    ~IClientKernelSink2() = default;
};
