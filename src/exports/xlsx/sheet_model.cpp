/*
 * Implements the in-memory workbook. Each worksheet write is checked against the file writer's
 * row, column, text and link limits, then kept as one Cell entry in write order. The first refused
 * write fixes the sheet's status, and every write after it returns at once. The workbook gives
 * each distinct format one id and keeps its sheets in a deque. The read helpers scan the recorded
 * cells, and the newest entry wins.
 */
#include "exports/xlsx/sheet_model.hpp"

#include <xlsxwriter.h>

#include <algorithm>

namespace exports::xlsx {

// Counts the bytes whose top two bits are not 10, which are the ASCII bytes and the lead bytes.
// The two-byte "é" counts once.
std::size_t utf8_chars(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string column_name(ColIndex col) {
    // Bijective base 26: A..Z, AA..ZZ, AAA..; wide enough for any 64-bit column.
    std::string letters;
    std::uint64_t n = col;
    for (;;) {
        // `n % 26` gives the rightmost letter still missing, and each letter is prepended.
        letters.insert(letters.begin(), static_cast<char>('A' + n % 26));
        if (n < 26) break;
        // The minus one makes the base bijective. Column 26 gives 'A', then n becomes 0 and gives
        // another 'A', so the result is "AA".
        n = n / 26 - 1;
    }
    return letters;
}

std::string cell_name(RowIndex row, ColIndex col) {
    // Rows are shown from 1; the largest 64-bit row has no successor in 64 bits.
    return column_name(col) + (row == UINT64_MAX ? std::string("18446744073709551616") : std::to_string(row + 1));
}

bool Worksheet::refuse(platform::Error error) {
    // `status_` is true while it holds success, so only the first error is stored.
    if (status_) status_ = std::move(error);
    return false;
}

bool Worksheet::refuse_at(RowIndex row, ColIndex col, int writer_error) {
    return refuse(platform::make_error(name_ + "!" + cell_name(row, col) + ": " +
                                       lxw_strerror(static_cast<lxw_error>(writer_error))));
}

bool Worksheet::takes_cell(RowIndex row, ColIndex col) {
    // Both indices are zero-based, so row 1048576 is the first one refused.
    if (row >= kMaxRows || col >= kMaxCols) return refuse_at(row, col, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    return true;
}

bool Worksheet::takes_text(RowIndex row, ColIndex col, std::string_view text) {
    if (!takes_cell(row, col)) return false;
    // The limit is on characters, not bytes, so multi-byte text may exceed 32767 bytes and still
    // pass.
    if (utf8_chars(text) > kMaxTextChars) return refuse_at(row, col, LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
    return true;
}

void Worksheet::write_text(RowIndex row, ColIndex col, std::string_view text, std::optional<FormatId> format) {
    // Once the status holds an error, the write is dropped without a new one.
    if (!status_ || !takes_text(row, col, text)) return;
    cells_.push_back(Cell{row, col, CellKind::Text, std::string(text), 0, format, std::nullopt});
}

void Worksheet::write_number(RowIndex row, ColIndex col, double number, std::optional<FormatId> format) {
    if (!status_ || !takes_cell(row, col)) return;
    cells_.push_back(Cell{row, col, CellKind::Number, {}, number, format, std::nullopt});
}

void Worksheet::merge_text(RowIndex row, ColIndex first_col, ColIndex last_col, std::string_view text,
                           FormatId format) {
    // Both ends are range-checked first, so an out-of-range end reports the index error rather
    // than the one-cell error.
    if (!status_ || !takes_cell(row, first_col) || !takes_cell(row, last_col)) return;
    // The writer refuses a range of one cell.
    if (last_col <= first_col) {
        // This also refuses a reversed range, where `last_col` is less than `first_col`.
        refuse_at(row, first_col, LXW_ERROR_PARAMETER_VALIDATION);
        return;
    }
    // The writer does not count a merged text itself, but the cell still cannot hold more.
    if (!takes_text(row, first_col, text)) return;
    cells_.push_back(Cell{row, first_col, CellKind::Text, std::string(text), 0, format, last_col});
}

void Worksheet::write_url(RowIndex row, ColIndex col, std::string_view url) {
    // Cell and character checks come first. A link under 32767 characters can still be refused
    // below for exceeding 2079 bytes.
    if (!status_ || !takes_text(row, col, url)) return;
    if (url.size() > kMaxUrlBytes) {
        refuse_at(row, col, LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED);
        return;
    }
    cells_.push_back(Cell{row, col, CellKind::Url, std::string(url), 0, std::nullopt, std::nullopt});
}

void Worksheet::set_column_width(ColIndex col, double width) {
    if (!status_) return;
    if (col >= kMaxCols) {
        // Names the refused column as a range, such as "Sheet!C:C".
        refuse(platform::make_error(name_ + "!" + column_name(col) + ":" + column_name(col) + ": " +
                                    lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)));
        return;
    }
    // A second width for the same column replaces the first.
    widths_[col] = width;
}

void Worksheet::freeze_panes(RowIndex row, ColIndex col) {
    if (!status_ || !takes_cell(row, col)) return;
    frozen_ = FrozenPane{row, col};
}

const Cell* Worksheet::cell_at(RowIndex row, ColIndex col) const {
    // The scan runs backwards so the latest write to a cell wins. A merged range is found only at
    // its first column.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (it->row == row && it->col == col) return &*it;
    return nullptr;
}

std::optional<std::string> Worksheet::text_at(RowIndex row, ColIndex col) const {
    const Cell* c = cell_at(row, col);
    // A link cell returns its address as its text.
    if (!c || c->kind == CellKind::Number) return std::nullopt;
    return c->text;
}

std::optional<double> Worksheet::column_width(ColIndex col) const {
    auto it = widths_.find(col);
    if (it == widths_.end()) return std::nullopt;
    return it->second;
}

std::optional<RowIndex> Worksheet::last_row() const {
    std::optional<RowIndex> last;
    for (const Cell& c : cells_)
        if (!last || c.row > *last) last = c.row;
    return last;
}

FormatId Workbook::format(const CellFormat& format) {
    // The defaulted `==` compares the name too, so two formats that differ only by name get
    // separate ids.
    for (std::size_t i = 0; i < formats_.size(); ++i)
        if (formats_[i] == format) return static_cast<FormatId>(i);
    formats_.push_back(format);
    return static_cast<FormatId>(formats_.size() - 1);
}

std::string_view Workbook::format_name(const Cell& cell) const {
    if (!cell.format) return {};
    // `at` throws for an id that was not made by this workbook.
    return formats_.at(*cell.format).name;
}

Worksheet& Workbook::add_worksheet(std::string name) { return sheets_.emplace_back(std::move(name)); }

const Worksheet* Workbook::sheet(std::string_view name) const {
    // If two sheets share a name, the first one added is returned.
    for (const Worksheet& s : sheets_)
        if (s.name() == name) return &s;
    return nullptr;
}

}  // namespace exports::xlsx
