#pragma once

#include "cl/CL_Rect.h"
#include "cl/CL_Size.h"

#include <cstdio>
#include <string>

// The table's flipped frames written down for measuring by hand (tools/measure_start_idle.py):
// with MARDLE_FRAME_LOG naming a file, every flip appends one line, the moment on the
// monotonic clock in nanoseconds, then the changed rectangle (left top right bottom) and the
// window's width and height. Without the setting nothing is written.
class FrameLog {
public:
    FrameLog();
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Write(const CL_Rect& changed, const CL_Size& window);

private:
    std::FILE* m_pFile = nullptr;
};
