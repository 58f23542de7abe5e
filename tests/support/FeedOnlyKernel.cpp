#include <cstdlib>

namespace {

// Every test feeds the stand-in kernel's events itself (and so do the programs it starts);
// a test that wants the kernel's local table clears this before the kernel starts.
const bool kFeedOnlyKernel = [] { return setenv("MARDLE_KERNEL_EVENTS", "feed", 0) == 0; }();

} // namespace
