/*
 * A handle to one menu entry whose text, id, separator flag, enabled state and click callback live
 * in shared data. Every accessor but func_clicked tolerates a null handle and returns defaults.
 */
#pragma once

#include <memory>
#include <string>

#include "cl/CL_Callback.h"

// One entry of a popup menu; copies of the handle share the entry.
class CL_PopupMenuItem {
public:
    CL_PopupMenuItem() = default;
    static CL_PopupMenuItem make(const std::string& text, int id, bool separator);

    bool is_null() const { return !data_; }
    int get_id() const { return data_ ? data_->id : -1; }
    std::string get_text() const { return data_ ? data_->text : std::string(); }
    void set_text(const std::string& text) { if (data_) data_->text = text; }
    bool is_separator() const { return data_ && data_->separator; }
    bool is_enabled() const { return data_ && data_->enabled; }
    void set_enabled(bool enabled) { if (data_) data_->enabled = enabled; }
    // Needs a non-null item from make, since it dereferences the data directly.
    CL_Callback_v0& func_clicked() { return data_->clicked; }

private:
    struct Data {
        std::string text;
        int id = -1;
        bool separator = false;
        bool enabled = true;
        CL_Callback_v0 clicked;
    };
    std::shared_ptr<Data> data_;
};
