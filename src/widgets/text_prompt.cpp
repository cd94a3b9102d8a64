/*
 * Draws a one-line text prompt as an auto-sized window while its state is open. Confirm and Cancel
 * both close it, but only confirm is reported.
 */
#include "widgets/text_prompt.hpp"

#include "imgui.h"
#include "imgui_stdlib.h"
#include "widgets/widgets.hpp"

namespace widgets {

bool draw_text_prompt(TextPrompt& prompt, const TextPromptLabels& labels) {
    if (!prompt.open) return false;
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    bool confirmed = false;
    // No close flag is passed, so the window has no close button; only the two buttons close it.
    if (ImGui::Begin(labels.title, nullptr, flags)) {
        label(labels.prompt);
        // The field has the keyboard as the dialog opens, so the user types at once.
        if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
        ImGui::InputText(labels.field, &prompt.text);
        ImGui::Separator();
        if (ImGui::Button(labels.confirm)) {
            confirmed = true;
            // Closing here means the next frame returns false at once without drawing.
            prompt.open = false;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) prompt.open = false;
    }
    // End is called whether or not Begin returned true, as the toolkit requires.
    ImGui::End();
    return confirmed;
}

}  // namespace widgets
