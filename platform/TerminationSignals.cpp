#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's ends; the handler writes into the second.
int pipeEnds[2] = {-1, -1};
// Set once by `InstallForProcess`; then the handlers, the pipe and the watch thread stay.
std::atomic<bool> processWide{false};
std::atomic<bool> arrived{false};
std::atomic<void (*)()> arrivalHook{nullptr};
// The watch thread waits on it; posting is safe in a signal handler.
sem_t watchWake;

void OnSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    (void)!write(pipeEnds[1], &number, 1);
    if (processWide.load() && !arrived.exchange(true))
        sem_post(&watchWake);
    errno = savedErrno;
}

void SetHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : Signals)
        sigaction(signalNumber, &action, nullptr);
}

bool OpenPipe()
{
    return pipeEnds[0] >= 0 || pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0;
}

void RunArrivalHook()
{
    if (void (*hook)() = arrivalHook.load())
        hook();
}

// Sleeps until the first signal, runs the arrival hook, and ends the process when the
// orderly end has not done so within the bound.
void Watch(std::chrono::milliseconds bound)
{
    while (sem_wait(&watchWake) != 0 && errno == EINTR) {
    }
    RunArrivalHook();
    std::this_thread::sleep_for(bound);
    char line[160];
    const int length = std::snprintf(line, sizeof line,
                                     "The orderly end did not finish within %lld ms of the termination signal: "
                                     "the client ends now\n",
                                     static_cast<long long>(bound.count()));
    (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    _exit(0);
}

} // namespace

void TerminationSignals::InstallForProcess(std::chrono::milliseconds bound)
{
    if (processWide.load() || !OpenPipe() || sem_init(&watchWake, 0, 0) != 0)
        return;
    // The handlers first: a signal before the thread runs waits for it in the semaphore.
    processWide.store(true);
    SetHandler(OnSignal);
    std::thread(Watch, bound).detach();
}

void TerminationSignals::SetArrivalHook(void (*hook)())
{
    arrivalHook.store(hook);
    if (hook != nullptr && arrived.load())
        hook();
}

bool TerminationSignals::Arrived()
{
    return arrived.load();
}

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal))
{
    if (!OpenPipe())
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadSignals(); });
    // A signal that came before is waiting in the pipe: the notifier hands it over when the
    // loop first runs.
    if (!processWide.load())
        SetHandler(OnSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (notifier_ == nullptr)
        return;
    delete notifier_;
    if (processWide.load())
        return;
    SetHandler(SIG_DFL);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::ReadSignals()
{
    unsigned char numbers[16];
    ssize_t count;
    while ((count = read(pipeEnds[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t index = 0; index < count; ++index)
            onSignal_(numbers[index]);
    }
}

} // namespace platform
