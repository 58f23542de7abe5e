#pragma once

#include "interfaces/IClientKernelSink3.h"

#include <vector>

inline constexpr GUID IID_IClientKernelSink4 = GuidFromText("E42AF37E-15CC-4F35-9038-B27D1F4224DC");

// The last events: user commands, sign-up, elimination score, user properties.
class IClientKernelSink4 : public IClientKernelSink3 {
public:
    virtual bool AllowUserCommand(IClientUserItem* user) = 0;                                 // 48
    virtual void OnMatchSignUpResult(std::int32_t code) = 0;                                  // 49
    virtual void OnMatchEliminateScore(std::int32_t value) = 0;                               // 50
    // The user and the ids of the properties that changed.
    virtual void OnUserPropertiesChanged(IClientUserItem* user,
                                         const std::vector<std::uint32_t>* propertyIds) = 0;  // 51
    virtual void OnMatchReady() = 0;                                                          // 52
    // 53: the sink deletes itself through it when its last reference goes.
    virtual ~IClientKernelSink4() = default;
};
