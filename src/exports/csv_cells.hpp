#pragma once
#include <string>
#include <string_view>

// Cells of the CSV export. Every cell that holds a comma, a double quote, CR or LF is quoted
// as RFC 4180 asks (inner quotes doubled); other cells are written as they are. Text the user
// typed is also kept from being read as a formula by a spreadsheet program.
namespace exports::csv {

// Appends a cell the program generated (labels, counts, fixed words) to a row.
void append_cell(std::string& row, std::string_view text);

// Appends a cell of user text: one that begins with "=", "+", "-", "@", TAB or CR gets a
// leading "'" first.
void append_user_cell(std::string& row, std::string_view text);

// Appends a cell that is always quoted; `user_text` guards it like append_user_cell.
void append_quoted_cell(std::string& row, std::string_view text, bool user_text);

}  // namespace exports::csv
