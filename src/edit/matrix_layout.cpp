/*
 * Computes the matrix view's geometry. build_columns lays each channel's slot columns left to
 * right, with a gap entry before every channel but the first, so the entries are contiguous and
 * sorted by position; visible_columns and hovered_column then binary-search them. Rows all share
 * one height, so visible_rows and hovered_row only divide by kCellSize. Pointer and viewport
 * values are clamped or rejected before they become indices, so NaN or far-off coordinates give
 * empty results instead of wild ones.
 */
#include "edit/matrix_layout.hpp"

#include <algorithm>
#include <cmath>

namespace edit {
namespace {

// Clamps before converting: a pointer far outside the body (or a NaN) must never
// become a huge or negative index.
std::size_t clamped_index(double value, std::size_t limit) {
    // Zero, negatives and NaN all fail `value > 0.0`, so they all map to 0.
    if (!(value > 0.0)) return 0;  // also NaN
    if (value >= static_cast<double>(limit)) return limit;
    return static_cast<std::size_t>(value);
}

}  // namespace

ColumnLayout build_columns(std::span<const std::size_t> slot_counts) {
    ColumnLayout layout;
    std::size_t total = 0;
    for (std::size_t n : slot_counts) total += n;
    // One entry per slot plus at most one gap per channel, which is one more than the gaps
    // actually pushed.
    layout.entries.reserve(total + slot_counts.size());

    float x = 0.0f;
    for (std::size_t c = 0; c < slot_counts.size(); ++c) {
        if (c > 0) {
            // A gap carries kNoIndex for channel and slot, so is_slot() is false for it.
            layout.entries.push_back({x, x + kChannelGap, kNoIndex, kNoIndex});
            x += kChannelGap;
        }
        const float span_start = x;
        for (std::size_t s = 0; s < slot_counts[c]; ++s) {
            layout.entries.push_back({x, x + kCellSize, c, s});
            x += kCellSize;
        }
        // A channel with no slots still gets its gap but no span: counts {2,0,1} give slots [0,48]
        // and [48,96], gaps [96,102] and [102,108], a slot [108,156], spans only for channels 0
        // and 2, and a content width of 156.
        if (slot_counts[c] > 0) layout.spans.push_back({c, span_start, x});
    }
    layout.content_width = x;
    return layout;
}

IndexRange visible_rows(double top, double bottom, std::size_t row_count) {
    // Example: top 100 and bottom 200 give floor(2.08)=2 and ceil(4.17)=5, so rows [2,5); the max
    // keeps the range empty rather than inverted when bottom lies above top.
    const std::size_t first = clamped_index(std::floor(top / kCellSize), row_count);
    const std::size_t last = clamped_index(std::ceil(bottom / kCellSize), row_count);
    return {first, std::max(first, last)};
}

IndexRange visible_columns(std::span<const ColumnEntry> entries, double left, double right) {
    if (std::isnan(left) || std::isnan(right)) return {};
    // Entries are contiguous, so their ends ascend; this finds the first entry with end >= left,
    // and a left edge on a shared boundary still includes the entry to its left.
    const auto first = std::lower_bound(entries.begin(), entries.end(), left,
                                        [](const ColumnEntry& e, double v) { return e.end < v; });
    // Searching from `first` finds the first entry starting after `right`, which ends the
    // half-open range.
    const auto last =
        std::upper_bound(first, entries.end(), right, [](double v, const ColumnEntry& e) { return v < e.start; });
    return {static_cast<std::size_t>(first - entries.begin()), static_cast<std::size_t>(last - entries.begin())};
}

std::optional<std::size_t> hovered_row(double y, std::size_t row_count) {
    const double row = std::floor(y / kCellSize);
    // `!(row >= 0.0)` rejects both negative rows and NaN.
    if (!(row >= 0.0) || row >= static_cast<double>(row_count)) return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::optional<std::size_t> hovered_column(std::span<const ColumnEntry> entries, double x) {
    if (std::isnan(x)) return std::nullopt;
    const auto it =
        std::lower_bound(entries.begin(), entries.end(), x, [](const ColumnEntry& e, double v) { return e.end < v; });
    // Because the search takes the first entry with end >= x, x on a boundary picks the left
    // entry; start > x only happens left of the first entry.
    if (it == entries.end() || it->start > x || !it->is_slot()) return std::nullopt;
    return static_cast<std::size_t>(it - entries.begin());
}

float slot_label_size(float entry_width, float width_at_nine) {
    // Example: a 48 wide cell fits 44; a width_at_nine of 55 scales by 0.8 to 7.2, and one of 100
    // scales to 3.96, which is raised to 6.5. A NaN width_at_nine keeps size 9.
    const float fit = std::max(1.0f, entry_width - 4.0f);
    if (!(width_at_nine > fit)) return kSlotLabelSize;
    const float scale = std::min(1.0f, std::max(0.1f, fit / width_at_nine));
    return std::max(kSlotLabelSize * scale, kSlotLabelMinSize);
}

}  // namespace edit
