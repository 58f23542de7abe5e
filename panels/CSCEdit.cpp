#include "panels/CSCEdit.h"

#include <QKeyEvent>

void CSCEdit::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_owner != nullptr && m_message != 0) {
        event->accept();
        m_owner->SendMessage(m_message);
        return;
    }
    // A key held with Alt (and not with Ctrl, which makes AltGr on some keyboards) is a
    // window's key, never text: it goes on to the window.
    const Qt::KeyboardModifiers held = event->modifiers();
    if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
