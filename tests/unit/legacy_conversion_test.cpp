/*
 * Tests reading the older document form, as an object or as an array, into a RoutingConfiguration,
 * and converting it to the current Document. A MADI channel's number is read from its name or
 * taken from its position, and becomes minor and side. SDI slots are filled from MADI ids. AES
 * channels are numbered and the header is copied with the load time. The reader refuses missing
 * fields, bad ids and out-of-range slot counts, per channel and in total.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "models/legacy_conversion.hpp"

using platform::Uuid;

namespace {

// Test ids differ only in the last byte, and the first byte is 0xAB.
Uuid id(int n) {
    Uuid u;
    u.bytes[15] = static_cast<std::uint8_t>(n);
    u.bytes[0] = 0xAB;
    return u;
}

// enabled defaults to true; conversion turns an enabled false into muted true.
AudioChannel channel(int n, std::string name, std::string description = "", bool enabled = true) {
    return AudioChannel{id(n), std::move(name), std::move(description), enabled};
}

// The other fields are fixed, so the header test can compare them one by one.
RoutingConfiguration record_with(std::vector<AudioChannel> madi, std::vector<AudioChannel> aes = {},
                                 std::vector<LegacySdiChannel> sdi = {}) {
    RoutingConfiguration r;
    r.name = "Old Show";
    r.author = "Ana";
    r.buzz_out_completed_by = "Ben";
    r.buzz_out_completed_at = "2020-01-02T03:04:05+00:00";
    r.madi_channels = std::move(madi);
    r.aes_channels = std::move(aes);
    r.sdi_channels = std::move(sdi);
    r.created_at = "2019-05-06T07:08:09+00:00";
    r.modified_at = "2019-06-06T07:08:09+00:00";
    return r;
}

}  // namespace

// Every occurrence of "MADI Ch " is removed, and the whole rest must then be an unsigned 32-bit
// decimal with an optional plus sign. Text left before or after it, a minus sign, or a value of
// 4294967296 or more gives nullopt.
TEST(LegacyMadiNumber, ReadsOnlyAPlainNumberAfterTheMarker) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> number;
    };
    const Case cases[] = {
        {"MADI Ch 1", 1u},
        {"MADI Ch 64", 64u},
        {"MADI Ch 007", 7u},
        {"MADI Ch +7", 7u},
        {"MADI Ch 4294967295", 4294967295u},
        {"MADI Ch 4294967296", std::nullopt},
        {"MADI Ch -7", std::nullopt},
        {"MADI Ch7", std::nullopt},        // no space: "MADI Ch7" stays, not a number
        {"MADI Ch 7 left", std::nullopt},  // text after the number
        {"Desk MADI Ch 7", std::nullopt},  // text before the marker stays
        {"MADI Ch MADI Ch 12", 12u},       // every occurrence goes
        {"MADI Ch ", std::nullopt},
        {"MADI Ch +", std::nullopt},
        {"Vocals", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(legacy_madi_number(c.name), c.number) << c.name;
}

TEST(LegacyConversion, NumbersMadiChannelsByNameOrPosition) {
    struct Case {
        const char* name;
        size_t position;
        std::uint32_t minor;
        const char* side;
    };
    // A number n gives minor (n - 1) / 2 + 1, with L for odd n and R for even: 3 becomes 2 L and
    // 64 becomes 32 R. Without a number, position p stands for n = p + 1, so "Vocals" at 5 becomes
    // 3 R. n = 0 gives (0 - 1) = 4294967295 in unsigned arithmetic, so minor 2147483648, R.
    const Case cases[] = {
        {"MADI Ch 1", 0, 1, "L"},
        {"MADI Ch 2", 0, 1, "R"},
        {"MADI Ch 3", 5, 2, "L"},
        {"MADI Ch 64", 0, 32, "R"},
        {"MADI Ch 007", 0, 4, "L"},
        {"MADI Ch +7", 0, 4, "L"},
        {"Vocals", 4, 3, "L"},
        {"Vocals", 5, 3, "R"},
        {"MADI Ch7", 2, 2, "L"},
        {"MADI Ch -3", 3, 2, "R"},
        {"Desk MADI Ch 9", 0, 1, "L"},
        // 0 wraps as unsigned arithmetic does.
        {"MADI Ch 0", 0, 2147483648u, "R"},
    };
    for (const auto& c : cases) {
        std::vector<AudioChannel> madi;
        // Filler channels before the tested one set its position in the list.
        for (size_t p = 0; p < c.position; ++p) madi.push_back(channel(100 + static_cast<int>(p), "filler"));
        madi.push_back(channel(1, c.name, "desc", false));
        auto out = convert_legacy(record_with(madi), "now").value();
        const MadiChannel& m = out.sources.madi_channels.at(c.position);
        EXPECT_EQ(m.major, 1u) << c.name;
        EXPECT_EQ(m.minor, c.minor) << c.name;
        EXPECT_EQ(m.side, c.side) << c.name;
        // The tested channel is passed with enabled false, which arrives as muted.
        EXPECT_TRUE(m.muted);
        EXPECT_EQ(m.description, "desc");
    }
}

// Cam 1's five slots read the ids 2, 42, 1 and 9 in order. 2 is MADI 2, 42 matches nothing, 1 is
// the first MADI with that id, and 9 is an AES id, which gives no slot source. The fifth slot has
// no id at all.
TEST(LegacyConversion, BuildsVideoChannelsFromIds) {
    // Two MADI channels share id 1: the first one is meant. id 9 is an AES channel's.
    auto record = record_with(
        {channel(1, "MADI Ch 1", "Kick"), channel(2, "MADI Ch 2", "Snare"), channel(1, "MADI Ch 3", "Duplicate")},
        {channel(9, "AES 1", "Desk L", true), channel(10, "AES 2", "Desk R", false), channel(11, "AES 3", "Aux", true)},
        {LegacySdiChannel{id(50), "Cam 1", 7, {id(2), id(42), id(1), id(9)}, 5},
         LegacySdiChannel{id(51), "Cam 2", 8, {id(1), id(2)}, 1}, LegacySdiChannel{id(52), "Cam 3", 9, {id(1)}, 0}});
    auto out = convert_legacy(record, "2026-03-14T09:26:00+00:00").value();

    ASSERT_EQ(out.sdi_channels.size(), 3u);
    const SdiChannel& cam1 = out.sdi_channels[0];
    EXPECT_EQ(cam1.id, id(50));
    EXPECT_EQ(cam1.name, "Cam 1");
    EXPECT_EQ(cam1.channel_number, 7u);
    EXPECT_EQ(cam1.embedded_audio_count, 5u);
    EXPECT_TRUE(cam1.enabled);
    EXPECT_EQ(cam1.location, "");
    EXPECT_EQ(cam1.source_type, VideoSourceType::SDI);
    EXPECT_FALSE(cam1.group_id);
    ASSERT_EQ(cam1.assignments.size(), 5u);
    const std::optional<AudioSource> expected[] = {AudioSource(out.sources.madi_channels[1]), std::nullopt,
                                                   AudioSource(out.sources.madi_channels[0]), std::nullopt /* AES id */,
                                                   std::nullopt /* list shorter than the slots */};
    for (size_t k = 0; k < 5; ++k) {
        const SdiAssignment& slot = cam1.assignments[k];
        // Slots are named "Embedded 1" onward by position and start unconfirmed, unmuted and
        // Pending.
        EXPECT_EQ(slot.name, "Embedded " + std::to_string(k + 1));
        EXPECT_EQ(slot.assigned, expected[k]) << k;
        EXPECT_FALSE(slot.muted || slot.confirmed);
        EXPECT_EQ(slot.notes, "");
        EXPECT_EQ(slot.buzz_result, BuzzResult::Pending);
        EXPECT_EQ(slot.buzz_updated_at, "");
    }
    EXPECT_EQ(cam1.assignments[2].assigned->get_if<MadiChannel>()->description, "Kick");

    // Ids beyond the slot count are ignored; no slots at all is fine.
    ASSERT_EQ(out.sdi_channels[1].assignments.size(), 1u);
    EXPECT_EQ(out.sdi_channels[1].assignments[0].assigned, AudioSource(out.sources.madi_channels[0]));
    EXPECT_TRUE(out.sdi_channels[2].assignments.empty());
    EXPECT_EQ(out.sdi_channels[2].embedded_audio_count, 0u);

    // AES channels pair up by position: 1 L, 1 R, 2 L. Disabled becomes muted, and descriptions
    // are kept.
    const std::vector<AesChannel> aes = {{1, "L", false, "Desk L"}, {1, "R", true, "Desk R"}, {2, "L", false, "Aux"}};
    EXPECT_EQ(out.sources.aes_channels, aes);
}

