/*
 * Unit tests for the group editing helpers, each driving them on plain vectors of VideoSourceGroup
 * and SdiChannel. They check how adding names a group, fills it from the edit buffers and proposes
 * the next palette colour; how deleting a group ungroups its channels; how member counts are
 * taken; and how reordering swaps channel records within a group. Most tests are table-driven,
 * with SCOPED_TRACE labelling the failing case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/group_edits.hpp"

using edit::add_video_group;
using edit::delete_video_group;
using edit::group_color_palette;
using edit::group_member_counts;
using edit::group_member_positions;
using edit::move_group_member;
using edit::MoveDirection;

namespace {

// Each call draws a fresh random id, so two groups built here never share an id even if they share
// a name.
VideoSourceGroup group_named(std::string name) {
    VideoSourceGroup g;
    g.id = platform::Uuid::new_v4();
    g.name = std::move(name);
    return g;
}

// The group id is set after creation, so a channel can point at a group that is not in any list,
// or at none.
SdiChannel channel(std::string name, std::uint32_t number, std::optional<platform::Uuid> group) {
    SdiChannel c = SdiChannel::create(number, 2);
    c.name = std::move(name);
    c.group_id = group;
    return c;
}

// Flattens channels to names (or numbers below) so a whole order can be compared in one assertion.
std::vector<std::string> names(const std::vector<SdiChannel>& channels) {
    std::vector<std::string> out;
    for (const auto& c : channels) out.push_back(c.name);
    return out;
}

std::vector<std::uint32_t> numbers(const std::vector<SdiChannel>& channels) {
    std::vector<std::uint32_t> out;
    for (const auto& c : channels) out.push_back(c.channel_number);
    return out;
}

}  // namespace

// Rows give how many groups exist before the add, the typed name and description, and the name the
// new group should end up with.
TEST(GroupEdits, AddNamesTheGroupAndEmptiesTheBuffers) {
    struct Case {
        std::size_t existing;
        std::string typed, description, want_name;
    };
    const std::vector<Case> cases{
        {0, "", "", "Group 1"},
        {2, "", "EVS 1", "Group 3"},
        {0, "Cameras", "", "Cameras"},
        {1, "  ", "", "  "},  // blanks are a name as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want_name);
        std::vector<VideoSourceGroup> groups;
        // Every filler group is named "g", so the default name can only come from the count, not
        // from earlier names.
        for (std::size_t i = 0; i < c.existing; ++i) groups.push_back(group_named("g"));
        std::string name = c.typed, description = c.description;
        RgbColor color{1, 2, 3};

        // The returned index is the new group's position, which is the old size because the group
        // is appended; with two existing groups the default name is "Group 3" and the index is 2.
        const std::size_t at = add_video_group(groups, name, description, color);

        ASSERT_EQ(groups.size(), c.existing + 1);
        EXPECT_EQ(at, c.existing);
        const VideoSourceGroup& added = groups.back();
        EXPECT_EQ(added.name, c.want_name);
        EXPECT_EQ(added.description, c.description);
        EXPECT_EQ(added.color, (RgbColor{1, 2, 3}));
        EXPECT_FALSE(added.id.is_nil());
        // The name and description buffers are consumed by the add and left empty for the next
        // entry.
        EXPECT_TRUE(name.empty());
        EXPECT_TRUE(description.empty());
        // The colour buffer becomes the proposal for the next group, taken from the palette at the
        // new size modulo 20; after adding to two groups that is entry 3.
        EXPECT_EQ(color, group_color_palette[groups.size() % 20]);
    }
}

TEST(GroupEdits, ColourProposalAdvancesAndWrapsAndNumbersRepeatAfterADelete) {
    std::vector<VideoSourceGroup> groups;
    std::vector<SdiChannel> channels;
    std::string name, description;
    RgbColor color{33, 150, 243};

    add_video_group(groups, name, description, color);
    EXPECT_EQ(groups[0].color, (RgbColor{33, 150, 243}));
    // The first group takes the buffer's colour, and the buffer then moves on to palette entry 1.
    EXPECT_EQ(color, (RgbColor{233, 30, 99}));  // entry 1 after the first group
    for (int i = 1; i < 20; ++i) add_video_group(groups, name, description, color);
    // After twenty groups the proposal index reaches 20 % 20 = 0 and wraps.
    EXPECT_EQ(color, (RgbColor{244, 67, 54}));  // entry 0 after the twentieth
    EXPECT_EQ(groups[19].color, (RgbColor{0, 0, 0}));

    // Only the first two groups are copied; deleting the first leaves one, so the next default
    // name is "Group " plus size + 1, which is "Group 2" again.
    std::vector<VideoSourceGroup> three(groups.begin(), groups.begin() + 2);
    delete_video_group(three, channels, 0);
    add_video_group(three, name, description, color);
    EXPECT_EQ(three[0].name, "Group 2");
    EXPECT_EQ(three[1].name, "Group 2");  // duplicates are allowed
    EXPECT_NE(three[0].id, three[1].id);
}

TEST(GroupEdits, DeleteUngroupsOnlyTheDeletedGroupsChannels) {
    const VideoSourceGroup a = group_named("A"), b = group_named("B");
    const platform::Uuid dangling = platform::Uuid::new_v4();
    struct Case {
        std::size_t index;
        std::vector<std::string> groups_left;
        std::vector<std::optional<platform::Uuid>> group_ids;
    };
    // Each row lists the groups left after deleting at index and the expected group id of every
    // channel; channel 4 is ungrouped and channel 5 points at a group not in the list.
    const std::vector<Case> cases{
        {0, {"B"}, {std::nullopt, b.id, std::nullopt, std::nullopt, dangling}},
        {1, {"A"}, {a.id, std::nullopt, a.id, std::nullopt, dangling}},
        {2, {"A", "B"}, {a.id, b.id, a.id, std::nullopt, dangling}},  // no such group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<VideoSourceGroup> groups{a, b};
        std::vector<SdiChannel> channels{channel("1", 1, a.id), channel("2", 2, b.id), channel("3", 3, a.id),
                                         channel("4", 4, std::nullopt), channel("5", 5, dangling)};
        // Deleting never removes or reorders channels; it only clears group ids equal to the
        // deleted group's id, and an index past the end changes nothing.
        delete_video_group(groups, channels, c.index);
        std::vector<std::string> left;
        for (const auto& g : groups) left.push_back(g.name);
        EXPECT_EQ(left, c.groups_left);
        ASSERT_EQ(channels.size(), 5u);
        for (std::size_t i = 0; i < channels.size(); ++i) EXPECT_EQ(channels[i].group_id, c.group_ids[i]) << i;
        EXPECT_EQ(names(channels), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    }
}

TEST(GroupEdits, MemberCountsFollowTheGroupsOrderAndIds) {
    const VideoSourceGroup a = group_named("A"), b = group_named("B"), empty = group_named("E");
    VideoSourceGroup a_again = group_named("A2");
    a_again.id = a.id;  // a file may repeat an id: both boxes count the same channels
    const std::vector<SdiChannel> channels{channel("1", 1, a.id), channel("2", 2, b.id), channel("3", 3, std::nullopt),
                                           channel("4", 4, platform::Uuid::new_v4()), channel("5", 5, a.id)};
    // Counts come back in the order of the groups given; b has 1, the empty group 0, and both a
    // and a_again have 2 because they share an id, while ungrouped channels and unknown ids count
    // nowhere.
    EXPECT_EQ(group_member_counts({b, empty, a, a_again}, channels), (std::vector<std::size_t>{1, 0, 2, 2}));
    EXPECT_EQ(group_member_counts({a}, {}), std::vector<std::size_t>{0});
    EXPECT_TRUE(group_member_counts({}, channels).empty());
}

TEST(GroupEdits, ReorderMovesRecordsAndKeepsChannelNumbersInPlace) {
    const platform::Uuid g = platform::Uuid::new_v4(), other = platform::Uuid::new_v4();
    struct Case {
        std::size_t k;
        MoveDirection direction;
        bool moved;
        std::vector<std::string> order;
    };
    // A (1, g), X (2, other), B (3, g), C (4, g)
    const std::vector<Case> cases{
        {1, MoveDirection::Up, true, {"B", "X", "A", "C"}},
        {0, MoveDirection::Down, true, {"B", "X", "A", "C"}},
        {1, MoveDirection::Down, true, {"A", "X", "C", "B"}},
        {0, MoveDirection::Up, false, {"A", "X", "B", "C"}},    // first member
        {2, MoveDirection::Down, false, {"A", "X", "B", "C"}},  // last member
        {3, MoveDirection::Up, false, {"A", "X", "B", "C"}},    // no such member
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << (c.direction == MoveDirection::Up ? " up" : " down"));
        std::vector<SdiChannel> channels{channel("A", 1, g), channel("X", 2, other), channel("B", 3, g),
                                         channel("C", 4, g)};
        // The location is a marker to show that fields other than the number move with the record.
        channels[2].location = "router 7";
        const platform::Uuid b_id = channels[2].id;
        // Positions are indexes into the whole channel list for channels whose group id matches,
        // here 0, 2 and 3.
        const auto members = group_member_positions(channels, g);
        ASSERT_EQ(members, (std::vector<std::size_t>{0, 2, 3}));

        // k indexes the member list, not the channels, so k = 1 moving up swaps the records at
        // positions 2 and 0, giving B X A C, while X, outside the group, is never touched.
        EXPECT_EQ(move_group_member(channels, members, c.k, c.direction), c.moved);
        EXPECT_EQ(names(channels), c.order);
        // Channel numbers stay with their slots, so after any swap the list still reads 1 to 4.
        EXPECT_EQ(numbers(channels), (std::vector<std::uint32_t>{1, 2, 3, 4}));
        for (const auto& ch : channels) {
            if (ch.name == "B") {
                EXPECT_EQ(ch.id, b_id);  // everything but the number travels
                EXPECT_EQ(ch.location, "router 7");
            }
        }
    }

    // A group of one has no neighbour in either direction, so both moves fail.
    std::vector<SdiChannel> one{channel("solo", 9, g)};
    const auto members = group_member_positions(one, g);
    EXPECT_FALSE(move_group_member(one, members, 0, MoveDirection::Up));
    EXPECT_FALSE(move_group_member(one, members, 0, MoveDirection::Down));
    EXPECT_TRUE(group_member_positions(one, other).empty());
}
