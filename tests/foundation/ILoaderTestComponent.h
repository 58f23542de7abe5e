#pragma once

#include "interfaces/IUnknownEx.h"

// The test component library: one class that is created, one whose creation fails, one
// whose creation throws.
inline constexpr GUID CLSID_LoaderTestCreates = GuidFromText("0C1A55E5-0000-4000-8000-000000000001");
inline constexpr GUID CLSID_LoaderTestRefuses = GuidFromText("0C1A55E5-0000-4000-8000-000000000002");
inline constexpr GUID CLSID_LoaderTestThrows = GuidFromText("0C1A55E5-0000-4000-8000-000000000003");
inline constexpr GUID IID_ILoaderTestComponent = GuidFromText("0C1A55E5-0000-4000-8000-0000000000FF");

class ILoaderTestComponent : public IUnknownEx {
public:
    // The current directory when the library was loaded.
    virtual const char* CwdAtLoad() = 0;

protected:
    ~ILoaderTestComponent() = default;
};

// Counters of the library, exported as "LoaderTestCreated" and "LoaderTestReleased".
using LoaderTestCounter = int (*)();
