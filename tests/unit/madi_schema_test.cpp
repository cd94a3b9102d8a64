/*
 * Tests the MADI channel helpers: generating AES pairs and 64-channel streams, ordering channels,
 * and convert_madi_schema. Conversion renumbers MADI channels between the paired layout (a number
 * plus an L or R side) and the sequential layout (a number with an empty side). It works stream by
 * stream on the major number, numbering each stream from 1 in sorted order. It also rewrites
 * copies of those channels held in SDI assignment slots, so each slot still points at the same
 * channel afterwards.
 */
#include <gtest/gtest.h>

#include "audio_routing_model/channel_runs.hpp"
#include "audio_routing_model/madi_schema.hpp"

namespace {

// The argument order differs from the struct's, since muted comes before description in the
// MadiChannel initializer.
MadiChannel madi(std::uint32_t major, std::uint32_t minor, const char* side, const char* description = "",
                 bool muted = false) {
    return MadiChannel{major, minor, side, muted, description};
}

std::vector<std::string> labels(const std::vector<MadiChannel>& channels) {
    std::vector<std::string> out;
    for (const auto& c : channels) out.push_back(label_of(c));
    return out;
}

// Builds a full 64-channel stream in the chosen layout, with every channel moved to the given
// major number.
std::vector<MadiChannel> stream(std::uint32_t major, bool sequential) {
    auto run = generate_madi_64_channels_with_schema(sequential);
    for (auto& c : run) c.major = major;
    return run;
}

TEST(ChannelRuns, AesPairsAndMadiStreams) {
    // Each AES number gives an L channel and then an R channel, so n pairs give 2n channels.
    EXPECT_EQ(generate_aes_pairs(3), (std::vector<AesChannel>{{1, "L", false, ""},
                                                              {1, "R", false, ""},
                                                              {2, "L", false, ""},
                                                              {2, "R", false, ""},
                                                              {3, "L", false, ""},
                                                              {3, "R", false, ""}}));
    EXPECT_TRUE(generate_aes_pairs(0).empty());

    // The paired layout has numbers 1..32 with L and R each, while the sequential layout has
    // numbers 1..64 with no side.
    const auto paired = generate_madi_64_channels_with_schema(false);
    ASSERT_EQ(paired.size(), 64u);
    EXPECT_EQ(paired.front(), madi(1, 1, "L"));
    EXPECT_EQ(paired[1], madi(1, 1, "R"));
    EXPECT_EQ(paired.back(), madi(1, 32, "R"));
    const auto sequential = generate_madi_64_channels_with_schema(true);
    ASSERT_EQ(sequential.size(), 64u);
    EXPECT_EQ(sequential.front(), madi(1, 1, ""));
    EXPECT_EQ(sequential.back(), madi(1, 64, ""));
    EXPECT_TRUE(madi_channels_are_sequential(sequential));
    EXPECT_FALSE(madi_channels_are_sequential(paired));
}

TEST(MadiOrder, SortsByMajorMinorThenSideBytesAndIsStable) {
    // Channels are ordered by major, then by minor numerically (2 before 10), then by side
    // bytewise, where an empty side comes first and L comes before LL. Channels with equal keys
    // keep their input order, as the first and second descriptions show. A minor of 4294967295
    // still comes first here because its major is 0.
    std::vector<MadiChannel> list{madi(2, 1, "L"),  madi(1, 2, "R"),           madi(1, 2, "L", "first"),
                                  madi(1, 2, ""),   madi(1, 2, "L", "second"), madi(1, 10, ""),
                                  madi(1, 2, "LL"), madi(0, 4294967295u, "R")};
    sort_madi_channels(list);
    EXPECT_EQ(list, (std::vector<MadiChannel>{madi(0, 4294967295u, "R"), madi(1, 2, ""), madi(1, 2, "L", "first"),
                                              madi(1, 2, "L", "second"), madi(1, 2, "LL"), madi(1, 2, "R"),
                                              madi(1, 10, ""), madi(2, 1, "L")}));
    // Sides compare as unsigned bytes.
    EXPECT_TRUE(madi_channel_less(madi(1, 1, "Z"), madi(1, 1, "\xC3\x84")));
}

TEST(MadiSchemaConversion, RenumbersStreamByStream) {
    // The fixtures are one paired stream and a list of two sequential streams, with major 2 listed
    // before major 1.
    std::vector<MadiChannel> paired_then_seq = stream(1, false);
    std::vector<MadiChannel> two_streams = stream(2, true);
    for (const auto& c : stream(1, true)) two_streams.push_back(c);

    struct Case {
        const char* what;
        std::vector<MadiChannel> before;
        bool to_sequential;
        std::vector<std::string> after;
    };
    // When the list changes, it comes back sorted and is numbered by position within each stream.
    // Position k becomes number (k+1)/2, with side L when k is odd. For example, minors 1, 2 and 5
    // become 1 L, 1 R and 2 L. A list already in the target layout is left exactly as it is, even
    // unsorted. A mixed list is left alone when the target is paired but renumbered when the
    // target is sequential.
    const Case cases[] = {
        {"paired stream to sequential",
         {madi(1, 1, "L"), madi(1, 1, "R"), madi(1, 2, "L"), madi(1, 2, "R")},
         true,
         {"M 1.01", "M 1.02", "M 1.03", "M 1.04"}},
        {"sequential to paired",
         {madi(1, 5, ""), madi(1, 6, ""), madi(1, 64, "")},
         false,
         {"M 1.01 L", "M 1.01 R", "M 1.02 L"}},
        {"gaps close up",
         {madi(1, 1, ""), madi(1, 2, ""), madi(1, 5, "")},
         false,
         {"M 1.01 L", "M 1.01 R", "M 1.02 L"}},
        {"odd stream ends on L",
         {madi(3, 9, ""), madi(3, 1, ""), madi(3, 4, "")},
         false,
         {"M 3.01 L", "M 3.01 R", "M 3.02 L"}},
        {"streams each from 1, lower major first",
         {madi(2, 7, ""), madi(1, 3, ""), madi(2, 2, ""), madi(1, 1, "")},
         false,
         {"M 1.01 L", "M 1.01 R", "M 2.01 L", "M 2.01 R"}},
        {"mixed to paired is unchanged", {madi(1, 9, ""), madi(1, 1, "R")}, false, {"M 1.09", "M 1.01 R"}},
        {"mixed to sequential",
         {madi(1, 9, ""), madi(1, 1, "R"), madi(1, 1, "L")},
         true,
         {"M 1.01", "M 1.02", "M 1.03"}},
        {"sequential to sequential is unchanged", {madi(1, 9, ""), madi(1, 1, "")}, true, {"M 1.09", "M 1.01"}},
        {"paired to paired is unchanged", {madi(1, 9, "R"), madi(1, 1, "L")}, false, {"M 1.09 R", "M 1.01 L"}},
        {"empty to sequential", {}, true, {}},
        {"empty to paired", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = c.before;
        // No SDI channels are passed, so only the inventory changes.
        std::vector<SdiChannel> none;
        convert_madi_schema(list, none, c.to_sequential);
        EXPECT_EQ(labels(list), c.after);
    }

    std::vector<SdiChannel> none;
    // A round trip on a full paired stream: converting to sequential gives exactly the generated
    // sequential stream, and converting back gives the paired one.
    convert_madi_schema(paired_then_seq, none, true);
    EXPECT_EQ(paired_then_seq, stream(1, true));
    convert_madi_schema(paired_then_seq, none, false);
    EXPECT_EQ(paired_then_seq, stream(1, false));

    // The major-2 stream, listed first, ends up after major 1, and each stream is renumbered 1..32
    // on its own.
    convert_madi_schema(two_streams, none, false);
    auto expected = stream(1, false);
    for (const auto& c : stream(2, false)) expected.push_back(c);
    EXPECT_EQ(two_streams, expected);
}

TEST(MadiSchemaConversion, KeepsMutedAndDescriptionOfEveryChannel) {
    // Sorting moves the channels, but each keeps its own muted flag and description. Kick (minor
    // 1) becomes 1 L, and the muted Snare becomes 1 R.
    std::vector<MadiChannel> list{madi(1, 2, "", "Snare", true), madi(1, 1, "", "Kick", false)};
    std::vector<SdiChannel> none;
    convert_madi_schema(list, none, false);
    EXPECT_EQ(list, (std::vector<MadiChannel>{madi(1, 1, "L", "Kick", false), madi(1, 1, "R", "Snare", true)}));
}

// One slot-rewrite case: the inventory to convert, the target layout, the copy placed in the
// slots, and what the slots must hold afterwards.
struct SlotCase {
    const char* what;
    std::vector<MadiChannel> inventory;
    bool to_sequential;
    MadiChannel copy;      // what the slot held
    MadiChannel expected;  // what it holds afterwards
};

TEST(MadiSchemaConversion, RewritesSlotCopiesToTheSamePhysicalChannel) {
    const auto full = stream(1, false);
    // A slot's copy is matched to an inventory channel by major, minor and side. Among equal
    // numbers the matching description wins, and otherwise the first channel wins. The slot then
    // takes that channel's converted form, including the inventory's muted flag and description. A
    // copy that matches nothing stays as it was. For example, 1.2 R is the fourth channel of the
    // sorted paired stream, so it becomes 1.04.
    const SlotCase cases[] = {
        {"paired to sequential", full, true, madi(1, 2, "R"), madi(1, 4, "")},
        {"first stays first", full, true, madi(1, 1, "L"), madi(1, 1, "")},
        {"sequential to paired", stream(1, true), false, madi(1, 5, ""), madi(1, 3, "L")},
        {"last of the stream", stream(1, true), false, madi(1, 64, ""), madi(1, 32, "R")},
        {"muted copy takes the inventory's flag",
         {madi(1, 1, ""), madi(1, 2, "", "Vox")},
         false,
         madi(1, 2, "", "Vox", true),
         madi(1, 1, "R", "Vox", false)},
        {"muted inventory channel",
         {madi(1, 1, ""), madi(1, 2, "", "", true)},
         false,
         madi(1, 2, ""),
         madi(1, 1, "R", "", true)},
        // The description was edited in the inventory after the slot took its copy.
        {"stale description still follows its numbers",
         {madi(1, 1, ""), madi(1, 2, "", "Vox lead")},
         false,
         madi(1, 2, "", "Vox"),
         madi(1, 1, "R", "Vox lead")},
        {"description chooses among equal numbers",
         {madi(1, 3, "", "A"), madi(1, 3, "", "B"), madi(1, 1, "")},
         false,
         madi(1, 3, "", "B"),
         madi(1, 2, "L", "B")},
        {"equal numbers and text: the first",
         {madi(1, 3, "", "A"), madi(1, 3, "", "A"), madi(1, 1, "")},
         false,
         madi(1, 3, "", "A"),
         madi(1, 1, "R", "A")},
        {"equal numbers, no text matches: the first",
         {madi(1, 3, "", "A"), madi(1, 3, "", "B")},
         false,
         madi(1, 3, "", "C"),
         madi(1, 1, "L", "A")},
        {"numbers no longer in the inventory",
         {madi(1, 1, ""), madi(1, 2, "")},
         false,
         madi(1, 9, "", "x", true),
         madi(1, 9, "", "x", true)},
        {"another stream", {madi(2, 1, ""), madi(1, 7, ""), madi(2, 8, "")}, false, madi(2, 8, ""), madi(2, 1, "R")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = c.inventory;
        // Both SDI channels hold the same copy, so both must be rewritten. The first slot also
        // carries its own mute, notes and buzz result, which the rewrite must keep.
        std::vector<SdiChannel> video{SdiChannel::create(1, 2), SdiChannel::create(2, 1)};
        video[0].assignments[0].assigned = c.copy;
        video[0].assignments[0].muted = true;
        video[0].assignments[0].notes = "n";
        video[0].assignments[0].buzz_result = BuzzResult::Failed;
        video[1].assignments[0].assigned = c.copy;
        convert_madi_schema(list, video, c.to_sequential);
        EXPECT_EQ(video[0].assignments[0].assigned, std::optional<AudioSource>(c.expected));
        EXPECT_EQ(video[1].assignments[0].assigned, std::optional<AudioSource>(c.expected));
        EXPECT_TRUE(video[0].assignments[0].muted);
        EXPECT_EQ(video[0].assignments[0].notes, "n");
        EXPECT_EQ(video[0].assignments[0].buzz_result, BuzzResult::Failed);
        // The first channel's second slot was empty and must stay empty.
        EXPECT_FALSE(video[0].assignments[1].assigned.has_value());
    }
}

TEST(MadiSchemaConversion, LeavesOtherSlotsAloneAndRoundTrips) {
    std::vector<MadiChannel> list = stream(1, false);
    for (const auto& c : stream(2, false)) list.push_back(c);
    const auto original = list;
    std::vector<SdiChannel> video{SdiChannel::create(1, 4)};
    // Slot 0 holds a MADI channel from stream 2, slot 1 holds an AES channel, and slot 3 is left
    // empty. Only the MADI copies may change.
    video[0].assignments[0].assigned = madi(2, 17, "R");
    video[0].assignments[1].assigned = AesChannel{1, "L", false, ""};
    video[0].assignments[2].assigned = madi(1, 1, "L");
    const auto before = video;

    convert_madi_schema(list, video, true);
    // 2.17 R comes after 16 numbers of two sides each, plus its own L, in stream 2. That makes it
    // channel 16*2 + 2 = 34.
    EXPECT_EQ(label_of(*video[0].assignments[0].assigned->get_if<MadiChannel>()), "M 2.34");
    EXPECT_EQ(video[0].assignments[1], before[0].assignments[1]);
    EXPECT_EQ(video[0].assignments[3], before[0].assignments[3]);

    // Converting back must restore both the inventory and every slot exactly.
    convert_madi_schema(list, video, false);
    EXPECT_EQ(list, original);
    EXPECT_EQ(video, before);

    // An empty inventory touches no slot, whichever the target.
    std::vector<MadiChannel> empty;
    convert_madi_schema(empty, video, true);
    convert_madi_schema(empty, video, false);
    EXPECT_EQ(video, before);
}

}  // namespace
