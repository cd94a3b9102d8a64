/*
 * Defines the workbook's cell styles. kind_color gives each source kind a fill colour as 0xRRGGBB,
 * and to_rgb packs an RgbColor the same way. The formats functions build named CellFormat values.
 * KindFills registers one kind fill per kind with the workbook and keeps the ids it returns.
 */
#include "app/exports/xlsx/cell_formats.hpp"

namespace exports::xlsx {

Rgb kind_color(AudioSource::Kind kind) {
    switch (kind) {
        case AudioSource::Kind::Madi: return 0xB4C7DC;
        case AudioSource::Kind::Dante: return 0xC5E0B4;
        case AudioSource::Kind::Waves: return 0xFFE699;
        case AudioSource::Kind::Milan: return 0xD5CEED;
        case AudioSource::Kind::Aes: return 0xF4B084;
        case AudioSource::Kind::Embedded: return 0xD9D9D9;
    }
    // Reached only by a Kind value outside the listed cases, such as a cast number; it gets the
    // same grey as Embedded.
    return 0xD9D9D9;
}

// r 0x12, g 0x34, b 0x56 gives 0x123456.
Rgb to_rgb(const RgbColor& c) { return (Rgb{c.r} << 16) | (Rgb{c.g} << 8) | Rgb{c.b}; }

namespace formats {

namespace {
CellFormat named(std::string name) {
    CellFormat f;
    f.name = std::move(name);
    return f;
}
CellFormat font(std::string name, bool bold, double size, Rgb color) {
    CellFormat f = named(std::move(name));
    f.bold = bold;
    f.font_size = size;
    f.font_color = color;
    return f;
}
}  // namespace

CellFormat summary_title() { return font("summary title", true, 24, kTitleBlue); }
CellFormat section() { return font("section", true, 14, kTitleBlue); }
CellFormat label() {
    CellFormat f = named("label");
    f.bold = true;
    return f;
}
CellFormat value() { return named("value"); }
CellFormat good_status() { return font("good status", true, 0, 0x008000); }
CellFormat error_status() { return font("error status", true, 0, 0xFF0000); }
CellFormat warning_status() { return font("warning status", true, 0, 0xFF8C00); }
CellFormat sheet_title() { return font("sheet title", true, 16, kTitleBlue); }
CellFormat sheet_info() { return font("sheet info", false, 11, 0x404040); }
CellFormat footer() {
    CellFormat f = font("footer", false, 9, 0x666666);
    f.italic = true;
    return f;
}
CellFormat bordered() {
    CellFormat f = named("bordered");
    f.border = Border::Thin;
    return f;
}

CellFormat kind_fill(AudioSource::Kind kind) {
    // The kind's word goes into the name, so each kind fill is its own named format.
    CellFormat f = named("kind fill " + kind_name_of(kind));
    f.fill = kind_color(kind);
    f.border = Border::Thin;
    return f;
}

}  // namespace formats

KindFills::KindFills(Workbook& book) {
    // Casts 0 to 5 to Kind, so ids_[k] holds the fill registered for the kind whose value is k.
    for (std::size_t k = 0; k < 6; ++k) ids_[k] = book.format(formats::kind_fill(static_cast<AudioSource::Kind>(k)));
}

}  // namespace exports::xlsx
