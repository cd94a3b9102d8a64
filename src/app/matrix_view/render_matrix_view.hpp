#pragma once

namespace app {
class KorvoTumletApp;
}

namespace app::matrix_view {

// The matrix view: one row per source that is not muted, one column per slot of every
// video channel, with fixed row and column headers around a body that scrolls both ways.
// Draws at the cursor of the current window, filling the rest of it. A click on a cell
// changes that slot and marks the document changed.
void render_matrix_view(KorvoTumletApp& app);

}  // namespace app::matrix_view
