#pragma once

namespace app {
class KorvoTumletApp;
}

namespace app::updater {

// The "Check for Updates" window, drawn while update_window_open; only its Close button
// closes it.
void show_update_window(KorvoTumletApp& app);

// The window's body: the status block, a separator and the three buttons.
void update_window(KorvoTumletApp& app);

}  // namespace app::updater
