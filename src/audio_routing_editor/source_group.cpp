/*
 * Draws the body of an open source-group section: a row of group action buttons, then the grid of
 * the group's source rows. Ignore and unignore edit the list directly. Rename, change-number and
 * delete only record a request (rename state, the context's group_number_edit or delete_request),
 * which the edit windows or the panel carry out later. AES channels form a single block with one
 * ignore-all toggle over every row. The templates are defined here and explicitly instantiated for
 * the five grouped kinds.
 */
#include "audio_routing_editor/source_group.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>
#include <type_traits>

#include "audio_routing_editor/group_edit_windows.hpp"
#include "audio_routing_editor/source_rows.hpp"
#include "edit/source_edits.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

using edit::first_group_name;
using edit::GroupedChannel;
using edit::GroupNumberEdit;
using edit::Icon;
using edit::icon_text;
using edit::kind_word;
using edit::set_all_muted;
using edit::set_group_muted;
using edit::SourceKind;

namespace {

// The text after "##" makes the identifier unique even where buttons share an icon, and the hover
// text attaches to the button just drawn.
bool icon_button(Icon icon, const char* id, const char* hover) {
    const std::string text = icon_text(icon) + "##" + id;
    const bool clicked = ImGui::Button(text.c_str());
    widgets::hover_text(hover);
    return clicked;
}

// Each byte goes through unsigned char before tolower, because passing a negative char to tolower
// is undefined.
std::string lower_ascii(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// Only embedded groups get a rename button, which is seeded with the name of the group's first
// record. Change-number opens the edit with the current number as its text. Delete only records
// the group, so only ignore and unignore make this return true.
template <GroupedChannel Channel>
bool source_group_actions_ui(std::vector<Channel>& list, std::uint32_t group, bool all_ignored,
                             GroupSectionContext& ctx) {
    bool changed = false;
    if constexpr (std::is_same_v<Channel, EmbeddedChannel>) {
        if (icon_button(Icon::Edit, "rename_group", "Rename group"))
            store_rename_group_state(group, first_group_name(list, group));
        ImGui::SameLine();
    }
    if (icon_button(Icon::Tag, "change_group_number", "Change group number"))
        ctx.group_number_edit = GroupNumberEdit{SourceKind<Channel>::kind, group, std::to_string(group)};
    ImGui::SameLine();
    // Exactly one of the two mute buttons is shown: unignore when every channel in the group is
    // ignored, ignore otherwise.
    if (all_ignored) {
        if (icon_button(Icon::Visibility, "unignore_group", "Unignore all channels in this group")) {
            set_group_muted(list, group, false);
            changed = true;
        }
    } else if (icon_button(Icon::Block, "ignore_group", "Ignore all channels in this group")) {
        set_group_muted(list, group, true);
        changed = true;
    }
    ImGui::SameLine();
    if (icon_button(Icon::Delete, "delete_group", "Delete entire group")) ctx.delete_request = group;
    return changed;
}

template <GroupedChannel Channel>
RowEdits source_group_body_ui(std::vector<Channel>& list, std::uint32_t group, bool all_ignored,
                              std::span<const std::size_t> positions, GroupSectionContext& ctx) {
    const bool actions_changed = source_group_actions_ui(list, group, all_ignored, ctx);
    // The grid id is the lowercased kind word followed by "_group_" and the group number, so grids
    // of different kinds and groups stay apart.
    const std::string grid_id = fmt::format("{}_group_{}", lower_ascii(kind_word<Channel>()), group);
    RowEdits edits = source_rows_ui(grid_id.c_str(), list, positions, ctx.dark_visuals);
    edits.changed |= actions_changed;
    return edits;
}

bool aes_group_actions_ui(std::vector<AesChannel>& list) {
    // An empty list shows no button. Without this check, all_of would report an empty list as all
    // ignored.
    if (list.empty()) return false;
    bool changed = false;
    const bool all_ignored = std::all_of(list.begin(), list.end(), [](const AesChannel& c) { return c.muted; });
    if (all_ignored) {
        const std::string text = icon_text(Icon::Visibility) + " Unignore All##aes_unignore";
        if (ImGui::Button(text.c_str())) {
            set_all_muted(list, false);
            changed = true;
        }
        widgets::hover_text("Unignore all AES channels");
    } else {
        const std::string text = icon_text(Icon::Block) + "##aes_ignore";
        if (ImGui::Button(text.c_str())) {
            set_all_muted(list, true);
            changed = true;
        }
        widgets::hover_text("Ignore all AES channels");
    }
    return changed;
}

bool aes_group_body_ui(std::vector<AesChannel>& list, bool dark_visuals) {
    const bool actions_changed = aes_group_actions_ui(list);
    // Positions 0 to n-1 cover every AES record, so all rows are shown in list order.
    std::vector<std::size_t> all(list.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return source_rows_ui("aes_channels_grid", list, all, dark_visuals).changed || actions_changed;
}

// Because the templates live in this file, only the kinds listed below can be linked. Any other
// kind needs a line added here.
#define TUMLET_GROUP_SECTION(Channel)                                                                                \
    template RowEdits source_group_body_ui(std::vector<Channel>&, std::uint32_t, bool, std::span<const std::size_t>, \
                                           GroupSectionContext&);                                                    \
    template bool source_group_actions_ui(std::vector<Channel>&, std::uint32_t, bool, GroupSectionContext&);
TUMLET_GROUP_SECTION(MadiChannel)
TUMLET_GROUP_SECTION(DanteChannel)
TUMLET_GROUP_SECTION(WavesChannel)
TUMLET_GROUP_SECTION(MilanChannel)
TUMLET_GROUP_SECTION(EmbeddedChannel)
#undef TUMLET_GROUP_SECTION

}  // namespace audio_routing_editor
