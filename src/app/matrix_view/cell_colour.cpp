/*
 * Maps a matrix cell's state to its fill: reddish for a muted slot, green for a slot holding the
 * row's source, dark grey otherwise.
 */
#include "app/matrix_view/cell_colour.hpp"

namespace app::matrix_view {

using edit::CellState;

ImU32 cell_color(CellState state) {
    switch (state) {
        case CellState::Muted: return IM_COL32(120, 50, 50, 255);
        case CellState::HoldsRowSource: return IM_COL32(60, 160, 60, 255);
        case CellState::Other: break;
    }
    // Also reached for any value not listed in the switch.
    return IM_COL32(60, 60, 60, 255);
}

}  // namespace app::matrix_view
