#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/gui/wake_handle.hpp"
#include "support/fakes.hpp"

namespace {

TEST(WakeHandle, WakesUntilClosedAndNeverAfter) {
    testing_support::FakeWaker waker;
    const auto handle = std::make_shared<platform::WakeHandle>(waker);
    EXPECT_FALSE(handle->closed());
    handle->wake();
    EXPECT_EQ(waker.wakes, 1);

    // Workers keep waking from their threads while the loop closes the handle: once the
    // close has returned, nothing more reaches the waker.
    std::atomic<bool> running{true};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            while (running) handle->wake();
        });
    while (waker.wakes < 100) std::this_thread::yield();
    handle->close();
    const int at_close = waker.wakes;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    running = false;
    for (std::thread& t : workers) t.join();
    EXPECT_TRUE(handle->closed());
    EXPECT_EQ(waker.wakes, at_close);
    handle->wake();
    EXPECT_EQ(waker.wakes, at_close);
}

}  // namespace
