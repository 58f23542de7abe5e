// A program that takes the termination signals as the client does and then never returns
// to any loop: it spins in C. Its arrival hook writes "arrived" on the standard output.
//   termination_child <bound in ms>

#include "platform/TerminationSignals.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace {

void SayArrived()
{
    (void)!write(STDOUT_FILENO, "arrived\n", 8);
}

} // namespace

int main(int argc, char** argv)
{
    const long bound = argc > 1 ? std::atol(argv[1]) : 3000;
    platform::TerminationSignals::InstallForProcess(std::chrono::milliseconds(bound));
    platform::TerminationSignals::SetArrivalHook(SayArrived);
    (void)!write(STDOUT_FILENO, "ready\n", 6);
    volatile unsigned long turns = 0;
    for (;;)
        turns = turns + 1;
}
