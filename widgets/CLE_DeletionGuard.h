#pragma once

#include <memory>

#include "cl/CL_GUIComponent.h"

// An owner may delete a widget from inside any of the widget's callbacks: the table view
// and the scripts rebuild rows and buttons from them. Every widget operation that reaches
// an owner's callback, directly or through another operation, takes a guard first and
// returns at once when `Deleted()` says so, never touching the widget's members again.
class CLE_DeletionGuard {
public:
    explicit CLE_DeletionGuard(const CL_GUIComponent& widget)
        : life_(widget.get_life_token())
    {
    }

    bool Deleted() const { return life_.expired(); }

private:
    std::weak_ptr<void> life_;
};
