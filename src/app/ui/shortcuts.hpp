#pragma once
#include <span>
#include <string>
#include <vector>

#include "imgui.h"

namespace app::ui {

// Operations that a shortcut and its one menu item share.
enum class Command {
    NewConfiguration,
    LoadConfiguration,
    SaveConfiguration,
    SaveConfigurationAs,
    RenameConfiguration,
    ExportJson,
    ExportCsv,
    Quit,
    RoutingCheck,
    BuzzOutCheck,
    ToggleMatrixView,
    ToggleTheme,
    ExportHtmlReport,
    About,
    ExportPdf,
    ExportExcel,
};

// A key pressed with the command modifier (Ctrl), with or without Shift.
struct Shortcut {
    Command command;
    ImGuiKey key;
    bool shift;
};

// Every shortcut, in the order the frame tests them.
std::span<const Shortcut> shortcut_table();

// The table's entry for a command; nullptr when the command has no shortcut.
const Shortcut* shortcut_for(Command command);

// The toolkit's display text: "Ctrl+N", "Ctrl+Shift+S".
std::string shortcut_text(const Shortcut& shortcut);
// The same for a command; empty when it has no shortcut.
std::string shortcut_text(Command command);

// Tests the table against this frame's input. A shortcut fires on a press of its key while
// Ctrl is held (and Shift, when it lists Shift); a plain shortcut whose key also has a Shift
// form does not fire while Shift is held. Alt is ignored. The key of every shortcut that
// fired is taken from the frame, so text fields do not see it. Returns the commands in
// table order.
std::vector<Command> take_fired_shortcuts();

// Takes this frame's Escape presses (without Ctrl) before any window is drawn, so that no
// text field sees them; true when there was one.
bool take_escape();

}  // namespace app::ui
