/*
 * Runs the CSV and JSON exports through the shell as ExportCase entries, each started from the
 * File menu or by its key chord. The tests check the save dialog request, the file text, error
 * boxes, that a failed write leaves an earlier file whole, and the JSON-only paths where
 * serialization fails or a report is loaded as a configuration. The expected text is rebuilt from
 * the same document with export_to_csv or export_to_json. For JSON, the time is read back out of
 * the written file.
 */
#include <fmt/format.h>

#include <functional>

#include "exports/csv_export.hpp"
#include "exports/json_report.hpp"
#include "platform/core/utc_time.hpp"
#include "shell_fixture.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_home.hpp"

using app::KorvoTumletApp;

namespace {

using testing_support::read_whole;
using testing_support::write_whole;
namespace fs = std::filesystem;

// Appended to the error box text for every failed write.
const char* kCheckTheFile = "\n\nPlease check that the file is not open in another program.";

// The report's "generated_utc"; the test fails when it is missing or not RFC 3339.
std::chrono::system_clock::time_point generated_time(const std::string& report) {
    const std::string key = "\"generated_utc\": \"";
    const auto at = report.find(key);
    EXPECT_NE(at, std::string::npos);
    // Returns the epoch so the caller can go on. The EXPECT has already recorded the failure.
    if (at == std::string::npos) return {};
    const auto start = at + key.size();
    // The value runs from just after the key to the next double quote. If that quote is missing,
    // find gives npos and substr keeps the rest of the text.
    const auto time = platform::parse_rfc3339(std::string_view(report).substr(start, report.find('"', start) - start));
    EXPECT_TRUE(time);
    return time.value_or(std::chrono::system_clock::time_point{});
}

// A CSV or JSON export as the shell starts it, and what it must write.
struct ExportCase {
    const char* kind;  // "CSV" or "JSON"
    const char* menu_item;
    ImGuiKeyChord chord;
    std::vector<platform::FileFilter> filters;
    const char* suffix;
    // What the file must hold, given what was written (the report carries its own time).
    std::function<std::string(const KorvoTumletApp&, const std::string& written)> text;
};

std::vector<ExportCase> export_cases() {
    return {
        {"CSV",
         "Export to CSV",
         ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_C,
         {{"CSV files", {"csv"}}, {"All files", {"*"}}},
         "_routing.csv",
         [](const KorvoTumletApp& app, const std::string&) { return exports::export_to_csv(app.doc()); }},
        {"JSON",
         "Export to JSON",
         ImGuiMod_Ctrl | ImGuiKey_J,
         {{"JSON files", {"json"}}, {"All files", {"*"}}},
         "_routing_report.json",
         [](const KorvoTumletApp& app, const std::string& written) {
             // value() throws if the export fails, which fails the test.
             return exports::export_to_json(app.doc(), generated_time(written)).value();
         }},
    };
}

bool same_filters(const std::vector<platform::FileFilter>& a, const std::vector<platform::FileFilter>& b) {
    // Filters must match in order as well as in content.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].extensions != b[i].extensions) return false;
    return true;
}

// A few sources and a video channel carrying one of them.
void fill(KorvoTumletApp& app, const std::string& name) {
    Document& d = app.doc();
    // The name is what the proposed file names are built from, for example "Show" plus
    // "_routing.csv".
    d.config.name = name;
    d.sources.madi_channels = {{1, 2, "R", false, "Keys"}, {1, 1, "L", true, ""}};
    SdiChannel sdi = SdiChannel::create(1, 2);
    // Only the second assignment of the new SDI channel is routed.
    sdi.assignments[1].assigned = MadiChannel{1, 1, "L", true, ""};
    d.sdi_channels = {sdi};
}

}  // namespace

