#pragma once

#include "interfaces/IMessageProxy.h"

inline constexpr GUID IID_IMessageProxyEx = GuidFromText("B2F6A4BF-DB1E-470C-90C0-7244D629B2AA");

// The message proxy's further interface for activity lines.
class IMessageProxyEx : public IMessageProxy {
public:
    virtual bool InsertActivityMessage(const char* text, std::uint32_t color) = 0;          // 19

protected:
    ~IMessageProxyEx() = default;
};
