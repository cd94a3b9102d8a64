#pragma once

namespace app {
class KorvoTumletApp;
}

namespace app::ui {

// Height of the bottom strip the status bar takes; the central panel ends above it.
float status_bar_height();

// The bottom panel: version, configuration, author (click: Edit Author), the notification,
// and at the right edge the file, the routing indicator (click: routing check results)
// and the saved state. `routing_clean` is this frame's answer of the routing check.
void status_bar(KorvoTumletApp& app, bool routing_clean);

}  // namespace app::ui
