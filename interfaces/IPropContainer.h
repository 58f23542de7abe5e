#pragma once

#include "interfaces/IUnknownEx.h"

#include <cstdint>

inline constexpr GUID IID_IPropContainer = GuidFromText("70C3941D-C389-4477-ACC5-B06F4BA9C826");

// The prop bar as the main dialog sees it.
class IPropContainer : public IUnknownEx {
public:
    // 3: `sink` is queried for IPropActionSink; null is ignored.
    virtual void SetActionSink(IUnknownEx* sink) = 0;
    virtual bool AddProp(std::uint32_t propId) = 0;                                         // 4
    virtual bool RemoveProp(std::uint32_t propId) = 0;                                      // 5

protected:
    ~IPropContainer() = default;
};
