#pragma once
#include <string>
#include <utility>

#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"

// What a matrix cell shows and what a click on it does.
namespace edit {

enum class CellState { Muted, HoldsRowSource, Other };

// The slot's source as kind word and label, worked out once per visible column.
struct SlotIdentity {
    bool assigned = false;
    std::string kind;
    std::string label;
};
SlotIdentity slot_identity(const SdiAssignment& slot);

// A muted slot is muted in every row, whatever it holds.
CellState cell_state(const SdiAssignment& slot, const SlotIdentity& identity,
                     const std::pair<std::string, std::string>& row_header);

// One click on the cell of `row_source`: a muted slot is unmuted and emptied; a slot
// holding the row's source is muted and keeps it; any other slot receives the row's source.
void apply_matrix_click(SdiAssignment& slot, const AudioSource& row_source,
                        const std::pair<std::string, std::string>& row_header);

}  // namespace edit