TEST_F(ShellTest, ExportsFromTheMenuAndTheShortcutWriteTheWholeText) {
    for (const ExportCase& c : export_cases()) {
        // start() runs on every pass, so each route gets a fresh app.
        for (const bool by_menu : {true, false}) {
            SCOPED_TRACE(std::string(c.kind) + (by_menu ? " from the menu" : " from the shortcut"));
            start();
            fill(*app, "Show");
            const fs::path target = docs() / (std::string("out.") + c.kind);
            // An earlier file at the target checks that it is replaced whole.
            write_whole(target, "an earlier file that is replaced");
            ui->dialogs.answers.push_back(target);
            ui->frame();
            // The clock is read before the export runs, so the report's time can be bounded from
            // both sides.
            const auto started = ui->clock.utc;
            if (by_menu)
                menu({"File", c.menu_item});
            else
                ui->chord(c.chord);

            ASSERT_EQ(ui->dialogs.calls.size(), 1u);
            const auto& call = ui->dialogs.calls[0];
            EXPECT_EQ(call.kind, testing_support::FakeDialogs::Call::Save);
            EXPECT_TRUE(same_filters(call.filters, c.filters));
            EXPECT_FALSE(call.folder);
            EXPECT_EQ(call.proposed_name, std::string("Show") + c.suffix);
            const std::string written = read_whole(target);
            EXPECT_EQ(written, c.text(*app, written));
            if (std::string_view(c.kind) == "JSON") {
                EXPECT_GE(generated_time(written), started) << "the clock is read when the report is built";
                EXPECT_LE(generated_time(written), ui->clock.utc);
            }
            // A successful export shows no box, logs no error, sets no notification and does not
            // mark the document changed.
            EXPECT_TRUE(ui->dialogs.boxes.empty());
            EXPECT_TRUE(ui->console.err_lines.empty());
            EXPECT_FALSE(app->has_unsaved_changes);
            EXPECT_FALSE(app->notification.text);
        }
    }
}

TEST_F(ShellTest, ExportCancelledWritesNothingAndAnEmptyNameIsProposedAsIs) {
    for (const ExportCase& c : export_cases()) {
        SCOPED_TRACE(c.kind);
        start();
        fill(*app, "");
        // A nullopt answer is a cancelled save dialog.
        ui->dialogs.answers.push_back(std::nullopt);
        ui->chord(c.chord);
        ASSERT_EQ(ui->dialogs.calls.size(), 1u);
        // With an empty configuration name the proposal is the bare suffix, such as
        // "_routing.csv".
        EXPECT_EQ(ui->dialogs.calls[0].proposed_name, c.suffix);
        EXPECT_TRUE(fs::is_empty(docs()));
        EXPECT_TRUE(ui->dialogs.boxes.empty());
        EXPECT_TRUE(ui->console.err_lines.empty());
    }
}

