#pragma once
#include <cstddef>

#include "audio_routing_model/video_channel.hpp"
#include "edit/madi_description_index.hpp"
#include "edit/slot_actions.hpp"

namespace audio_routing_editor {

// What the grids read besides the channel and the inventory.
struct SlotGridContext {
    bool visuals_dark = true;
    edit::MadiDescriptionIndex* madi_index = nullptr;
};

// Cell geometry and the grid's columns.
inline constexpr float kSlotCellWidth = 85.0f;
inline constexpr float kSlotCellHeight = 75.0f;
inline constexpr float kSlotGridSpacing = 3.0f;
inline constexpr std::size_t kSlotGridColumns = 8;

// The section under an open channel (only when it has slots): separator, label, the grid,
// then the recorded drops and clicks applied to the channel; true when a slot changed.
[[nodiscard]] bool slot_grid_section(SdiChannel& channel, std::size_t sdi_index, const SourceInventory& sources,
                                     const SlotGridContext& ctx);

// The cells; culled cells take their place without drawing. Appends at most one action per cell.
void slot_grid_ui(const SdiChannel& channel, std::size_t sdi_index, const SourceInventory& sources,
                  const SlotGridContext& ctx, std::vector<edit::SlotAction>& pending_slot_actions);

}  // namespace audio_routing_editor
