// The real window loop with a focused text field: a burst of typed text that the toolkit
// spreads over more frames than the loop settles for after an event reaches the field
// whole, without a further event.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "imgui.h"
#include "platform/gui/app_host.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the loop goes on drawing after an event before it waits for the next one.
constexpr auto kSettle = 500ms;
// Long enough for a loaded machine; a burst that needs more has stalled.
constexpr auto kWatchdog = 10s;

// Wakes the loop (the further event the burst must not need) once the burst has had its
// time, and again every little while until the test is done.
class Watchdog {
public:
    void start(std::shared_ptr<platform::WakeHandle> waker) {
        thread_ = std::thread([this, waker] {
            std::unique_lock lock(mutex_);
            if (cv_.wait_for(lock, kWatchdog, [this] { return done_; })) return;
            fired_ = true;
            while (!cv_.wait_for(lock, 100ms, [this] { return done_; })) waker->wake();
        });
    }
    void stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    ~Watchdog() { stop(); }
    bool fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// The key a keyboard sends for a letter or digit.
ImGuiKey key_of(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<ImGuiKey>(ImGuiKey_A + (c - 'a'));
    return static_cast<ImGuiKey>(ImGuiKey_0 + (c - '0'));
}

struct Outcome {
    std::string field;
    Clock::time_point queued_at{};
    Clock::time_point whole_at{};
    bool whole = false;
};

// One focused field. Once it takes the keys, the whole text is queued at once, each
// character as a keyboard gives it (key down, character, key up); when the field holds it
// all, the window closes.
class BurstApp final : public platform::App {
public:
    BurstApp(std::string text, Outcome& out, const Watchdog& watchdog)
        : text_(std::move(text)), out_(out), watchdog_(watchdog) {}

    void draw_frame(platform::FrameContext& frame) override {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("burst", nullptr, ImGuiWindowFlags_NoDecoration);
        if (first_frame_) ImGui::SetKeyboardFocusHere();
        first_frame_ = false;
        ImGui::InputText("##field", buffer_, sizeof buffer_);
        const bool active = ImGui::IsItemActive();
        ImGui::End();
        out_.field = buffer_;

        if (out_.queued_at == Clock::time_point{}) {
            if (!active) {
                // The focus takes a frame or two: draw them before the burst.
                frame.wake_by(Clock::now());
                return;
            }
            ImGuiIO& io = ImGui::GetIO();
            for (char c : text_) {
                io.AddKeyEvent(key_of(c), true);
                io.AddInputCharacter(static_cast<unsigned>(c));
                io.AddKeyEvent(key_of(c), false);
            }
            out_.queued_at = Clock::now();
            return;
        }
        if (out_.field == text_ && !out_.whole) {
            out_.whole = true;
            out_.whole_at = Clock::now();
        }
        if (out_.whole || watchdog_.fired()) {
            frame.viewport->send_close();
            return;
        }
        // Frames under Xvfb may be quick: slowed down, the burst surely outlasts the settling.
        std::this_thread::sleep_for(8ms);
    }

private:
    std::string text_;
    Outcome& out_;
    const Watchdog& watchdog_;
    bool first_frame_ = true;
    char buffer_[256] = {};
};

TEST(TypingBurst, ReachesTheFieldWholeWithoutAFurtherEvent) {
    // The toolkit applies a key's change and its character in separate frames: two frames
    // a character, of 8 ms or more each, hold this burst for well over the settling.
    std::string text;
    for (int i = 0; i < 80; ++i) text += "abcdefghijklmnopqrstuvwxyz0123456789"[i % 36];

    Outcome out;
    Watchdog watchdog;
    platform::WindowOptions options;
    options.title = "typing burst";
    options.inner_width = 640;
    options.inner_height = 120;
    auto ran = platform::run_native("typing_burst", options, [&](platform::CreationContext& cc) {
        watchdog.start(cc.services.waker);
        return std::make_unique<BurstApp>(text, out, watchdog);
    });
    watchdog.stop();

    ASSERT_TRUE(ran) << ran.error().message;
    EXPECT_FALSE(watchdog.fired()) << "the loop waited with input queued; the field held " << out.field.size() << " of "
                                   << text.size() << " characters";
    EXPECT_EQ(out.field, text);
    ASSERT_TRUE(out.whole);
    // Otherwise the burst did not outlast the settling and shows nothing of the waiting.
    EXPECT_GT(out.whole_at - out.queued_at, kSettle);
}

}  // namespace
