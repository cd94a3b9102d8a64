/*
 * Builds the stadium and small reference configurations and checks their sizes, identifiers and
 * slot contents. inventory_keys turns every source in the six channel lists into a "kind|label"
 * key. count_slots walks every video channel's assignments, counting slots, assigned slots and
 * held sources that match no inventory key.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/reference_documents.hpp"

namespace {

// The collected set of carried keys lets a test check that every source appears in at least one
// slot.
struct Counts {
    std::size_t slots = 0, assigned = 0, unknown_sources = 0;
    std::set<std::string> carried;
};

std::set<std::string> inventory_keys(const NewAudioConfiguration& doc) {
    std::set<std::string> keys;
    auto add = [&](const auto& list) {
        for (const auto& c : list) {
            const AudioSource s(c);
            keys.insert(s.kind_name() + "|" + s.label());
        }
    };
    add(doc.madi_channels);
    add(doc.dante_channels);
    add(doc.waves_channels);
    add(doc.milan_channels);
    add(doc.aes_channels);
    add(doc.embedded_channels);
    return keys;
}

// Empty slots add to slots but to nothing else. An assigned source missing from keys is counted as
// unknown but still added to carried.
Counts count_slots(const NewAudioConfiguration& doc, const std::set<std::string>& keys) {
    Counts c;
    for (const auto& v : doc.sdi_channels) {
        for (const auto& slot : v.assignments) {
            ++c.slots;
            if (!slot.assigned) continue;
            ++c.assigned;
            const std::string key = slot.assigned->kind_name() + "|" + slot.assigned->label();
            c.carried.insert(key);
            if (!keys.count(key)) ++c.unknown_sources;
        }
    }
    return c;
}

TEST(ReferenceDocuments, StadiumHasTheDesignedInventoryAndVideoChannels) {
    const NewAudioConfiguration doc = make_stadium_configuration();
    EXPECT_EQ(doc.madi_channels.size(), 16u * 64);
    EXPECT_EQ(doc.dante_channels.size(), 4u * 64);
    EXPECT_EQ(doc.waves_channels.size(), 2u * 128);
    EXPECT_EQ(doc.milan_channels.size(), 2u * 128);
    EXPECT_EQ(doc.aes_channels.size(), 32u * 2);
    EXPECT_EQ(doc.embedded_channels.size(), 50u * 8);
    EXPECT_EQ(doc.video_groups.size(), 12u);
    ASSERT_EQ(doc.sdi_channels.size(), 480u);

    const auto keys = inventory_keys(doc);
    // 1024 MADI plus 256 Dante, 256 Waves, 256 Milan, 64 AES and 400 embedded sources give 2256.
    // This equals the list total only if no two sources share a key.
    EXPECT_EQ(keys.size(), 2256u) << "every source has its own key";

    std::set<platform::Uuid> group_ids, channel_ids;
    for (const auto& g : doc.video_groups) group_ids.insert(g.id);
    std::map<platform::Uuid, int> per_group;
    for (const auto& v : doc.sdi_channels) {
        EXPECT_EQ(v.assignments.size(), 16u);
        EXPECT_EQ(v.embedded_audio_count, 16u);
        ASSERT_TRUE(v.group_id.has_value());
        EXPECT_TRUE(group_ids.count(*v.group_id));
        ++per_group[*v.group_id];
        channel_ids.insert(v.id);
    }
    EXPECT_EQ(channel_ids.size(), 480u) << "identifiers are unique";
    EXPECT_EQ(per_group.size(), 12u);
    // 480 video channels split evenly over 12 groups gives 40 per group.
    for (const auto& [id, n] : per_group) EXPECT_EQ(n, 40);

    const Counts c = count_slots(doc, keys);
    EXPECT_EQ(c.slots, 480u * 16);
    // 480 times 16 gives 7680 slots, and nine in ten of them is 6912.
    EXPECT_EQ(c.assigned, c.slots * 9 / 10) << "nine slots in ten are assigned";
    EXPECT_EQ(c.unknown_sources, 0u) << "every held source is in the inventory";
    EXPECT_EQ(c.carried, keys) << "every source is carried by some slot";
}

TEST(ReferenceDocuments, SmallFitsOnScreenAndIsRepeatable) {
    const NewAudioConfiguration doc = make_small_configuration();
    EXPECT_EQ(doc.madi_channels.size(), 64u);
    EXPECT_TRUE(doc.dante_channels.empty() && doc.waves_channels.empty() && doc.milan_channels.empty() &&
                doc.aes_channels.empty() && doc.embedded_channels.empty());
    ASSERT_EQ(doc.sdi_channels.size(), 16u);
    for (const auto& v : doc.sdi_channels) EXPECT_EQ(v.assignments.size(), 16u);
    const Counts c = count_slots(doc, inventory_keys(doc));
    // 16 times 16 times 9 divided by 10 truncates 230.4 to 230. Adding 1 gives 231 assigned slots,
    // that is 25 empty slots of 256.
    EXPECT_EQ(c.assigned, 16u * 16 * 9 / 10 + 1) << "every tenth slot empty, counted from the first";
    EXPECT_EQ(c.unknown_sources, 0u);

    // A second call must equal the first, including its identifiers.
    EXPECT_EQ(make_small_configuration(), doc) << "identifiers and contents are deterministic";
}

}  // namespace
