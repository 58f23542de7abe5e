#pragma once

#include <functional>

class QThreadPool;

// The few threads that decode pictures ahead of their first use, on the cores the UI thread
// leaves free. There is one only while an application object exists and the machine has more
// than one core; it is drained before the application object ends (work not yet started is
// dropped, work running is waited for), so nothing decodes while the program is torn down.
// Its threads end when idle for a while.
class CL_DecodePool {
public:
    // Runs `work` on a thread of the pool; nothing when there is no pool or the pool ends
    // before it started.
    static void queue(std::function<void()> work);
    // The pool (made on first use), null when there is none.
    static QThreadPool* pool();
};
