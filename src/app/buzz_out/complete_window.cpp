/*
 * Draws the completion dialog's body: a name field bound to the session's completed_by_input, with
 * Continue storing the name and time and Skip going straight to the summary.
 */
#include "app/app.hpp"
#include "app/buzz_out/buzz_out_windows.hpp"
#include "app/buzz_out/check_actions.hpp"
#include "imgui_stdlib.h"
#include "widgets/widgets.hpp"

namespace app::buzz_out {

using widgets::label;

void buzz_out_complete_window(KorvoTumletApp& app) {
    BuzzOutSession& session = app.session().buzz_out;
    label("All assignments have been successfully verified!");
    ImGui::Dummy(ImVec2(0.0f, 8.0f));
    label("Who completed this buzz out test?");
    // Focuses the name field on the frame the window appears, so typing goes straight into it.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##completed_by", &session.completed_by_input);
    ImGui::Dummy(ImVec2(0.0f, 8.0f));
    if (ImGui::Button("Continue")) {
        // The document is marked changed only when a name was stored, so Continue with an empty
        // field leaves it as saved.
        if (complete_with_tester(app.doc().config, session, *app.services.clock)) app.mark_changed();
    }
    ImGui::SameLine();
    if (ImGui::Button("Skip")) skip_completion(session);
}

}  // namespace app::buzz_out
