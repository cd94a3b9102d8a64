#pragma once
#include "app/ui/commands.hpp"

class KorvoTumletApp;

namespace shell {

// The top panel: the menu bar with File, Tools and View, and at its right end
// "Configuration: {}". Items show the shortcut of the same action.
void top_panel(KorvoTumletApp& app, const FrameServices& frame);

}  // namespace shell
