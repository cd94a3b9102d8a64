/*
 * Checks how SdiChannel::create fills a new channel, how resize_embedded_channels keeps, adds and
 * drops slots, and what each VideoSourceType displays as. New slots are named by their position
 * from one, so slot names can be compared as whole lists after a resize.
 */
#include <gtest/gtest.h>

#include "audio_routing_model/video_channel.hpp"

namespace {

std::vector<std::string> slot_names(const SdiChannel& c) {
    std::vector<std::string> names;
    for (const auto& s : c.assignments) names.push_back(s.name);
    return names;
}

TEST(SdiChannelCreate, MakesAnEnabledSdiChannelWithNumberedEmptySlots) {
    const SdiChannel c = SdiChannel::create(3, 4);
    EXPECT_EQ(c.name, "SDI 3");
    EXPECT_EQ(c.channel_number, 3u);
    EXPECT_EQ(c.embedded_audio_count, 4u);
    EXPECT_EQ(slot_names(c), (std::vector<std::string>{"CH1", "CH2", "CH3", "CH4"}));
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.location, "");
    EXPECT_EQ(c.source_type, VideoSourceType::SDI);
    EXPECT_FALSE(c.group_id.has_value());
    for (const auto& s : c.assignments) {
        // Apart from its CHn name, each new slot equals a default SdiAssignment.
        SdiAssignment fresh;
        fresh.name = s.name;
        EXPECT_EQ(s, fresh);
        EXPECT_EQ(s.buzz_result, BuzzResult::Pending);
    }
    // The high nibble of byte 6 holds the version. The top two bits of byte 8 hold the variant, 10
    // for RFC 4122.
    EXPECT_EQ(c.id.bytes[6] >> 4, 4) << "version 4";
    EXPECT_EQ(c.id.bytes[8] & 0xC0, 0x80) << "RFC 4122 variant";
    EXPECT_NE(SdiChannel::create(3, 4).id, c.id);

    // Number 0 and count 0 are accepted, giving no slots and the name SDI 0.
    const SdiChannel empty = SdiChannel::create(0, 0);
    EXPECT_TRUE(empty.assignments.empty());
    EXPECT_EQ(empty.embedded_audio_count, 0u);
    EXPECT_EQ(empty.name, "SDI 0");
}

TEST(SdiChannelResize, GrowsFromTheSlotListAndShrinksFromTheEnd) {
    SdiAssignment held = SdiAssignment::numbered(1);
    held.assigned = MadiChannel{1, 5, "L", false, ""};
    held.buzz_result = BuzzResult::Verified;
    held.notes = "ok";

    struct Case {
        const char* what;
        std::vector<std::string> names_before;
        std::uint64_t count_before;
        std::uint64_t new_count;
        std::vector<std::string> names_after;
    };
    // Growth starts from the length of the slot list, not the recorded count. Three slots with a
    // count of 5 going to 4 add only CH4, and two slots with a count of 7 going to 2 stay as they
    // are. Existing names, legacy ones included, are never rewritten, and the count always ends at
    // the request.
    const Case cases[] = {
        {"grow", {"CH1", "CH2", "CH3", "CH4"}, 4, 6, {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6"}},
        {"shrink", {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6"}, 6, 2, {"CH1", "CH2"}},
        {"legacy names", {"Embedded 1", "Embedded 2"}, 2, 3, {"Embedded 1", "Embedded 2", "CH3"}},
        {"count disagrees with the list", {"CH1", "CH2", "CH3"}, 5, 4, {"CH1", "CH2", "CH3", "CH4"}},
        {"same size", {"CH1", "CH2"}, 7, 2, {"CH1", "CH2"}},
        {"to zero", {"CH1", "CH2"}, 2, 0, {}},
    };
    // Every earlier slot is a copy of held. A kept slot must still carry held's assignment, and a
    // new slot must equal numbered(i + 1).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdiChannel ch = SdiChannel::create(1, 0);
        for (const auto& n : c.names_before) {
            SdiAssignment s = held;
            s.name = n;
            ch.assignments.push_back(s);
        }
        ch.embedded_audio_count = c.count_before;
        ch.resize_embedded_channels(c.new_count);
        EXPECT_EQ(slot_names(ch), c.names_after);
        EXPECT_EQ(ch.embedded_audio_count, c.new_count);
        for (std::size_t i = 0; i < ch.assignments.size(); ++i) {
            if (i < c.names_before.size())
                EXPECT_EQ(ch.assignments[i].assigned, held.assigned) << "kept slot " << i;
            else
                EXPECT_EQ(ch.assignments[i], SdiAssignment::numbered(i + 1)) << "new slot " << i;
        }
    }
}

TEST(VideoSourceTypeNames, DisplayNamesHaveABlank) {
    EXPECT_EQ(display_name(VideoSourceType::SDI), "SDI");
    EXPECT_EQ(display_name(VideoSourceType::NDI), "NDI");
    EXPECT_EQ(display_name(VideoSourceType::ST2110), "ST 2110");
    EXPECT_EQ(display_name(VideoSourceType::ST2022), "ST 2022");
}

}  // namespace
