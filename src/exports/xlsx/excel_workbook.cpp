/*
 * Assembles the workbook from five sheet builders in a fixed order, each paired with its cell
 * counter. All counters run first, and their totals go through check_workbook_size. Only then is
 * the Workbook created, and each sheet is added and built with one shared SheetContext.
 */
#include "exports/xlsx/excel_workbook.hpp"

#include "exports/xlsx/alternative_view_sheet.hpp"
#include "exports/xlsx/detailed_sources_sheet.hpp"
#include "exports/xlsx/detailed_view_sheet.hpp"
#include "exports/xlsx/grouped_view_sheet.hpp"
#include "exports/xlsx/summary_sheet.hpp"
#include "exports/xlsx/workbook_size.hpp"
#include "platform/core/utc_time.hpp"

namespace exports::xlsx {

platform::Result<Workbook> export_to_excel(const Document& doc, std::chrono::system_clock::time_point now,
                                           const std::vector<std::string>& routing_issues) {
    using Builder = platform::Result<void> (*)(SheetContext&, Worksheet&);
    using Counter = std::uint64_t (*)(const Document&);
    struct Sheet {
        const char* name;
        Builder build;
        Counter cells;
    };
    // This table's order is both the order of the sheets in the workbook and the order in which
    // sizes are reported.
    const Sheet sheets[] = {
        {"Summary", write_summary_sheet, summary_sheet_cells},
        {"Grouped View", write_grouped_view_sheet, grouped_view_sheet_cells},
        {"Alternative View", write_alternative_view_sheet, alternative_view_sheet_cells},
        {"Detailed Sources", write_detailed_sources_sheet, detailed_sources_sheet_cells},
        {"Detailed View", write_detailed_view_sheet, detailed_view_sheet_cells},
    };
    // A small document can ask for a huge matrix; it is refused before any memory goes to it.
    std::vector<SheetCells> sizes;
    for (const Sheet& s : sheets) sizes.push_back({s.name, s.cells(doc)});
    if (auto fits = check_workbook_size(sizes); !fits) return fits.error();

    Workbook book;
    // The timestamp text is formatted once here, so every sheet prints the same value.
    SheetContext ctx{doc, book, now, platform::format_utc_minutes(now), routing_issues};
    for (const Sheet& s : sheets)
        if (auto r = s.build(ctx, book.add_worksheet(s.name)); !r) return r.error();
    return book;
}

std::string excel_file_name(const Document& doc) { return doc.config.name + "_routing.xlsx"; }

}  // namespace exports::xlsx
