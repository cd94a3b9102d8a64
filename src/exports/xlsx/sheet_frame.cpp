/*
 * Writes the title block that opens a sheet and the footer that closes it. The header fills rows 0
 * to 2 of column A and returns the row where content starts. The caller writes its content from
 * there and then passes its last used row to the footer.
 */
#include "exports/xlsx/sheet_frame.hpp"

#include "exports/xlsx/cell_formats.hpp"
#include "models/maker_site.hpp"

namespace exports::xlsx {

RowIndex write_sheet_header(SheetContext& ctx, Worksheet& sheet) {
    const DocumentHeader& config = ctx.doc.config;
    const FormatId title = ctx.book.format(formats::sheet_title());
    const FormatId info = ctx.book.format(formats::sheet_info());
    sheet.write_text(0, 0, "Korvo | Tumlet", title);
    // With no author the line is the name alone; name "Show" and author "Ann" give "Show | Author:
    // Ann".
    const std::string line = config.author.empty() ? config.name : config.name + " | Author: " + config.author;
    sheet.write_text(1, 0, line, info);
    sheet.write_text(2, 0, "Report generated: " + ctx.generated, info);
    // Row 3 stays blank as a gap above the content.
    return RowIndex{4};
}

void write_sheet_footer(SheetContext& ctx, Worksheet& sheet, RowIndex row) {
    // `row` is the last row the sheet used, so adding 2 leaves one blank row before the footer.
    const RowIndex at = row + 2;
    sheet.write_text(at, 0, "Report made by Korvo | Tumlet - Download from ", ctx.book.format(formats::footer()));
    sheet.write_url(at, 1, download_page_address());
}

}  // namespace exports::xlsx
