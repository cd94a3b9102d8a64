/*
 * Draws the shell's four dialogs each frame. The three text prompts use widgets::draw_text_prompt,
 * and they write the typed text into the document or the settings only when it returns true, which
 * happens when the prompt's confirm button is pressed. The Unsaved Changes dialog never ends the
 * program itself: it only asks the viewport to close, and the frame's input step decides whether
 * that close goes through.
 */
#include "app/ui/dialogs.hpp"

#include "app/app.hpp"
#include "app/ui/commands.hpp"
#include "widgets/text_prompt.hpp"
#include "widgets/widgets.hpp"

namespace app::ui {

void new_configuration_dialog(KorvoTumletApp& app) {
    if (widgets::draw_text_prompt(app.new_configuration,
                                  {"New Configuration", "Enter configuration name:", "##config_name", "Create"})) {
        // Whatever was open is discarded without a question, as the user asked for a new one.
        start_new_document(app, app.new_configuration.text);
        // start_new_document leaves the unsaved state to its caller, so setting it here makes a
        // configuration that has never been saved ask before quitting.
        app.has_unsaved_changes = true;
    }
}

void rename_configuration_dialog(KorvoTumletApp& app) {
    widgets::TextPrompt& prompt = app.session().rename;
    if (widgets::draw_text_prompt(
            prompt, {"Rename Configuration", "Enter new configuration name:", "##config_name", "Rename"})) {
        // Only a confirmed prompt writes the name; closing the prompt any other way leaves the
        // configuration as it was.
        app.doc().config.name = prompt.text;
        app.mark_changed();
    }
}

void edit_author_dialog(KorvoTumletApp& app) {
    widgets::TextPrompt& prompt = app.session().edit_author;
    if (widgets::draw_text_prompt(prompt, {"Edit Author", "Enter author name:", "##author", "Save"})) {
        app.doc().config.author = prompt.text;
        // The typed author also becomes the default author and is written to the app settings at
        // once, whether or not the configuration is saved later.
        app.default_author = prompt.text;
        app.save_app_settings();
        app.mark_changed();
    }
}

void unsaved_changes_dialog(KorvoTumletApp& app, platform::Viewport& viewport) {
    // Nothing is drawn while the flag is clear; request_quit and the frame's close step are what
    // set it.
    if (!app.unsaved_dialog_open) return;
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    // ImGuiCond_Always with a 0.5, 0.5 pivot centres the dialog again every frame, so it stays in
    // the middle of the main viewport when the window is resized.
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (ImGui::Begin("Unsaved Changes", nullptr, flags)) {
        widgets::label("You have unsaved changes. What would you like to do?");
        ImGui::Separator();
        // The close is decided by the next frame's close step: it goes through only when
        // no unsaved changes remain, so a failed or cancelled save keeps the program open.
        if (ImGui::Button("Save and Exit")) {
            app.save_configuration();
            app.unsaved_dialog_open = false;
            viewport.send_close();
        }
        ImGui::SameLine();
        if (ImGui::Button("Exit without Saving")) {
            // Clearing this flag lets the next frame's close step pass; without it that step would
            // cancel the close and open the dialog again.
            app.has_unsaved_changes = false;
            app.unsaved_dialog_open = false;
            viewport.send_close();
        }
        ImGui::SetItemTooltip("%s", "Discard changes and close the application");
        ImGui::SameLine();
        // Cancel only hides the dialog; the close request was already cancelled when it opened, so
        // the program stays open.
        if (ImGui::Button("Cancel")) app.unsaved_dialog_open = false;
    }
    ImGui::End();
}

}  // namespace app::ui
