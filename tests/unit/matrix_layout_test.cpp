#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "edit/matrix_layout.hpp"

using edit::build_columns;
using edit::ColumnLayout;
using edit::hovered_column;
using edit::hovered_row;
using edit::IndexRange;
using edit::kNoIndex;
using edit::slot_label_size;
using edit::visible_columns;
using edit::visible_rows;

namespace {

// Channels of 2, 0 and 2 slots: slot slot gap gap slot slot.
ColumnLayout two_zero_two() {
    const std::vector<std::size_t> counts{2, 0, 2};
    return build_columns(counts);
}

}  // namespace

TEST(MatrixLayout, GapsBeforeEveryChannelButTheFirstAndNoneForEmptyChannels) {
    const ColumnLayout l = two_zero_two();
    struct Want {
        float start, end;
        std::size_t channel, slot;
    };
    const std::vector<Want> want{
        {0, 48, 0, 0},    {48, 96, 0, 1},   {96, 102, kNoIndex, kNoIndex}, {102, 108, kNoIndex, kNoIndex},
        {108, 156, 2, 0}, {156, 204, 2, 1},
    };
    ASSERT_EQ(l.entries.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.entries[i].start, want[i].start);
        EXPECT_EQ(l.entries[i].end, want[i].end);
        EXPECT_EQ(l.entries[i].channel, want[i].channel);
        EXPECT_EQ(l.entries[i].slot, want[i].slot);
    }
    ASSERT_EQ(l.spans.size(), 2u);  // the middle channel has no span, hence no label
    EXPECT_EQ(l.spans[0].channel, 0u);
    EXPECT_EQ(l.spans[0].end, 96.0f);
    EXPECT_EQ(l.spans[1].channel, 2u);
    EXPECT_EQ(l.spans[1].start, 108.0f);
    EXPECT_EQ(l.spans[1].end, 204.0f);
    EXPECT_EQ(l.content_width, 204.0f);

    EXPECT_TRUE(build_columns(std::vector<std::size_t>{}).entries.empty());
    EXPECT_EQ(build_columns(std::vector<std::size_t>{0, 0}).entries.size(), 1u);  // one gap, no slot
}

TEST(MatrixLayout, VisibleRowsAtExactMultiplesOfTheRowHeight) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double top, bottom;
        std::size_t rows, first, last;
    };
    const std::vector<Case> cases{
        {0, 48, 10, 0, 1},                                                    // exactly one row
        {48, 96, 10, 1, 2},                                                   // both edges on row boundaries
        {0, 0, 10, 0, 0},                                                     // no height, nothing
        {47.5, 96.5, 10, 0, 3},                                               // partial rows count
        {432, 480, 10, 9, 10},                                                // the last row
        {480, 528, 10, 10, 10},                                               // past the end
        {-1e12, 1e12, 10, 0, 10},                                             // far outside clamps
        {-inf, inf, 2200, 0, 2200}, {nan, nan, 10, 0, 0}, {0, 480, 0, 0, 0},  // no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << ".." << c.bottom << " of " << c.rows);
        const IndexRange r = visible_rows(c.top, c.bottom, c.rows);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(MatrixLayout, VisibleColumnsIncludeEntriesTouchingTheViewportEdges) {
    const ColumnLayout l = two_zero_two();
    struct Case {
        double left, right;
        std::size_t first, last;
    };
    const std::vector<Case> cases{
        {0, 48, 0, 2},                          // the second slot starts on the right edge
        {48, 96, 0, 3},                         // end 48 >= left; the gap starts at 96
        {96.5, 101, 2, 3},                      // only the first gap
        {110, 150, 4, 5},    {204, 300, 5, 6},  // touching the last end
        {204.5, 300, 6, 6},                     // right of everything
        {-50, -1, 0, 0},                        // left of everything
        {-1e30, 1e30, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ".." << c.right);
        const IndexRange r = visible_columns(l.entries, c.left, c.right);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(MatrixLayout, HoverBoundaries) {
    const ColumnLayout l = two_zero_two();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::optional<std::size_t> none;
    struct ColumnCase {
        double x;
        std::optional<std::size_t> entry;
    };
    const std::vector<ColumnCase> columns{
        {0, 0},       {47.9, 0},   {48, 0},  // a slot|slot boundary goes left
        {48.1, 1},    {96, 1},               // slot|gap goes to the slot on the left
        {96.1, none}, {102, none},           // inside the gaps
        {108, none},                         // gap|slot goes to the gap: nothing
        {108.1, 4},   {204, 5},    {204.1, none}, {-0.1, none}, {-1e30, none}, {1e30, none}, {nan, none},
    };
    for (const ColumnCase& c : columns) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(hovered_column(l.entries, c.x), c.entry);
    }

    struct RowCase {
        double y;
        std::size_t rows;
        std::optional<std::size_t> row;
    };
    const std::vector<RowCase> rows{
        {0, 3, 0},        {47.99, 3, 0},    {48, 3, 1},      {143.9, 3, 2},  {144, 3, none},
        {-0.01, 3, none}, {-1e30, 3, none}, {1e30, 3, none}, {nan, 3, none}, {0, 0, none},
    };
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(hovered_row(c.y, c.rows), c.row);
    }
}

TEST(MatrixLayout, SlotLabelShrinksToFitButNeverBelowSixAndAHalf) {
    struct Case {
        float entry_width, measured, size;
    };
    const std::vector<Case> cases{
        {48, 30, 9.0f},  // fits
        {48, 44, 9.0f},  // exactly the fit width (48 - 4)
        {48, 50, 9.0f * 44 / 50},
        {48, 55, 9.0f * 44 / 55},
        {48, 88, 6.5f},  // half the size would be 4.5
        {2, 100, 6.5f},  // fit width floors at 1
        {48, 0, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry_width << " / " << c.measured);
        EXPECT_FLOAT_EQ(slot_label_size(c.entry_width, c.measured), c.size);
    }
}
