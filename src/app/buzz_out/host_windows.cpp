/*
 * Draws the buzz-out windows each frame from three flags of the session: the verification window
 * for the current entry, the summary, and the completion dialog. Each window is pinned to the
 * centre of the main viewport with no resize, no move and no saved settings, so only the code sets
 * its place. The titles are built once and also serve as the windows' identities.
 */
#include <string>

#include "app/app.hpp"
#include "app/buzz_out/buzz_out_windows.hpp"
#include "app/buzz_out/check_actions.hpp"
#include "icon/icon.hpp"

namespace app::buzz_out {

using edit::Icon;
using edit::icon_text;

namespace {

// Anchored at the centre of the screen, so never moved.
void centre_next_window() {
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
}

}  // namespace

// Built on the first call and kept in a static, so the pointer stays valid and the title, which
// the toolkit uses as the window's identity, is the same every frame.
const char* verification_title() {
    static const std::string title = icon_text(Icon::VolumeUp) + " Buzz Out Check - Audio Verification";
    return title.c_str();
}

const char* summary_title() {
    static const std::string title = icon_text(Icon::VolumeUp) + " Buzz Out Check Complete";
    return title.c_str();
}

const char* complete_title() {
    static const std::string title = icon_text(Icon::CheckCircle) + " Buzz Out Test Complete!";
    return title.c_str();
}

void buzz_out_windows(KorvoTumletApp& app) {
    constexpr ImGuiWindowFlags fixed =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    const BuzzOutSession& session = app.session().buzz_out;

    if (session.buzz_out_window_open) {
        // The body draws this copy; its buttons may replace the list meanwhile.
        if (const std::optional<BuzzOutAssignment> current = current_entry(session)) {
            // One-based, so the body can show "Progress: 1 of N" for index 0.
            const std::size_t position = session.buzz_out_index + 1;
            centre_next_window();
            ImGui::SetNextWindowSize(ImVec2(960.0f, 600.0f), ImGuiCond_Always);
            if (ImGui::Begin(verification_title(), nullptr, fixed | ImGuiWindowFlags_NoCollapse))
                buzz_out_window(app, position, *current);
            // End runs whether or not Begin returned true, as the toolkit requires for windows.
            ImGui::End();
        }
    }
    if (session.buzz_out_summary_open) {
        centre_next_window();
        ImGui::SetNextWindowSize(ImVec2(600.0f, 500.0f), ImGuiCond_Always);
        if (ImGui::Begin(summary_title(), nullptr, fixed)) buzz_out_summary_window(app);
        ImGui::End();
    }
    if (session.buzz_out_complete_dialog_open) {
        centre_next_window();
        if (ImGui::Begin(complete_title(), nullptr, fixed | ImGuiWindowFlags_AlwaysAutoResize))
            buzz_out_complete_window(app);
        ImGui::End();
    }
}

}  // namespace app::buzz_out
