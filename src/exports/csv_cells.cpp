/*
 * The three public appenders share two checks and one quoting routine. When a cell is quoted, the
 * guarding apostrophe goes inside the quotes, so the cell stays one field.
 */
#include "exports/csv_cells.hpp"

namespace exports::csv {
namespace {

bool needs_quotes(std::string_view text) { return text.find_first_of(",\"\r\n") != std::string_view::npos; }

bool starts_like_a_formula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r': return true;
        default: return false;
    }
}

void append_quoted(std::string& row, std::string_view prefix, std::string_view text) {
    row.push_back('"');
    row.append(prefix);
    // When no quote is left, find gives npos, and substr with npos - start takes the rest, so the
    // last piece needs no special case; a"b is written as "a""b".
    for (std::size_t start = 0;;) {
        const std::size_t quote = text.find('"', start);
        row.append(text.substr(start, quote - start));
        if (quote == std::string_view::npos) break;
        row.append("\"\"");
        start = quote + 1;
    }
    row.push_back('"');
}

}  // namespace

void append_cell(std::string& row, std::string_view text) {
    if (needs_quotes(text))
        append_quoted(row, {}, text);
    else
        row.append(text);
}

void append_user_cell(std::string& row, std::string_view text) {
    // The check looks at the raw first character, so " -5" with a leading space gets no
    // apostrophe.
    const std::string_view prefix = starts_like_a_formula(text) ? "'" : "";
    if (needs_quotes(text)) {
        append_quoted(row, prefix, text);
    } else {
        row.append(prefix);
        row.append(text);
    }
}

void append_quoted_cell(std::string& row, std::string_view text, bool user_text) {
    append_quoted(row, user_text && starts_like_a_formula(text) ? "'" : "", text);
}

}  // namespace exports::csv
