#pragma once

#include <memory>

// Keeps a signal connection alive; the connection ends when the last copy of its slot dies.
class CL_Slot {
public:
    CL_Slot() = default;
    explicit CL_Slot(std::shared_ptr<void> connection) : connection_(std::move(connection)) {}

    bool is_null() const { return !connection_; }
    void disconnect() { connection_.reset(); }

private:
    std::shared_ptr<void> connection_;
};
