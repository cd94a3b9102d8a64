/*
 * Defines each resource accessor as a span over bytes linked into the program under a C symbol,
 * with a matching size symbol.
 */
#include "platform/gui/resources.hpp"

// For each name, declares `sym` and `sym_size` with C linkage so they match the linked symbols
// unmangled, then defines the accessor in namespace resources, which returns `sym_size` bytes
// starting at `sym`.
#define TUMLET_RESOURCE(fn, sym)                  \
    extern "C" const unsigned char sym[];         \
    extern "C" const std::size_t sym##_size;      \
    namespace resources {                         \
    Bytes fn() { return Bytes(sym, sym##_size); } \
    }

TUMLET_RESOURCE(font_sans, res_font_sans)
TUMLET_RESOURCE(font_sans_bold, res_font_sans_bold)
TUMLET_RESOURCE(font_sans_italic, res_font_sans_italic)
TUMLET_RESOURCE(font_mono, res_font_mono)
TUMLET_RESOURCE(font_symbola, res_font_symbola)
TUMLET_RESOURCE(font_material_icons, res_font_material_icons)
TUMLET_RESOURCE(icon_256, res_icon_256)
TUMLET_RESOURCE(icon_128, res_icon_128)
TUMLET_RESOURCE(icon_64, res_icon_64)
TUMLET_RESOURCE(icon_500, res_icon_500)
TUMLET_RESOURCE(tumlet_happy, res_tumlet_happy)
TUMLET_RESOURCE(tumlet_listen, res_tumlet_listen)
TUMLET_RESOURCE(tumlet_worry, res_tumlet_worry)
TUMLET_RESOURCE(tumlet_normal, res_tumlet_normal)
TUMLET_RESOURCE(about_logo, res_about_logo)
