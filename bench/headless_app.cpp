/*
 * Builds an ImGui context with no ini or log file, a fixed display size and a 60 Hz delta time,
 * then creates the app through app::create_app with the fake services. Every method first makes
 * this object's context current, so calls reach it even when another context was current.
 */
#include "headless_app.hpp"

#include "imgui.h"

namespace bench {

HeadlessApp::HeadlessApp() {
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    io.DisplaySize = ImVec2(1600, 900);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::StyleColorsDark();

    platform::CreationContext cc;
    cc.gui = ctx_;
    cc.services = platform::Services{&dialogs, &clock, &console, &opener, &textures, wake_handle};
    std::unique_ptr<platform::App> app = app::create_app(cc, updates);  // installs the fonts, then creates
    // create_app returns a platform::App; the cast takes it to be a KorvoTumletApp.
    app_.reset(static_cast<app::KorvoTumletApp*>(app.release()));
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    // Asking for the atlas pixels builds the font atlas before the first NewFrame; the pixels
    // themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
}

HeadlessApp::~HeadlessApp() {
    ImGui::SetCurrentContext(ctx_);
    // The app goes first, while the context it draws into still exists.
    app_.reset();
    ImGui::DestroyContext(ctx_);
}

bool HeadlessApp::open(const std::filesystem::path& file) {
    ImGui::SetCurrentContext(ctx_);
    return app_->load_configuration_from_path(file);
}

void HeadlessApp::frame() {
    ImGui::SetCurrentContext(ctx_);
    // Each frame advances the fake clock by exactly 16 ms, so time-driven behaviour moves at about
    // 60 frames per second whatever the wall time.
    clock.advance(std::chrono::milliseconds(16));
    viewport.begin_frame();
    ImGui::NewFrame();
    platform::FrameContext f{ctx_, &viewport, {}};
    app_->draw_frame(f);
    ImGui::Render();
    viewport.end_frame();
}

}  // namespace bench
