#include "app/ui/routing_results_window.hpp"

#include "app/app.hpp"
#include "icon/icon.hpp"
#include "imgui_internal.h"
#include "widgets/widgets.hpp"

namespace app::ui {

using edit::Icon;
using edit::icon_text;

void routing_results_window(KorvoTumletApp& app) {
    if (!app.routing_results.open) return;
    constexpr const char* kTitle = "Routing Check Results";
    // Each opening fits the height to what the window holds (a zero height asks the toolkit to
    // fit it); the width is 600 the first time and the user's afterwards.
    const ImGuiWindow* known = ImGui::FindWindowByName(kTitle);
    ImGui::SetNextWindowSize(ImVec2(known ? known->SizeFull.x : 600.0f, 0.0f), ImGuiCond_Appearing);
    if (ImGui::Begin(kTitle, nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        widgets::label("Audio Routing Validation:");
        ImGui::Separator();
        if (!app.routing_results.issues.empty()) {
            widgets::coloured_label(icon_text(Icon::Warning) + " Routing Issues:", widgets::Rgb{255, 255, 0});
            // The height its lines take, up to 300: known before the first frame draws them, so
            // the window's first fitting already holds the whole list area.
            const auto lines = static_cast<float>(app.routing_results.issues.size());
            const float height =
                ImMin(300.0f, lines * ImGui::GetTextLineHeightWithSpacing() - ImGui::GetStyle().ItemSpacing.y);
            if (ImGui::BeginChild("##routing_issues", ImVec2(0.0f, height))) {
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
