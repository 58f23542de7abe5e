/*
 * Extends the kernel sink with match events in slots 40 to 47, continuing the numbering of
 * IClientKernelSink2. Configuration, status, rank and information records arrive as a byte pointer
 * and a size rather than as typed structures, so the receiver parses them itself, and OnMatchInfo
 * adds a kind byte.
 */
#pragma once

#include "interfaces/IClientKernelSink2.h"

inline constexpr GUID IID_IClientKernelSink3 = GuidFromText("F6194B80-F95F-4C08-992F-FD71338748C9");

// Match events. Records arrive as the server's little-endian bytes with their length; the
// match information reads them.
class IClientKernelSink3 : public IClientKernelSink2 {
public:
    virtual void OnMatchConfig(const std::uint8_t* record, std::uint32_t size) = 0;           // 40
    virtual void OnMatchStatus(const std::uint8_t* block, std::uint32_t size) = 0;            // 41
    virtual void OnMatchResult(std::int32_t result) = 0;                                      // 42
    virtual void OnMatchScore(std::int32_t playerCount) = 0;                                  // 43
    virtual void OnMatchOver() = 0;                                                           // 44
    virtual void OnMatchRankInfo(const std::uint8_t* record, std::uint32_t size) = 0;         // 45
    // This slot is pure, not a MARDLE_RESERVED_SLOT filler, so implementers must define it.
    virtual void Reserved46(std::uint8_t value) = 0;                                          // 46
    virtual void OnMatchInfo(const std::uint8_t* record, std::uint32_t size, std::uint8_t kind) = 0; // 47

protected:
    ~IClientKernelSink3() = default;
};
