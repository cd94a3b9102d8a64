#pragma once
#include <mutex>

namespace platform {

class Waker;

// The loop's waker as worker threads hold it: shared, so a worker that finishes after the
// loop has ended still holds something valid, and closed by the loop before it tears the
// window system down. A wake after the close does nothing.
class WakeHandle {
public:
    explicit WakeHandle(Waker& waker) : waker_(&waker) {}
    WakeHandle(const WakeHandle&) = delete;
    WakeHandle& operator=(const WakeHandle&) = delete;

    // Any thread, at any time.
    void wake();
    // Once it returns no wake reaches the waker (one under way has finished), so the waker
    // and the window system behind it may go.
    void close();
    bool closed() const;

private:
    mutable std::mutex mutex_;
    Waker* waker_;
};

}  // namespace platform
