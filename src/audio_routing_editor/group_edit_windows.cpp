/*
 * Runs the Change Group Number and Rename Embedded Group windows. The first lives in the caller's
 * optional GroupNumberEdit. The second keeps its group and typed name in the TempStore under two
 * keys, set by store_rename_group_state. Each show_ function draws its window only while its state
 * exists and takes a WindowOutcome from the body and buttons. On Apply it changes the document,
 * and on close it drops the state. Each returns true only when the document changed.
 */
#include "audio_routing_editor/group_edit_windows.hpp"

#include <fmt/format.h>

#include "audio_routing_editor/temp_store.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_stdlib.h"

namespace audio_routing_editor {

using edit::check_group_number;
using edit::GroupNumberEdit;
using edit::GroupNumberVerdict;
using edit::Icon;
using edit::icon_text;
using edit::parse_group_number;
using edit::rename_embedded_group;
using edit::renumber_group;

namespace {

constexpr widgets::Rgb kErrorColour{220, 100, 50};
constexpr widgets::Rgb kNoteColour{160, 160, 160};

// AlwaysAutoResize with NoResize sizes the window to its contents. NoSavedSettings keeps its place
// out of ImGui's saved settings.
constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings;

// Both windows sit centred on the screen and cannot be moved.
bool begin_centred_window(const char* title) {
    // Pivot (0.5, 0.5) puts the window's centre, not its corner, on the viewport centre, and
    // ImGuiCond_Always repeats this every frame.
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    return ImGui::Begin(title, nullptr, kWindowFlags);
}

}  // namespace

void store_rename_group_state(std::uint32_t group, std::string name) {
    TempStore& store = temp_store();
    store.set<std::uint32_t>(kRenameGroupKey, group);
    store.set<std::string>(kRenameInputKey, std::move(name));
}

void clear_rename_group_state(ImGuiContext* ctx) {
    // Erasing the group key closes the window, since show_rename_embedded_group draws only while
    // that key is stored.
    TempStore& store = temp_store(ctx);
    store.erase(kRenameGroupKey);
    store.erase(kRenameInputKey);
}

void forget_active_widgets() {
    // Clearing the active ID ends any text input in progress, so its field does not write its
    // buffer back after the rename state is gone.
    ImGui::ClearActiveID();
    clear_rename_group_state();
}

// Empty and Acceptable show no line. An empty field only leaves Apply disabled.
std::optional<GroupNumberMessage> group_number_message(GroupNumberVerdict verdict) {
    const std::string warning = icon_text(Icon::Warning);
    switch (verdict) {
        case GroupNumberVerdict::Unreadable:
            return GroupNumberMessage{warning + " Please enter a valid number", kErrorColour};
        case GroupNumberVerdict::OutOfRange:
            return GroupNumberMessage{warning + " Number must be between 1 and 99", kErrorColour};
        case GroupNumberVerdict::Current:
            return GroupNumberMessage{icon_text(Icon::Info) + " This is the current number", kNoteColour};
        case GroupNumberVerdict::Taken:
            return GroupNumberMessage{warning + " This group number already exists", kErrorColour};
        case GroupNumberVerdict::Empty:
        case GroupNumberVerdict::Acceptable: break;
    }
    return std::nullopt;
}

WindowOutcome change_group_number_window(GroupNumberEdit& edit, const GroupNumberEdit& copy,
                                         const SourceInventory& lists) {
    WindowOutcome outcome;
    widgets::label(fmt::format("Change {} Group #{} to:", kind_name_of(copy.source_kind), copy.number));
    ImGui::Dummy(ImVec2(0, 10));
    ImGui::SetNextItemWidth(100);
    // Focus is set only on the window's first frame, so the field takes typing at once without
    // grabbing focus back every frame.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();  // typed into at once
    ImGui::InputTextWithHint("##group_number", "Enter number (1-99)", &edit.text);
    // Checked every frame, so the verdict follows each keystroke. The text comes from `edit`,
    // while the kind and the old number come from `copy`. For example, typing the group's current
    // number gives Current and leaves Apply disabled.
    const GroupNumberVerdict verdict = check_group_number(edit.text, copy.source_kind, copy.number, lists);
    if (auto message = group_number_message(verdict)) widgets::coloured_label(message->text, message->colour);
    ImGui::Dummy(ImVec2(0, 10));
    change_group_number_buttons(verdict == GroupNumberVerdict::Acceptable, outcome);
    return outcome;
}

void change_group_number_buttons(bool apply_enabled, WindowOutcome& outcome) {
    {
        widgets::DisabledScope disabled(!apply_enabled);
        // Apply also closes, so one click both applies the change and hides the window.
        if (ImGui::Button("Apply")) outcome.apply = outcome.close = true;
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) outcome.close = true;
}

WindowOutcome rename_embedded_group_window(std::uint32_t group) {
    WindowOutcome outcome;
    widgets::label(fmt::format("Rename Embedded Group #{}:", group));
    ImGui::Dummy(ImVec2(0, 10));
    TempStore& store = temp_store();
    // The typed name is read from the store, edited in a local string and written back each frame,
    // so it survives between frames without a field in the app.
    std::string name = store.get_or<std::string>(kRenameInputKey, {});
    ImGui::SetNextItemWidth(250);
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();  // typed into at once
    ImGui::InputTextWithHint("##group_name", "e.g., Camera 1, Microphone Array", &name);
    store.set<std::string>(kRenameInputKey, std::move(name));
    ImGui::Dummy(ImVec2(0, 10));
    rename_embedded_group_buttons(outcome);
    return outcome;
}

void rename_embedded_group_buttons(WindowOutcome& outcome) {
    // Apply is never disabled here; an empty name goes to rename_embedded_group as typed.
    if (ImGui::Button("Apply")) outcome.apply = outcome.close = true;
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) outcome.close = true;
}

