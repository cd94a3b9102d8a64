#pragma once
#include "edit/matrix_cells.hpp"
#include "imgui.h"

namespace app::matrix_view {

// The fill of a matrix cell in its state.
ImU32 cell_color(edit::CellState state);

}  // namespace app::matrix_view
