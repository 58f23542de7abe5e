#pragma once

#include "widgets/CLE_LiveComponents.h"

class CLE_ImagePushButton;

// A group of push buttons of which at most one shows as pushed: the last one pushed. The
// group does not own its buttons; one that is deleted simply leaves the group.
class CPushButtonManager {
public:
    CPushButtonManager() = default;
    ~CPushButtonManager();
    CPushButtonManager(const CPushButtonManager&) = delete;
    CPushButtonManager& operator=(const CPushButtonManager&) = delete;

    void AddButton(CLE_ImagePushButton* button);
    void OnButtonPushed(CLE_ImagePushButton* button);

private:
    CLE_LiveComponents<CLE_ImagePushButton> buttons_;
};
