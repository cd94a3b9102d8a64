#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "models/document.hpp"

namespace edit {

// The six inventory lists, read only, in the order MADI, Dante, Waves, Milan, AES, Embedded
// (what the slot grids resolve dropped sources from and describe MADI sources by).

// One pending edit of one slot: a drop (with the resolved source) or a click (without).
struct SlotAction {
    std::size_t sdi_index = 0;
    std::size_t slot_index = 0;
    std::optional<AudioSource> source;
};

enum class SlotState { Muted, Assigned, Unassigned };

SlotState slot_state(const SdiAssignment& slot);

// The source a dropped text names: a source key ("MADI|M 1.01 L") is looked up by kind and
// label; a text without "|" is compared with the label of every channel, kind by kind.
std::optional<AudioSource> resolve_dropped_payload(std::string_view payload, const SourceInventory& lists);

// The one action a cell records in a frame: a drop that resolves wins over a click.
std::optional<SlotAction> cell_action(std::size_t sdi_index, std::size_t slot_index,
                                      const std::optional<std::string_view>& dropped_payload, bool clicked,
                                      const SourceInventory& lists);

// Applies the actions in order to the channel at `sdi_index`; actions for another channel or
// a slot beyond its slots are discarded. True when any action was applied.
[[nodiscard]] bool apply_slot_actions(SdiChannel& channel, std::size_t sdi_index,
                                      const std::vector<SlotAction>& actions);

}  // namespace edit
