/*
 * Tests the report helpers. sorted_for_report returns a sorted copy of each channel list,
 * madi_report_label formats a MADI label, and a VideoGroupIndex buckets and orders video channels
 * by group. Buckets can be ordered by first appearance, by the group's position in the document's
 * list, or by group name. Unknown group ids and channels without a group get fixed places in these
 * orders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/madi_report_label.hpp"
#include "exports/report_orders.hpp"
#include "exports/video_group_buckets.hpp"

namespace {

using exports::sorted_for_report;

MadiChannel madi(std::uint32_t major, std::uint32_t minor, const char* side, const char* description = "") {
    return MadiChannel{major, minor, side, false, description};
}

// MADI sorts by major, minor, then side, with "" first. Entries with equal keys keep their input
// order ("first" before "second"), and the input itself is left unchanged.
TEST(ReportOrders, ChannelListsSortedAsCopiesStably) {
    const std::vector<MadiChannel> doc{madi(1, 10, "L"),         madi(1, 2, "R"), madi(2, 1, ""),
                                       madi(1, 2, "L", "first"), madi(1, 2, ""),  madi(1, 2, "L", "second")};
    const auto madi_copy = doc;
    EXPECT_EQ(sorted_for_report(doc),
              (std::vector<MadiChannel>{madi(1, 2, ""), madi(1, 2, "L", "first"), madi(1, 2, "L", "second"),
                                        madi(1, 2, "R"), madi(1, 10, "L"), madi(2, 1, "")}));
    EXPECT_EQ(doc, madi_copy);

    // Only the two numbers form the key, so {1,5,true,"b"} stays ahead of {1,5,false,"a"} as in
    // the input.
    const std::vector<DanteChannel> dante{{2, 1, false, ""}, {1, 64, false, ""}, {1, 5, true, "b"}, {1, 5, false, "a"}};
    EXPECT_EQ(
        sorted_for_report(dante),
        (std::vector<DanteChannel>{{1, 5, true, "b"}, {1, 5, false, "a"}, {1, 64, false, ""}, {2, 1, false, ""}}));
    const std::vector<WavesChannel> waves{{1, 10, false, ""}, {1, 9, false, ""}};
    EXPECT_EQ(sorted_for_report(waves), (std::vector<WavesChannel>{{1, 9, false, ""}, {1, 10, false, ""}}));
    const std::vector<MilanChannel> milan{{3, 1, false, ""}, {0, 7, false, ""}};
    EXPECT_EQ(sorted_for_report(milan), (std::vector<MilanChannel>{{0, 7, false, ""}, {3, 1, false, ""}}));

    const std::vector<AesChannel> aes{
        {2, "L", false, ""}, {1, "R", false, ""}, {1, "L", false, ""}, {1, "", false, ""}};
    EXPECT_EQ(
        sorted_for_report(aes),
        (std::vector<AesChannel>{{1, "", false, ""}, {1, "L", false, ""}, {1, "R", false, ""}, {2, "L", false, ""}}));

    // The third number is not part of the key: the entries 1,3,8 and 1,3,2 keep their input order.
    const std::vector<EmbeddedChannel> embedded{
        {2, 1, 8, false, "", ""}, {1, 3, 8, false, "", "x"}, {1, 3, 2, false, "", "y"}, {1, 1, 4, false, "", ""}};
    EXPECT_EQ(
        sorted_for_report(embedded),
        (std::vector<EmbeddedChannel>{
            {1, 1, 4, false, "", ""}, {1, 3, 8, false, "", "x"}, {1, 3, 2, false, "", "y"}, {2, 1, 8, false, "", ""}}));
}

TEST(ReportOrders, MadiReportLabel) {
    // The label is "major.minor side". The space stays even when the side is empty, and the
    // largest 32-bit major prints without wrapping.
    EXPECT_EQ(exports::madi_report_label(madi(1, 5, "")), "1.5 ");
    EXPECT_EQ(exports::madi_report_label(madi(2, 3, "L")), "2.3 L");
    EXPECT_EQ(exports::madi_report_label(madi(16, 64, "R")), "16.64 R");
    EXPECT_EQ(exports::madi_report_label(madi(4294967295u, 0, "")), "4294967295.0 ");
}

// Test ids differ from each other only in their last byte.
platform::Uuid id(std::uint8_t n) {
    platform::Uuid u;
    u.bytes[15] = n;
    return u;
}

SdiChannel video(const char* name, std::optional<platform::Uuid> group) {
    SdiChannel c;
    c.name = name;
    c.group_id = group;
    return c;
}

VideoSourceGroup group(std::uint8_t n, const char* name) { return VideoSourceGroup{id(n), name, "", std::nullopt}; }

std::vector<std::vector<std::string>> names(const std::vector<exports::VideoGroupBucket>& buckets) {
    std::vector<std::vector<std::string>> out;
    for (const auto& b : buckets) {
        out.emplace_back();
        for (const SdiChannel* c : b.channels) out.back().push_back(c->name);
    }
    return out;
}

using Names = std::vector<std::vector<std::string>>;

// By first appearance: the no-group bucket comes first because free1 leads the list. By position:
// Zeta, alpha, Beta, Alpha and Alphabet, then the unknown id 9, then no group. By name: the
// unknown id first, then names in byte order, where uppercase sorts before lowercase, with no
// group last. "Unused" has no channels and so gets no bucket.
TEST(GroupOrders, BucketsByPositionAndByName) {
    // Groups in the document's order: Zeta, alpha, Beta, Alpha, Alphabet; id 9 names no group.
    const std::vector<VideoSourceGroup> groups{group(1, "Zeta"),  group(2, "alpha"),    group(3, "Beta"),
                                               group(4, "Alpha"), group(5, "Alphabet"), group(6, "Unused")};
    const std::vector<SdiChannel> channels{
        video("free1", std::nullopt), video("a1", id(4)), video("lost", id(9)), video("z1", id(1)),
        video("ab", id(5)),           video("a2", id(4)), video("B", id(3)),    video("low", id(2)),
        video("free2", std::nullopt), video("z2", id(1))};
    const exports::VideoGroupIndex index(groups);

    EXPECT_EQ(names(exports::gather_video_channels_by_group(channels)),
              (Names{{"free1", "free2"}, {"a1", "a2"}, {"lost"}, {"z1", "z2"}, {"ab"}, {"B"}, {"low"}}));
    EXPECT_EQ(names(exports::video_channels_in_group_position_order(channels, index)),
              (Names{{"z1", "z2"}, {"low"}, {"B"}, {"a1", "a2"}, {"ab"}, {"lost"}, {"free1", "free2"}}));
    EXPECT_EQ(names(exports::video_channels_in_group_name_order(channels, index)),
              (Names{{"lost"}, {"a1", "a2"}, {"ab"}, {"B"}, {"z1", "z2"}, {"low"}, {"free1", "free2"}}));
}

TEST(GroupOrders, UnknownIdsAndTheFixedPosition999) {
    const exports::VideoGroupIndex none({});
    const std::vector<SdiChannel> channels{video("x", id(7)), video("free", std::nullopt), video("y", id(8))};
    // No groups: every id is unknown, all equal, all before the none key.
    EXPECT_EQ(names(exports::video_channels_in_group_position_order(channels, none)), (Names{{"x"}, {"y"}, {"free"}}));
    EXPECT_EQ(names(exports::video_channels_in_group_name_order(channels, none)), (Names{{"x"}, {"y"}, {"free"}}));

    // The group at index 999 ranks with unknown ids; groups past it come after them.
    std::vector<VideoSourceGroup> many;
    // With 1001 groups, unknown ids rank exactly like position 999, so 998 comes before them and
    // 1000 after. No group stays behind even position 1000.
    for (int i = 0; i < 1001; ++i) many.push_back(VideoSourceGroup{platform::Uuid::new_v4(), "g", "", std::nullopt});
    const exports::VideoGroupIndex index(many);
    const exports::GroupKey unknown = id(200), at998 = many[998].id, at999 = many[999].id, at1000 = many[1000].id;
    EXPECT_EQ(exports::group_position_order(at999, unknown, index), std::weak_ordering::equivalent);
    EXPECT_EQ(exports::group_position_order(at998, unknown, index), std::weak_ordering::less);
    EXPECT_EQ(exports::group_position_order(at1000, unknown, index), std::weak_ordering::greater);
    EXPECT_EQ(exports::group_position_order(at1000, std::nullopt, index), std::weak_ordering::less);
    EXPECT_EQ(exports::group_position_order(std::nullopt, std::nullopt, index), std::weak_ordering::equivalent);
    // By name, an unknown id sorts before any named group. Groups 998 and 1000 tie because both
    // are named "g".
    EXPECT_EQ(exports::group_name_order(unknown, at998, index), std::weak_ordering::less);
    EXPECT_EQ(exports::group_name_order(at998, at1000, index), std::weak_ordering::equivalent);

    // A duplicated id names the first group with it.
    const std::vector<VideoSourceGroup> twice{group(1, "first"), group(2, "other"), group(1, "second")};
    const exports::VideoGroupIndex dup(twice);
    // find and position both resolve a repeated id to its first group, at index 0. An empty id and
    // an absent id both give nullptr.
    ASSERT_NE(dup.find(id(1)), nullptr);
    EXPECT_EQ(dup.find(id(1))->name, "first");
    EXPECT_EQ(dup.position(id(1)), 0u);
    EXPECT_EQ(dup.find(std::nullopt), nullptr);
    EXPECT_EQ(dup.find(id(3)), nullptr);
}

}  // namespace
