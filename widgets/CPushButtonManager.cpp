#include "widgets/CPushButtonManager.h"

#include "widgets/CLE_ImagePushButton.h"

CPushButtonManager::~CPushButtonManager()
{
    // The buttons may outlive the group; they must not call back into it.
    buttons_.ForEach([](CLE_ImagePushButton* button) { button->FuncPushed().clear(); });
}

void CPushButtonManager::AddButton(CLE_ImagePushButton* button)
{
    if (!button || buttons_.Contains(button))
        return;
    button->FuncPushed().set(this, &CPushButtonManager::OnButtonPushed);
    button->SetPushed(false);
    buttons_.Add(button);
}

void CPushButtonManager::OnButtonPushed(CLE_ImagePushButton* button)
{
    buttons_.ForEach([button](CLE_ImagePushButton* listed) { listed->SetPushed(listed == button); });
}
