#pragma once
struct ImFont;
struct ImGuiIO;

namespace platform {

// The faces baked into the atlas at start (ImGui 1.90 has no run-time sizes). Each has
// Symbola merged for the emoji our texts use and the icon font merged last.
struct FontSet {
    ImFont* regular = nullptr;  // proportional body text (the default font)
    ImFont* mono = nullptr;     // monospace family
    ImFont* bold = nullptr;
    ImFont* italic = nullptr;
    ImFont* heading = nullptr;
    ImFont* small = nullptr;
};

constexpr float kBodySize = 14.0f;
constexpr float kMonoSize = 13.0f;
constexpr float kHeadingSize = 19.0f;
constexpr float kSmallSize = 10.0f;

// Adds the faces to the atlas and builds it. The font data stays owned by the program.
FontSet install_fonts(ImGuiIO& io);

// The set installed by the last install_fonts call.
const FontSet& fonts();

}  // namespace platform
