#pragma once
#include <cstddef>
#include <span>

// Files built into the program at build time (fonts, window-icon and status pictures).
namespace resources {

using Bytes = std::span<const unsigned char>;

Bytes font_sans();
Bytes font_sans_bold();
Bytes font_sans_italic();
Bytes font_mono();
Bytes font_symbola();
Bytes font_material_icons();
Bytes icon_256();
Bytes icon_128();
Bytes icon_64();
Bytes icon_500();
// The buzz-out status pictures (the same files as assets/tumlet-*.png).
Bytes tumlet_happy();
Bytes tumlet_listen();
Bytes tumlet_worry();
Bytes tumlet_normal();
// The About window's logo: the product name beside the happy figure.
Bytes about_logo();

}  // namespace resources
