#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "edit/group_number_edit.hpp"
#include "models/document.hpp"
#include "edit/source_kinds.hpp"

// The body of an open source-group section: the row of group actions, then the grid of
// source rows.
namespace audio_routing_editor {

struct GroupSectionContext {
    bool dark_visuals = true;
    bool& changed;
    std::optional<GroupNumberEdit>& group_number_edit;
    std::optional<std::uint32_t>& delete_request;  // carried out by the panel after its sections
};

// `positions` are the group's records in the list. Returns the position of a row deleted
// in this call, if any.
template <GroupedChannel Channel>
std::optional<std::size_t> source_group_body_ui(std::vector<Channel>& list, std::uint32_t group, bool all_ignored,
                                                std::span<const std::size_t> positions, GroupSectionContext& ctx);
template <GroupedChannel Channel>
void source_group_actions_ui(std::vector<Channel>& list, std::uint32_t group, bool all_ignored,
                             GroupSectionContext& ctx);

// The AES block: its one ignore/unignore button, then all AES rows.
void aes_group_body_ui(std::vector<AesChannel>& list, bool dark_visuals, bool& changed);
void aes_group_actions_ui(std::vector<AesChannel>& list, bool& changed);

}  // namespace audio_routing_editor
