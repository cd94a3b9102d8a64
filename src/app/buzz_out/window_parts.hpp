#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

#include "app/buzz_out/work_list.hpp"
#include "widgets/widgets.hpp"

namespace app {
class KorvoTumletApp;
}

// Pieces the three buzz-out windows share.
namespace app::buzz_out {

using widgets::Rgb;

// The colour pairs of the check, picked by the visuals in effect.
struct Palette {
    Rgb green, red, amber, grey, blue;
};
Palette palette(bool dark);

// A label in the toolkit's heading style.
void heading(std::string_view text);

// A header row: the column drawn by `left`, and on the right, aligned to the top, the status
// picture for the counts.
void header_row(const KorvoTumletApp& app, const Counts& counts, const std::function<void()>& left);

// The status picture for the counts at 72 x 72 points; nothing while its texture is not
// loaded. Reported to the test hooks under its texture name ("tumlet-happy", ...).
void status_picture(const KorvoTumletApp& app, std::size_t verified, std::size_t failed, std::size_t total);

// A vertical separator between items of one row.
void row_separator();

}  // namespace app::buzz_out
