#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/image.hpp"
#include "platform/gui/services.hpp"

struct ImGuiContext;

namespace platform {

// What the application creator receives before the first frame.
struct CreationContext {
    ImGuiContext* gui = nullptr;
    Services services;
};

// What every frame receives.
struct FrameContext {
    ImGuiContext* gui = nullptr;
    Viewport* viewport = nullptr;
    // The earliest time something drawn in this frame changes by itself (a notification
    // expires); the loop's wait for events ends there. Read on the monotonic clock.
    std::optional<std::chrono::steady_clock::time_point> wake_at;

    void wake_by(std::chrono::steady_clock::time_point t) {
        if (!wake_at || t < *wake_at) wake_at = t;
    }
};

class App {
public:
    virtual ~App() = default;
    virtual void draw_frame(FrameContext& frame) = 0;
};

using AppCreator = std::function<std::unique_ptr<App>(CreationContext&)>;

struct WindowOptions {
    std::string title;
    int inner_width = 0;
    int inner_height = 0;
    int min_inner_width = 0;
    int min_inner_height = 0;
    bool maximized = false;
    std::optional<RgbaImage> icon;
};

// Opens the window and runs the event-driven loop until the application lets a close
// request through. Fails when the toolkit cannot start or run.
Result<void> run_native(const std::string& app_name, const WindowOptions& options, const AppCreator& create);

}  // namespace platform
