#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "exports/xlsx/sheet_context.hpp"

// Builds one sheet of the workbook model from a document, and small document pieces.
namespace xlsx_fixture {

using namespace exports::xlsx;

// 2026-03-14 09:26 UTC.
inline const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9} + std::chrono::minutes{26};

struct Built {
    Workbook book;
    platform::Result<void> result;

    const Worksheet& sheet() const { return book.sheets().front(); }
    // "<none>" where nothing is written; a number cell reads as its value.
    std::string text(RowIndex r, ColIndex c) const;
    std::string_view format(RowIndex r, ColIndex c) const;
    // The row whose column `c` holds exactly `text`; -1 when none.
    long long row_of(ColIndex c, std::string_view text) const;
};

using SheetBuilder = platform::Result<void> (*)(SheetContext&, Worksheet&);

Built build(SheetBuilder builder, const Document& doc, const std::vector<std::string>& issues = {},
            std::string sheet_name = "Sheet");

MadiChannel madi(std::uint32_t major, std::uint32_t minor, std::string side, std::string description = {},
                 bool muted = false);
SdiAssignment slot(std::string name, std::optional<AudioSource> source = std::nullopt, bool muted = false,
                   std::string notes = {});
SdiChannel video(std::string name, std::vector<SdiAssignment> slots, std::optional<platform::Uuid> group = {},
                 VideoSourceType type = VideoSourceType::SDI, std::string location = {}, bool enabled = true);
VideoSourceGroup group(std::uint8_t id_byte, std::string name, std::string description = {},
                       std::optional<RgbColor> color = std::nullopt);

}  // namespace xlsx_fixture
