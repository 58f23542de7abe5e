// The cron expression parser over any text: a refused expression answers no time, and an
// accepted one answers times that only move forward and match their own schedule again.

#include "script/CronSchedule.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CronSchedule schedule;
    const bool parsed = schedule.SetExpression(text);
    if (parsed != CronSchedule::IsValidExpression(text))
        std::abort();
    std::int64_t time = 1797220800; // a Monday in December 2026
    for (int i = 0; i < 4; ++i) {
        const std::int64_t next = schedule.GetTimeAfter(time);
        if (next == 0)
            break;
        if (!parsed || next <= time)
            std::abort();
        // The answer matches: asked just before it, the schedule names it again.
        if (schedule.GetTimeAfter(next - 1) != next)
            std::abort();
        time = next;
    }
    return 0;
}
