#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "audio_routing_editor/source_rows.hpp"
#include "edit/group_number_edit.hpp"
#include "edit/source_kinds.hpp"
#include "models/document.hpp"

// The body of an open source-group section: the row of group actions, then the grid of
// source rows.
namespace audio_routing_editor {

struct GroupSectionContext {
    bool dark_visuals = true;
    std::optional<edit::GroupNumberEdit>& group_number_edit;
    std::optional<std::uint32_t>& delete_request;  // carried out by the panel after its sections
};

// `positions` are the group's records in the list. Returns whether the list changed and the
// position of a row deleted in this call, if any.
template <edit::GroupedChannel Channel>
RowEdits source_group_body_ui(std::vector<Channel>& list, std::uint32_t group, bool all_ignored,
                              std::span<const std::size_t> positions, GroupSectionContext& ctx);
// True when the list changed.
template <edit::GroupedChannel Channel>
[[nodiscard]] bool source_group_actions_ui(std::vector<Channel>& list, std::uint32_t group, bool all_ignored,
                                           GroupSectionContext& ctx);

// The AES block: its one ignore/unignore button, then all AES rows. True when the list changed.
[[nodiscard]] bool aes_group_body_ui(std::vector<AesChannel>& list, bool dark_visuals);
[[nodiscard]] bool aes_group_actions_ui(std::vector<AesChannel>& list);

}  // namespace audio_routing_editor
