/*
 * Captures ImGui style colours into a Visuals value, builds ImGui's stock light and dark sets, and
 * writes a chosen set back into a style. apply_theme picks the set by theme mode, with System
 * reusing the visuals captured at startup, applies it to the given context's style, and records
 * whether it is dark for other drawing code to read.
 */
#include "app/theme.hpp"

#include "app/app.hpp"

namespace app {

namespace {

// Weights the red, green and blue channels by the Rec. 709 luma coefficients, ignoring alpha;
// white gives 1.0, pure red 0.2126.
float luminance(const ImVec4& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

}  // namespace

Visuals Visuals::capture(const ImGuiStyle& style) {
    Visuals v;
    for (int i = 0; i < ImGuiCol_COUNT; ++i) v.colors[i] = style.Colors[i];
    // Judged by the window background: the colour most of the interface sits on.
    v.dark = luminance(style.Colors[ImGuiCol_WindowBg]) < 0.5f;
    return v;
}

Visuals Visuals::standard_light() {
    ImGuiStyle s;
    ImGui::StyleColorsLight(&s);
    Visuals v = capture(s);
    // Set outright so the stock sets never depend on the threshold.
    v.dark = false;
    return v;
}

Visuals Visuals::standard_dark() {
    ImGuiStyle s;
    ImGui::StyleColorsDark(&s);
    Visuals v = capture(s);
    v.dark = true;
    return v;
}

void Visuals::apply(ImGuiStyle& style) const {
    for (int i = 0; i < ImGuiCol_COUNT; ++i) style.Colors[i] = colors[i];
}

void KorvoTumletApp::apply_theme(ImGuiContext* gui) {
    Visuals v;
    switch (theme_mode) {
        case ThemeMode::System: v = startup_visuals; break;
        case ThemeMode::Light: v = Visuals::standard_light(); break;
        case ThemeMode::Dark: v = Visuals::standard_dark(); break;
    }
    // Switching and then restoring lets the theme target a context other than the current one
    // without disturbing the caller's.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(gui);
    v.apply(ImGui::GetStyle());
    ImGui::SetCurrentContext(previous);
    visuals_dark = v.dark;
}

}  // namespace app
