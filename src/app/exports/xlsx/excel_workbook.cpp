/*
 * Builds the routing workbook by running five sheet builders in a fixed order over one shared
 * context holding the document, the workbook, the export time with its UTC text to the minute, and
 * the routing issues. The first builder that fails ends the export and its error is returned in
 * place of the workbook.
 */
#include "app/exports/xlsx/excel_workbook.hpp"

#include "app/exports/xlsx/alternative_view_sheet.hpp"
#include "app/exports/xlsx/detailed_sources_sheet.hpp"
#include "app/exports/xlsx/detailed_view_sheet.hpp"
#include "app/exports/xlsx/grouped_view_sheet.hpp"
#include "app/exports/xlsx/summary_sheet.hpp"
#include "platform/core/utc_time.hpp"

namespace exports::xlsx {

platform::Result<Workbook> export_to_excel(const Document& doc, std::chrono::system_clock::time_point now,
                                           const std::vector<std::string>& routing_issues) {
    Workbook book;
    SheetContext ctx{doc, book, now, platform::format_utc_minutes(now), routing_issues};
    using Builder = platform::Result<void> (*)(SheetContext&, Worksheet&);
    // Builders run in this order, each on a sheet that is added under the paired name just before
    // it runs.
    const std::pair<const char*, Builder> sheets[] = {
        {"Summary", write_summary_sheet},
        {"Grouped View", write_grouped_view_sheet},
        {"Alternative View", write_alternative_view_sheet},
        {"Detailed Sources", write_detailed_sources_sheet},
        {"Detailed View", write_detailed_view_sheet},
    };
    for (const auto& [name, build] : sheets)
        if (auto r = build(ctx, book.add_worksheet(name)); !r) return r.error();
    return book;
}

// The configuration name is used as given; a configuration named "Stage" yields
// "Stage_routing.xlsx".
std::string excel_file_name(const Document& doc) { return doc.config.name + "_routing.xlsx"; }

}  // namespace exports::xlsx
