#pragma once

namespace app {
class KorvoTumletApp;
}

namespace app::ui {

// Content of the main window's central panel: the view toolbar, a separator, then the
// matrix view or the allocation view. A change reported by the allocation view marks the
// document.
void central_panel(KorvoTumletApp& app);

// The one toolbar button that switches between the allocation and the matrix view.
void view_toolbar(bool& show_matrix_view);

}  // namespace app::ui
