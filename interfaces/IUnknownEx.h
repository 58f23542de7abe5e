#pragma once

#include "interfaces/Guid.h"

#include <cstdint>

inline constexpr GUID IID_IUnknownEx = GuidFromText("92D87E91-5A5B-4A45-8CFD-382FE6B32B0B");

// The base of every platform interface: reference counting and a query by interface id.
// Objects are released, never deleted through an interface.
class IUnknownEx {
public:
    // Slot 0: the new count.
    virtual std::uint32_t AddRef() = 0;
    // Slot 1: the count after dropping one reference.
    virtual std::uint32_t Release() = 0;
    // Slot 2: S_OK and the object's interface for `id` in `out`, or a negative result and null.
    virtual std::int32_t QueryInterface(const GUID& id, void** out) = 0;

protected:
    ~IUnknownEx() = default;
};

// The creation function that every component library exports as "DllGetClassObject": it
// creates an object of `classId` and hands out its `interfaceId` interface in `out` (with a
// reference held for the caller); a negative result when it cannot.
using DllGetClassObjectFunction = std::int32_t (*)(const GUID* classId, const GUID* interfaceId, void** out);
