#pragma once

#include "platform/MessagePort.h"

#include <QLineEdit>
#include <cstdint>

// The chat input's edit: Return sends the owner its message (and goes no further), so a
// line is sent once per key press; a key held with Alt goes on to the window (Alt+Q
// closes it); every other key is the edit's own.
class CSCEdit final : public QLineEdit {
public:
    explicit CSCEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void SetOwner(platform::MessagePort* owner, std::uint32_t message)
    {
        m_owner = owner;
        m_message = message;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    platform::MessagePort* m_owner = nullptr;
    std::uint32_t m_message = 0;
};
