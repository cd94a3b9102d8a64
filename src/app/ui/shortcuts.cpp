#include "app/ui/shortcuts.hpp"

#include <array>

#include "imgui_internal.h"

namespace app::ui {
namespace {

constexpr std::array kShortcuts{
    Shortcut{Command::NewConfiguration, ImGuiKey_N, false},
    Shortcut{Command::LoadConfiguration, ImGuiKey_O, false},
    Shortcut{Command::SaveConfiguration, ImGuiKey_S, false},
    Shortcut{Command::SaveConfigurationAs, ImGuiKey_S, true},
    Shortcut{Command::RenameConfiguration, ImGuiKey_R, false},
    Shortcut{Command::ExportJson, ImGuiKey_J, false},
    Shortcut{Command::ExportCsv, ImGuiKey_C, true},
    Shortcut{Command::Quit, ImGuiKey_Q, false},
    Shortcut{Command::RoutingCheck, ImGuiKey_R, true},
    Shortcut{Command::BuzzOutCheck, ImGuiKey_B, true},
    Shortcut{Command::ToggleMatrixView, ImGuiKey_M, true},
    Shortcut{Command::ToggleTheme, ImGuiKey_T, true},
    Shortcut{Command::ExportHtmlReport, ImGuiKey_H, true},
    Shortcut{Command::About, ImGuiKey_A, true},
    Shortcut{Command::ExportPdf, ImGuiKey_P, true},
    Shortcut{Command::ExportExcel, ImGuiKey_E, true},
};

// Owner of the keys the shell takes; widgets that poll keys then do not see them.
ImGuiID shell_key_owner() {
    static const ImGuiID id = ImHashStr("korvo_tumlet_shell_keys");
    return id;
}

bool has_shift_form(ImGuiKey key) {
    for (const Shortcut& s : kShortcuts)
        if (s.key == key && s.shift) return true;
    return false;
}

bool fires(const Shortcut& s) {
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.KeyCtrl) return false;
    if (s.shift ? !io.KeyShift : (io.KeyShift && has_shift_form(s.key))) return false;
    // Any owner: a focused text field routes some keys to itself, and the shortcuts must
    // work whatever has the focus. Only a key locked earlier in this frame is refused.
    return ImGui::IsKeyPressed(s.key, ImGuiKeyOwner_Any, ImGuiInputFlags_None);
}

}  // namespace

std::span<const Shortcut> shortcut_table() { return kShortcuts; }

const Shortcut* shortcut_for(Command command) {
    for (const Shortcut& s : kShortcuts)
        if (s.command == command) return &s;
    return nullptr;
}

std::string shortcut_text(const Shortcut& s) {
    char buf[64];
    const ImGuiKeyChord chord = ImGuiMod_Ctrl | (s.shift ? ImGuiMod_Shift : 0) | s.key;
    return ImGui::GetKeyChordName(chord, buf, static_cast<int>(sizeof buf));
}

std::string shortcut_text(Command command) {
    const Shortcut* s = shortcut_for(command);
    return s ? shortcut_text(*s) : std::string();
}

std::vector<Command> take_fired_shortcuts() {
    std::vector<Command> fired;
    for (const Shortcut& s : kShortcuts) {
        if (!fires(s)) continue;
        ImGui::SetKeyOwner(s.key, shell_key_owner(), ImGuiInputFlags_LockThisFrame);
        fired.push_back(s.command);
    }
    return fired;
}

bool take_escape() {
    // Any owner: an active text field owns Escape through its routing, and it would revert
    // its text on it.
    if (ImGui::GetIO().KeyCtrl || !ImGui::IsKeyPressed(ImGuiKey_Escape, ImGuiKeyOwner_Any, ImGuiInputFlags_None))
        return false;
    ImGui::SetKeyOwner(ImGuiKey_Escape, shell_key_owner(), ImGuiInputFlags_LockThisFrame);
    return true;
}

}  // namespace app::ui
