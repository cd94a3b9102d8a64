#pragma once
#include "app/ui/commands.hpp"

namespace app {
class KorvoTumletApp;
}

namespace app::ui {

// The top panel: the menu bar with File, Tools and View, and at its right end
// "Configuration: {}". Items show the shortcut of the same action.
void top_panel(KorvoTumletApp& app, const FrameServices& frame);

}  // namespace app::ui
