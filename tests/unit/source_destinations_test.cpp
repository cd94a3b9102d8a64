/*
 * Checks exports::SourceDestinations, built once from a list of SDI channels, which answers which
 * channel and slot hold a given source. The video helper numbers the slots in order and puts one
 * source in each. The test fixes which fields make up a source's identity for each kind, and that
 * places come back channel by channel, slot by slot. Disabled channels and muted slots are
 * included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/source_destinations.hpp"

namespace {

SdiChannel video(const char* name, std::vector<AudioSource> sources) {
    SdiChannel c;
    c.name = name;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SdiAssignment s = SdiAssignment::numbered(i + 1);
        s.assigned = sources[i];
        c.assignments.push_back(s);
    }
    return c;
}

template <class Channel>
std::vector<std::string> where(const exports::SourceDestinations& index, const Channel& channel) {
    std::vector<std::string> out;
    // Each reference points into the scanned channels, giving a "channel/slot" string such as
    // "A/CH1".
    for (const auto& ref : index.of(channel)) out.push_back(ref.channel->name + "/" + ref.slot->name);
    return out;
}

using Places = std::vector<std::string>;

TEST(SourceDestinations, IdentityFieldsPerKindInScanOrder) {
    std::vector<SdiChannel> channels{
        video("A", {MadiChannel{1, 2, "L", false, "old text"}, DanteChannel{1, 5, false, ""},
                    EmbeddedChannel{2, 3, 8, false, "", "x"}, MadiChannel{1, 2, "", false, ""}}),
        video("B", {WavesChannel{1, 5, false, ""}, MadiChannel{1, 2, "L", true, ""}, AesChannel{1, "R", false, ""},
                    EmbeddedChannel{2, 3, 2, false, "", ""}, MilanChannel{1, 5, false, ""}}),
    };
    channels[1].enabled = false;
    channels[1].assignments[1].muted = true;
    // The appended slot holds no source, so no query finds it.
    SdiAssignment empty = SdiAssignment::numbered(6);
    channels[1].assignments.push_back(empty);
    const exports::SourceDestinations index(channels);

    // MADI ignores description and mute but compares the side exactly: "L" finds both places,
    // including B's muted slot on a disabled channel; "" finds only A/CH4; "l" finds nothing.
    EXPECT_EQ(where(index, MadiChannel{1, 2, "L", false, "new text"}), (Places{"A/CH1", "B/CH2"}));
    EXPECT_EQ(where(index, MadiChannel{1, 2, "", false, ""}), (Places{"A/CH4"}));
    EXPECT_EQ(where(index, MadiChannel{1, 2, "l", false, ""}), Places{});
    EXPECT_EQ(where(index, MadiChannel{2, 1, "L", false, ""}), Places{});
    // Same numbers, another kind: not carried.
    EXPECT_EQ(where(index, DanteChannel{1, 5, true, "x"}), (Places{"A/CH2"}));
    EXPECT_EQ(where(index, WavesChannel{1, 5, false, ""}), (Places{"B/CH1"}));
    EXPECT_EQ(where(index, MilanChannel{1, 5, false, ""}), (Places{"B/CH5"}));
    EXPECT_EQ(where(index, MilanChannel{5, 1, false, ""}), Places{});
    EXPECT_EQ(where(index, AesChannel{1, "R", false, ""}), (Places{"B/CH3"}));
    EXPECT_EQ(where(index, AesChannel{1, "L", false, ""}), Places{});
    // Embedded: the group size counts, the group name does not.
    EXPECT_EQ(where(index, EmbeddedChannel{2, 3, 8, false, "", "other"}), (Places{"A/CH3"}));
    EXPECT_EQ(where(index, EmbeddedChannel{2, 3, 2, false, "", ""}), (Places{"B/CH4"}));
    EXPECT_EQ(where(index, EmbeddedChannel{2, 3, 4, false, "", ""}), Places{});
}

}  // namespace
