/*
 * Feeds small JSON texts to read_configuration_document and checks, row by row, whether each is
 * accepted and, for some, what the resulting NewAudioConfiguration holds. The builders nest a
 * fragment into the smallest complete document. doc sets the four required top-level keys, and
 * with_madi, with_sdi and with_fields splice into it. sdi_with builds one SDI record with its
 * required keys, and with_slot, with_source, with_group and with_embedded go one level deeper.
 * Each TEST hands a table of Case rows to run, which labels failures with SCOPED_TRACE and calls a
 * row's check only when reading succeeded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "models/configuration_document.hpp"

namespace {

// A complete MADI record in object form with all five keys, reused both as a valid list element
// and as the payload of a Madi source.
const std::string kMadi = R"({"major":1,"minor":5,"side":"L","muted":false,"description":""})";
// The UUID text already carries its JSON quotes, so it can be spliced directly as a value, both
// after "id": and as the first element of array forms.
const std::string kId = R"("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d")";

// Builds the top-level object with name "n", version "2.1" and the two required lists; more is
// appended after the sdi list inside the closing brace, so it must bring its own leading comma.
// For example, doc("", "") yields
// {"name":"n","version":"2.1","madi_channels":[],"sdi_channels":[]}.
std::string doc(const std::string& madi_list, const std::string& sdi_list, const std::string& more = "") {
    return R"({"name":"n","version":"2.1","madi_channels":[)" + madi_list + R"(],"sdi_channels":[)" + sdi_list + "]" +
           more + "}";
}
std::string with_madi(const std::string& madi) { return doc(madi, ""); }
// Supplies the comma that doc expects before extra top-level keys; those keys land after
// sdi_channels, so a repeated "name" appears as the second occurrence.
std::string with_fields(const std::string& more) { return doc("", "", "," + more); }
std::string with_sdi(const std::string& sdi) { return doc("", sdi); }
// One SDI record with every key the reader requires (id, name, channel_number,
// embedded_audio_count, assignments, enabled); more goes after enabled and needs its own leading
// comma, while slots is the raw inside of the assignments array.
std::string sdi_with(const std::string& more, const std::string& slots = "") {
    return R"({"id":)" + kId + R"(,"name":"S","channel_number":1,"embedded_audio_count":1,"assignments":[)" + slots +
           R"(],"enabled":true)" + more + "}";
}
// The slot text may hold several comma-separated slots, all placed in one otherwise minimal SDI
// record.
std::string with_slot(const std::string& slot) { return with_sdi(sdi_with("", slot)); }
// The slot already has the required name and muted, so only the form of the source value decides
// whether the text is accepted.
std::string with_source(const std::string& source) {
    return with_slot(R"({"name":"CH1","muted":false,"assigned":)" + source + "}");
}
// The group text may hold several comma-separated groups; the key is added after sdi_channels
// through with_fields.
std::string with_group(const std::string& group) { return with_fields(R"("video_groups":[)" + group + "]"); }
std::string with_embedded(const std::string& e) { return with_fields(R"("embedded_channels":[)" + e + "]"); }

using Check = std::function<void(const NewAudioConfiguration&)>;

// One table row: a label for the failure trace, the whole document text, whether reading must
// succeed, and an optional check of the parsed result.
struct Case {
    const char* what;
    std::string text;
    bool accepted;
    // Rows that only test acceptance leave this null, and run then skips the check.
    Check check = nullptr;
};

// ASSERT_EQ returns from run itself, so the first row whose acceptance is wrong also stops every
// later row in the same table.
void run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = read_configuration_document(c.text);
        // The failure message shows the reader's error text when it refused, followed by the full
        // input, so the offending document can be seen without rebuilding it.
        ASSERT_EQ(read.ok(), c.accepted) << (read ? "" : read.error().message) << "\n" << c.text;
        // A check is called only for an accepted text; on a refused row a check would never run.
        if (read && c.check) c.check(*read);
    }
}

// at() throws instead of reading past the end when the document holds no SDI channel or no slot,
// and gtest reports the uncaught exception as a failure.
const SdiAssignment& first_slot(const NewAudioConfiguration& c) { return c.sdi_channels.at(0).assignments.at(0); }

// Requires name, version, madi_channels and sdi_channels; other keys are optional but must have
// their proper type when present, and null never stands in for a value. Known keys are matched
// case-sensitively and refused when repeated, while unknown keys are skipped whatever they hold,
// even objects with duplicate keys inside. Any version text is kept as given.
TEST(DocumentReader, TopLevelFieldsAndTheirDefaults) {
    run({
        {"minimal", doc("", ""), true,
         [](const NewAudioConfiguration& c) {
             // Compared whole against a default-constructed configuration, so every key left out
             // must read back as its default value.
             NewAudioConfiguration expected;
             expected.name = "n";
             expected.version = "2.1";
             EXPECT_EQ(c, expected);
         }},
        {"any version text", R"({"name":"n","version":"","madi_channels":[],"sdi_channels":[]})", true,
         [](const NewAudioConfiguration& c) { EXPECT_EQ(c.version, ""); }},
        {"version 0.3", R"({"version":"0.3","sdi_channels":[],"madi_channels":[],"name":"n"})", true},
        {"no version", R"({"name":"n","madi_channels":[],"sdi_channels":[]})", false},
        {"no name", R"({"version":"2.1","madi_channels":[],"sdi_channels":[]})", false},
        {"no madi_channels", R"({"name":"n","version":"2.1","sdi_channels":[]})", false},
        {"no sdi_channels", R"({"name":"n","version":"2.1","madi_channels":[]})", false},
        {"author null", with_fields(R"("author":null)"), false},
        {"video_groups null", with_fields(R"("video_groups":null)"), false},
        {"dante_channels an object", with_fields(R"("dante_channels":{})"), false},
        {"name a number", R"({"name":5,"version":"2.1","madi_channels":[],"sdi_channels":[]})", false},
        {"name twice", with_fields(R"("name":"n")"), false},
        {"name in another case", with_fields(R"("Name":"x")"), true,
         [](const NewAudioConfiguration& c) { EXPECT_EQ(c.name, "n"); }},
        {"unknown keys with any value", with_fields(R"("x":{"a":1,"a":[1,{"b":null,"b":2}]},"y":-1.5e3,"z":null)"),
         true},
        {"times are not parsed", with_fields(R"("created_at":"garbage","modified_at":"")"), true,
         [](const NewAudioConfiguration& c) { EXPECT_EQ(c.created_at, "garbage"); }},
        {"every text field", with_fields(R"("author":"a","buzz_out_completed_by":"b","buzz_out_completed_at":"c")"),
         true,
         [](const NewAudioConfiguration& c) {
             // Like created_at in the row above, these strings are copied unchanged, with no
             // format check.
             EXPECT_EQ(c.author, "a");
             EXPECT_EQ(c.buzz_out_completed_by, "b");
             EXPECT_EQ(c.buzz_out_completed_at, "c");
         }},
        {"not an object", R"("name")", false},
        {"null", "null", false},
    });
}

// White space (space, tab, CR, LF) is allowed around the value, while any other text after it, a
// second value or a leading byte-order mark is refused. The depth limit counts the top object as
// one level: the object plus 127 nested arrays makes 128 levels and is accepted, and one more
// array is refused.
TEST(DocumentReader, TextRules) {
    const std::string ok = doc("", "");
    // Gives levels opening brackets followed by as many closing ones, so nest(3) is [[[]]].
    auto nest = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    run({
        {"trailing white space", "\r\n\t " + ok + " \n\r\t", true},
        {"trailing text", ok + " x", false},
        {"trailing brace", ok + "}", false},
        {"second value", ok + ok, false},
        {"byte-order mark", "\xEF\xBB\xBF" + ok, false},
        {"not UTF-8", with_fields("\"author\":\"\xC3\x28\""), false},
        {"128 levels", with_fields("\"x\":" + nest(127)), true},
        {"129 levels", with_fields("\"x\":" + nest(128)), false},
        {"empty text", "", false},
        {"truncated", ok.substr(0, ok.size() - 1), false},
    });
}

// The whole document may also be a positional array of twelve to fifteen values. Eleven or sixteen
// values are refused, and null cannot fill a position to take its default. The checks show author
// third, the MADI list sixth, and created_at and modified_at at positions fourteen and fifteen.
TEST(DocumentReader, TopLevelArrayForm) {
    // Exactly the twelve values of the shortest accepted form, with the single MADI record as the
    // sixth value; rows either close it or append further values.
    const std::string head = R"("n","2.1","a","b","c",[)" + kMadi + "],[],[],[],[],[],[]";
    run({
        {"twelve values", "[" + head + "]", true,
         [](const NewAudioConfiguration& c) {
             // Values past the twelfth are left out here, so video_groups and modified_at must
             // come back empty.
             EXPECT_EQ(c.author, "a");
             EXPECT_EQ(c.madi_channels.size(), 1u);
             EXPECT_TRUE(c.video_groups.empty());
             EXPECT_EQ(c.modified_at, "");
         }},
        {"fifteen values", "[" + head + R"(,[],"t0","t1"])", true,
         [](const NewAudioConfiguration& c) {
             EXPECT_EQ(c.created_at, "t0");
             EXPECT_EQ(c.modified_at, "t1");
         }},
        {"eleven values", R"(["n","2.1","a","b","c",[],[],[],[],[],[]])", false},
        {"five values", R"(["n","2.1","a","b","c"])", false},
        {"sixteen values", "[" + head + R"(,[],"t0","t1",null])", false},
        {"null for a defaulted position", R"(["n","2.1",null,"b","c",[],[],[],[],[],[],[]])", false},
    });
}

// Each channel record is read from an object holding its keys in any order, with unknown keys
// skipped and a repeated known key refused, or from an array of exactly its fields in order.
// Numbers must be plain non-negative integers that fit 32 bits: 1.0 and 1e1 are refused although
// their value is whole, and 4294967296 is one past the limit. A single bad element refuses the
// whole document.
TEST(DocumentReader, ChannelRecords) {
    run({
        {"madi object", with_madi(kMadi), true,
         [](const NewAudioConfiguration& c) {
             // The aggregate order is major, minor, side, muted, description, which is also the
             // field order of the array form in the next rows.
             EXPECT_EQ(c.madi_channels.at(0), (MadiChannel{1, 5, "L", false, ""}));
         }},
        {"keys in any order, unknown ignored",
         with_madi(R"({"description":"d","x":{"y":[]},"muted":true,"side":"","minor":4294967295,"major":0})"), true,
         [](const NewAudioConfiguration& c) {
             // 4294967295 is the largest minor accepted; the row with 4294967296 is refused.
             EXPECT_EQ(c.madi_channels.at(0), (MadiChannel{0, 4294967295u, "", true, "d"}));
         }},
        {"madi array form", with_madi(R"([2,12,"",false,"x"])"), true,
         [](const NewAudioConfiguration& c) {
             EXPECT_EQ(c.madi_channels.at(0), (MadiChannel{2, 12, "", false, "x"}));
         }},
        {"madi array one short", with_madi(R"([2,12,"",false])"), false},
        {"madi array one long", with_madi(R"([2,12,"",false,"x",1])"), false},
        {"minor -1", with_madi(R"({"major":1,"minor":-1,"side":"L","muted":false,"description":""})"), false},
        {"minor 1.5", with_madi(R"({"major":1,"minor":1.5,"side":"L","muted":false,"description":""})"), false},
        {"minor 1.0", with_madi(R"({"major":1,"minor":1.0,"side":"L","muted":false,"description":""})"), false},
        {"minor 1e1", with_madi(R"({"major":1,"minor":1e1,"side":"L","muted":false,"description":""})"), false},
        {"minor 4294967296", with_madi(R"({"major":1,"minor":4294967296,"side":"L","muted":false,"description":""})"),
         false},
        {"minor a string", with_madi(R"({"major":1,"minor":"5","side":"L","muted":false,"description":""})"), false},
        {"muted as a number", with_madi(R"({"major":1,"minor":5,"side":"L","muted":0,"description":""})"), false},
        {"side null", with_madi(R"({"major":1,"minor":5,"side":null,"muted":false,"description":""})"), false},
        {"description missing", with_madi(R"({"major":1,"minor":5,"side":"L","muted":false})"), false},
        {"key twice", with_madi(R"({"major":1,"minor":5,"side":"L","muted":false,"description":"","major":1})"), false},
        {"one bad element refuses the list", with_madi(kMadi + R"(,{"major":1})"), false},
        {"madi null", with_madi("null"), false},
        {"dante, waves, milan, aes",
         with_fields(
             R"("dante_channels":[{"major":3,"index":7,"muted":false,"description":""}],)"
             R"("waves_channels":[[3,8,true,"w"]],"milan_channels":[{"major":3,"index":9,"muted":false,"description":""}],)"
             R"("aes_channels":[{"pair":4,"side":"R","muted":false,"description":""}])"),
         true,
         [](const NewAudioConfiguration& c) {
             // Waves is given in array form and the other three in object form, so both forms are
             // exercised across these kinds.
             EXPECT_EQ(c.dante_channels.at(0), (DanteChannel{3, 7, false, ""}));
             EXPECT_EQ(c.waves_channels.at(0), (WavesChannel{3, 8, true, "w"}));
             EXPECT_EQ(c.milan_channels.at(0), (MilanChannel{3, 9, false, ""}));
             EXPECT_EQ(c.aes_channels.at(0), (AesChannel{4, "R", false, ""}));
         }},
        {"dante without index", with_fields(R"("dante_channels":[{"major":3,"muted":false,"description":""}])"), false},
        {"aes without side", with_fields(R"("aes_channels":[{"pair":4,"muted":false,"description":""}])"), false},
        {"embedded without group_name",
         with_embedded(R"({"group":2,"index":5,"group_size":8,"muted":false,"description":""})"), true,
         [](const NewAudioConfiguration& c) {
             // group_name is optional, comes last and defaults to empty, so the five-value array
             // form is also accepted. null is still refused, and dropping group_size or shortening
             // the array to four values is refused.
             EXPECT_EQ(c.embedded_channels.at(0), (EmbeddedChannel{2, 5, 8, false, "", ""}));
         }},
        {"embedded array without group_name", with_embedded(R"([2,5,8,false,""])"), true},
        {"embedded array one shorter", with_embedded(R"([2,5,8,false])"), false},
        {"embedded without group_size", with_embedded(R"({"group":2,"index":5,"muted":false,"description":""})"),
         false},
        {"group_name null",
         with_embedded(R"({"group":2,"index":5,"group_size":8,"muted":false,"description":"","group_name":null})"),
         false},
    });
}

// An SDI record needs id, name, channel_number, embedded_audio_count, assignments and enabled.
// source_type takes an exact enumerator name, or a one-key object whose value is null; display
// names, lower case, a non-null value and two keys are all refused. Only group_id accepts null.
// UUID text may be upper case, unhyphenated, braced or prefixed urn:uuid:, and
// embedded_audio_count accepts the full unsigned 64-bit range. The array form follows the required
// keys in that order, then location, source_type and group_id.
TEST(DocumentReader, VideoChannels) {
    run({
        {"defaults", with_sdi(sdi_with("")), true,
         [](const NewAudioConfiguration& c) {
             // The row gives none of location, source_type or group_id, so these show their
             // defaults: empty, SDI and no value.
             const auto& s = c.sdi_channels.at(0);
             EXPECT_EQ(s.id.to_string(), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
             EXPECT_EQ(s.location, "");
             EXPECT_EQ(s.source_type, VideoSourceType::SDI);
             EXPECT_FALSE(s.group_id.has_value());
             EXPECT_EQ(s.embedded_audio_count, 1u) << "read as given, not checked against the slots";
             EXPECT_TRUE(s.assignments.empty());
         }},
        {"ST2110", with_sdi(sdi_with(R"(,"source_type":"ST2110")")), true,
         [](const NewAudioConfiguration& c) { EXPECT_EQ(c.sdi_channels.at(0).source_type, VideoSourceType::ST2110); }},
        {"enum object form", with_sdi(sdi_with(R"(,"source_type":{"NDI":null})")), true,
         [](const NewAudioConfiguration& c) { EXPECT_EQ(c.sdi_channels.at(0).source_type, VideoSourceType::NDI); }},
        {"display name", with_sdi(sdi_with(R"(,"source_type":"ST 2110")")), false},
        {"lower case", with_sdi(sdi_with(R"(,"source_type":"st2110")")), false},
        {"enum object with a value", with_sdi(sdi_with(R"(,"source_type":{"NDI":0})")), false},
        {"enum object with two keys", with_sdi(sdi_with(R"(,"source_type":{"NDI":null,"SDI":null})")), false},
        {"source_type null", with_sdi(sdi_with(R"(,"source_type":null)")), false},
        {"location null", with_sdi(sdi_with(R"(,"location":null)")), false},
        {"group_id null", with_sdi(sdi_with(R"(,"group_id":null)")), true},
        {"group_id upper case, no hyphens", with_sdi(sdi_with(R"(,"group_id":"AAAAAAAABBBB4CCC8DDDEEEEEEEEEEEE")")),
         true,
         [](const NewAudioConfiguration& c) {
             // Upper-case input without hyphens comes back in lower-case hyphenated form, because
             // the parsed UUID does not keep the original spelling.
             EXPECT_EQ(c.sdi_channels.at(0).group_id->to_string(), "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
         }},
        {"group_id braced and urn",
         with_sdi(sdi_with(R"(,"group_id":"{aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee}")") + "," +
                  sdi_with(R"(,"group_id":"urn:uuid:aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee")")),
         true},
        {"group_id a number", with_sdi(sdi_with(R"(,"group_id":5)")), false},
        {"id not a UUID",
         with_sdi(R"({"id":"x","name":"S","channel_number":1,"embedded_audio_count":1,)"
                  R"("assignments":[],"enabled":true})"),
         false},
        {"id null",
         with_sdi(R"({"id":null,"name":"S","channel_number":1,"embedded_audio_count":1,)"
                  R"("assignments":[],"enabled":true})"),
         false},
        {"largest count",
         with_sdi(R"({"id":)" + kId +
                  R"(,"name":"S","channel_number":1,)"
                  R"("embedded_audio_count":18446744073709551615,"assignments":[],"enabled":true})"),
         true},
        {"count beyond 64 bits",
         with_sdi(R"({"id":)" + kId +
                  R"(,"name":"S","channel_number":1,)"
                  R"("embedded_audio_count":18446744073709551616,"assignments":[],"enabled":true})"),
         false},
        {"without enabled",
         with_sdi(R"({"id":)" + kId +
                  R"(,"name":"S","channel_number":1,)"
                  R"("embedded_audio_count":0,"assignments":[]})"),
         false},
        {"array form", with_sdi("[" + kId + R"(,"S",1,0,[],false])"), true,
         [](const NewAudioConfiguration& c) { EXPECT_FALSE(c.sdi_channels.at(0).enabled); }},
        {"array form to group_id", with_sdi("[" + kId + R"(,"S",1,0,[],false,"here","NDI",null])"), true},
        {"array form without enabled", with_sdi("[" + kId + R"(,"S",1,0,[]])"), false},
    });
}

// A slot needs name and muted. assigned takes null as "no source", while confirmed, notes,
// buzz_result and buzz_updated_at refuse null. Its array form starts name, assigned, muted and may
// grow to seven values. A source must be a one-key object whose key is the exact kind name and
// whose value is that kind's record in either form; a bare string, an array, an empty or two-key
// object, a null record or a record of another kind is refused.
TEST(DocumentReader, SlotsAndSources) {
    run({
        {"name and muted only", with_slot(R"({"name":"CH1","muted":true})"), true,
         [](const NewAudioConfiguration& c) {
             // Only name and muted are set, so every omitted field must read back as its default,
             // including no assigned source.
             SdiAssignment expected;
             expected.name = "CH1";
             expected.muted = true;
             EXPECT_EQ(first_slot(c), expected);
         }},
        {"every field",
         with_slot(R"({"name":"CH1","assigned":null,"muted":false,"confirmed":true,"notes":"n",)"
                   R"("buzz_result":"Skipped","buzz_updated_at":"t"})"),
         true,
         [](const NewAudioConfiguration& c) {
             EXPECT_TRUE(first_slot(c).confirmed);
             EXPECT_EQ(first_slot(c).buzz_result, BuzzResult::Skipped);
             EXPECT_EQ(first_slot(c).buzz_updated_at, "t");
         }},
        {"buzz result object form", with_slot(R"({"name":"CH1","muted":false,"buzz_result":{"Failed":null}})"), true,
         [](const NewAudioConfiguration& c) { EXPECT_EQ(first_slot(c).buzz_result, BuzzResult::Failed); }},
        {"buzz result lower case", with_slot(R"({"name":"CH1","muted":false,"buzz_result":"verified"})"), false},
        {"confirmed null", with_slot(R"({"name":"CH1","muted":false,"confirmed":null})"), false},
        {"without muted", with_slot(R"({"name":"CH1"})"), false},
        {"array with name, assigned, muted", with_slot(R"(["CH1",null,true])"), true,
         [](const NewAudioConfiguration& c) { EXPECT_TRUE(first_slot(c).muted); }},
        {"array without assigned", with_slot(R"(["CH1",true])"), false},
        {"array of name only", with_slot(R"(["CH1"])"), false},
        {"array of seven", with_slot(R"(["CH1",null,true,true,"n","Verified","t"])"), true},
        {"array of eight", with_slot(R"(["CH1",null,true,true,"n","Verified","t",0])"), false},

        {"a madi source", with_source(R"({"Madi":)" + kMadi + "}"), true,
         [](const NewAudioConfiguration& c) {
             // Compared through std::optional<AudioSource> so that both the presence and the MADI
             // alternative with all its fields are checked.
             EXPECT_EQ(first_slot(c).assigned, std::optional<AudioSource>(MadiChannel{1, 5, "L", false, ""}));
         }},
        {"unknown key inside the record",
         with_source(R"({"Madi":{"major":1,"minor":5,"side":"L","muted":false,"description":"","gain":3}})"), true},
        {"record in array form", with_source(R"({"Aes":[4,"R",true,""]})"), true,
         [](const NewAudioConfiguration& c) {
             EXPECT_EQ(first_slot(c).assigned, std::optional<AudioSource>(AesChannel{4, "R", true, ""}));
         }},
        {"every other kind",
         with_slot(R"({"name":"1","muted":false,"assigned":{"Dante":[1,2,false,""]}},)"
                   R"({"name":"2","muted":false,"assigned":{"Waves":[1,2,false,""]}},)"
                   R"({"name":"3","muted":false,"assigned":{"Milan":[1,2,false,""]}},)"
                   R"({"name":"4","muted":false,"assigned":{"Embedded":[1,2,8,false,""]}})"),
         true,
         [](const NewAudioConfiguration& c) {
             const auto& slots = c.sdi_channels.at(0).assignments;
             // kind() tells which alternative was read, so the first four slots cover the
             // remaining four source kinds one each.
             EXPECT_EQ(slots.at(0).assigned->kind(), AudioSource::Kind::Dante);
             EXPECT_EQ(slots.at(1).assigned->kind(), AudioSource::Kind::Waves);
             EXPECT_EQ(slots.at(2).assigned->kind(), AudioSource::Kind::Milan);
             EXPECT_EQ(slots.at(3).assigned->kind(), AudioSource::Kind::Embedded);
         }},
        {"the kind word as key", with_source(R"({"MADI":)" + kMadi + "}"), false},
        {"lower-case key", with_source(R"({"madi":)" + kMadi + "}"), false},
        {"plain string", with_source(R"("Madi")"), false},
        {"empty object", with_source("{}"), false},
        {"two keys", with_source(R"({"Madi":)" + kMadi + R"(,"Aes":[4,"R",true,""]})"), false},
        {"the same key twice", with_source(R"({"Madi":)" + kMadi + R"(,"Madi":)" + kMadi + "}"), false},
        {"null record", with_source(R"({"Madi":null})"), false},
        {"wrong record for the kind", with_source(R"({"Dante":)" + kMadi + "}"), false},
        {"array form of the source", with_source("[" + kMadi + "]"), false},
    });
}

// A group needs id and name. description defaults to empty and refuses null. color may be absent
// or null, meaning none, or else exactly three integers from 0 to 255. The array form runs id,
// name, description, color and may stop after name.
TEST(DocumentReader, VideoGroups) {
    const std::string head = R"({"id":)" + kId + R"(,"name":"G")";
    run({
        {"colour", with_group(head + R"(,"color":[255,128,0]})"), true,
         [](const NewAudioConfiguration& c) {
             // The three colour numbers keep their array order inside RgbColor, and the absent
             // description reads as empty.
             EXPECT_EQ(c.video_groups.at(0).color, (RgbColor{255, 128, 0}));
             EXPECT_EQ(c.video_groups.at(0).description, "");
         }},
        {"colour null", with_group(head + R"(,"color":null})"), true,
         [](const NewAudioConfiguration& c) { EXPECT_FALSE(c.video_groups.at(0).color.has_value()); }},
        {"colour absent", with_group(head + "}"), true,
         [](const NewAudioConfiguration& c) { EXPECT_FALSE(c.video_groups.at(0).color.has_value()); }},
        {"colour 256", with_group(head + R"(,"color":[256,0,0]})"), false},
        {"colour of two", with_group(head + R"(,"color":[1,2]})"), false},
        {"colour of four", with_group(head + R"(,"color":[1,2,3,4]})"), false},
        {"colour an object", with_group(head + R"(,"color":{"r":1,"g":2,"b":3}})"), false},
        {"colour negative", with_group(head + R"(,"color":[1,2,-3]})"), false},
        {"without name", with_group(R"({"id":)" + kId + "}"), false},
        {"description null", with_group(head + R"(,"description":null})"), false},
        {"array form", with_group("[" + kId + R"(,"G","d",[1,2,3]])"), true,
         [](const NewAudioConfiguration& c) {
             EXPECT_EQ(c.video_groups.at(0).color, (RgbColor{1, 2, 3}));
         }},
        {"array form of two", with_group("[" + kId + R"(,"G"])"), true},
        {"array form of one", with_group("[" + kId + "]"), false},
    });
}

}  // namespace
