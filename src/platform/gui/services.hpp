#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/desktop.hpp"
#include "platform/gui/textures.hpp"
#include "platform/gui/wake_handle.hpp"

// The seams between the application object and the desktop. The real services live
// beside this header; the tests hand in fakes.
namespace platform {

// Ends the window loop's wait for events, so a result a worker thread has just sent is
// drawn now rather than at the next input. Any thread may call it while the loop runs;
// workers reach it only through a WakeHandle, which outlives it.
class Waker {
public:
    virtual ~Waker() = default;
    virtual void wake() = 0;
};

struct Services {
    Dialogs* dialogs = nullptr;
    const Clock* clock = nullptr;
    Console* console = nullptr;
    Opener* opener = nullptr;
    Textures* textures = nullptr;
    std::shared_ptr<WakeHandle> waker;
};

// Close handling of the one main window. A close sent in one frame is seen by the next
// frame's close_requested(); cancel_close() keeps the window open for that request.
class Viewport {
public:
    virtual ~Viewport() = default;
    virtual bool close_requested() const = 0;
    virtual void send_close() = 0;
    virtual void cancel_close() = 0;
};

}  // namespace platform