// Everything but modified_at comes from the record; modified_at becomes the load time passed to
// convert_legacy.
TEST(LegacyConversion, HeaderComesFromTheFileWithTheLoadTime) {
    auto record = record_with({channel(1, "MADI Ch 1")}, {}, {LegacySdiChannel{id(50), "Cam", 1, {}, 2}});
    auto out = convert_legacy(record, "2026-03-14T09:26:00+00:00").value();
    const DocumentHeader expected{record.name,
                                  record.author,
                                  record.buzz_out_completed_by,
                                  record.buzz_out_completed_at,
                                  record.created_at,
                                  "2026-03-14T09:26:00+00:00"};
    EXPECT_EQ(out.config, expected);
    EXPECT_EQ(out.config.created_at, "2019-05-06T07:08:09+00:00");
    // Kinds the older form lacks come out empty.
    EXPECT_TRUE(out.sources.dante_channels.empty() && out.sources.waves_channels.empty() &&
                out.sources.milan_channels.empty() && out.sources.embedded_channels.empty() &&
                out.video_groups.empty());
}

namespace {

// Reads a file from the test data config folder; a missing file gives an empty string.
std::string fixture(const char* name) {
    std::ifstream in(std::string(TUMLET_TEST_DATA) + "/config/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A minimal legacy text with one video channel whose fields are given.
std::string with_video(const std::string& video) {
    return R"({"name": "L", "madi_channels": [], "aes_channels": [], "sdi_channels": [)" + video +
           R"(], "created_at": "c", "modified_at": "m"})";
}

}  // namespace

TEST(LegacyRead, ReadsTheOlderForm) {
    auto r = read_legacy_document(fixture("legacy_show.json"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Legacy Show");
    EXPECT_EQ(r->author, "Ana");
    ASSERT_EQ(r->madi_channels.size(), 3u);
    EXPECT_EQ(r->madi_channels[1],
              (AudioChannel{*Uuid::parse("00000000-0000-4000-8000-000000000002"), "MADI Ch 2", "Snare", false}));
    ASSERT_EQ(r->sdi_channels.size(), 1u);
    EXPECT_EQ(r->sdi_channels[0].max_audio_channels, 4u);
    EXPECT_EQ(r->sdi_channels[0].assigned_audio_channels.size(), 2u);
    EXPECT_EQ(r->created_at, "2019-05-06T07:08:09+00:00");

    // Array forms, defaults for the optional header texts, other UUID spellings.
    auto a = read_legacy_document(
        R"(["A", "", "", "", [["{00000000-0000-4000-8000-000000000001}", "MADI Ch 1", "", true]], [],
            [["urn:uuid:00000000-0000-4000-8000-0000000000C1", "Cam", 2, [], 0]], "c", "m"])");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sdi_channels.at(0).channel_number, 2u);
    // 4096 slots in one channel is the largest count accepted; 4097 is refused below.
    auto d = read_legacy_document(with_video(R"({"id": "00000000-0000-4000-8000-0000000000c1", "name": "C",
        "channel_number": 1, "assigned_audio_channels": [], "max_audio_channels": 4096})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->author, "");
}

TEST(LegacyRead, Refusals) {
    const std::string video_ok = R"("id": "00000000-0000-4000-8000-0000000000c1", "name": "C", "channel_number": 1,
        "assigned_audio_channels": [])";
    // Every text here must be refused. A missing list or time, a channel without a field, an
    // invalid id, or a slot count outside 0..4096 is enough. A current-form document with a
    // version is refused too.
    const std::string cases[] = {
        // Missing lists or times: not the older form.
        R"({"name": "L", "madi_channels": [], "sdi_channels": [], "created_at": "c", "modified_at": "m"})",
        R"({"name": "L", "madi_channels": [], "aes_channels": [], "sdi_channels": [], "modified_at": "m"})",
        R"({"name": "L", "madi_channels": [], "aes_channels": [], "sdi_channels": [], "created_at": "c"})",
        // A channel record misses a field or has a bad one.
        R"({"name": "L", "madi_channels": [{"id": "00000000-0000-4000-8000-000000000001", "name": "n",
            "description": "d"}], "aes_channels": [], "sdi_channels": [], "created_at": "c", "modified_at": "m"})",
        R"({"name": "L", "madi_channels": [{"id": "not-a-uuid", "name": "n", "description": "d", "enabled": true}],
            "aes_channels": [], "sdi_channels": [], "created_at": "c", "modified_at": "m"})",
        with_video("{" + video_ok + R"(, "max_audio_channels": -1})"),
        with_video("{" + video_ok + R"(, "max_audio_channels": 4294967296})"),
        // Absurd slot counts would allocate billions of slots.
        with_video("{" + video_ok + R"(, "max_audio_channels": 4097})"),
        with_video("{" + video_ok + R"(, "max_audio_channels": 4294967295})"),
        // The current form is not the older one.
        R"({"name": "N", "version": "2.1", "madi_channels": [], "sdi_channels": []})",
    };
    // Refusal shows as an empty result, with no exception.
    for (const auto& text : cases) EXPECT_FALSE(read_legacy_document(text)) << text;
}