bool show_change_group_number(std::optional<GroupNumberEdit>& group_number_edit, SourceInventory& lists,
                              std::vector<SdiChannel>& sdi_channels) {
    if (!group_number_edit) return false;
    // Copied before the window because the body writes into *group_number_edit and the outcome may
    // reset it. The kind and the old number are always read from this copy.
    const GroupNumberEdit copy = *group_number_edit;
    WindowOutcome outcome;
    // End runs even when Begin returned false, as ImGui requires. The outcome then stays empty, so
    // nothing is applied or closed.
    if (begin_centred_window("Change Group Number"))
        outcome = change_group_number_window(*group_number_edit, copy, lists);
    ImGui::End();
    bool changed = false;
    if (outcome.apply) {
        // If the text does not parse, nothing is renumbered, but the window still closes.
        if (auto to = parse_group_number(group_number_edit->text))
            changed = renumber_group(copy.source_kind, copy.number, *to, lists, sdi_channels);
    }
    // Reset only after renumbering, which reads the text from group_number_edit above.
    if (outcome.close) group_number_edit.reset();
    return changed;
}

bool show_rename_embedded_group(std::vector<EmbeddedChannel>& embedded_channels) {
    const std::uint32_t* stored = temp_store().get<std::uint32_t>(kRenameGroupKey);
    if (!stored) return false;
    // The group is copied out at once, so the value used below does not depend on the stored
    // entry, which the window writes to.
    const std::uint32_t group = *stored;
    WindowOutcome outcome;
    if (begin_centred_window("Rename Embedded Group")) outcome = rename_embedded_group_window(group);
    ImGui::End();
    bool changed = false;
    if (outcome.apply)
        changed =
            rename_embedded_group(embedded_channels, group, temp_store().get_or<std::string>(kRenameInputKey, {}));
    // Closing clears both keys, so the next rename starts from the name that
    // store_rename_group_state gives it.
    if (outcome.close) clear_rename_group_state();
    return changed;
}

}  // namespace audio_routing_editor
