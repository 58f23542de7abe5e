#pragma once

#include "skin/CSkinAttribute.h"
#include "skin/CSkinButtonAttribute.h"
#include "skin/CSkinComboBoxAttribute.h"
#include "skin/CSkinEditAttribute.h"
#include "skin/CSkinKeyboardAttribute.h"
#include "skin/CSkinListAttribute.h"
#include "skin/CSkinMenuAttribute.h"
#include "skin/CSkinWndAttribute.h"

#include <string>

// The process's skin: the registry, the seven built-in attributes in their load order and
// the skin folder, made together on first use and gone together at exit, the registry
// last, so no attribute ever outlives it.
class SkinAttributes {
public:
    static SkinAttributes& Instance();

    CSkinAttributeRegistry& Registry() { return registry_; }
    CSkinButtonAttribute& Button() { return button_; }
    CSkinComboBoxAttribute& ComboBox() { return comboBox_; }
    CSkinWndAttribute& Window() { return window_; }
    CSkinEditAttribute& Edit() { return edit_; }
    CSkinKeyboardAttribute& Keyboard() { return keyboard_; }
    CSkinListAttribute& List() { return list_; }
    CSkinMenuAttribute& Menu() { return menu_; }

    const std::string& Folder() const { return folder_; }
    void SetFolder(const std::string& folder) { folder_ = folder; }

private:
    SkinAttributes() = default;

    CSkinAttributeRegistry registry_;
    std::string folder_;
    CSkinButtonAttribute button_{registry_};
    CSkinComboBoxAttribute comboBox_{registry_};
    CSkinWndAttribute window_{registry_};
    CSkinEditAttribute edit_{registry_};
    CSkinKeyboardAttribute keyboard_{registry_};
    CSkinListAttribute list_{registry_};
    CSkinMenuAttribute menu_{registry_};
};
