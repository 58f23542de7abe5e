#pragma once

#include "view/ITableSound.h"

// The table view's sounds go to the process's sound catalogue.
class CCatalogueSound : public ITableSound {
public:
    void PlaySound(const std::string& name, int gender, int type) override;
    void EnableSound(bool enable) override;
};
