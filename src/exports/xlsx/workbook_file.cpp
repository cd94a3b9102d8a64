#include "exports/xlsx/workbook_file.hpp"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/file_io.hpp"
#include "platform/core/file_replacement.hpp"
#include "platform/core/scratch_file.hpp"

namespace fs = std::filesystem;

namespace exports::xlsx {
namespace {

// The writer takes 0 as "no colour"; pure black has its own value.
lxw_color_t writer_color(Rgb rgb) {
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb);
}

lxw_format* make_format(lxw_workbook* wb, const CellFormat& f) {
    lxw_format* out = workbook_add_format(wb);
    if (!out) return nullptr;
    if (f.bold) format_set_bold(out);
    if (f.italic) format_set_italic(out);
    if (f.wrap) format_set_text_wrap(out);
    if (f.font_size > 0) format_set_font_size(out, f.font_size);
    if (f.font_color) format_set_font_color(out, writer_color(*f.font_color));
    if (f.fill) {
        format_set_pattern(out, LXW_PATTERN_SOLID);
        format_set_bg_color(out, writer_color(*f.fill));
    }
    if (f.border == Border::Thin) format_set_border(out, LXW_BORDER_THIN);
    if (f.border == Border::Medium) format_set_border(out, LXW_BORDER_MEDIUM);
    if (f.align == HAlign::Left) format_set_align(out, LXW_ALIGN_LEFT);
    if (f.align == HAlign::Center) format_set_align(out, LXW_ALIGN_CENTER);
    return out;
}

// The model has checked every limit, so a failure here is the writer's own; it still names
// the cell.
platform::Error writer_error(const Worksheet& sheet, const Cell& cell, lxw_error e) {
    return platform::make_error(sheet.name() + "!" + cell_name(cell.row, cell.col) + ": " + lxw_strerror(e));
}

platform::Result<void> fill_sheet(lxw_worksheet* ws, const Worksheet& sheet, const std::vector<lxw_format*>& formats) {
    auto fmt = [&](const Cell& c) { return c.format ? formats.at(*c.format) : nullptr; };
    for (const Cell& c : sheet.cells()) {
        const auto row = static_cast<lxw_row_t>(c.row);
        const auto col = static_cast<lxw_col_t>(c.col);
        lxw_error e = LXW_NO_ERROR;
        if (c.merge_last_col) {
            e = worksheet_merge_range(ws, row, col, row, static_cast<lxw_col_t>(*c.merge_last_col), c.text.c_str(),
                                      fmt(c));
        } else if (c.kind == CellKind::Text) {
            e = worksheet_write_string(ws, row, col, c.text.c_str(), fmt(c));
        } else if (c.kind == CellKind::Number) {
            e = worksheet_write_number(ws, row, col, c.number, fmt(c));
        } else {
            e = worksheet_write_url(ws, row, col, c.text.c_str(), nullptr);  // the built-in Hyperlink style
        }
        if (e != LXW_NO_ERROR) return writer_error(sheet, c, e);
    }
    for (const auto& [col, width] : sheet.column_widths()) {
        const auto c = static_cast<lxw_col_t>(col);
        if (lxw_error e = worksheet_set_column(ws, c, c, width, nullptr); e != LXW_NO_ERROR)
            return platform::make_error(sheet.name() + "!" + column_name(col) + ":" + column_name(col) + ": " +
                                        lxw_strerror(e));
    }
    if (const auto& pane = sheet.frozen())
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(pane->row), static_cast<lxw_col_t>(pane->col));
    return {};
}

// Writes the package into the file `name`, which the writer opens by name and truncates; its
// own scratch files go to `scratch_dir`.
platform::Result<void> write_package(const Workbook& book, const std::string& name, std::string scratch_dir) {
    lxw_workbook_options options{};
    options.tmpdir = scratch_dir.data();
    lxw_workbook* wb = workbook_new_opt(name.c_str(), &options);
    if (!wb) return platform::make_error(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));

    platform::Result<void> filled;
    std::vector<lxw_format*> formats;
    formats.reserve(book.formats().size());
    for (const CellFormat& f : book.formats()) {
        lxw_format* made = make_format(wb, f);
        if (!made) {
            filled = platform::make_error(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
            break;
        }
        formats.push_back(made);
    }
    for (const Worksheet& sheet : book.sheets()) {
        if (!filled) break;
        if (lxw_error e = workbook_validate_sheet_name(wb, sheet.name().c_str()); e != LXW_NO_ERROR) {
            filled = platform::make_error(sheet.name() + ": " + lxw_strerror(e));
            break;
        }
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name().c_str());
        filled = ws ? fill_sheet(ws, sheet, formats)
                    : platform::Result<void>(platform::make_error(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
    }
    // Closing also frees the workbook, so it runs on every path; its result decides. A failed
    // file operation leaves the system's reason in errno, unless the writer's own message on
    // standard error failed after it and left its reason there instead.
    std::clearerr(stderr);
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    const int reason = std::ferror(stderr) ? 0 : errno;
    if (!filled) return filled.error();
    if (closed == LXW_ERROR_ZIP_FILE_OPERATION && reason != 0)
        return platform::make_error(std::string(lxw_strerror(closed)) + " " + platform::os_error_text(reason), reason);
    if (closed != LXW_NO_ERROR) return platform::make_error(lxw_strerror(closed));
    return {};
}

// The package's bytes, assembled in a private work file in the system temporary folder: for a
// folder that takes no new file beside the target.
platform::Result<std::string> package_bytes(const Workbook& book) {
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    if (ec) return platform::make_error(platform::os_error_text(ec.value()), ec.value());
    // Created here first, so a refusal carries the system's reason instead of the writer's
    // own message on standard error.
    auto work = platform::ScratchFile::create(dir, "tumlet-xlsx-");
    if (!work) return work.error();
    const std::string name = work.value().path().string();

    if (auto written = write_package(book, name, dir.string()); !written) return written.error();
    auto bytes = platform::read_file(name);
    if (!bytes) return bytes.error();
    return std::move(bytes.value());
}

}  // namespace

platform::Result<void> save_workbook(const Workbook& book, const fs::path& path) {
    auto replacement = platform::FileReplacement::begin(path, ".xlsx");
    if (!replacement) {
        // The folder takes no new file, but the old workbook may be written: in place.
        const auto target = platform::writable_in_place(replacement.error(), path);
        if (!target) return replacement.error();
        auto bytes = package_bytes(book);
        if (!bytes) return bytes.error();
        return platform::write_in_place(*target, bytes.value());
    }
    // Built where it will live: the system temporary folder plays no part, and the writer's
    // scratch files share the folder the work file was just created in.
    platform::FileReplacement& work = replacement.value();
    if (auto closed = work.close_descriptor(); !closed) return closed;
    const fs::path& name = work.temporary_path();
    const fs::path dir = name.has_parent_path() ? name.parent_path() : fs::path(".");
    if (auto written = write_package(book, name.string(), dir.string()); !written) return written;
    return work.commit(platform::InPlace::allowed);
}

}  // namespace exports::xlsx
