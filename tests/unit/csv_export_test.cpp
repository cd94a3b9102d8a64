/*
 * Checks export_to_csv against a stored golden file, exact texts for edge layouts, and what
 * Python's csv module reads back. parse_with_python writes the CSV to a scratch directory, runs a
 * script through python_oracle that parses it strictly and dumps the rows as JSON, and loads that
 * JSON. The cases cover which sections appear, how the file ends, quoting of commas, quotes and
 * line breaks, and the apostrophe put before a cell that starts with =, +, -, @, tab or carriage
 * return.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exports/csv_export.hpp"
#include "python_oracle.hpp"
#include "report_fixture.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using report_fixture::slot;
using report_fixture::video;

TEST(CsvExport, GoldenSmallShowByteForByte) {
    const Document doc = report_fixture::small_show();
    const Document before = doc;
    // The export must match the stored file byte for byte.
    EXPECT_EQ(exports::export_to_csv(doc), python_oracle::read_file(TUMLET_TEST_DATA "/exports/small_show.csv"));
    EXPECT_EQ(doc, before);  // the report sorts copies, never the document's lists
}

TEST(CsvExport, SectionsThatAreLeftOutAndTheFileEnding) {
    struct Case {
        const char* what;
        Document doc;
        const char* text;
    };
    Document one_source;
    one_source.sources.aes_channels = {{2, "L", false, ""}};
    Document groups_only;
    groups_only.video_groups = {{report_fixture::id("0a1b2c3d-0000-4000-8000-000000000001"), "G", "", std::nullopt}};
    // The groups section appears only when groups exist, and a source section only when that kind
    // has channels.
    const Case cases[] = {
        {"empty document: the video section alone, two line feeds at the end", Document{},
         "=== VIDEO SOURCE CHANNEL ASSIGNMENTS ===\n"
         "Type,Name,Group,Location,Embedded Channels,Audio Source,Audio Name,Audio Type,Status\n\n"},
        {"a source section ends the file with one line feed", one_source,
         "=== VIDEO SOURCE CHANNEL ASSIGNMENTS ===\n"
         "Type,Name,Group,Location,Embedded Channels,Audio Source,Audio Name,Audio Type,Status\n\n\n"
         "=== AES CHANNEL ASSIGNMENTS ===\n"
         "AES Channel,Description,Muted,SDI Assignments,Assignment Details\n"
         "A 1.02 L,,NO,UNASSIGNED,\"No assignments\"\n"},
        {"a group no channel names counts none", groups_only,
         "=== VIDEO SOURCE GROUPS ===\n"
         "Group Name,Description,Color (RGB),Member Count\n"
         "G,,\"None\",0\n\n\n"
         "=== VIDEO SOURCE CHANNEL ASSIGNMENTS ===\n"
         "Type,Name,Group,Location,Embedded Channels,Audio Source,Audio Name,Audio Type,Status\n\n"},
    };
    // Each case's what text is printed on failure.
    for (const Case& c : cases) EXPECT_EQ(exports::export_to_csv(c.doc), c.text) << c.what;
}

// The CSV as Python's csv module reads it: one list of cells per row.
std::vector<std::vector<std::string>> parse_with_python(const std::string& csv_text) {
    const testing_support::ScratchDir dir;
    const fs::path csv_file = dir.path() / "cells.csv", json_file = dir.path() / "cells.json";
    python_oracle::write_file(csv_file, csv_text);
    python_oracle::run(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows = list(csv.reader(f, strict=True))\n"
        "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
        "    json.dump(rows, f)\n",
        {csv_file.string(), json_file.string()});
    // Parsing without exceptions yields a non-array on bad input, giving no rows and so failing
    // the row-count assertion.
    const auto rows = nlohmann::json::parse(python_oracle::read_file(json_file), nullptr, false);
    if (!rows.is_array()) return {};
    return rows.get<std::vector<std::vector<std::string>>>();
}

TEST(CsvExport, CellsReadBackByPythonsCsvModule) {
    struct Case {
        std::string text;      // typed by the user into every text field
        std::string expected;  // the cell a spreadsheet program reads
    };
    const Case cases[] = {
        {"Cam 1", "Cam 1"},
        {"B\xC3\xBChne a=b", "B\xC3\xBChne a=b"},
        {"Stage, left", "Stage, left"},
        {"The \"A\" cam", "The \"A\" cam"},
        {"two\nlines", "two\nlines"},
        {"carriage\rreturn", "carriage\rreturn"},
        {"crlf\r\nend", "crlf\r\nend"},
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+44 20", "'+44 20"},
        {"-6 dB", "'-6 dB"},
        {"@cmd", "'@cmd"},
        {"\tindent", "'\tindent"},
        {"\rlead", "'\rlead"},
        {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
    };

    Document doc;
    for (const Case& c : cases) {
        const platform::Uuid group_id = platform::Uuid::new_v4();
        doc.video_groups.push_back({group_id, c.text, c.text, std::nullopt});
        doc.sdi_channels.push_back(video(VideoSourceType::SDI, c.text.c_str(), c.text.c_str(), group_id,
                                         {slot("CH1", MadiChannel{1, 1, "L", false, c.text})}));
    }
    doc.sources.madi_channels = {{1, 1, "L", false, "Lead"}};

    const auto rows = parse_with_python(exports::export_to_csv(doc));

    const std::size_t n = std::size(cases);
    // groups: 2 headings, n rows, 2 empty; video: the same; MADI: 2 headings, 1 row (the final
    // line feed ends it, no row after it).
    ASSERT_EQ(rows.size(), 2 * (4 + n) + 3);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& e = cases[i].expected;
        // Group row: name, description, "None" for no color, and one member.
        EXPECT_EQ(rows[2 + i], (std::vector<std::string>{e, e, "None", "1"})) << "group, case " << i;
        // The groups block takes n + 4 rows and the video headings two more, so video rows start
        // at n + 6.
        EXPECT_EQ(rows[n + 6 + i], (std::vector<std::string>{"SDI", e, e, e, "1", "1.1 L", e, "MADI", "OK"}))
            << "video channel, case " << i;
    }
    // The source row names every channel; the details cell is always quoted.
    const std::vector<std::string>& madi = rows[2 * n + 10];
    ASSERT_EQ(madi.size(), 5u);
    // Only the start of a whole cell is guarded, so later names joined with "; " keep the text as
    // typed.
    std::string names = cases[0].expected, details = cases[0].expected + " (CH1)";
    for (std::size_t i = 1; i < n; ++i) {
        names += "; " + cases[i].text;
        details += "; " + cases[i].text + " (CH1)";
    }
    EXPECT_EQ(madi, (std::vector<std::string>{"1.1 L", "Lead", "NO", names, details}));
}

// A comma or quote forces quoting with doubled quotes, a leading minus or equals gets an
// apostrophe, and the details cell is quoted even when nothing in it needs it.
TEST(CsvExport, QuotesOnlyWhereNeeded) {
    Document doc;
    doc.sdi_channels.push_back(video(VideoSourceType::NDI, "a,b", "say \"hi\"", std::nullopt, {}));
    doc.sdi_channels.push_back(video(VideoSourceType::SDI, "-1", "plain", std::nullopt, {}));
    doc.sources.dante_channels = {{1, 1, false, "=x"}};
    doc.sdi_channels[1].assignments = {slot("\"q\"", DanteChannel{1, 1, false, ""})};
    doc.sdi_channels[1].embedded_audio_count = 1;
    EXPECT_EQ(exports::export_to_csv(doc),
              "=== VIDEO SOURCE CHANNEL ASSIGNMENTS ===\n"
              "Type,Name,Group,Location,Embedded Channels,Audio Source,Audio Name,Audio Type,Status\n"
              "NDI,\"a,b\",None,\"say \"\"hi\"\"\",0,UNASSIGNED,,,EMPTY\n"
              "SDI,'-1,None,plain,1,D 1.01,Dante 1.01,Dante,OK\n\n\n"
              "=== DANTE CHANNEL ASSIGNMENTS ===\n"
              "DANTE Channel,Description,Muted,SDI Assignments,Assignment Details\n"
              "D 1.01,'=x,NO,'-1,\"'-1 (\"\"q\"\")\"\n");
}

}  // namespace
