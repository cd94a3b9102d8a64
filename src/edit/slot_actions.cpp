/*
 * Turns matrix cell input into pending SlotActions and applies them to SDI channels. cell_action
 * records at most one action per cell per frame, resolving dropped text against the inventory.
 * apply_slot_actions later applies each action that targets the given channel and an existing
 * slot: drops go through assign_source_to_slot, and clicks toggle the slot's mute.
 */
#include "edit/slot_actions.hpp"

#include "audio_routing_model/source_lookup.hpp"
#include "edit/slot_assignment.hpp"

namespace edit {

namespace {

template <class Channel>
std::optional<AudioSource> first_with_label(const std::vector<Channel>& list, std::string_view label) {
    // The first channel in list order with that label wins, wrapped as a copy in an AudioSource.
    for (const Channel& c : list)
        if (label_of(c) == label) return AudioSource(c);
    return std::nullopt;
}

}  // namespace

SlotState slot_state(const SdiAssignment& slot) {
    // Muted is tested first, so a muted slot that still holds a source reports Muted.
    if (slot.muted) return SlotState::Muted;
    return slot.assigned ? SlotState::Assigned : SlotState::Unassigned;
}

std::optional<AudioSource> resolve_dropped_payload(std::string_view payload, const SourceInventory& lists) {
    // A keyed payload whose lookup fails yields nothing; it does not fall back to the bare-label
    // search.
    if (const auto key = split_source_key(payload))
        return resolve_audio_source_by_kind_and_label(key->first, key->second, lists.madi_channels,
                                                      lists.dante_channels, lists.waves_channels, lists.milan_channels,
                                                      lists.aes_channels, lists.embedded_channels);
    // For a bare label the kinds are tried in inventory order, so a label shared by MADI and Dante
    // resolves to MADI.
    if (auto s = first_with_label(lists.madi_channels, payload)) return s;
    if (auto s = first_with_label(lists.dante_channels, payload)) return s;
    if (auto s = first_with_label(lists.waves_channels, payload)) return s;
    if (auto s = first_with_label(lists.milan_channels, payload)) return s;
    if (auto s = first_with_label(lists.aes_channels, payload)) return s;
    return first_with_label(lists.embedded_channels, payload);
}

std::optional<SlotAction> cell_action(std::size_t sdi_index, std::size_t slot_index,
                                      const std::optional<std::string_view>& dropped_payload, bool clicked,
                                      const SourceInventory& lists) {
    // A drop that does not resolve falls through to the click test; with no click, the cell
    // records nothing.
    if (dropped_payload)
        if (auto source = resolve_dropped_payload(*dropped_payload, lists))
            return SlotAction{sdi_index, slot_index, std::move(source)};
    if (clicked) return SlotAction{sdi_index, slot_index, std::nullopt};
    return std::nullopt;
}

bool apply_slot_actions(SdiChannel& channel, std::size_t sdi_index, const std::vector<SlotAction>& actions) {
    bool changed = false;
    for (const SlotAction& action : actions) {
        // Example: for a channel with 4 slots, an action for slot 4 is skipped.
        if (action.sdi_index != sdi_index || action.slot_index >= channel.assignments.size()) continue;
        SdiAssignment& slot = channel.assignments[action.slot_index];
        if (action.source) {
            assign_source_to_slot(slot, *action.source);
        } else if (!slot.muted) {
            // Unassigned or assigned: the click mutes and takes the source out.
            slot.assigned.reset();
            slot.muted = true;
        } else {
            // Unmuting does not bring back the source that the muting click removed, so repeated
            // clicks go assigned, then muted and empty, then unassigned.
            slot.muted = false;
        }
        // Any applied action counts, even reassigning the same source.
        changed = true;
    }
    return changed;
}

}  // namespace edit
