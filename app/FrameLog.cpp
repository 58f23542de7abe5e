/*
 * Appends one timing line per flipped frame to the file named by MARDLE_FRAME_LOG; the file is
 * opened once and closed on destruction.
 */
#include "app/FrameLog.h"

#include <cstdlib>
#include <ctime>

FrameLog::FrameLog()
{
    const char* file = std::getenv("MARDLE_FRAME_LOG");
    if (file != nullptr && *file != '\0')
        m_pFile = std::fopen(file, "a");
}

FrameLog::~FrameLog()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

void FrameLog::Write(const CL_Rect& changed, const CL_Size& window)
{
    if (m_pFile == nullptr)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The timestamp is whole seconds times 10^9 plus the nanoseconds.
    std::fprintf(m_pFile, "%lld %d %d %d %d %d %d\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                 changed.left, changed.top, changed.right, changed.bottom, window.width, window.height);
    // Flushes each line so that it is in the file even if the process ends abruptly.
    std::fflush(m_pFile);
}
