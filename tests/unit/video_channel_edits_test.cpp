/*
 * Drives the edit helpers over lists of SdiChannel, checking both the changed flag each edit
 * returns and the channels it leaves behind. Lists from channels_with_counts start with positions,
 * numbers and names in step. Several cases then break that agreement the way a loaded file can:
 * counts that differ from the slot list, shared or dangling group ids, gaps left by deletion, and
 * MADI entries renumbered without a new revision.
 */
#include <gtest/gtest.h>

#include <limits>

#include "edit/madi_description_index.hpp"
#include "edit/video_channel_edits.hpp"

using edit::add_video_channel;
using edit::apply_pending_channel_delete;
using edit::change_channel_type;
using edit::change_slot_count;
using edit::channel_totals_text;
using edit::ChannelGrouping;
using edit::default_slot_count;
using edit::group_video_channels;
using edit::MadiDescriptionIndex;
using edit::offers_collapse_all;

namespace {

// Channel i, counting from 1, is created with number i and so is named "SDI i". The given count is
// used for its slots.
std::vector<SdiChannel> channels_with_counts(std::initializer_list<std::uint64_t> counts) {
    std::vector<SdiChannel> list;
    for (auto n : counts) list.push_back(SdiChannel::create(static_cast<std::uint32_t>(list.size() + 1), n));
    return list;
}

TEST(DefaultSlotCount, FollowsTheFirstChannelClampedToTheLargestOffer) {
    // An empty list gives 16. Otherwise only the first channel's count matters, whatever the
    // second channel's 16: it is kept up to 32 and cut to 32 above that, so 33 and the largest
    // uint64 both give 32, and 0 stays 0.
    EXPECT_EQ(default_slot_count({}), 16u);
    const struct {
        std::uint64_t first;
        std::uint64_t expected;
    } cases[] = {{8, 8}, {0, 0}, {5, 5}, {32, 32}, {33, 32}, {std::numeric_limits<std::uint64_t>::max(), 32}};
    for (const auto& c : cases) {
        auto list = channels_with_counts({0, 16});
        list[0].embedded_audio_count = c.first;  // as read from a file: the slots need not match
        EXPECT_EQ(default_slot_count(list), c.expected) << c.first;
    }
}

TEST(AddVideoChannel, NumbersByListSizeAndNamesByType) {
    const struct {
        VideoSourceType type;
        const char* name;
    } cases[] = {{VideoSourceType::SDI, "SDI 4"},
                 {VideoSourceType::NDI, "NDI 4"},
                 {VideoSourceType::ST2110, "ST 2110 4"},
                 {VideoSourceType::ST2022, "ST 2022 4"}};
    for (const auto& c : cases) {
        auto list = channels_with_counts({8, 2, 2});
        // Three channels exist, so the new one is number 4 and is named from the type's display
        // name plus that number. It gets the first channel's 8 slots, not the others' 2.
        add_video_channel(list, c.type, default_slot_count(list));
        ASSERT_EQ(list.size(), 4u);
        const SdiChannel& added = list.back();
        EXPECT_EQ(added.name, c.name);
        EXPECT_EQ(added.source_type, c.type);
        EXPECT_EQ(added.channel_number, 4u);
        EXPECT_EQ(added.embedded_audio_count, 8u);
        EXPECT_EQ(added.assignments.size(), 8u);
        EXPECT_TRUE(added.enabled);
        EXPECT_FALSE(added.group_id);
    }
}

TEST(AddVideoChannel, AfterADeletionTheNumberRepeats) {
    auto list = channels_with_counts({2, 2, 2});
    const bool changed = apply_pending_channel_delete(list, 1);
    EXPECT_TRUE(changed);
    // The deletion left SDI 1 and SDI 3 in a list of size 2. Numbering uses size plus one, so the
    // new channel is 3 again and shares its name with the channel at index 1.
    add_video_channel(list, VideoSourceType::SDI, 2);
    EXPECT_EQ(list.back().channel_number, 3u);
    EXPECT_EQ(list.back().name, "SDI 3");
    EXPECT_EQ(list[1].name, "SDI 3");
}

TEST(TypeChange, RenamesOnlyANameThatBeginsWithTheOldType) {
    using T = VideoSourceType;
    const struct {
        const char* name;
        T from, to;
        const char* expected;
    } cases[] = {
        {"SDI 3", T::SDI, T::NDI, "NDI 3"},
        {"SDI 12", T::SDI, T::ST2110, "ST 2110 12"},
        {"SDIX", T::SDI, T::ST2110, "ST 2110X"},
        {"SDI SDI", T::SDI, T::NDI, "NDI SDI"},
        {"ST 2110 1", T::ST2110, T::ST2022, "ST 2022 1"},
        {"Camera SDI 1", T::SDI, T::NDI, "Camera SDI 1"},
        {"Camera 1", T::SDI, T::NDI, "Camera 1"},
        {"sdi 1", T::SDI, T::NDI, "sdi 1"},
        {"ST2110 1", T::ST2110, T::SDI, "ST2110 1"},
        {"", T::SDI, T::NDI, ""},
    };
    for (const auto& c : cases) {
        SdiChannel ch = SdiChannel::create(1, 0);
        ch.name = c.name;
        ch.source_type = c.from;
        // The type always changes and the call returns true. The name changes only when it starts
        // with the old type's display name in the same case, and only that prefix is replaced:
        // "SDIX" becomes "ST 2110X", and "ST2110 1" is kept because it lacks the blank.
        EXPECT_TRUE(change_channel_type(ch, c.to)) << c.name;
        EXPECT_EQ(ch.name, c.expected) << c.name;
        EXPECT_EQ(ch.source_type, c.to);
    }
    SdiChannel same = SdiChannel::create(1, 0);
    EXPECT_FALSE(change_channel_type(same, VideoSourceType::SDI));
    EXPECT_EQ(same.name, "SDI 1");
}

TEST(SlotCount, ResizingKeepsTheFirstSlotsAndTheSameValueChangesNothing) {
    SdiChannel ch = SdiChannel::create(1, 16);
    ch.assignments[0].assigned = AudioSource(MadiChannel{1, 1, "L", false, ""});
    ch.assignments[12].assigned = AudioSource(MadiChannel{1, 7, "L", false, ""});
    // Shrinking from 16 to 8 keeps slots 0 to 7, so slot 0's assignment survives while slot 12's
    // is dropped.
    EXPECT_TRUE(change_slot_count(ch, 8));
    EXPECT_EQ(ch.embedded_audio_count, 8u);
    ASSERT_EQ(ch.assignments.size(), 8u);
    EXPECT_TRUE(ch.assignments[0].assigned);
    EXPECT_TRUE(change_slot_count(ch, 16));
    EXPECT_FALSE(ch.assignments[12].assigned) << "removed slots come back empty";
    EXPECT_EQ(ch.assignments[12].name, "CH13");
    const SdiChannel before = ch;
    // A count equal to the current one returns false and leaves the whole channel equal to its
    // copy.
    EXPECT_FALSE(change_slot_count(ch, 16));
    EXPECT_EQ(ch, before);

    SdiChannel odd = SdiChannel::create(1, 3);
    odd.embedded_audio_count = 5;  // read from a file; not one of the offered counts
    // The recorded 5 matches neither the 3 slots nor the target, yet the change still reports true
    // and leaves 4 slots and a count of 4.
    EXPECT_TRUE(change_slot_count(odd, 4));
    EXPECT_EQ(odd.assignments.size(), 4u);
    EXPECT_EQ(odd.embedded_audio_count, 4u);
}

TEST(ChannelTotals, ListsOnlyTypesThatHaveChannelsInFixedOrder) {
    using T = VideoSourceType;
    const struct {
        std::vector<T> types;
        const char* expected;
    } cases[] = {
        {{T::SDI, T::ST2022, T::SDI}, "Total Channels: SDI (2) ST 2022 (1)"},
        {{T::ST2022, T::ST2110, T::NDI, T::SDI}, "Total Channels: SDI (1) NDI (1) ST 2110 (1) ST 2022 (1)"},
        {{T::NDI}, "Total Channels: NDI (1)"},
    };
    for (const auto& c : cases) {
        std::vector<SdiChannel> list;
        for (T t : c.types) {
            list.push_back(SdiChannel::create(1, 0));
            list.back().source_type = t;
        }
        // Types appear in the fixed order SDI, NDI, ST 2110, ST 2022 whatever the list order.
        // Types with no channels are left out.
        EXPECT_EQ(channel_totals_text(list), c.expected);
    }
}

TEST(CollapseAll, IsOfferedWhenMoreThanHalfRoundedDownAreOpen) {
    const struct {
        std::size_t open, all;
        bool collapse;
    } cases[] = {{2, 4, false}, {3, 4, true}, {1, 1, true}, {0, 1, false}, {1, 3, false}, {2, 3, true}, {0, 0, false}};
    // Worked cases: 3 of 4 is above 4 / 2 = 2, but 2 of 4 is not. 2 of 3 is above 3 / 2 = 1, but 1
    // of 3 is not. 0 of 0 gives no offer.
    for (const auto& c : cases) EXPECT_EQ(offers_collapse_all(c.open, c.all), c.collapse) << c.open << "/" << c.all;
}

TEST(Grouping, ListsNamedGroupsInGroupOrderAndDanglingIdsAsUngrouped) {
    std::vector<VideoSourceGroup> groups(4);
    for (auto& g : groups) g.id = platform::Uuid::new_v4();
    groups[3].id = groups[1].id;  // a damaged file: two groups share an id
    auto channels = channels_with_counts({0, 0, 0, 0, 0, 0});
    const auto dangling = platform::Uuid::new_v4();
    channels[0].group_id = groups[1].id;
    channels[1].group_id = dangling;
    channels[3].group_id = groups[0].id;
    channels[4].group_id = groups[1].id;
    // channels 2 and 5 have no group; groups[2] has no channels

    const ChannelGrouping g = group_video_channels(channels, groups);
    // Only groups that hold channels appear, in the order of the groups vector, by index into it.
    // groups[3] shares groups[1]'s id but gets no entry, because the first group with an id takes
    // its channels.
    ASSERT_EQ(g.groups.size(), 2u);
    EXPECT_EQ(g.groups[0].group_index, 0u);
    EXPECT_EQ(g.groups[0].channels, (std::vector<std::size_t>{3}));
    EXPECT_EQ(g.groups[1].group_index, 1u);
    EXPECT_EQ(g.groups[1].channels, (std::vector<std::size_t>{0, 4}));
    // Channels with no id share the ungrouped list with channels whose id names no group, in list
    // order.
    EXPECT_EQ(g.ungrouped, (std::vector<std::size_t>{1, 2, 5}));
    EXPECT_EQ(channels[1].group_id, dangling) << "listing does not repair the id";

    EXPECT_TRUE(group_video_channels(channels, {}).groups.empty());
    EXPECT_EQ(group_video_channels(channels, {}).ungrouped.size(), 6u);
}

TEST(PendingChannelDelete, RemovesOneChannelWithoutRenumbering) {
    const struct {
        std::optional<std::size_t> pending;
        std::vector<std::string> names;
        bool changed;
    } cases[] = {
        {std::nullopt, {"SDI 1", "SDI 2", "SDI 3"}, false},
        {0, {"SDI 2", "SDI 3"}, true},
        {1, {"SDI 1", "SDI 3"}, true},
        {2, {"SDI 1", "SDI 2"}, true},
        {3, {"SDI 1", "SDI 2", "SDI 3"}, false},
    };
    for (const auto& c : cases) {
        auto list = channels_with_counts({1, 1, 1});
        // Nullopt and an index past the end change nothing and return false. A valid index removes
        // just that channel, and the rest keep their names and numbers.
        const bool changed = apply_pending_channel_delete(list, c.pending);
        std::vector<std::string> names;
        for (const auto& ch : list) names.push_back(ch.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(changed, c.changed);
        if (list.size() == 2) {
            // Removing the last channel leaves number 2 at index 1. Removing either earlier
            // channel leaves number 3 there.
            EXPECT_EQ(list[1].channel_number, c.pending == 2u ? 2u : 3u);
        }
    }
}

TEST(MadiDescriptionIndex, FollowsTheInventoryAndFallsBackToTheCopy) {
    std::vector<MadiChannel> madi{{1, 1, "L", false, ""}, {1, 2, "", false, "Vocal"}, {1, 2, "", false, "Later twin"}};
    MadiDescriptionIndex index;
    index.refresh(madi, 1);
    const AudioSource stored_l = MadiChannel{1, 1, "L", false, "old text"};
    const AudioSource stored_2 = MadiChannel{1, 2, "", false, "old"};
    const AudioSource dante = DanteChannel{1, 1, false, ""};
    // A MADI source is matched against the live list by major, minor and side. A match with an
    // empty description shows a generated label, and a Dante source shows its label.
    EXPECT_EQ(index.slot_description(stored_l, madi), "MADI 1.01 L");
    EXPECT_EQ(index.slot_description(stored_2, madi), "Vocal") << "first channel with the numbers";
    EXPECT_EQ(index.slot_description(dante, madi), "Dante 1.01");

    madi[0].description = "Kick";  // edited in place: no rebuild needed
    EXPECT_EQ(index.slot_description(stored_l, madi), "Kick");

    madi.erase(madi.begin());  // deleted: the copy's own text shows
    index.refresh(madi, 2);
    EXPECT_EQ(index.slot_description(stored_l, madi), "old text");

    madi[0].minor = 9;  // renumbered without a new revision: the stale entry is caught
    // Position 0 now holds 1.9, so the lookup finds the remaining 1.2 entry rather than the
    // renumbered one.
    EXPECT_EQ(index.slot_description(stored_2, madi), "Later twin");
}

}  // namespace
