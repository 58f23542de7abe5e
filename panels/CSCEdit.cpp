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
    QLineEdit::keyPressEvent(event);
}