TEST(LegacyRead, SlotsInAllAreBounded) {
    // One-line channels in the array form cost a few dozen bytes each but make up to 4,096
    // slots: the total is what bounds the conversion's memory.
    auto channels = [](int count, int slots_each) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            if (i) list += ",";
            list += R"(["00000000-0000-4000-8000-0000000000c1", "C", 1, [], )" + std::to_string(slots_each) + "]";
        }
        return with_video(list);
    };
    struct Case {
        int count, slots_each;
        bool accepted;
    };
    // The total bound is 64 × 4096 = 262,144 slots. 65 × 4096 goes over it, and so does 4097 × 64
    // = 262,208, although each channel alone is within the per-channel limit.
    const Case cases[] = {
        {64, 4096, true},                      // exactly the bound
        {65, 4096, false},                     // one channel more
        {1, 4096, true},   {4097, 64, false},  // many smaller channels count the same
        {5000, 0, true},                       // channels without slots make none
    };
    for (const auto& c : cases) {
        auto read = read_legacy_document(channels(c.count, c.slots_each));
        EXPECT_EQ(read.has_value(), c.accepted) << c.count << " x " << c.slots_each;
        // Refused texts are not converted; only accepted ones go on.
        if (!read || !c.accepted) continue;
        auto out = convert_legacy(std::move(*read), "now");
        ASSERT_TRUE(out);
        std::size_t slots = 0;
        for (const auto& v : out->sdi_channels) slots += v.assignments.size();
        // Conversion makes exactly count × slots_each slots, so the reader's bound is also the
        // bound on the converted document.
        EXPECT_EQ(slots, static_cast<std::size_t>(c.count) * static_cast<std::size_t>(c.slots_each));
    }
}
