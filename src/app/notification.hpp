#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The status bar's passing text: shown for `duration` from its own start; a newer one
// replaces it at once and starts its own time.
struct Notification {
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds duration{8};

    // Set and cleared together.
    std::optional<std::string> text;
    std::optional<TimePoint> deadline;

    void show(std::string_view shown, TimePoint now) {
        text = std::string(shown);
        deadline = now + duration;
    }
    // Gone once the time is past the deadline; a frame drawn exactly at it still shows it.
    void expire(TimePoint now) {
        if (deadline && now > *deadline) {
            text.reset();
            deadline.reset();
        }
    }
};

}  // namespace app
