#include "app/ui/routing_results_window.hpp"

#include <cfloat>

#include "app/app.hpp"
#include "icon/icon.hpp"
#include "widgets/widgets.hpp"

namespace app::ui {

using edit::Icon;
using edit::icon_text;

void routing_results_window(KorvoTumletApp& app) {
    if (!app.routing_results.open) return;
    ImGui::SetNextWindowSize(ImVec2(600.0f, 0.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Routing Check Results", nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        widgets::label("Audio Routing Validation:");
        ImGui::Separator();
        if (!app.routing_results.issues.empty()) {
            widgets::coloured_label(icon_text(Icon::Warning) + " Routing Issues:", widgets::Rgb{255, 255, 0});
            ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(FLT_MAX, 300.0f));
            if (ImGui::BeginChild("##routing_issues", ImVec2(0.0f, 0.0f), ImGuiChildFlags_AutoResizeY)) {
                ImGuiListClipper clipper;
                clipper.Begin(static_cast<int>(app.routing_results.issues.size()));
                while (clipper.Step())
                    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
                        widgets::label(app.routing_results.issues[static_cast<std::size_t>(i)]);
            }
            ImGui::EndChild();
        } else {
            widgets::coloured_label(icon_text(Icon::CheckCircle) + " No Routing Issues!",
                                    app.visuals_dark ? widgets::Rgb{80, 200, 120} : widgets::Rgb{0, 120, 0});
            widgets::label(
                "All available audio sources (MADI, Dante, Waves, Milan, AES, Embedded) are validly assigned.");
        }
        ImGui::Separator();
        if (ImGui::Button("Close")) app.routing_results.open = false;
        ImGui::SameLine();
        if (ImGui::Button("Refresh Check")) app.routing_results.issues = app.routing_check();
    }
    ImGui::End();
}

}  // namespace app::ui
