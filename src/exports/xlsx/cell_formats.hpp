#pragma once
#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "exports/xlsx/sheet_model.hpp"

// The named cell formats and the kind colours that every sheet of the workbook shares.
namespace exports::xlsx {

inline constexpr Rgb kTitleBlue = 0x1F4E78;
inline constexpr Rgb kHeadingBlue = 0x4472C4;
inline constexpr Rgb kWhite = 0xFFFFFF;

// Fill colour of each audio kind, by variant.
Rgb kind_color(AudioSource::Kind kind);
Rgb to_rgb(const RgbColor& color);

namespace formats {
CellFormat summary_title();
CellFormat section();
CellFormat label();
CellFormat value();
CellFormat good_status();
CellFormat error_status();
CellFormat warning_status();
CellFormat sheet_title();
CellFormat sheet_info();
CellFormat footer();
CellFormat bordered();
CellFormat kind_fill(AudioSource::Kind kind);
}  // namespace formats

// The kind fill formats of one workbook, looked up by variant.
class KindFills {
public:
    explicit KindFills(Workbook& book);
    FormatId operator[](AudioSource::Kind kind) const { return ids_[static_cast<std::size_t>(kind)]; }

private:
    FormatId ids_[6];
};

}  // namespace exports::xlsx
