/*
 * Checks the fill colour cell_color returns for each cell state: red for muted, green for the
 * row's own source, grey for any other state.
 */
#include <gtest/gtest.h>

#include "app/matrix_view/cell_colour.hpp"

using namespace app::matrix_view;

using edit::CellState;

TEST(MatrixCells, MutedIsRedTheRowsOwnSourceGreenAnyOtherGrey) {
    EXPECT_EQ(cell_color(CellState::Muted), IM_COL32(120, 50, 50, 255));
    EXPECT_EQ(cell_color(CellState::HoldsRowSource), IM_COL32(60, 160, 60, 255));
    EXPECT_EQ(cell_color(CellState::Other), IM_COL32(60, 60, 60, 255));
}
