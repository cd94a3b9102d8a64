#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "edit/source_kinds.hpp"

namespace audio_routing_editor {

// What a walk over source rows did: whether it changed the list, and the position of the
// record it deleted, if any.
struct [[nodiscard]] RowEdits {
    bool changed = false;
    std::optional<std::size_t> deleted;
};

// Colour of a source row's drag handle for the visuals in effect.
struct HandleColour {
    std::uint8_t r, g, b;
    friend bool operator==(const HandleColour&, const HandleColour&) = default;
};
HandleColour handle_colour(bool dark_visuals, bool ignored);

// The rows of one source group (or of the AES block) inside a four-column grid that this
// call opens under `grid_id`: a drag handle carrying the source key, the description
// field, the Ignore box and the delete button. `positions` are the positions in `list` of
// the records to show, ascending. Only rows in sight are drawn. A deleted record is removed
// after the walk; its position is returned so the caller can fix later positions.
template <class Channel>
RowEdits source_rows_ui(const char* grid_id, std::vector<Channel>& list, std::span<const std::size_t> positions,
                        bool dark_visuals);

}  // namespace audio_routing_editor
