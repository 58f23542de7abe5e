#pragma once

#include "interfaces/IUnknownEx.h"

#include <cstdint>

inline constexpr GUID IID_IPropActionSink = GuidFromText("43ACCFAD-0181-4827-AB01-1AFCD9583E86");

// Where the prop bar reports a click on a prop.
class IPropActionSink : public IUnknownEx {
public:
    virtual std::int32_t OnPropAction(std::uint32_t propId) = 0;                            // 3

protected:
    ~IPropActionSink() = default;
};
