#pragma once

#include "view/CTableModeFlags.h"

// Sets the process's replay mode for one test and puts it back.
class ReviewMode {
public:
    explicit ReviewMode(bool on) : saved_(CTableModeFlags::Instance())
    {
        CTableModeFlags::Instance() = CTableModeFlags(on ? "-review" : "");
    }
    ~ReviewMode() { CTableModeFlags::Instance() = saved_; }

private:
    CTableModeFlags saved_;
};
