#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "platform/gui/app_host.hpp"
#include "support/fakes.hpp"
#include "support/temp_home.hpp"

namespace testing_support {

// One item as ImGui's test-engine hooks reported it in a frame.
struct RecordedItem {
    ImGuiID id = 0;
    std::string label;   // the full label given to the widget ("Save##x")
    std::string window;  // the window the item was submitted in
    std::string root_window;
    ImRect rect;
    ImRect clip;  // its window's clip rectangle as it was submitted: what of `rect` is visible
    std::vector<std::string> log;  // lines the program logged right after the item
};

// Drives a real ImGui context without a window: synthetic input, frame by frame, with
// the program's fonts and fake platform services.
class UiDriver {
public:
    UiDriver();
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // A private HOME and XDG_CONFIG_HOME for as long as the driver lives, so an application
    // object made in a test never reads or writes the real settings.
    TempHome home;

    FakeDialogs dialogs;
    FakeClock clock;
    FakeConsole console;
    FakeOpener opener;
    FakeTextures textures;
    FakeViewport viewport;
    FakeWaker waker;
    // What the application and its workers hold; closed when the driver goes, as the loop does.
    std::shared_ptr<platform::WakeHandle> wake_handle = std::make_shared<platform::WakeHandle>(waker);
    FakeUpdateWorkers updates;

    ImGuiContext* context() const { return ctx_; }
    platform::CreationContext creation_context();

    // What a frame draws; defaults to the app's update once an app is set.
    void set_draw(std::function<void(platform::FrameContext&)> draw) { draw_ = std::move(draw); }
    void set_app(platform::App* app);

    // Runs one frame: input queued so far, the draw function, render. `dt` in seconds;
    // the fake clock advances by the same amount.
    void frame(float dt = 1.0f / 60.0f);
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Items of the last completed frame.
    const std::vector<RecordedItem>& items() const;
    // Matches the window by its name or its root window's name, and the label by its
    // full text or its visible part (before "##").
    const RecordedItem* find(std::string_view window, std::string_view label) const;
    const RecordedItem& get(std::string_view window, std::string_view label) const;  // fails the test if absent
    // Every match, in the order the frame submitted them.
    std::vector<const RecordedItem*> find_all(std::string_view window, std::string_view label) const;
    bool window_shown(std::string_view title) const;
    // When the last frame asked the loop to draw again without input (on the fake clock).
    std::optional<std::chrono::steady_clock::time_point> wake_at() const { return wake_at_; }

    void move_to(ImVec2 pos);
    void click_at(ImVec2 pos, int button = 0);
    void click(std::string_view window, std::string_view label, int button = 0);
    void hover(std::string_view window, std::string_view label);
    // Presses at `from`, moves in steps to `to`, releases there.
    void drag(ImVec2 from, ImVec2 to);
    void type(std::string_view utf8);
    void key(ImGuiKey key);                                     // press and release
    void chord(ImGuiKeyChord chord);                            // e.g. ImGuiMod_Ctrl | ImGuiKey_S
    void press_keys(const std::vector<ImGuiKeyChord>& chords);  // several presses in one frame

private:
    ImGuiContext* ctx_ = nullptr;
    std::function<void(platform::FrameContext&)> draw_;
    std::optional<std::chrono::steady_clock::time_point> wake_at_;
};

}  // namespace testing_support
