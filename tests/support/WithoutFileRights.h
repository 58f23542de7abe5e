#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// While it lives, the calling thread checks file permissions as an ordinary user does: root's
// rights to read, write and own any file (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER)
// are taken out of the thread's effective set and given back at its end. Capabilities belong
// to a thread, so nothing else of the test program changes; for an ordinary user it does
// nothing. Everything the test does with files must run on this thread.
class WithoutFileRights {
public:
    WithoutFileRights()
    {
        held_ = syscall(SYS_capget, &header_, saved_) == 0;
        if (!held_)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[right / 32].effective &= ~(1u << (right % 32));
        dropped_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutFileRights()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

    // Whether the thread now lacks those rights (always, for an ordinary user).
    bool Holds() const { return held_ && (dropped_ || geteuid() != 0); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool held_ = false;
    bool dropped_ = false;
};

} // namespace testing_support
