/*
 * Draws the Check for Updates window from the app's shared update status. It shows a text block
 * picked by the current stage, then Check Now, Install Update and Close buttons whose enabled
 * state follows the stage. Clicks on the first two are only recorded while the row draws, then
 * passed to the app's start_update_check and start_update_install.
 */
#include "app/updater/update_window.hpp"

#include "app/app.hpp"
#include "imgui.h"
#include "platform/gui/fonts.hpp"
#include "sorlet/about_page/separator.hpp"
#include "widgets/widgets.hpp"

namespace app::updater {
namespace {

constexpr widgets::Rgb kRed{255, 0, 0};

// There is one overload per stage, so std::visit fails to compile if a stage gains no text here.
void status_block(const UpdateStatus& status) {
    struct Draw {
        void operator()(const UpdateStatus::Idle&) const { widgets::label("Ready to check for updates."); }
        void operator()(const UpdateStatus::Checking&) const { widgets::label("Checking for updates..."); }
        void operator()(const UpdateStatus::Available& a) const {
            widgets::label("Update available: " + a.info.version);
            // The publication date and the notes are optional in an offered release; each line is
            // left out when its value is absent.
            if (a.info.pub_date) {
                widgets::FontScope small(platform::fonts().small);
                widgets::label("Published: " + *a.info.pub_date);
            }
            if (a.info.notes) {
                sorlet::about_page::separator();
                widgets::label("Release notes:");
                widgets::label(*a.info.notes);
            }
        }
        void operator()(const UpdateStatus::UpToDate&) const { widgets::label("You're up to date."); }
        void operator()(const UpdateStatus::CheckFailed& f) const {
            widgets::coloured_label("Update check failed.", kRed);
            widgets::label(f.error);
        }
        void operator()(const UpdateStatus::Installing&) const { widgets::label("Installing update..."); }
        void operator()(const UpdateStatus::Installed&) const {
            widgets::label("Update installed. Restart the app to finish.");
        }
        void operator()(const UpdateStatus::InstallFailed& f) const {
            widgets::coloured_label("Update install failed.", kRed);
            widgets::label(f.error);
        }
    };
    std::visit(Draw{}, status.state);
}

}  // namespace

void update_window(KorvoTumletApp& app) {
    // Long error texts and release notes wrap at the window's width.
    ImGui::PushTextWrapPos(0.0f);
    status_block(app.update.update_status);
    ImGui::PopTextWrapPos();
    sorlet::about_page::separator();
    bool check = false;
    bool install = false;
    {
        // Check Now stays enabled in every stage but Checking, including Installing, where
        // start_update_check itself returns without starting.
        widgets::DisabledScope disabled(app.update.update_status.is<UpdateStatus::Checking>());
        check = ImGui::Button("Check Now");
    }
    ImGui::SameLine();
    {
        // Enabled only while a release is offered. start_update_install checks the same condition
        // again.
        widgets::DisabledScope disabled(!app.update.update_status.is<UpdateStatus::Available>());
        install = ImGui::Button("Install Update");
    }
    ImGui::SameLine();
    // Close takes effect at once. It only hides the window and leaves every update state as it is.
    if (ImGui::Button("Close")) app.update.update_window_open = false;
    // After the row, so every button is drawn from the state the frame began with.
    if (check) app.start_update_check(true);
    if (install) app.start_update_install();
}

void show_update_window(KorvoTumletApp& app) {
    if (!app.update.update_window_open) return;
    // Width 420; the height follows the content.
    ImGui::SetNextWindowSize(ImVec2(420.0f, 0.0f), ImGuiCond_Always);
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // The title also serves as ImGui's window ID. End runs whether or not Begin returned true, as
    // ImGui requires.
    if (ImGui::Begin("Check for Updates", nullptr, flags)) update_window(app);
    ImGui::End();
}

}  // namespace app::updater
