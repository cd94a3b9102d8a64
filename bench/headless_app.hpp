#pragma once
#include <filesystem>
#include <memory>

#include "app/app.hpp"
#include "support/fakes.hpp"

struct ImGuiContext;

namespace bench {

// The real program headless: an ImGui context without a window (display 1600 × 900), the
// program's fonts, fake services, and KorvoTumletApp built by the program's own creator.
class HeadlessApp {
public:
    HeadlessApp();
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    app::KorvoTumletApp& app() { return *app_; }

    // Opens the file through the program's own load; false when the load refused it.
    bool open(const std::filesystem::path& file);
    // One whole frame: new frame, the program's update, the draw lists.
    void frame();

    testing_support::FakeDialogs dialogs;
    testing_support::FakeClock clock;
    testing_support::FakeConsole console;
    testing_support::FakeOpener opener;
    testing_support::FakeTextures textures;
    testing_support::FakeViewport viewport;
    testing_support::FakeWaker waker;
    std::shared_ptr<platform::WakeHandle> wake_handle = std::make_shared<platform::WakeHandle>(waker);
    testing_support::FakeUpdateWorkers updates;

private:
    ImGuiContext* ctx_ = nullptr;
    std::unique_ptr<app::KorvoTumletApp> app_;
};

}  // namespace bench
