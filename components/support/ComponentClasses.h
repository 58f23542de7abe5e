#pragma once

#include "interfaces/IUnknownEx.h"

#include <cstdint>
#include <span>

// The one symbol a component library exports.
#define MARDLE_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))

// One class that a component library can create.
struct ComponentClass {
    const GUID* classId;
    IUnknownEx* (*create)();
};

// The body of a library's "DllGetClassObject": a new object of the class, asked for the
// interface; CLASS_E_CLASSNOTAVAILABLE for a class the library does not have.
std::int32_t CreateComponent(std::span<const ComponentClass> classes, const GUID* classId,
                             const GUID* interfaceId, void** out);

// Makes a new `T` for the class table.
template <class T>
IUnknownEx* NewComponent()
{
    return new T();
}
