#pragma once

#include <QObject>
#include <functional>

// The one object a page can call into the program: its two closing calls, without
// arguments, each acting on the page's own dialog. It is published in the program's own
// script world, out of the page's reach with the members every Qt object has; the page
// reaches the two calls alone, through its external object.
class CHtmlExternal : public QObject {
    Q_OBJECT
public:
    using Call = std::function<void()>;

    CHtmlExternal(Call closeWindow, Call endDialog, QObject* parent);

    Q_INVOKABLE void closeWindow();
    Q_INVOKABLE void endDialog();

private:
    Call closeWindow_;
    Call endDialog_;
};
