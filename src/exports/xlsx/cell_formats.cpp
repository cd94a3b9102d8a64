/*
 * Defines the shared colours and named formats that the sheet builders draw on, each format built
 * by chaining modifiers onto CellFormat::named. KindFills registers the six kind fills with one
 * workbook up front, so a sheet picks a format id by kind without registering it again.
 */
#include "exports/xlsx/cell_formats.hpp"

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
    // Reached only for a value outside the six enumerators; it falls back to the Embedded grey.
    return 0xD9D9D9;
}

// Packs the channels as 0xRRGGBB: r 0x12, g 0x34 and b 0x56 give 0x123456.
Rgb to_rgb(const RgbColor& c) { return (Rgb{c.r} << 16) | (Rgb{c.g} << 8) | Rgb{c.b}; }

namespace formats {

namespace {
CellFormat font(std::string name, double size, Rgb color) {
    return CellFormat::named(std::move(name)).with_size(size).with_font(color);
}
}  // namespace

CellFormat summary_title() { return font("summary title", 24, kTitleBlue).with_bold(); }
CellFormat section() { return font("section", 14, kTitleBlue).with_bold(); }
CellFormat label() { return CellFormat::named("label").with_bold(); }
CellFormat value() { return CellFormat::named("value"); }
CellFormat good_status() { return CellFormat::named("good status").with_bold().with_font(0x008000); }
CellFormat error_status() { return CellFormat::named("error status").with_bold().with_font(0xFF0000); }
CellFormat warning_status() { return CellFormat::named("warning status").with_bold().with_font(0xFF8C00); }
CellFormat sheet_title() { return font("sheet title", 16, kTitleBlue).with_bold(); }
CellFormat sheet_info() { return font("sheet info", 11, 0x404040); }
CellFormat footer() { return font("footer", 9, 0x666666).with_italic(); }
CellFormat bordered() { return CellFormat::named("bordered").with_border(Border::Thin); }

CellFormat kind_fill(AudioSource::Kind kind) {
    return CellFormat::named("kind fill " + kind_name_of(kind)).with_fill(kind_color(kind)).with_border(Border::Thin);
}

}  // namespace formats

KindFills::KindFills(Workbook& book) {
    // Relies on the six kinds casting to 0 through 5; operator[] indexes the same array by the
    // same cast, so the two must stay in step.
    for (std::size_t k = 0; k < 6; ++k) ids_[k] = book.format(formats::kind_fill(static_cast<AudioSource::Kind>(k)));
}

}  // namespace exports::xlsx
