#pragma once

namespace app {
class KorvoTumletApp;
}

// The editor's three video source group windows, hosted by the shell on the open document
// and its session; each marks the document changed when it edited it.
namespace app::ui {

void add_group_window(KorvoTumletApp& app);
void edit_groups_window(KorvoTumletApp& app);
// After the Edit Groups window, so a reorder opened there shows in the same frame.
void reorder_group_channels_window(KorvoTumletApp& app);

}  // namespace app::ui
