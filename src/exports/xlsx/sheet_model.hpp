#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.hpp"

// A small workbook of our own: the sheets are built into it completely before the save dialog
// opens, and only a successful build is handed to the file writer. It enforces the file writer's
// limits with the writer's own error texts, so a build error shows before any dialog. Row and
// column numbers are kept wide: the writer's column type is 16 bits and would wrap silently.
namespace exports::xlsx {

using RowIndex = std::uint64_t;
using ColIndex = std::uint64_t;

inline constexpr RowIndex kMaxRows = 1048576;  // rows 0 .. 1,048,575
inline constexpr ColIndex kMaxCols = 16384;    // columns 0 .. 16,383 (A .. XFD)
inline constexpr std::size_t kMaxTextChars = 32767;
inline constexpr std::size_t kMaxUrlBytes = 2079;

enum class Border : std::uint8_t { None, Thin, Medium };
enum class HAlign : std::uint8_t { General, Left, Center };

// Colours are 0xRRGGBB.
using Rgb = std::uint32_t;

// A cell format by its name and the properties it sets; everything else keeps the workbook
// default (Calibri 11 pt, black, no fill, no border, general alignment, no wrapping).
struct CellFormat {
    std::string name;
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    double font_size = 0;  // 0: the default size
    std::optional<Rgb> font_color;
    std::optional<Rgb> fill;  // solid
    Border border = Border::None;
    HAlign align = HAlign::General;

    // Built in one expression: CellFormat::named("label").with_bold().
    static CellFormat named(std::string name) {
        CellFormat f;
        f.name = std::move(name);
        return f;
    }
    CellFormat with_bold() const {
        return with([](CellFormat& f) { f.bold = true; });
    }
    CellFormat with_italic() const {
        return with([](CellFormat& f) { f.italic = true; });
    }
    CellFormat with_wrap() const {
        return with([](CellFormat& f) { f.wrap = true; });
    }
    CellFormat with_size(double pt) const {
        return with([pt](CellFormat& f) { f.font_size = pt; });
    }
    CellFormat with_font(Rgb c) const {
        return with([c](CellFormat& f) { f.font_color = c; });
    }
    CellFormat with_fill(Rgb c) const {
        return with([c](CellFormat& f) { f.fill = c; });
    }
    CellFormat with_border(Border b) const {
        return with([b](CellFormat& f) { f.border = b; });
    }
    CellFormat with_align(HAlign a) const {
        return with([a](CellFormat& f) { f.align = a; });
    }

    friend bool operator==(const CellFormat&, const CellFormat&) = default;

private:
    template <class Change>
    CellFormat with(Change change) const {
        CellFormat f = *this;
        change(f);
        return f;
    }
};

using FormatId = std::uint32_t;

enum class CellKind : std::uint8_t { Text, Number, Url };

// One write into a sheet. A merged range is one entry for its first cell; `merge_last_col`
// tells how far it reaches along its row.
struct Cell {
    RowIndex row = 0;
    ColIndex col = 0;
    CellKind kind = CellKind::Text;
    std::string text;  // the text, or the address of a link
    double number = 0;
    std::optional<FormatId> format;
    std::optional<ColIndex> merge_last_col;
};

struct FrozenPane {
    RowIndex row = 0;
    ColIndex col = 0;
    friend bool operator==(const FrozenPane&, const FrozenPane&) = default;
};

// "A1" style name of a cell; any 64-bit row or column, so out-of-range cells can be named too.
std::string cell_name(RowIndex row, ColIndex col);
std::string column_name(ColIndex col);

// Writes return nothing, as in the file writer's own workbook: the first refused write is kept
// as the sheet's status and every write after it does nothing, so a sheet builder writes its
// layout and returns status() once at its end.
class Worksheet {
public:
    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void write_text(RowIndex row, ColIndex col, std::string_view text, std::optional<FormatId> format = std::nullopt);
    void write_number(RowIndex row, ColIndex col, double number, std::optional<FormatId> format = std::nullopt);
    // Merges the cells first_col .. last_col of one row and writes the text into them.
    void merge_text(RowIndex row, ColIndex first_col, ColIndex last_col, std::string_view text, FormatId format);
    // A link in the built-in Hyperlink style that shows its own address.
    void write_url(RowIndex row, ColIndex col, std::string_view url);
    // Width in character units.
    void set_column_width(ColIndex col, double width);
    // Rows above `row` and columns left of `col` stay in view.
    void freeze_panes(RowIndex row, ColIndex col);

    // The first refused write, named by its cell; success while every write was taken.
    const platform::Result<void>& status() const { return status_; }

    // ---- reading ----
    // Every write in order; the file writer replays them.
    const std::deque<Cell>& cells() const { return cells_; }
    // The last write at the cell, or the merged range that starts there; nullptr when none.
    const Cell* cell_at(RowIndex row, ColIndex col) const;
    // The text at the cell; nullopt when nothing or a number is there.
    std::optional<std::string> text_at(RowIndex row, ColIndex col) const;
    const std::map<ColIndex, double>& column_widths() const { return widths_; }
    std::optional<double> column_width(ColIndex col) const;
    const std::optional<FrozenPane>& frozen() const { return frozen_; }
    // The last row holding a write; nullopt on an empty sheet.
    std::optional<RowIndex> last_row() const;

private:
    // Each keeps `error` as the status unless an earlier one is kept already; false.
    bool refuse(platform::Error error);
    bool refuse_at(RowIndex row, ColIndex col, int writer_error);
    // True when the sheet takes a write there; otherwise the refusal is kept.
    bool takes_cell(RowIndex row, ColIndex col);
    bool takes_text(RowIndex row, ColIndex col, std::string_view text);

    std::string name_;
    std::deque<Cell> cells_;  // grows without moving what is written
    std::map<ColIndex, double> widths_;
    std::optional<FrozenPane> frozen_;
    platform::Result<void> status_;
};

class Workbook {
public:
    // The id of this format; equal formats share one id, so each is made once per workbook.
    FormatId format(const CellFormat& format);
    const std::vector<CellFormat>& formats() const { return formats_; }
    const CellFormat& format_at(FormatId id) const { return formats_.at(id); }
    // The name of the cell's format; empty for a cell without one.
    std::string_view format_name(const Cell& cell) const;

    // The new sheet stays at its address while more are added.
    Worksheet& add_worksheet(std::string name);
    const std::deque<Worksheet>& sheets() const { return sheets_; }
    const Worksheet* sheet(std::string_view name) const;

private:
    std::vector<CellFormat> formats_;
    std::deque<Worksheet> sheets_;
};

// Number of UTF-8 characters as the file writer counts them (bytes that do not continue a
// sequence).
std::size_t utf8_chars(std::string_view text);

}  // namespace exports::xlsx
