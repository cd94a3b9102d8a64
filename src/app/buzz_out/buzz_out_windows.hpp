#pragma once
#include <cstddef>

#include "models/buzz_out.hpp"

namespace app {
class KorvoTumletApp;
}

// The three windows of the buzz-out check. The shell hosts them in this order after the
// routing results: verification, summary, completion dialog.
namespace app::buzz_out {

// Creates and draws every buzz-out window whose flag is set. The verification window is
// drawn only while the index lies inside the list, from a copy of the current entry taken
// now; the flag stays set when it does not.
void buzz_out_windows(KorvoTumletApp& app);

// The bodies, inside their windows.
void buzz_out_window(KorvoTumletApp& app, std::size_t position, const BuzzOutAssignment& current);
void buzz_out_summary_window(KorvoTumletApp& app);
void buzz_out_complete_window(KorvoTumletApp& app);

// Window titles (icon, blank, text).
const char* verification_title();
const char* summary_title();
const char* complete_title();

}  // namespace app::buzz_out
