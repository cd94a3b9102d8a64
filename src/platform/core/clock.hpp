#pragma once
#include <chrono>

namespace platform {

// Injected wherever the program reads time, so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now_utc() const = 0;
    virtual std::chrono::steady_clock::time_point now_monotonic() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now_utc() const override { return std::chrono::system_clock::now(); }
    std::chrono::steady_clock::time_point now_monotonic() const override { return std::chrono::steady_clock::now(); }
};

// The process-wide real clock, for code that has no injected one.
const Clock& system_clock();

}  // namespace platform
