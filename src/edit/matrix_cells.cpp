/*
 * Works out a routing matrix cell's state from a slot and its row's kind and label, then applies a
 * click to the slot by that state. Repeated clicks on one row cycle the slot through assign, mute
 * and clear.
 */
#include "edit/matrix_cells.hpp"

#include "edit/slot_assignment.hpp"

namespace edit {

SlotIdentity slot_identity(const SdiAssignment& slot) {
    if (!slot.assigned) return {};
    return {true, slot.assigned->kind_name(), slot.assigned->label()};
}

CellState cell_state(const SdiAssignment& slot, const SlotIdentity& identity,
                     const std::pair<std::string, std::string>& row_header) {
    if (slot.muted) return CellState::Muted;
    // The match compares only the kind word and label text, the same parts the source key uses.
    if (identity.assigned && identity.kind == row_header.first && identity.label == row_header.second)
        return CellState::HoldsRowSource;
    return CellState::Other;
}

void apply_matrix_click(SdiAssignment& slot, const AudioSource& row_source,
                        const std::pair<std::string, std::string>& row_header) {
    switch (cell_state(slot, slot_identity(slot), row_header)) {
        case CellState::Muted:
            slot.muted = false;
            // Unmuting also drops the source, so the next click on any row assigns afresh.
            slot.assigned.reset();
            break;
        case CellState::HoldsRowSource: slot.muted = true; break;
        case CellState::Other: assign_source_to_slot(slot, row_source); break;
    }
}

}  // namespace edit
