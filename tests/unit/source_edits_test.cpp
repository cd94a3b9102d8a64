/*
 * Tests the source editing helpers in edit: choosing the next group or AES pair number without
 * wrapping past the uint32 maximum, appending standard runs of channels, parsing and judging a
 * typed group number, renumbering a group in the inventory and in every SDI slot copy, and the
 * mute, delete and rename edits on groups. It ends with SourceGroupIndex, which lists groups in
 * ascending order with counts and the list positions of their records. The helpers build Dante
 * lists with one channel per group, collect labels, and fill a channel's slots with given sources.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "edit/source_edits.hpp"
#include "edit/source_group_index.hpp"

using edit::GroupNumberVerdict;
using K = AudioSource::Kind;

namespace {

// The top of the uint32 range, used to reach the point where the next number would wrap to 0.
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// One channel, index 1, per group in the order given, so unsorted input tests that the highest
// group decides and not the last.
std::vector<DanteChannel> dante_groups(std::initializer_list<std::uint32_t> majors) {
    std::vector<DanteChannel> list;
    for (std::uint32_t m : majors) list.push_back(DanteChannel{m, 1, false, ""});
    return list;
}

using Inventory = SourceInventory;

template <class Channel>
std::vector<std::string> labels(const std::vector<Channel>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(label_of(c));
    return out;
}

// Relies on SdiChannel::create giving at least as many assignments as sources passed.
SdiChannel channel_holding(std::vector<AudioSource> sources) {
    SdiChannel ch = SdiChannel::create(1, sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) ch.assignments[i].assigned = sources[i];
    return ch;
}

}  // namespace

TEST(NextGroupNumber, IsOneMoreThanTheHighestAndNeverWraps) {
    struct Case {
        std::vector<DanteChannel> list;
        std::optional<std::uint32_t> next;
    };
    // The next number is the highest present plus one, e.g. groups 3, 1 and 2 give 4, and an empty
    // list gives 1. kMax - 1 still yields kMax, but if kMax is present there is no answer rather
    // than a wrap to 0.
    const std::vector<Case> cases = {
        {{}, 1u},
        {dante_groups({1}), 2u},
        {dante_groups({3, 1, 2}), 4u},
        {dante_groups({2}), 3u},  // group 1 deleted: the highest present decides
        {dante_groups({5, kMax - 1}), kMax},
        {dante_groups({kMax}), std::nullopt},
        {dante_groups({1, kMax}), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(edit::next_group_number(c.list), c.next);

    // AES applies the same rule to pair numbers: pairs 4 and 2 give 5.
    std::vector<AesChannel> aes;
    EXPECT_EQ(edit::next_aes_pair_number(aes), 1u);
    aes = {{4, "L", false, ""}, {2, "R", false, ""}};
    EXPECT_EQ(edit::next_aes_pair_number(aes), 5u);
    aes = {{kMax, "L", false, ""}};
    EXPECT_EQ(edit::next_aes_pair_number(aes), std::nullopt);
}

TEST(AddRun, AppendsNumberedRunsAfterTheHighestGroup) {
    std::vector<DanteChannel> dante;
    // A Dante run is 64 channels in a new group. After deleting group 1, the old group 2 fills
    // positions 0 to 63. The highest group is then 2, so the next run is group 3 and starts at
    // position 64.
    ASSERT_TRUE(edit::add_dante_run(dante));
    ASSERT_EQ(dante.size(), 64u);
    EXPECT_EQ(label_of(dante.front()), "D 1.01");
    EXPECT_EQ(label_of(dante.back()), "D 1.64");
    ASSERT_TRUE(edit::add_dante_run(dante));
    EXPECT_EQ(label_of(dante[64]), "D 2.01");
    edit::delete_group(dante, 1);
    ASSERT_TRUE(edit::add_dante_run(dante));
    EXPECT_EQ(label_of(dante[64]), "D 3.01");
    for (const DanteChannel& c : dante) {
        EXPECT_FALSE(c.muted);
        EXPECT_TRUE(c.description.empty());
    }

    std::vector<WavesChannel> waves;
    std::vector<MilanChannel> milan;
    // Waves and Milan runs are 128 channels. Indexes pad to two digits but are not cut, hence "W
    // 1.128".
    ASSERT_TRUE(edit::add_waves_run(waves));
    ASSERT_TRUE(edit::add_milan_run(milan));
    EXPECT_EQ(labels(waves).back(), "W 1.128");
    EXPECT_EQ(waves.size(), 128u);
    EXPECT_EQ(labels(milan).front(), "Mi 1.01");
    EXPECT_EQ(milan.size(), 128u);

    std::vector<EmbeddedChannel> embedded = {{1, 1, 8, false, "", "Cams"}, {4, 1, 2, true, "", ""}};
    // The highest existing group is 4, so the 16 new channels form group 5 with indexes 1 to 16 at
    // positions 2 to 17. They take neither group 1's name "Cams" nor group 4's mute.
    ASSERT_TRUE(edit::add_embedded_group(embedded, 16));
    ASSERT_EQ(embedded.size(), 18u);
    for (std::size_t i = 2; i < embedded.size(); ++i) {
        EXPECT_EQ(embedded[i].group, 5u);
        EXPECT_EQ(embedded[i].index, i - 1);
        EXPECT_EQ(embedded[i].group_size, 16u);
        EXPECT_TRUE(embedded[i].group_name.empty());
        EXPECT_FALSE(embedded[i].muted);
    }
    EXPECT_EQ(label_of(embedded.back()), "E 5.16");
}

TEST(AddRun, MadiStreamsFollowTheChosenSchemeAndAesPairsCountOn) {
    std::vector<MadiChannel> madi;
    // With false the stream is 32 numbered L/R pairs, 64 channels in all. With true, the next call
    // adds 64 channels without a side in group 2.
    ASSERT_TRUE(edit::add_madi_stream(madi, false));
    ASSERT_EQ(madi.size(), 64u);
    EXPECT_EQ(label_of(madi[0]), "M 1.01 L");
    EXPECT_EQ(label_of(madi[1]), "M 1.01 R");
    EXPECT_EQ(label_of(madi[63]), "M 1.32 R");
    // The flag decides, whatever the scheme of the channels already there.
    ASSERT_TRUE(edit::add_madi_stream(madi, true));
    ASSERT_EQ(madi.size(), 128u);
    EXPECT_EQ(label_of(madi[64]), "M 2.01");
    EXPECT_EQ(label_of(madi[127]), "M 2.64");

    std::vector<AesChannel> aes;
    ASSERT_TRUE(edit::add_aes_pair(aes));
    ASSERT_TRUE(edit::add_aes_pair(aes));
    EXPECT_EQ(labels(aes), (std::vector<std::string>{"A 1.01 L", "A 1.01 R", "A 1.02 L", "A 1.02 R"}));
    // A pair number near the top of the range adds just the next pair.
    aes = {{kMax - 1, "L", false, ""}};
    ASSERT_TRUE(edit::add_aes_pair(aes));
    ASSERT_EQ(aes.size(), 3u);
    EXPECT_EQ(aes[1].pair, kMax);
    EXPECT_EQ(aes[2].side, "R");
    EXPECT_FALSE(edit::add_aes_pair(aes));
    EXPECT_EQ(aes.size(), 3u);
}

TEST(AddRun, DoesNothingWhenTheNextNumberWouldWrap) {
    // Every list already uses group kMax, so each add returns false and adds nothing.
    std::vector<DanteChannel> dante = dante_groups({kMax});
    std::vector<WavesChannel> waves = {{kMax, 1, false, ""}};
    std::vector<MilanChannel> milan = {{kMax, 1, false, ""}};
    std::vector<EmbeddedChannel> embedded = {{kMax, 1, 8, false, "", ""}};
    std::vector<MadiChannel> madi = {{kMax, 1, "L", false, ""}};
    EXPECT_FALSE(edit::add_madi_stream(madi, false));
    EXPECT_EQ(madi.size(), 1u);
    EXPECT_FALSE(edit::add_dante_run(dante));
    EXPECT_FALSE(edit::add_waves_run(waves));
    EXPECT_FALSE(edit::add_milan_run(milan));
    EXPECT_FALSE(edit::add_embedded_group(embedded, 8));
    EXPECT_EQ(dante.size(), 1u);
    EXPECT_EQ(waves.size(), 1u);
    EXPECT_EQ(milan.size(), 1u);
    EXPECT_EQ(embedded.size(), 1u);
}

TEST(ParseGroupNumber, ReadsDigitsWithOptionalPlusInsideWhiteSpace) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // A single optional plus and surrounding Unicode white space are accepted, and leading zeros
    // are dropped. Anything above the uint32 maximum, any sign other than one plus, decimals,
    // exponents, hex, inner spaces and non-ASCII digits give no value.
    const std::vector<Case> cases = {
        {"12", 12u},
        {"  12  ", 12u},
        {"\t12\n", 12u},
        {"+12", 12u},
        {" +12 ", 12u},
        {"007", 7u},
        {"0", 0u},
        {"\xC2\xA0"
         "12\xE3\x80\x80",
         12u},  // no-break space, ideographic space
        {"\xE2\x80\x83"
         "5",
         5u},  // em space
        {"4294967295", kMax},
        {"4294967296", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"++1", std::nullopt},
        {"-3", std::nullopt},
        {"1.5", std::nullopt},
        {"1e2", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"0x10", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // a full-width digit is not a decimal digit
        {"\xE2\x80\x8B"
         "5",
         std::nullopt},  // zero-width space is not white space
    };
    for (const Case& c : cases) EXPECT_EQ(edit::parse_group_number(c.text), c.value) << "text: '" << c.text << "'";
}

// Empty text is Empty, but white space only is Unreadable. Text that does not parse, including
// overflow, is Unreadable. 0 and 100 are OutOfRange while 1 and 99 are accepted. The current
// number, even written " 02 ", is Current. A group of the same kind already using the number is
// Taken. Anything else is Acceptable, whatever other kinds hold, and whether or not the current
// group exists.
TEST(CheckGroupNumber, GivesOneVerdictPerRuleAndKind) {
    Inventory inv;
    inv.madi_channels = {{2, 1, "L", false, ""}, {7, 1, "L", false, ""}};
    inv.dante_channels = dante_groups({3});
    inv.waves_channels = {{9, 1, false, ""}};
    inv.milan_channels = {{11, 1, false, ""}};
    inv.embedded_channels = {{4, 1, 8, false, "", ""}};
    const SourceInventory& lists = inv;
    struct Case {
        const char* text;
        AudioSource::Kind kind;
        std::uint32_t current;
        GroupNumberVerdict verdict;
    };
    const std::vector<Case> cases = {
        {"", K::Madi, 2, GroupNumberVerdict::Empty},
        {"abc", K::Madi, 2, GroupNumberVerdict::Unreadable},
        {"-1", K::Madi, 2, GroupNumberVerdict::Unreadable},
        {"2.5", K::Madi, 2, GroupNumberVerdict::Unreadable},
        {"   ", K::Madi, 2, GroupNumberVerdict::Unreadable},
        {"99999999999", K::Madi, 2, GroupNumberVerdict::Unreadable},
        {"0", K::Madi, 2, GroupNumberVerdict::OutOfRange},
        {"100", K::Madi, 2, GroupNumberVerdict::OutOfRange},
        {"4294967295", K::Madi, 2, GroupNumberVerdict::OutOfRange},
        {"2", K::Madi, 2, GroupNumberVerdict::Current},
        {" 02 ", K::Madi, 2, GroupNumberVerdict::Current},
        {"7", K::Madi, 2, GroupNumberVerdict::Taken},
        {"7", K::Dante, 3, GroupNumberVerdict::Acceptable},  // a MADI 7 does not block Dante
        {"3", K::Madi, 2, GroupNumberVerdict::Acceptable},
        {"3", K::Waves, 9, GroupNumberVerdict::Acceptable},
        {"9", K::Waves, 1, GroupNumberVerdict::Taken},
        {"11", K::Milan, 1, GroupNumberVerdict::Taken},
        {"4", K::Embedded, 1, GroupNumberVerdict::Taken},
        {"3", K::Dante, 1, GroupNumberVerdict::Taken},
        {"7", K::Aes, 1, GroupNumberVerdict::Acceptable},  // a kind without groups has nothing to collide with
        {"+12", K::Madi, 2, GroupNumberVerdict::Acceptable},
        {"1", K::Madi, 2, GroupNumberVerdict::Acceptable},
        {"99", K::Madi, 2, GroupNumberVerdict::Acceptable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit::check_group_number(c.text, c.kind, c.current, lists), c.verdict)
            << kind_name_of(c.kind) << " " << c.current << " '" << c.text << "'";
}

TEST(RenumberGroup, MovesRecordsAndSlotCopiesOfThatKindOnly) {
    Inventory inv;
    inv.dante_channels = {{3, 7, false, "Vox"}, {1, 1, false, ""}, {3, 8, true, ""}};
    inv.waves_channels = {{3, 7, false, ""}};
    inv.milan_channels = {{3, 7, false, ""}};
    std::vector<SdiChannel> sdi = {
        channel_holding(
            {DanteChannel{3, 7, false, "Vox"}, WavesChannel{3, 7, false, ""}, DanteChannel{1, 1, false, ""}}),
        channel_holding({MilanChannel{3, 7, false, ""}, DanteChannel{3, 8, true, ""}}),
    };
    sdi[1].enabled = false;
    sdi[1].assignments[1].muted = true;
    sdi[1].assignments[1].notes = "checked";
    const std::vector<SdiChannel> before = sdi;

    SourceInventory& lists = inv;
    // Dante group 3 becomes 5. Its records keep their index, description, mute and list position.
    // Waves and Milan group 3 and Dante group 1 stay as they are.
    ASSERT_TRUE(edit::renumber_group(K::Dante, 3, 5, lists, sdi));
    EXPECT_EQ(labels(inv.dante_channels), (std::vector<std::string>{"D 5.07", "D 1.01", "D 5.08"}));
    EXPECT_EQ(inv.dante_channels[0].description, "Vox");
    EXPECT_TRUE(inv.dante_channels[2].muted);
    EXPECT_EQ(labels(inv.waves_channels), (std::vector<std::string>{"W 3.07"}));
    EXPECT_EQ(labels(inv.milan_channels), (std::vector<std::string>{"Mi 3.07"}));

    EXPECT_EQ(sdi[0].assignments[0].assigned->label(), "D 5.07");
    EXPECT_EQ(sdi[0].assignments[0].assigned->description(), "Vox");
    EXPECT_EQ(sdi[0].assignments[1], before[0].assignments[1]);  // Waves 3 untouched
    EXPECT_EQ(sdi[0].assignments[2], before[0].assignments[2]);  // Dante 1 untouched
    EXPECT_EQ(sdi[1].assignments[0], before[1].assignments[0]);  // Milan 3 untouched
    // A disabled channel's slot is renumbered too, and keeps its own fields.
    EXPECT_EQ(sdi[1].assignments[1].assigned->label(), "D 5.08");
    EXPECT_TRUE(sdi[1].assignments[1].muted);
    EXPECT_EQ(sdi[1].assignments[1].notes, "checked");
    EXPECT_TRUE(sdi[1].assignments[1].assigned->get_if<DanteChannel>()->muted);
}

TEST(RenumberGroup, EmbeddedKeepsNameAndSizeAndAKindWithoutGroupsChangesNothing) {
    Inventory inv;
    inv.embedded_channels = {{2, 1, 4, false, "", "Cams"}, {2, 2, 4, false, "", ""}, {3, 1, 8, false, "", ""}};
    inv.madi_channels = {{2, 1, "L", false, ""}};
    std::vector<SdiChannel> sdi = {
        channel_holding({EmbeddedChannel{2, 2, 4, false, "", ""}, MadiChannel{2, 1, "L", false, ""}})};
    SourceInventory& lists = inv;
    // Embedded records keep their group name and size through renumbering. The MADI group 2 record
    // and slot copy are not touched.
    ASSERT_TRUE(edit::renumber_group(K::Embedded, 2, 9, lists, sdi));
    EXPECT_EQ(labels(inv.embedded_channels), (std::vector<std::string>{"E 9.1", "E 9.2", "E 3.1"}));
    EXPECT_EQ(inv.embedded_channels[0].group_name, "Cams");
    EXPECT_EQ(inv.embedded_channels[0].group_size, 4u);
    EXPECT_EQ(sdi[0].assignments[0].assigned->label(), "E 9.2");
    EXPECT_EQ(sdi[0].assignments[1].assigned->label(), "M 2.01 L");
    EXPECT_EQ(labels(inv.madi_channels), (std::vector<std::string>{"M 2.01 L"}));

    const auto snapshot_madi = inv.madi_channels;
    const auto snapshot_sdi = sdi;
    // AES has no groups, so the call reports no change and touches nothing.
    EXPECT_FALSE(edit::renumber_group(K::Aes, 1, 2, lists, sdi));
    EXPECT_EQ(inv.madi_channels, snapshot_madi);
    EXPECT_EQ(sdi, snapshot_sdi);
}

TEST(RenumberGroup, SlotCopiesOfAVanishedGroupStillCountAsAChange) {
    // The group was deleted while the window was open; its copies in the slots are renumbered,
    // and that is a change of the document.
    Inventory inv;
    std::vector<SdiChannel> sdi = {channel_holding({WavesChannel{4, 2, false, ""}})};
    SourceInventory& lists = inv;
    // The inventory is empty, but the slot copy moves from 4 to 6, so the first call returns true.
    // A second call finds no group 4 anywhere and returns false.
    EXPECT_TRUE(edit::renumber_group(K::Waves, 4, 6, lists, sdi));
    EXPECT_EQ(sdi[0].assignments[0].assigned->label(), "W 6.02");
    EXPECT_FALSE(edit::renumber_group(K::Waves, 4, 6, lists, sdi));
}

TEST(GroupEdits, IgnoreDeleteAndRenameTouchOnlyTheirGroup) {
    std::vector<DanteChannel> dante = {{1, 1, false, ""}, {2, 1, false, ""}, {1, 2, true, ""}};
    std::vector<WavesChannel> waves = {{1, 1, false, ""}};
    // The count is the records in the group, including one already muted: two for group 1, both
    // times.
    EXPECT_EQ(edit::set_group_muted(dante, 1, true), 2u);
    EXPECT_TRUE(dante[0].muted && dante[2].muted);
    EXPECT_FALSE(dante[1].muted);
    EXPECT_FALSE(waves[0].muted);
    EXPECT_EQ(edit::set_group_muted(dante, 1, false), 2u);
    EXPECT_FALSE(dante[0].muted || dante[2].muted);

    std::vector<AesChannel> aes = {{1, "L", false, ""}, {1, "R", true, ""}};
    // Both AES records are counted, though one was already muted.
    EXPECT_EQ(edit::set_all_muted(aes, true), 2u);
    EXPECT_TRUE(aes[0].muted && aes[1].muted);

    std::vector<MadiChannel> madi = {
        {3, 1, "L", false, ""}, {1, 1, "L", false, ""}, {3, 1, "R", false, ""}, {2, 1, "L", false, ""}};
    // Removes both group 3 records and keeps the order of the rest; a second delete finds none and
    // returns 0.
    EXPECT_EQ(edit::delete_group(madi, 3), 2u);
    EXPECT_EQ(labels(madi), (std::vector<std::string>{"M 1.01 L", "M 2.01 L"}));
    EXPECT_EQ(edit::delete_group(madi, 3), 0u);
    EXPECT_TRUE(edit::delete_channel(madi, 0));
    // Deleting by position returns false once the position is past the end, here 1 with a single
    // record left.
    EXPECT_FALSE(edit::delete_channel(madi, 1));
    EXPECT_EQ(labels(madi), (std::vector<std::string>{"M 2.01 L"}));

    std::vector<EmbeddedChannel> embedded = {
        {5, 1, 2, false, "", ""}, {3, 1, 2, false, "", "B"}, {3, 2, 2, false, "", "A"}};
    // The name comes from the first record of the group in list order ("B", not "A"). Both an
    // unnamed group and an absent group give "".
    EXPECT_EQ(edit::first_group_name(embedded, 3), "B");
    EXPECT_EQ(edit::first_group_name(embedded, 5), "");
    EXPECT_EQ(edit::first_group_name(embedded, 8), "");
    // The name is stored exactly as given, spaces included, and an empty name is accepted.
    // Renaming an absent group returns false.
    EXPECT_TRUE(edit::rename_embedded_group(embedded, 3, "  Cams "));
    EXPECT_EQ(embedded[1].group_name, "  Cams ");
    EXPECT_EQ(embedded[2].group_name, "  Cams ");
    EXPECT_EQ(embedded[0].group_name, "");
    EXPECT_TRUE(edit::rename_embedded_group(embedded, 3, ""));
    EXPECT_EQ(embedded[1].group_name, "");
    EXPECT_FALSE(edit::rename_embedded_group(embedded, 8, "X"));
}

TEST(SourceGroupIndex, GroupsInAscendingOrderWithCountsAndIgnoredFlags) {
    std::vector<WavesChannel> waves = {
        {3, 1, true, ""}, {1, 1, false, ""}, {3, 2, true, ""}, {2, 1, true, ""}, {1, 2, true, ""}};
    edit::SourceGroupIndex index;
    // Group 2's single record and both of group 3's are muted, so all_ignored is true for them and
    // false for group 1.
    index.rebuild(waves);
    const auto& groups = index.groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].number, 1u);
    EXPECT_EQ(groups[1].number, 2u);
    EXPECT_EQ(groups[2].number, 3u);
    EXPECT_EQ(groups[0].count, 2u);
    EXPECT_EQ(groups[2].count, 2u);
    EXPECT_FALSE(groups[0].all_ignored);
    EXPECT_TRUE(groups[1].all_ignored);
    EXPECT_TRUE(groups[2].all_ignored);
    auto positions = [&](std::size_t g) {
        auto span = index.positions(groups[g]);
        return std::vector<std::size_t>(span.begin(), span.end());
    };
    // Positions are indexes into the list rebuilt from, in ascending order: group 1 sits at 1 and
    // 4, group 3 at 0 and 2.
    EXPECT_EQ(positions(0), (std::vector<std::size_t>{1, 4}));
    EXPECT_EQ(positions(2), (std::vector<std::size_t>{0, 2}));
    // Removing the record at position 1 moves the later ones up.
    index.forget_position(1);
    EXPECT_EQ(positions(2), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(positions(1), (std::vector<std::size_t>{2}));

    // Rebuilding from an empty list leaves no groups.
    index.rebuild(std::vector<WavesChannel>{});
    EXPECT_TRUE(index.groups().empty());
}
