#pragma once
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

// Whether the process is gone for good within `limit`: a zombie still takes signals, so only
// a reaped child counts.
inline bool reaped_within(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (::kill(pid, 0) == 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        ::usleep(10000);
    }
    return true;
}

}  // namespace testing_support
