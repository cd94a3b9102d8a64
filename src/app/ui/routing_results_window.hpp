#pragma once
#include <string>
#include <vector>

namespace app {
class KorvoTumletApp;
}

namespace app::ui {

// The Routing Check Results window and the lines of the last check.
struct RoutingResultsWindow {
    bool open = false;
    std::vector<std::string> issues;
};

// "Routing Check Results", while routing_results_open: the lines of the last explicit check
// (not a fresh one), with "Close" and "Refresh Check".
void routing_results_window(KorvoTumletApp& app);

}  // namespace app::ui
