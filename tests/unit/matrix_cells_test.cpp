/*
 * Tests the routing matrix helpers. cell_state decides a cell's state from a slot and the row's
 * source header. apply_matrix_click steps a slot through assigned, muted and empty.
 * refresh_matrix_view_cache rebuilds the cached row and column headers when the revision number
 * moves. The label helpers build a channel's group prefix and trimmed location text. A row's
 * source is identified by its header pair, kind name and label, and cells are compared against
 * that pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/matrix_cells.hpp"
#include "edit/matrix_labels.hpp"
#include "edit/matrix_view_cache.hpp"

using edit::apply_matrix_click;
using edit::cell_state;
using edit::CellState;
using edit::channel_label;
using edit::channel_label_bytes;
using edit::ChannelLabel;
using edit::group_positions;
using edit::MatrixViewCache;
using edit::refresh_matrix_view_cache;
using edit::slot_identity;

namespace {

// The side defaults to L, so madi(1, 5) labels as M 1.05 L.
MadiChannel madi(std::uint32_t major, std::uint32_t minor, std::string side = "L") {
    MadiChannel c;
    c.major = major;
    c.minor = minor;
    c.side = std::move(side);
    return c;
}

DanteChannel dante(std::uint32_t major, std::uint32_t index) {
    DanteChannel c;
    c.major = major;
    c.index = index;
    return c;
}

// The header pair kept for each matrix row: the kind name and the label.
std::pair<std::string, std::string> header_of(const AudioSource& s) { return {s.kind_name(), s.label()}; }

// Every slot is numbered 3, so its name is CH3, which each click must leave unchanged.
SdiAssignment slot(std::optional<AudioSource> held, bool muted) {
    SdiAssignment a = SdiAssignment::numbered(3);
    a.assigned = std::move(held);
    a.muted = muted;
    return a;
}

}  // namespace

// A mute decides the state first, even for an empty slot. Otherwise a slot holds the row's source
// only when kind and label both match, so the same numbers on the R side, or as a Dante channel,
// stay Other.
TEST(MatrixCells, MutedWinsOverHoldingAndOnlyTheRowsOwnSourceIsGreen) {
    const AudioSource row = madi(1, 5);
    const AudioSource other_side = madi(1, 5, "R");
    const AudioSource other_kind = dante(1, 5);
    struct Case {
        const char* what;
        SdiAssignment slot;
        CellState state;
    };
    const std::vector<Case> cases{
        {"empty", slot(std::nullopt, false), CellState::Other},
        {"muted and empty", slot(std::nullopt, true), CellState::Muted},
        {"muted holding the row's source", slot(row, true), CellState::Muted},
        {"holding the row's source", slot(row, false), CellState::HoldsRowSource},
        {"holding the other side", slot(other_side, false), CellState::Other},
        {"holding another kind", slot(other_kind, false), CellState::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cell_state(c.slot, slot_identity(c.slot), header_of(row)), c.state);
    }
}

// A slot not holding the row's source gets it, unmuted, with its buzz result reset to Pending. A
// slot holding it unmuted becomes muted and keeps its result. A muted slot is unmuted and emptied,
// and its result is left as it was. Notes survive every click.
TEST(MatrixCells, ClickAssignsThenMutesThenEmpties) {
    const AudioSource row = madi(2, 1);
    const AudioSource other = dante(4, 2);
    struct Case {
        const char* what;
        SdiAssignment before;
        std::optional<AudioSource> held_after;
        bool muted_after;
        BuzzResult buzz_after;
    };
    auto verified = [](SdiAssignment a) {
        a.buzz_result = BuzzResult::Verified;
        a.confirmed = true;
        a.buzz_updated_at = "2024-05-01T10:00:00+00:00";
        a.notes = "checked";
        return a;
    };
    const std::vector<Case> cases{
        {"empty gets the row's source", slot(std::nullopt, false), row, false, BuzzResult::Pending},
        {"another source is replaced and its result dropped", verified(slot(other, false)), row, false,
         BuzzResult::Pending},
        {"the row's source is muted and kept with its result", verified(slot(row, false)), row, true,
         BuzzResult::Verified},
        {"muted with a source is unmuted and emptied", verified(slot(row, true)), std::nullopt, false,
         BuzzResult::Verified},
        {"muted and empty is unmuted", slot(std::nullopt, true), std::nullopt, false, BuzzResult::Pending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdiAssignment s = c.before;
        apply_matrix_click(s, row, header_of(row));
        EXPECT_EQ(s.assigned, c.held_after);
        EXPECT_EQ(s.muted, c.muted_after);
        EXPECT_EQ(s.buzz_result, c.buzz_after);
        // confirmed and the timestamp travel with the result. They stay set only when the result
        // stays Verified, and are cleared when it is reset to Pending.
        EXPECT_EQ(s.confirmed, c.buzz_after == BuzzResult::Verified);
        EXPECT_EQ(s.buzz_updated_at.empty(), c.buzz_after != BuzzResult::Verified);
        EXPECT_EQ(s.notes, c.before.notes);
        EXPECT_EQ(s.name, "CH3");
    }

    // Three clicks on a grey cell holding another source: green, red, empty.
    SdiAssignment s = slot(other, false);
    std::vector<CellState> seen;
    for (int i = 0; i < 3; ++i) {
        apply_matrix_click(s, row, header_of(row));
        seen.push_back(cell_state(s, slot_identity(s), header_of(row)));
    }
    EXPECT_EQ(seen, (std::vector<CellState>{CellState::HoldsRowSource, CellState::Muted, CellState::Other}));
    EXPECT_FALSE(s.assigned.has_value());
}

TEST(MatrixViewCache, RefillsWhenTheRevisionMovesSoAMuteLeavesNoStaleRow) {
    Document lists;
    std::vector<MadiChannel>& madi_list = lists.sources.madi_channels;
    std::vector<DanteChannel>& dante_list = lists.sources.dante_channels;
    std::vector<SdiChannel>& sdi = lists.sdi_channels;
    madi_list = {madi(1, 1), madi(1, 2)};
    dante_list = {dante(3, 1)};
    sdi = {SdiChannel::create(1, 2), SdiChannel::create(2, 0), SdiChannel::create(3, 3)};
    auto labels = [](const MatrixViewCache& c) {
        std::vector<std::string> out;
        for (const auto& [kind, label] : c.source_headers) out.push_back(kind + "|" + label);
        return out;
    };

    MatrixViewCache cache;
    EXPECT_TRUE(refresh_matrix_view_cache(cache, 0, lists));  // empty rows always refill
    // Rows list the MADI channels first and then Dante, skipping muted channels. There is one
    // column header per SDI channel.
    EXPECT_EQ(labels(cache), (std::vector<std::string>{"MADI|M 1.01 L", "MADI|M 1.02 L", "Dante|D 3.01"}));
    EXPECT_EQ(cache.column_headers, (std::vector<std::string>{"CH1", "CH2", "CH3"}));
    ASSERT_EQ(cache.sources.size(), 3u);
    // With the same revision and rows already present, nothing is rebuilt.
    EXPECT_FALSE(refresh_matrix_view_cache(cache, 0, lists));

    // A mute keeps every list length; the revision alone tells the cache.
    madi_list[0].muted = true;
    dante_list[0].description = "Stage box";
    EXPECT_TRUE(refresh_matrix_view_cache(cache, 1, lists));
    // The muted M 1.01 L row is gone, and the cached Dante source carries its new description.
    EXPECT_EQ(labels(cache), (std::vector<std::string>{"MADI|M 1.02 L", "Dante|D 3.01"}));
    EXPECT_EQ(cache.sources[1].description(), "Stage box");
    EXPECT_EQ(cache.key, 1u);

    for (auto& c : madi_list) c.muted = true;
    dante_list[0].muted = true;
    sdi.clear();
    // With every source muted and no SDI channels, the refill leaves both header lists empty.
    EXPECT_TRUE(refresh_matrix_view_cache(cache, 2, lists));
    EXPECT_TRUE(cache.sources.empty());
    EXPECT_TRUE(cache.column_headers.empty());
    EXPECT_TRUE(refresh_matrix_view_cache(cache, 2, lists));  // still no rows: tries again
}

TEST(MatrixLabels, GroupPrefixPositionsAndTrimmedLocation) {
    VideoSourceGroup cams;
    cams.id = platform::Uuid::new_v4();
    cams.name = "Cams";
    const platform::Uuid dangling = platform::Uuid::new_v4();
    std::vector<SdiChannel> channels(5, SdiChannel::create(1, 1));
    channels[0].group_id = cams.id;
    channels[2].group_id = cams.id;
    channels[3].group_id = dangling;
    channels[4].group_id = cams.id;
    // Positions count from 1 within each group id in list order, so the Cams channels at 0, 2 and
    // 4 get 1, 2 and 3. A group id matching no known group still counts as a group, while a
    // channel left with its default group gets 0.
    EXPECT_EQ(group_positions(channels), (std::vector<std::size_t>{1, 0, 2, 1, 3}));

    struct Case {
        std::string name, location;
        const VideoSourceGroup* group;
        std::size_t position;
        std::string prefix, text;
    };
    // The location is trimmed of non-ASCII spaces as well as ASCII ones, and is added in
    // parentheses only when something remains. The bracketed prefix, followed by a space, appears
    // only when a group is given.
    const std::vector<Case> cases{
        {"Cam 1", "", &cams, 2, "[Cams - Input 2] ", "Cam 1"},
        {"Cam 1", "  Router 5 \t", nullptr, 0, "", "Cam 1 (Router 5)"},
        {"Cam 1", "   ", nullptr, 0, "", "Cam 1"},
        {"Cam 1", "\u00A0\u3000 Truck\u2003", &cams, 11, "[Cams - Input 11] ", "Cam 1 (Truck)"},
        {"", "", nullptr, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SdiChannel ch = SdiChannel::create(1, 1);
        ch.name = c.name;
        ch.location = c.location;
        const ChannelLabel l = channel_label(ch, c.group, c.position);
        EXPECT_EQ(l.prefix, c.prefix);
        EXPECT_EQ(l.name, c.text);
        // The byte count must equal the lengths of the prefix and the text added together.
        EXPECT_EQ(channel_label_bytes(ch, c.group, c.position), c.prefix.size() + c.text.size());
    }
}
