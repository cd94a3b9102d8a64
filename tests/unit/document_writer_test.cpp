/*
 * Tests write_configuration_document in three ways: against a stored golden file byte for byte,
 * against nlohmann::json's dump(2) of the tree that the test support builds from the same
 * configuration, and by refusing text that is not UTF-8 with an error result rather than an
 * exception. every_record builds one configuration with every channel kind, source kind, video
 * source type, buzz result and numeric extreme. The golden test also reads the file back and
 * requires it to equal every_record, so reader and writer must agree on that document.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "models/configuration_document.hpp"
#include "support/document_tree.hpp"
#include "support/reference_documents.hpp"

namespace {

// The parse result is dereferenced without a check, so every literal passed here must be valid
// UUID text.
platform::Uuid id(const char* text) { return *platform::Uuid::parse(text); }

// muted is left at its default; a caller that needs a muted slot sets it on the result afterwards.
SdiAssignment slot(const char* name, std::optional<AudioSource> source, BuzzResult result, bool confirmed = false,
                   const char* notes = "", const char* at = "") {
    SdiAssignment s;
    s.name = name;
    s.assigned = std::move(source);
    s.confirmed = confirmed;
    s.notes = notes;
    s.buzz_result = result;
    s.buzz_updated_at = at;
    return s;
}

// A document holding every record kind, every enumerator and the value extremes.
NewAudioConfiguration every_record() {
    NewAudioConfiguration c;
    // The quotes, slash and non-ASCII bytes in the name exercise escaping and the pass-through of
    // multi-byte text in the golden file.
    c.name = "Stadium \"North\" / B\xC3\xBChne \xF0\x9F\x8E\xA4";
    c.version = "2.1";
    // The tab and the trailing backslash both have to be escaped on output.
    c.author = "Kim\tLee\\";
    c.buzz_out_completed_by = "Ana";
    c.buzz_out_completed_at = "2024-05-01T10:00:00.500+00:00";
    c.madi_channels = {{1, 1, "L", false, ""}, {2, 64, "", true, "Line\nTwo"}};
    c.dante_channels = {{3, 7, false, "Dante desk"}};
    c.waves_channels = {{1, 2, true, ""}};
    // 4294967295 is the largest 32-bit value, the same upper bound the reader accepts for these
    // fields.
    c.milan_channels = {{4294967295u, 0, false, "max"}};
    // Control bytes and DEL in a description: the first two must be escaped, while DEL is written
    // unchanged.
    c.aes_channels = {{1, "R", false, "\x01\x1F\x7F"}};
    c.embedded_channels = {{2, 5, 8, false, "", "Cams"}};

    SdiChannel sdi;
    sdi.id = id("11111111-2222-4333-8444-555555555555");
    sdi.name = "SDI 1";
    sdi.channel_number = 1;
    // The largest unsigned 64-bit value, the upper limit the reader accepts for this count.
    sdi.embedded_audio_count = 18446744073709551615u;
    sdi.assignments = {
        slot("CH1", MadiChannel{1, 1, "L", false, ""}, BuzzResult::Verified, true, "ok", "2024-05-01T09:59:00+00:00"),
        slot("CH2", std::nullopt, BuzzResult::Pending),
        slot("CH3", DanteChannel{3, 7, false, "Dante desk"}, BuzzResult::Failed, false, "no tone"),
        slot("CH4", WavesChannel{1, 2, true, ""}, BuzzResult::Skipped),
        slot("CH5", MilanChannel{4294967295u, 0, false, "max"}, BuzzResult::Pending),
        slot("CH6", AesChannel{1, "R", false, ""}, BuzzResult::Pending),
        slot("Embedded 7", EmbeddedChannel{2, 5, 8, true, "x", "Cams"}, BuzzResult::Pending),
    };
    // slot always leaves muted false, so the one slot without a source is muted here to cover
    // true.
    sdi.assignments[1].muted = true;
    sdi.enabled = true;
    sdi.location = "Router 12";
    sdi.source_type = VideoSourceType::SDI;
    sdi.group_id = id("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");

    SdiChannel ndi;
    ndi.id = id("22222222-2222-4333-8444-555555555555");
    ndi.name = "NDI cam";
    ndi.channel_number = 2;
    ndi.embedded_audio_count = 0;
    ndi.enabled = false;
    ndi.location = "10.0.0.5";
    ndi.source_type = VideoSourceType::NDI;

    // Copied from ndi and then overwritten field by field, so only group_id and the empty list
    // replaced by one slot carry over unchanged.
    SdiChannel st2110 = ndi;
    st2110.id = id("33333333-2222-4333-8444-555555555555");
    st2110.name = "2110";
    st2110.channel_number = 3;
    st2110.embedded_audio_count = 1;
    st2110.assignments = {slot("CH1", std::nullopt, BuzzResult::Pending)};
    st2110.enabled = true;
    st2110.location = "";
    st2110.source_type = VideoSourceType::ST2110;

    // Keeps ndi's enabled=false, location, zero count and empty slot list; only id, name, number,
    // source type and group change.
    SdiChannel st2022 = ndi;
    st2022.id = id("44444444-2222-4333-8444-555555555555");
    st2022.name = "2022";
    st2022.channel_number = 0;
    st2022.source_type = VideoSourceType::ST2022;
    // Matches the id of the second video group, so both groups are referenced by a channel.
    st2022.group_id = id("bbbbbbbb-bbbb-4ccc-8ddd-eeeeeeeeeeee");

    c.sdi_channels = {sdi, ndi, st2110, st2022};
    c.video_groups = {
        {id("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"), "Cameras", "All cams", RgbColor{255, 128, 0}},
        {id("bbbbbbbb-bbbb-4ccc-8ddd-eeeeeeeeeeee"), "Spare", "", std::nullopt},
    };
    c.created_at = "2024-04-30T08:00:00+00:00";
    c.modified_at = "2024-05-01T10:00:01.000001+00:00";
    return c;
}

// Binary mode keeps line endings byte-exact; a file that cannot be opened yields an empty string.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(DocumentWriter, GoldenDocumentByteForByteAndReadBackEqual) {
    // The ASSERT_FALSE that follows stops the test when the golden file is missing or empty.
    const std::string golden = file_text(TUMLET_TEST_DATA "/documents/every_record.tmlc");
    ASSERT_FALSE(golden.empty());
    const auto written = write_configuration_document(every_record());
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, golden);

    const auto read = read_configuration_document(golden);
    ASSERT_TRUE(read) << read.error().message;
    // Reading the golden text back must rebuild the same configuration, so anything the writer
    // emits must also be accepted by the reader.
    EXPECT_EQ(*read, every_record());
}

// The writer always puts "2.1" in version, whatever the configuration holds (here 0.9). It writes
// every key in fixed order, empty lists as [], two-space indentation and no trailing newline.
TEST(DocumentWriter, EmptyListsAndTheFormatVersion) {
    NewAudioConfiguration c;
    c.name = "n";
    c.version = "0.9";
    const auto written = write_configuration_document(c);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written,
              "{\n"
              "  \"name\": \"n\",\n"
              "  \"version\": \"2.1\",\n"
              "  \"author\": \"\",\n"
              "  \"buzz_out_completed_by\": \"\",\n"
              "  \"buzz_out_completed_at\": \"\",\n"
              "  \"madi_channels\": [],\n"
              "  \"dante_channels\": [],\n"
              "  \"waves_channels\": [],\n"
              "  \"milan_channels\": [],\n"
              "  \"aes_channels\": [],\n"
              "  \"embedded_channels\": [],\n"
              "  \"sdi_channels\": [],\n"
              "  \"video_groups\": [],\n"
              "  \"created_at\": \"\",\n"
              "  \"modified_at\": \"\"\n"
              "}");
}

// Invalid bytes are checked in a top-level string and again deep inside a slot's notes; each time
// the result is a failure carrying a non-empty message.
TEST(DocumentWriter, TextThatIsNotUtf8IsAFailureNotAnException) {
    NewAudioConfiguration c;
    c.name = "bad \xC3\x28";
    const auto refused = write_configuration_document(c);
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().message.empty());

    c.name = "ok";
    c.sdi_channels.push_back(SdiChannel::create(1, 1));
    c.sdi_channels[0].assignments[0].notes = "\xFF";
    EXPECT_FALSE(write_configuration_document(c));
}

}  // namespace

namespace {

// Every character class the writer treats apart: the controls with a short escape, the
// others below U+0020, '"', '\', and what is written as it is ('/', DEL, multi-byte text).
std::string every_escape_class() {
    // All 32 bytes below 0x20, NUL included, which stays in the string because it is appended one
    // char at a time.
    std::string s;
    for (int c = 0; c < 0x20; ++c) s += static_cast<char>(c);
    s += "\"\\/ ~\x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA4 end";
    return s;
}

// The escape text is placed in string fields at several depths (top level, channel, embedded
// channel, slot, SDI record, group) and compared with dump(2), which fixes the escaping rules
// along with the layout.
TEST(DocumentWriter, WritesWhatTheTreeWriterWrites) {
    NewAudioConfiguration escapes = every_record();
    const std::string all = every_escape_class();
    escapes.name = all;
    escapes.author = all + all;
    escapes.madi_channels[0].side = all;
    escapes.embedded_channels[0].group_name = all;
    escapes.sdi_channels[0].assignments[0].notes = all;
    escapes.sdi_channels[0].location = all;
    escapes.video_groups[1].description = all;

    NewAudioConfiguration empty;
    const std::pair<const char*, NewAudioConfiguration> documents[] = {
        {"every record", every_record()},
        {"every escape class", escapes},
        {"empty", empty},
        {"stadium", make_stadium_configuration()},
    };
    for (const auto& [what, doc] : documents) {
        SCOPED_TRACE(what);
        const auto written = write_configuration_document(doc);
        ASSERT_TRUE(written);
        // dump(2) gives two-space indentation with no trailing newline, the same layout the exact
        // text in EmptyListsAndTheFormatVersion expects.
        EXPECT_EQ(*written, testing_support::document_tree(doc).dump(2));
    }
}

// Each text goes into one slot's notes; the writer must fail with a message while dumping the tree
// throws nlohmann::json::exception, so both refuse the same inputs.
TEST(DocumentWriter, RefusesTheTextsTheTreeWriterRefuses) {
    const char* const texts[] = {
        "\xC3\x28",
        "\xC0\xAF",
        "\xE0\x80\xAF",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\x80",
        "\xFF",
        "ok\xE2\x82",
        "\xE2\x82"
        "ok",
        "\xF0\x9F\x8E",
    };
    for (const char* text : texts) {
        // PrintToString escapes the raw bytes, so the trace shows which row failed.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        NewAudioConfiguration doc = every_record();
        // The third slot of the first SDI record, which otherwise holds valid notes, so the
        // inserted text is the only invalid string.
        doc.sdi_channels[0].assignments[2].notes = text;
        const auto refused = write_configuration_document(doc);
        ASSERT_FALSE(refused);
        EXPECT_FALSE(refused.error().message.empty());
        EXPECT_THROW((void)testing_support::document_tree(doc).dump(2), nlohmann::json::exception);
    }
}

}  // namespace
