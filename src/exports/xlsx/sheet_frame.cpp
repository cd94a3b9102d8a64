#include "exports/xlsx/sheet_frame.hpp"

#include "exports/xlsx/cell_formats.hpp"
#include "models/maker_site.hpp"

namespace exports::xlsx {

platform::Result<RowIndex> write_sheet_header(SheetContext& ctx, Worksheet& sheet) {
    const DocumentHeader& config = ctx.doc.config;
    const FormatId title = ctx.book.format(formats::sheet_title());
    const FormatId info = ctx.book.format(formats::sheet_info());
    if (auto r = sheet.write_text(0, 0, "Korvo | Tumlet", title); !r) return r.error();
    const std::string line = config.author.empty() ? config.name : config.name + " | Author: " + config.author;
    if (auto r = sheet.write_text(1, 0, line, info); !r) return r.error();
    if (auto r = sheet.write_text(2, 0, "Report generated: " + ctx.generated, info); !r) return r.error();
    return RowIndex{4};
}

platform::Result<void> write_sheet_footer(SheetContext& ctx, Worksheet& sheet, RowIndex row) {
    const RowIndex at = row + 2;
    if (auto r = sheet.write_text(at, 0, "Report made by Korvo | Tumlet - Download from ",
                                  ctx.book.format(formats::footer()));
        !r)
        return r;
    return sheet.write_url(at, 1, download_page_address());
}

}  // namespace exports::xlsx
