#pragma once

class KorvoTumletApp;

namespace shell {

// "Routing Check Results", while routing_results_open: the lines of the last explicit check
// (not a fresh one), with "Close" and "Refresh Check".
void routing_results_window(KorvoTumletApp& app);

}  // namespace shell
