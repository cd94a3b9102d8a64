#include "app/ui/dialogs.hpp"

#include "app/app.hpp"
#include "app/ui/widgets.hpp"
#include "imgui_stdlib.h"

namespace shell {
namespace {

constexpr ImGuiWindowFlags kDialogFlags =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

// A dialog body: prompt, one text field on the buffer, separator; the caller adds buttons.
void prompt_and_field(const char* prompt, const char* field_id, std::string& buffer) {
    label(prompt);
    ImGui::InputText(field_id, &buffer);  // Enter only ends the editing
    ImGui::Separator();
}

void new_configuration_window(KorvoTumletApp& app) {
    if (ImGui::Begin("New Configuration", nullptr, kDialogFlags)) {
        prompt_and_field("Enter configuration name:", "##config_name", app.new_configuration.text);
        if (ImGui::Button("Create")) {
            // Whatever was open is discarded without a question, as the user asked for a new one.
            Document created = new_document(*app.services.clock);
            created.config.name = app.new_configuration.text;
            created.config.author = app.default_author;
            app.replace_document(std::move(created));
            app.current_file.reset();
            app.has_unsaved_changes = true;
            app.new_configuration.open = false;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) app.new_configuration.open = false;
    }
    ImGui::End();
}

void rename_configuration_window(KorvoTumletApp& app) {
    if (ImGui::Begin("Rename Configuration", nullptr, kDialogFlags)) {
        prompt_and_field("Enter new configuration name:", "##config_name", app.session().rename.text);
        if (ImGui::Button("Rename")) {
            app.doc().config.name = app.session().rename.text;
            app.mark_changed();
            app.session().rename.open = false;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) app.session().rename.open = false;
    }
    ImGui::End();
}

void edit_author_window(KorvoTumletApp& app) {
    if (ImGui::Begin("Edit Author", nullptr, kDialogFlags)) {
        prompt_and_field("Enter author name:", "##author", app.session().edit_author.text);
        if (ImGui::Button("Save")) {
            app.doc().config.author = app.session().edit_author.text;
            app.default_author = app.session().edit_author.text;
            app.save_app_settings();
            app.mark_changed();
            app.session().edit_author.open = false;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) app.session().edit_author.open = false;
    }
    ImGui::End();
}

void unsaved_changes_window(KorvoTumletApp& app, platform::Viewport& viewport) {
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (ImGui::Begin("Unsaved Changes", nullptr, kDialogFlags | ImGuiWindowFlags_NoMove)) {
        label("You have unsaved changes. What would you like to do?");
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
            app.has_unsaved_changes = false;
            app.unsaved_dialog_open = false;
            viewport.send_close();
        }
        ImGui::SetItemTooltip("%s", "Discard changes and close the application");
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) app.unsaved_dialog_open = false;
    }
    ImGui::End();
}

}  // namespace

void configuration_dialogs(KorvoTumletApp& app, platform::Viewport& viewport) {
    if (app.new_configuration.open) new_configuration_window(app);
    if (app.session().rename.open) rename_configuration_window(app);
    if (app.session().edit_author.open) edit_author_window(app);
    if (app.unsaved_dialog_open) unsaved_changes_window(app, viewport);
}

}  // namespace shell
