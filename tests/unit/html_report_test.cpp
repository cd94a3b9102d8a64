/*
 * Tests the HTML report exporter from four sides. A small document covering every source kind is
 * exported at a fixed time, with a picture reader that returns the same eight bytes each time, and
 * the result is compared byte for byte with a golden file. The status word to CSS class and
 * picture rules, and the note keyword matching, are checked on their own. Header and badge layout
 * is checked on hand-made documents. Finally, Python's HTML parser reads the small report back,
 * and its visible texts, links and images are compared in reading order.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "exports/html_report.hpp"
#include "exports/status_pictures.hpp"
#include "models/maker_site.hpp"

// Passed to posix_spawn in run(), so the child Python process gets this test's environment.
extern char** environ;

namespace {

using namespace std::chrono;

// Test ids differ only in the last byte, and the first byte is 0xab; all other bytes keep Uuid's
// default value.
platform::Uuid id(std::uint8_t n) {
    platform::Uuid u;
    u.bytes[0] = 0xab;
    u.bytes[15] = n;
    return u;
}

// Builds one numbered slot with its source, its confirmation, its notes and its muted flag.
// Defaults give an unconfirmed, unmuted slot with empty notes.
SdiAssignment slot(std::size_t number, std::optional<AudioSource> source, bool confirmed = false,
                   const char* notes = "", bool muted = false) {
    SdiAssignment s = SdiAssignment::numbered(number);
    s.assigned = std::move(source);
    s.confirmed = confirmed;
    s.notes = notes;
    s.muted = muted;
    return s;
}

// Every channel gets the same id(100), so nothing in these tests may depend on channel ids being
// unique. Only group_id places a channel in a group.
SdiChannel video(const char* name, VideoSourceType type, const char* location, std::optional<platform::Uuid> group,
                 std::vector<SdiAssignment> slots) {
    SdiChannel c;
    c.id = id(100);
    c.name = name;
    c.source_type = type;
    c.location = location;
    c.group_id = group;
    // Read before the move on the next line; after it, slots is a moved-from vector and its size
    // would not be the slot count.
    c.embedded_audio_count = slots.size();
    c.assignments = std::move(slots);
    return c;
}

// Every kind, a coloured group with a description, a plain group, a group without channels,
// an unknown group id, ungrouped and disabled channels, muted and unassigned slots.
Document small_document() {
    Document doc;
    // The angle brackets, the ampersand and the author's apostrophe make the report escape them;
    // the Python parser must read them back as written.
    doc.config.name = "Stage <A> & B";
    doc.config.author = "Ann O'Neil";
    doc.config.buzz_out_completed_by = "Tom";
    // With the +02:00 offset the report converts to UTC. The header test shows 23:30 here as
    // 2024-05-01 21:30 UTC.
    doc.config.modified_at = "2024-05-01T23:30:00+02:00";
    // Cams has a colour and a description, so its heading reads "Cams – Front & side". Decks has
    // neither. Unused has no channels, and the expected texts show no heading for it.
    doc.video_groups = {VideoSourceGroup{id(1), "Cams", "Front & side", RgbColor{255, 0, 16}},
                        VideoSourceGroup{id(2), "Decks", "", std::nullopt},
                        VideoSourceGroup{id(3), "Unused", "nothing", std::nullopt}};
    SourceInventory& s = doc.sources;
    // MADI sources are listed out of order (1.2 before 1.1). The report lists them as 1.1 L, 1.2,
    // 3.1 R, while the document itself must keep this order. 3.1 R is carried by no slot, so it
    // shows UNASSIGNED with a warning.
    s.madi_channels = {{1, 2, "", false, ""}, {1, 1, "L", false, "Kick"}, {3, 1, "R", true, "Spare"}};
    s.dante_channels = {{1, 5, false, "Vox"}};
    s.waves_channels = {{1, 1, false, ""}};
    s.milan_channels = {{2, 1, true, "Ambience"}};
    s.aes_channels = {{1, "R", false, ""}};
    // Both embedded sources are 2.3 but with group sizes 8 and 2. Only the size-8 one is carried
    // by the Deck slot; the other is listed on its own as UNASSIGNED.
    s.embedded_channels = {{2, 3, 8, false, "Emb", "grp"}, {2, 3, 2, false, "", ""}};

    // A slot with its own name is cited by that name in the sources tables, as "Cam 1 [Cams]
    // (Left)". Unnamed slots are cited by number, as "(CH2)".
    SdiAssignment left = slot(1, AudioSource{MadiChannel{1, 1, "L", false, "Kick"}}, true);
    left.name = "Left";
    // Document order is Spare, Cam 1, Ghost, Deck. The report groups them as Cams, then Decks,
    // then Ghost with its unknown group id 9, then the ungrouped Spare. Cam 1's Dante slot says
    // "Old vox" while the inventory says "Vox": the channel table shows the slot's text, and the
    // Dante table shows the inventory's. Its notes "Tone FAILED" earn a warning although the slot
    // is confirmed.
    doc.sdi_channels = {
        video("Spare", VideoSourceType::ST2022, "", std::nullopt,
              {slot(1, AudioSource{WavesChannel{1, 1, false, ""}}, true),
               slot(2, AudioSource{MilanChannel{2, 1, true, "Ambience"}}, true)}),
        video("Cam 1", VideoSourceType::SDI, "Rack 2", id(1),
              {left, slot(2, AudioSource{DanteChannel{1, 5, false, "Old vox"}}, true, "Tone FAILED"),
               slot(3, std::nullopt, false, "", true), slot(4, std::nullopt)}),
        video(
            "Ghost", VideoSourceType::NDI, "", id(9),
            {slot(1, AudioSource{AesChannel{1, "R", false, ""}}), slot(2, AudioSource{WavesChannel{1, 1, false, ""}})}),
        video("Deck", VideoSourceType::ST2110, "", id(2),
              {slot(1, AudioSource{EmbeddedChannel{2, 3, 8, false, "Emb", "grp"}}, true),
               slot(2, AudioSource{MadiChannel{1, 2, "", false, ""}}, true, "", true)}),
    };
    // The disabled channel is still listed in the ungrouped block with its slots.
    doc.sdi_channels[0].enabled = false;
    // Only one slot in the document is Verified, and the report's status word for it is
    // Incomplete.
    doc.sdi_channels[1].assignments[0].buzz_result = BuzzResult::Verified;
    return doc;
}

// One of two entries Verified: the listening picture.
std::vector<BuzzOutAssignment> half_verified() {
    // With the word Incomplete, a list with some but not all entries Verified selects the
    // listening picture. That is why the golden run asks only for assets/tumlet-listen.png.
    std::vector<BuzzOutAssignment> list(2, BuzzOutAssignment{AudioSource{MadiChannel{}}, {}, "", {}});
    list[0].status = VerificationStatus::Verified;
    return list;
}

// 2025-01-31 09:05:42 UTC. The report prints minutes only, as "2025-01-31 09:05 UTC", so the
// seconds must not show.
const auto kNow =
    time_point_cast<system_clock::duration>(sys_days{2025y / January / 31} + hours{9} + minutes{5} + seconds{42});
// Given explicit length 8 so that every byte is kept. This is what the picture reader hands back
// for any path.
const std::string kPng("\x89PNG\r\n\x1a\n", 8);

// The lambda copies the pointer. When asked is non-null, each path the exporter requests is
// appended in request order; the returned bytes never vary.
std::string small_report(std::vector<std::string>* asked = nullptr) {
    return exports::export_to_html(small_document(), half_verified(), kNow, [asked](std::string_view path) {
        if (asked) asked->emplace_back(path);
        return std::optional<std::string>(kPng);
    });
}

// A missing file reads as an empty string, which the caller asserts against before comparing.
std::string read_golden() {
    std::ifstream in(std::string(TUMLET_TEST_DATA) + "/reports/small_report.html", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Besides the whole text, checks which picture files were requested and that exporting leaves the
// document's lists unsorted.
TEST(HtmlReport, WholeTextOfTheSmallDocument) {
    std::vector<std::string> asked;
    const std::string html = small_report(&asked);
    const std::string golden = read_golden();
    ASSERT_FALSE(golden.empty());
    // On a mismatch the actual text is written to the temp folder, so it can be diffed or copied
    // over the golden file. ADD_FAILURE lets the remaining checks still run.
    if (html != golden) {
        const auto actual = std::filesystem::path(testing::TempDir()) / "small_report.html";
        std::ofstream(actual, std::ios::binary) << html;
        ADD_FAILURE() << "report differs from the golden file; this run's text: " << actual;
    }
    EXPECT_EQ(asked, std::vector<std::string>{"assets/tumlet-listen.png"});
    // The document is left as it was: its lists keep their order.
    EXPECT_EQ(small_document().sources.madi_channels[0].minor, 2u);
}

// The status word alone picks the CSS class. Completed gives ok, Errors/Incomplete gives error,
// and any other word gives incomplete, including lower-case "completed". The picture also depends
// on the list: Incomplete with 3 of 10 Verified gives listen, while 0 of 10 or 10 of 10 gives
// normal.
TEST(HtmlReport, StatusClassAndPicturePerWord) {
    std::vector<BuzzOutAssignment> ten(10, BuzzOutAssignment{AudioSource{MadiChannel{}}, {}, "", {}});
    auto three = ten;
    for (int i = 0; i < 3; ++i) three[i].status = VerificationStatus::Verified;
    auto all = ten;
    for (auto& a : all) a.status = VerificationStatus::Verified;
    const struct {
        const char* word;
        const std::vector<BuzzOutAssignment>* list;
        std::string_view css_class, picture;
    } cases[] = {
        {"Completed", &ten, "ok", exports::kPictureHappy},
        {"Errors/Incomplete", &three, "error", exports::kPictureWorry},
        {"Incomplete", &three, "incomplete", exports::kPictureListen},
        {"Incomplete", &ten, "incomplete", exports::kPictureNormal},
        {"Incomplete", &all, "incomplete", exports::kPictureNormal},
        {"No MADI Assignments", &three, "incomplete", exports::kPictureNormal},
        {"completed", &ten, "incomplete", exports::kPictureNormal},
    };
    // An empty list with Incomplete is checked after the loop: with nothing Verified it gets the
    // normal picture.
    const std::vector<BuzzOutAssignment> empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const auto look = exports::html_status_look(c.word, *c.list);
        EXPECT_EQ(look.css_class, c.css_class);
        EXPECT_EQ(look.picture, c.picture);
    }
    EXPECT_EQ(exports::html_status_look("Incomplete", empty).picture, exports::kPictureNormal);
}

// The keywords fail, error and missing count anywhere in the notes, in any ASCII case. "errorless"
// counts, while "fai l", "Mis-sing" and "fal" do not. A keyword after multi-byte UTF-8 text is
// still found.
TEST(HtmlReport, NotesKeywordsInAnyAsciiCase) {
    const struct {
        const char* notes;
        bool trouble;
    } cases[] = {
        {"", false},
        {"Tone FAILED", true},
        {"eRRor on L", true},
        {"MISSING", true},
        {"fine", false},
        {"fai l", false},
        {"Mis-sing", false},
        {"ÃRROR", false},
        {"xÃ©"
         "fail",
         true},
        {"errorless", true},
        {"fal", false},
    };
    for (const auto& c : cases) EXPECT_EQ(exports::notes_report_trouble(c.notes), c.trouble) << c.notes;
}

// Counts non-overlapping matches: the search resumes after each whole match, so "aa" occurs once
// in "aaa".
std::size_t count(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Covers empty header lines, the badge's UTC date, note-driven slot badges, a channel without
// slots, and an empty document.
TEST(HtmlReport, HeaderLinesAndBadgeRules) {
    // The reader finds no picture, so the report must hold no <img> at all.
    const auto no_picture = [](std::string_view) { return std::optional<std::string>(); };
    Document doc;
    doc.config.name = "New Configuration";
    doc.config.modified_at = "2024-05-01T23:30:00+02:00";
    // Completed, no author, no tester, no picture: the lines keep only their indentation.
    SdiAssignment verified = slot(1, AudioSource{MadiChannel{1, 5, "", false, ""}}, false, "missing tone");
    verified.buzz_result = BuzzResult::Verified;
    doc.sdi_channels = {video("Cam", VideoSourceType::SDI, "", std::nullopt, {verified}),
                        video("Empty", VideoSourceType::SDI, "", std::nullopt, {})};
    doc.sources.madi_channels = {{1, 5, "", false, ""}};
    // An empty buzz-out list; the status word here comes out Completed with the date from
    // modified_at.
    const std::string html = exports::export_to_html(doc, {}, kNow, no_picture);
    // With no picture, the picture line keeps only its indentation; missing author and tester
    // lines do the same below.
    EXPECT_NE(html.find("<header>\n                \n                <div class=\"titles\">"), std::string::npos);
    EXPECT_NE(html.find("New Configuration</div>\n                        \n                        <div><strong>"
                        "Generated:</strong> 2025-01-31 09:05 UTC</div>\n                        \n"),
              std::string::npos);
    // modified_at 23:30 at +02:00 is shown as 21:30 UTC on the same day.
    EXPECT_NE(html.find("<span class=\"badge ok\">Buzz Out Test: Completed - 2024-05-01 21:30 UTC</span>"),
              std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // Notes name a failure: error in both places, whatever the confirmation.
    EXPECT_EQ(count(html, "<span class=\"badge error\">\u26A0</span>"), 2u);
    // A channel without slots: the head and an empty body.
    EXPECT_NE(html.find("Empty</div><table><thead><tr><th style=\"width: 60px;\">Ch</th><th>Description</th>"
                        "<th>Audio</th><th style=\"width: 70px;\">Status</th></tr></thead><tbody></tbody></table>"),
              std::string::npos);

    // Confirmed without trouble: ok; unconfirmed: incomplete, in both places.
    doc.sdi_channels[0].assignments[0].notes = "ok";
    // Notes now hold no keyword, so confirmation alone decides. Confirmed gives the ok tick twice,
    // and unconfirmed gives the incomplete question mark twice.
    for (const bool confirmed : {true, false}) {
        doc.sdi_channels[0].assignments[0].confirmed = confirmed;
        const std::string badge =
            confirmed ? "<span class=\"badge ok\">\u2713</span>" : "<span class=\"badge incomplete\">?</span>";
        EXPECT_EQ(count(exports::export_to_html(doc, {}, kNow, no_picture), badge), 2u) << confirmed;
    }

    // Nothing at all: the Video Sources section holds only its heading, no source section.
    const std::string empty = exports::export_to_html(Document{}, {}, kNow, no_picture);
    // A default Document has no channels and no sources. The Video Sources section closes right
    // after its heading, and no source section follows.
    EXPECT_NE(empty.find("</header><div class=\"section\"><h2>Video Sources</h2></div><div style=\"margin-top: 40px;"),
              std::string::npos);
    // With no MADI slots at all, the word is "No MADI Assignments", styled incomplete.
    EXPECT_NE(empty.find("<span class=\"badge incomplete\">Buzz Out Test: No MADI Assignments</span>"),
              std::string::npos);
}

// Runs argv without a shell; its exit status.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The char pointers point into the strings of args, which is a by-value parameter and so
    // outlives the child's start.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Skipped without /usr/bin/python3. The tool writes a JSON file with parser faults, links, image
// sources and visible texts, which must match the lists below exactly.
TEST(HtmlReport, PythonHtmlParserReadsTheTexts) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    const auto folder = std::filesystem::path(testing::TempDir());
    const auto html = folder / "parsed_report.html", json = folder / "parsed_report.json";
    std::ofstream(html, std::ios::binary) << small_report();
    ASSERT_EQ(run({"/usr/bin/python3", std::string(TUMLET_TEST_DATA) + "/../tools/html_texts.py", html.string(),
                   json.string()}),
              0);
    std::ifstream in(json);
    const auto parsed = nlohmann::json::parse(in);
    // An empty faults array means the parser met nothing it reported as malformed.
    EXPECT_EQ(parsed["faults"], nlohmann::json::array());
    const std::string site = std::string(kMakerSite) + "/tumlet";
    EXPECT_EQ(parsed["links"], nlohmann::json::array({site}));
    // The one image is the listening picture, embedded as a PNG data URI; the tool reports it by
    // the prefix shown.
    EXPECT_EQ(parsed["images"], nlohmann::json::array({"data:image/png;base64,"}));
    const std::vector<std::string> texts = parsed["texts"].get<std::vector<std::string>>();
    const std::vector<std::string> expected{
        "Korvo | Tumlet – Audio Report", "Korvo | Tumlet – Audio Report", "Configuration:", "Stage <A> & B",
        "Author:", "Ann O'Neil", "Generated:", "2025-01-31 09:05 UTC", "Buzz Out Completed By:", "Tom",
        "Buzz Out Test: Incomplete", "Video Sources",
        // Cams, then Decks, then the unknown id, then the ungrouped block.
        "Group: Cams – Front & side", "SDI - Cam 1 (Rack 2) [Cams]", "Ch", "Description", "Audio", "Status", "CH1",
        "Kick", "M 1.01 L", "✓", "CH2", "Old vox", "D 1.05", "⚠", "CH3", "Muted", "🔇", "CH4", "Unassigned", "-",
        "Group: Decks", "ST 2110 - Deck [Decks]", "Ch", "Description", "Audio", "Status", "CH1", "Emb", "E 2.3", "✓",
        "CH2", "MADI 1.02", "M 1.02", "✓", "NDI - Ghost", "Ch", "Description", "Audio", "Status", "CH1", "AES 1.01 R",
        "A 1.01 R", "?", "CH2", "Waves 1.01", "W 1.01", "?", "Ungrouped Video Sources", "ST 2022 - Spare", "Ch",
        "Description", "Audio", "Status", "CH1", "Waves 1.01", "W 1.01", "✓", "CH2", "Ambience", "Mi 2.01", "✓",
        "MADI Sources", "MADI Channel", "Description", "Video Assignments", "Status", "1.1 L", "Kick",
        "Cam 1 [Cams] (Left)", "✓", "1.2", "Deck [Decks] (CH2)", "✓", "3.1 R", "Spare", "UNASSIGNED", "⚠",
        "Dante Sources", "Dante Channel", "Description", "Video Assignments", "Status", "D 1.05", "Vox",
        "Cam 1 [Cams] (CH2)", "⚠", "Waves Sources", "Waves Channel", "Description", "Video Assignments", "Status",
        "W 1.01", "Spare (CH1)", "Ghost (CH2)", "?", "Milan Sources", "Milan Channel", "Description",
        "Video Assignments", "Status", "Mi 2.01", "Ambience", "Spare (CH2)", "✓", "AES Sources", "AES Channel",
        "Description", "Video Assignments", "Status", "A 1.01 R", "Ghost (CH1)", "?", "Embedded Sources",
        "Embedded Channel", "Description", "Video Assignments", "Status", "E 2.3", "Emb", "Deck [Decks] (CH1)", "✓",
        "E 2.3", "UNASSIGNED", "⚠", "Report made by Korvo | Tumlet – Download from", site};
    // Texts come in reading order, so a change in group order, source sorting or badge glyphs
    // shows up here as a list difference.
    EXPECT_EQ(texts, expected);
}

}  // namespace
