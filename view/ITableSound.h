#pragma once

#include <string>

// Where the table's sounds go: the sound manager's play-by-name. The view plays nothing
// while none is given.
class ITableSound {
public:
    virtual ~ITableSound() = default;
    virtual void PlaySound(const std::string& name, int gender, int type) = 0;
    // Resumes the sound output when true, pauses all of it at once when false.
    virtual void EnableSound(bool enable) = 0;
};