TEST_F(ShellTest, ExportThatCannotBeWrittenShowsItsBoxAndLeavesTheEarlierFileWhole) {
    for (const ExportCase& c : export_cases()) {
        SCOPED_TRACE(c.kind);
        start();
        fill(*app, "Show");
        // 200 Dante channels make either export longer than the 2048-byte limit used below.
        for (std::uint32_t i = 0; i < 200; ++i)
            app->doc().sources.dante_channels.push_back({1, i, false, "long enough"});

        // A folder that does not exist.
        ui->dialogs.answers.push_back(docs() / "missing" / "out");
        ui->chord(c.chord);
        // OS error 2 is ENOENT, raised because the folder is missing.
        const std::string no_folder = "No such file or directory (os error 2)";
        EXPECT_EQ(ui->console.err_lines,
                  std::vector<std::string>{fmt::format("Failed to save {} file: {}", c.kind, no_folder)});
        ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
        EXPECT_EQ(ui->dialogs.boxes[0].level, platform::MessageLevel::Error);
        EXPECT_EQ(ui->dialogs.boxes[0].title, "Export Error");
        EXPECT_EQ(ui->dialogs.boxes[0].text,
                  fmt::format("Failed to save {} file:\n\n{}{}", c.kind, no_folder, kCheckTheFile));

        // The disk fills up part way through: the earlier file stays as it was.
        const fs::path target = docs() / "earlier";
        write_whole(target, "earlier");
        ui->console.err_lines.clear();
        ui->dialogs.boxes.clear();
        ui->dialogs.answers.push_back(target);
        {
            // The limit lasts only for this block, so the checks below run without it.
            testing_support::FileSizeLimit limit(2048);
            ASSERT_TRUE(limit.active());
            // The export methods are called directly here, since the dialog answer is already
            // queued.
            if (std::string(c.kind) == "CSV")
                app->export_csv_to_file();
            else
                app->export_json_report_to_file();
        }
        // OS error 27 is EFBIG, raised when a write goes past the file size limit.
        const std::string too_large = "File too large (os error 27)";
        EXPECT_EQ(ui->console.err_lines,
                  std::vector<std::string>{fmt::format("Failed to save {} file: {}", c.kind, too_large)});
        ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
        EXPECT_EQ(ui->dialogs.boxes[0].text,
                  fmt::format("Failed to save {} file:\n\n{}{}", c.kind, too_large, kCheckTheFile));
        EXPECT_EQ(read_whole(target), "earlier");
        // Exactly one entry, the earlier file, shows that no partial or temporary file was left
        // next to it.
        EXPECT_EQ(std::distance(fs::directory_iterator(docs()), fs::directory_iterator()), 1)
            << "no temporary file left behind";
    }
}

TEST_F(ShellTest, JsonReportWithTextThatIsNotUtf8ShowsTheSerializeErrorBeforeAnyDialog) {
    start();
    fill(*app, "Show");
    // "Cam " is four bytes, so the bad byte is at position 4, as the message states.
    app->doc().sdi_channels[0].name = "Cam \xFF";
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_J);
    const std::string error = "JSON serialize error: invalid UTF-8 byte 0xFF at position 4 of a \"name\" text";
    // The report is built before the save dialog opens, so a serialize error means no dialog is
    // ever asked for.
    EXPECT_TRUE(ui->dialogs.calls.empty());
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{"Failed to generate JSON report: " + error});
    ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
    EXPECT_EQ(ui->dialogs.boxes[0].level, platform::MessageLevel::Error);
    EXPECT_EQ(ui->dialogs.boxes[0].title, "Export Error");
    EXPECT_EQ(ui->dialogs.boxes[0].text, "Failed to generate JSON report:\n\n" + error);
}

TEST_F(ShellTest, JsonReportOpenedAsAConfigurationIsRefusedAsAReport) {
    start();
    fill(*app, "Show");
    const fs::path report = docs() / "Show_routing_report.json";
    ui->dialogs.answers.push_back(report);
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_J);
    ASSERT_TRUE(fs::exists(report));

    // Snapshot of the document: a refused load must leave it equal to this.
    const Document before = app->doc();
    ui->dialogs.answers.push_back(report);
    menu({"File", "Load Configuration"});
    ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
    EXPECT_EQ(ui->dialogs.boxes[0].title, "Configuration Load Error");
    EXPECT_EQ(ui->dialogs.boxes[0].text,
              "Cannot load file: " + report.string() +
                  "\n\nThis appears to be an exported report file, not a configuration file.\n\nTo load a "
                  "configuration, please select a .tmlc file or a configuration .json file.");
    EXPECT_EQ(app->doc(), before);
}

TEST_F(ShellTest, ExportItemsStandBetweenEditAuthorAndQuit) {
    start();
    ui->click("##MainMenuBar", "File");
    ui->frames(2);
    // The top edge's y value; a smaller y means higher up in the menu.
    auto top = [&](std::string_view label) { return ui->get("", label).rect.Min.y; };
    EXPECT_LT(top("Edit Author"), top("Export to JSON"));
    EXPECT_LT(top("Export to JSON"), top("Export to CSV"));
    EXPECT_LT(top("Export to CSV"), top("Quit"));
}
