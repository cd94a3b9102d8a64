#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Geometry of the matrix view: where columns, rows and labels lie in content
// coordinates, and which of them a viewport or a pointer touches. Plain maths, no
// drawing, so the boundaries can be tested without a window.
namespace edit {

constexpr float kRowHeaderWidth = 150.0f;     // left strip
constexpr float kColumnHeaderHeight = 55.0f;  // top strip
constexpr float kCellSize = 48.0f;            // row height and slot column width
constexpr float kChannelGap = 6.0f;
constexpr float kCellInset = 2.0f;
constexpr float kCellRounding = 4.0f;
constexpr float kChannelLabelLine = 12.5f;
constexpr float kSlotBandTop = 25.0f;
constexpr float kCornerTextLine = 40.0f;

constexpr float kCornerTextSize = 12.0f;
constexpr float kChannelLabelSize = 12.0f;
constexpr float kSlotLabelSize = 9.0f;
constexpr float kSlotLabelMinSize = 6.5f;
constexpr float kRowLabelSize = 11.0f;
constexpr float kDescriptionSize = 10.0f;

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

// One column of the body: a slot of a video channel, or the gap before a channel.
struct ColumnEntry {
    float start = 0.0f;
    float end = 0.0f;
    std::size_t channel = kNoIndex;  // index in the channel list; kNoIndex for a gap
    std::size_t slot = kNoIndex;     // index in the channel's slots; kNoIndex for a gap
    bool is_slot() const { return channel != kNoIndex; }
};

// The horizontal extent of one channel's slots (channels without slots have none).
struct ChannelSpan {
    std::size_t channel = 0;
    float start = 0.0f;
    float end = 0.0f;
};

struct ColumnLayout {
    std::vector<ColumnEntry> entries;
    std::vector<ChannelSpan> spans;
    float content_width = 0.0f;
};

// Columns for channels with the given slot counts, in channel order: a gap before
// every channel but the first, then one column per slot.
ColumnLayout build_columns(std::span<const std::size_t> slot_counts);

// A half-open index range [first, last).
struct IndexRange {
    std::size_t first = 0;
    std::size_t last = 0;
    bool empty() const { return first >= last; }
    std::size_t size() const { return empty() ? 0 : last - first; }
};

// Rows touched by the vertical range [top, bottom] of the content.
IndexRange visible_rows(double top, double bottom, std::size_t row_count);

// Entries with end >= left and start <= right (gaps included; callers skip them).
IndexRange visible_columns(std::span<const ColumnEntry> entries, double left, double right);

// The row under content coordinate y, if it is a row.
std::optional<std::size_t> hovered_row(double y, std::size_t row_count);

// The slot entry under content coordinate x: the first entry with start <= x <= end,
// counted only when it is a slot (a boundary belongs to the entry on its left, so the
// line between a gap and a slot highlights nothing).
std::optional<std::size_t> hovered_column(std::span<const ColumnEntry> entries, double x);

// Text size of a slot label: 9 when it fits the cell less 4, else shrunk in
// proportion, never under 6.5.
float slot_label_size(float entry_width, float width_at_nine);

}  // namespace edit
