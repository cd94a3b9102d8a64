/*
 * Each scope pushes one ImGui state in its constructor and pops it in its destructor. It must
 * therefore be a named local: a temporary pops again at the end of its own statement. Copying is
 * deleted so no scope pops twice, and nested scopes unwind in reverse order.
 */
#pragma once
#include <string_view>

#include "imgui.h"

// RAII scopes for ImGui's push/pop pairs: what is pushed is popped on every path out.
namespace widgets {

class IdScope {
public:
    explicit IdScope(const char* text) { ImGui::PushID(text); }
    // The range form needs no terminator, so a view into a longer string hashes only its own
    // characters.
    explicit IdScope(std::string_view text) { ImGui::PushID(text.data(), text.data() + text.size()); }
    explicit IdScope(int n) { ImGui::PushID(n); }
    ~IdScope() { ImGui::PopID(); }
    IdScope(const IdScope&) = delete;
    IdScope& operator=(const IdScope&) = delete;
};

class StyleColorScope {
public:
    StyleColorScope(ImGuiCol idx, ImU32 col) { ImGui::PushStyleColor(idx, col); }
    // Pops exactly one colour, the one its constructor pushed.
    ~StyleColorScope() { ImGui::PopStyleColor(); }
    StyleColorScope(const StyleColorScope&) = delete;
    StyleColorScope& operator=(const StyleColorScope&) = delete;
};

class StyleVarScope {
public:
    StyleVarScope(ImGuiStyleVar idx, ImVec2 v) { ImGui::PushStyleVar(idx, v); }
    StyleVarScope(ImGuiStyleVar idx, float v) { ImGui::PushStyleVar(idx, v); }
    ~StyleVarScope() { ImGui::PopStyleVar(); }
    StyleVarScope(const StyleVarScope&) = delete;
    StyleVarScope& operator=(const StyleVarScope&) = delete;
};

class FontScope {
public:
    explicit FontScope(ImFont* font) { ImGui::PushFont(font); }
    ~FontScope() { ImGui::PopFont(); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;
};

class DisabledScope {
public:
    // The block is begun even when `disabled` is false, since the toolkit pairs every
    // BeginDisabled with an EndDisabled.
    explicit DisabledScope(bool disabled) { ImGui::BeginDisabled(disabled); }
    ~DisabledScope() { ImGui::EndDisabled(); }
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;
};

}  // namespace widgets
