#pragma once
#include "imgui.h"

namespace app {

// The visual part of an ImGui style: its colours, and whether they are a dark set
// (ImGui keeps no such flag, so it travels with the colours).
struct Visuals {
    ImVec4 colors[ImGuiCol_COUNT] = {};
    bool dark = true;

    static Visuals capture(const ImGuiStyle& style);
    static Visuals standard_light();
    static Visuals standard_dark();
    void apply(ImGuiStyle& style) const;
};

}  // namespace app
