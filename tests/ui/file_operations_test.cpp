/*
 * Exercises loading, saving, Save As and auto-save of configuration files on a fresh application
 * per test, under a private home with fake dialogs, console and clock. Tests copy fixture files
 * into the home and call the application's file methods directly. They then check the document,
 * current file, recent list, unsaved flag, revision and the settings file on disk. Loading accepts
 * a current and a legacy form and converts the legacy one, and every failure must leave all of
 * that state as it was. Saving keeps an earlier file intact when the write fails. Auto-save
 * rewrites only the current file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/app.hpp"
#include "models/app_settings.hpp"
#include "models/configuration_document.hpp"
#include "platform/core/utc_time.hpp"
#include "support/file_size_limit.hpp"
#include "support/temp_home.hpp"
#include "support/ui_driver.hpp"

namespace fs = std::filesystem;
using app::KorvoTumletApp;
using testing_support::FakeDialogs;
using testing_support::read_whole;
using testing_support::TempHome;
using testing_support::UiDriver;
using testing_support::write_whole;

namespace {

// Fixture files live in the config folder under the directory named by the TUMLET_TEST_DATA macro.
fs::path data(const char* name) { return fs::path(TUMLET_TEST_DATA) / "config" / name; }

// Message templates with one {} for the file path. kNotAConfiguration covers content that cannot
// be loaded as a configuration; kReport covers files recognised as exported reports.
const char* kNotAConfiguration =
    "Failed to load configuration: {}\n\nThe file does not appear to be a valid Tumlet configuration file.\n\n"
    "Please ensure the file was created by Korvo | Tumlet.";
const char* kReport =
    "Cannot load file: {}\n\nThis appears to be an exported report file, not a configuration file.\n\nTo load a "
    "configuration, please select a .tmlc file or a configuration .json file.";

// Replaces only the first {}; the pattern is taken by value, so the template is left untouched.
// Without a {}, find returns npos and std::string::replace throws out_of_range.
std::string fill(std::string pattern, const std::string& value) {
    return pattern.replace(pattern.find("{}"), 2, value);
}

// A fresh application object under a private home, with the fake services.
struct Fixture {
    UiDriver ui;
    // A reference into the driver. Because it is declared after ui, it binds to an
    // already-initialised member and lives exactly as long as ui.
    TempHome& home = ui.home;
    // Created in the constructor body from the driver's creation context and its update service.
    std::unique_ptr<KorvoTumletApp> app;

    Fixture() {
        auto cc = ui.creation_context();
        app = KorvoTumletApp::create(cc, ui.updates);
    }
    // Keeps the fixture's file name and overwrites an earlier copy, so one test can copy the same
    // fixture twice.
    fs::path copy(const char* fixture) {
        fs::path to = home.dir() / fixture;
        fs::copy_file(data(fixture), to, fs::copy_options::overwrite_existing);
        return to;
    }
    // The fake clock's time in the same text form as the document timestamps, for comparing with
    // modified_at.
    std::string now() const { return platform::format_rfc3339_utc(ui.clock.utc); }
    // Reads the settings back from disk, so tests see what was persisted and not in-memory state.
    std::optional<AppSettings> settings() const { return read_app_settings(read_whole(home.settings_file())); }
    // Clears earlier output so the next expectations see only the following operation's lines,
    // boxes and dialog calls.
    void clear_output() {
        ui.console.out_lines.clear();
        ui.console.err_lines.clear();
        ui.dialogs.boxes.clear();
        ui.dialogs.calls.clear();
    }
};

// The filters both the open and the save dialogs must offer, in this order.
std::vector<platform::FileFilter> expected_filters() {
    return {{"Tumlet Configuration", {"tmlc"}}, {"JSON files", {"json"}}, {"All files", {"*"}}};
}

// Compares names and extensions element by element, so order matters.
bool same_filters(const std::vector<platform::FileFilter>& a, const std::vector<platform::FileFilter>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].extensions != b[i].extensions) return false;
    return true;
}

}  // namespace

// Loading replaces the whole document: the AES channel added beforehand disappears. modified_at
// becomes the load time, the unsaved flag clears and the revision grows. The file is also recorded
// in the settings.
TEST(LoadConfiguration, CurrentFormReplacesTheDocument) {
    Fixture f;
    const fs::path path = f.copy("current_show.tmlc");
    f.app->doc().sources.aes_channels.push_back(AesChannel{1, "L", false, "old"});
    f.app->recent_files = {"/elsewhere/a.tmlc", path.string() + "/"};
    f.app->mark_changed();
    const auto revision = f.app->document_revision;
    // After the five-minute advance, the load time differs from the time at which the fixture was
    // created, so modified_at shows which one was kept.
    f.ui.clock.advance(std::chrono::minutes(5));

    ASSERT_TRUE(f.app->load_configuration_from_path(path));
    const KorvoTumletApp& a = *f.app;
    EXPECT_EQ(a.doc().config.name, "Current Show");
    EXPECT_EQ(a.doc().config.author, "Ana");
    EXPECT_EQ(a.doc().config.buzz_out_completed_by, "Ben");
    EXPECT_EQ(a.doc().config.buzz_out_completed_at, "2024-02-01T10:00:00+00:00");
    EXPECT_EQ(a.doc().config.created_at, "2024-01-02T03:04:05+00:00");
    EXPECT_EQ(a.doc().config.modified_at, f.now());  // not the file's
    ASSERT_EQ(a.doc().sources.madi_channels.size(), 1u);
    EXPECT_EQ(a.doc().sources.madi_channels[0].description, "Kick");
    EXPECT_EQ(a.doc().sources.dante_channels.size(), 1u);
    EXPECT_TRUE(a.doc().sources.aes_channels.empty());
    ASSERT_EQ(a.doc().sdi_channels.size(), 1u);
    EXPECT_EQ(a.doc().sdi_channels[0].assignments.size(), 2u);
    EXPECT_FALSE(a.has_unsaved_changes);
    EXPECT_GT(a.document_revision, revision);
    EXPECT_EQ(a.current_file, path);
    // Once in the list, at the front: the trailing-separator spelling was the same file.
    EXPECT_EQ(a.recent_files, (std::vector<fs::path>{path, "/elsewhere/a.tmlc"}));
    EXPECT_EQ(f.ui.console.out_lines, std::vector<std::string>{"Loaded new format configuration: Current Show"});
    EXPECT_TRUE(f.ui.console.err_lines.empty());
    EXPECT_TRUE(f.ui.dialogs.boxes.empty());
    // A successful load persists the last opened file and the recent list to the settings file.
    auto s = f.settings();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->last_opened_file, path);
    EXPECT_EQ(s->recent_files, a.recent_files);
}

// A current file is loaded first and given an embedded channel and a video group. The checks then
// show that the legacy load empties the Dante, embedded and video-group lists instead of keeping
// them.
TEST(LoadConfiguration, LegacyFormIsConverted) {
    Fixture f;
    ASSERT_TRUE(f.app->load_configuration_from_path(f.copy("current_show.tmlc")));
    f.app->doc().sources.embedded_channels.push_back(EmbeddedChannel{1, 1, 8, false, "", ""});
    f.app->doc().video_groups.push_back(VideoSourceGroup{platform::Uuid::new_v4(), "G", "", std::nullopt});
    f.clear_output();
    const fs::path path = f.copy("legacy_show.json");

    ASSERT_TRUE(f.app->load_configuration_from_path(path));
    const KorvoTumletApp& a = *f.app;
    EXPECT_EQ(a.doc().config.name, "Legacy Show");
    EXPECT_EQ(a.doc().config.created_at, "2019-05-06T07:08:09+00:00");
    EXPECT_EQ(a.doc().config.modified_at, f.now());
    ASSERT_EQ(a.doc().sources.madi_channels.size(), 3u);
    EXPECT_EQ(a.doc().sources.madi_channels[1], (MadiChannel{1, 1, "R", true, "Snare"}));
    EXPECT_EQ(a.doc().sources.madi_channels[2], (MadiChannel{1, 2, "L", false, "Lead"}));
    EXPECT_EQ(a.doc().sources.aes_channels, (std::vector<AesChannel>{{1, "L", false, "Desk L"}}));
    ASSERT_EQ(a.doc().sdi_channels.size(), 1u);
    ASSERT_EQ(a.doc().sdi_channels[0].assignments.size(), 4u);
    // The first assignment resolves to the value of the second MADI channel.
    EXPECT_EQ(a.doc().sdi_channels[0].assignments[0].assigned, AudioSource(a.doc().sources.madi_channels[1]));
    EXPECT_FALSE(a.doc().sdi_channels[0].assignments[1].assigned);  // an AES id resolves to nothing
    EXPECT_TRUE(a.doc().sources.dante_channels.empty() && a.doc().sources.embedded_channels.empty() &&
                a.doc().video_groups.empty());
    EXPECT_EQ(a.current_file, path);
    EXPECT_EQ(a.recent_files.front(), path);
    // Two entries: the legacy file at the front, then the current file loaded first.
    EXPECT_EQ(a.recent_files.size(), 2u);
    EXPECT_EQ(f.ui.console.out_lines,
              std::vector<std::string>{"Loaded and converted legacy format configuration: Legacy Show"});
}

// A file carrying both forms is reported as the current form.
TEST(LoadConfiguration, AFileOfBothFormsLoadsAsCurrent) {
    Fixture f;
    ASSERT_TRUE(f.app->load_configuration_from_path(f.copy("both_forms.json")));
    EXPECT_EQ(f.ui.console.out_lines, std::vector<std::string>{"Loaded new format configuration: Both Forms"});
}

// Each case must return false and show exactly one error box whose text also goes to the console.
// The config, MADI channels, current file, recent list, unsaved flag, revision and the settings
// file bytes must all stay unchanged.
TEST(LoadConfiguration, FailuresLeaveEverythingAsItWas) {
    Fixture f;
    const fs::path open = f.copy("current_show.tmlc");
    ASSERT_TRUE(f.app->load_configuration_from_path(open));
    // Sets the unsaved flag, so each case can check that a failed load does not clear it.
    f.app->mark_changed();
    const fs::path latin1 = f.home.dir() / "latin1.tmlc";
    // A byte that is not valid UTF-8 in the content; the cases below expect a File Read Error for
    // it, not a parse error.
    write_whole(latin1, "{\"name\": \"Caf\xE9\"}");
    // A byte that is not valid UTF-8 in the file name. The expected message shows the name
    // converted, not with the raw byte.
    const fs::path odd_name = f.home.dir() / "bad\xFFname.tmlc";
    write_whole(odd_name, "[]");
    const fs::path fifo = f.home.dir() / "pipe.tmlc";
    // mkfifo returns 0 on success; mode 0600 gives the owner read and write access.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path too_many_slots = f.home.dir() / "legacy_slots.json";
    std::string channels;
    // Joins 65 identical legacy channel entries with commas, with no comma before the first.
    for (int i = 0; i < 65; ++i)
        channels += std::string(i ? "," : "") + R"(["00000000-0000-4000-8000-0000000000c1", "C", 1, [], 4096])";
    write_whole(too_many_slots, R"({"name": "L", "madi_channels": [], "aes_channels": [], "sdi_channels": [)" +
                                    channels + R"(], "created_at": "c", "modified_at": "m"})");
    // The settings bytes after the first load, compared at the end to show that no failure rewrote
    // them.
    const std::string settings_before = read_whole(f.home.settings_file());

    struct Case {
        fs::path path;
        std::string title;
        std::string text;
    };
    const std::string missing = (f.home.dir() / "gone.tmlc").string();
    const std::string dir = f.home.dir().string();
    // Two titles split the failures: File Read Error when the bytes cannot be obtained or are not
    // UTF-8, and Configuration Load Error when they are read but are not a loadable configuration.
    const std::vector<Case> cases = {
        {f.copy("report.json"), "Configuration Load Error", fill(kReport, (f.home.dir() / "report.json").string())},
        {f.copy("other_shape.json"), "Configuration Load Error",
         fill(kNotAConfiguration, (f.home.dir() / "other_shape.json").string())},
        {f.copy("not_json.txt"), "Configuration Load Error",
         fill(kNotAConfiguration, (f.home.dir() / "not_json.txt").string())},
        {odd_name, "Configuration Load Error", fill(kNotAConfiguration, dir + "/bad\xEF\xBF\xBDname.tmlc")},
        {missing, "File Read Error",
         "Failed to read file: " + missing + "\n\nError: No such file or directory (os error 2)"},
        // Not a regular file: refused before any read, so a FIFO cannot block the program.
        {f.home.dir(), "File Read Error", "Failed to read file: " + dir + "\n\nError: Not a regular file"},
        {fifo, "File Read Error", "Failed to read file: " + fifo.string() + "\n\nError: Not a regular file"},
        // A legacy file whose channels would make more slots in all than the bound.
        {too_many_slots, "Configuration Load Error", fill(kNotAConfiguration, too_many_slots.string())},
        {latin1, "File Read Error",
         "Failed to read file: " + latin1.string() + "\n\nError: stream did not contain valid UTF-8"},
    };
    // Snapshots taken once before the loop; every case compares against them.
    const DocumentHeader config = f.app->doc().config;
    const auto madi = f.app->doc().sources.madi_channels;
    const auto recent = f.app->recent_files;
    const auto revision = f.app->document_revision;
    for (const auto& c : cases) {
        f.clear_output();
        EXPECT_FALSE(f.app->load_configuration_from_path(c.path));
        ASSERT_EQ(f.ui.dialogs.boxes.size(), 1u) << c.path;
        EXPECT_EQ(f.ui.dialogs.boxes[0].level, platform::MessageLevel::Error);
        EXPECT_EQ(f.ui.dialogs.boxes[0].title, c.title);
        EXPECT_EQ(f.ui.dialogs.boxes[0].text, c.text);
        EXPECT_EQ(f.ui.console.err_lines, std::vector<std::string>{c.text});
        EXPECT_TRUE(f.ui.console.out_lines.empty());
        EXPECT_EQ(f.app->doc().config, config);
        EXPECT_EQ(f.app->doc().sources.madi_channels, madi);
        EXPECT_EQ(f.app->current_file, open);
        EXPECT_EQ(f.app->recent_files, recent);
        EXPECT_TRUE(f.app->has_unsaved_changes);
        EXPECT_EQ(f.app->document_revision, revision);
    }
    EXPECT_EQ(read_whole(f.home.settings_file()), settings_before);
}

// A cancelled Open dialog leaves the default New Configuration document and prints nothing.
TEST(LoadConfiguration, ThroughTheOpenDialog) {
    Fixture f;
    f.ui.dialogs.answers.push_back(std::nullopt);  // cancelled
    f.app->load_configuration();
    ASSERT_EQ(f.ui.dialogs.calls.size(), 1u);
    EXPECT_EQ(f.ui.dialogs.calls[0].kind, FakeDialogs::Call::Open);
    EXPECT_TRUE(same_filters(f.ui.dialogs.calls[0].filters, expected_filters()));
    EXPECT_FALSE(f.ui.dialogs.calls[0].folder);
    EXPECT_EQ(f.app->doc().config.name, "New Configuration");
    EXPECT_TRUE(f.ui.console.out_lines.empty() && f.ui.dialogs.boxes.empty());

    // The dialog's answer leads to the same load as load_configuration_from_path.
    f.ui.dialogs.answers.push_back(f.copy("current_show.tmlc"));
    f.app->load_configuration();
    EXPECT_EQ(f.app->doc().config.name, "Current Show");
}

// With the default name, save_configuration opens the rename popup with that name as its text,
// even though a current file is set. No dialog opens, the file keeps its bytes and the unsaved
// flag stays set.
TEST(SaveConfiguration, DefaultNameOpensRenameInstead) {
    Fixture f;
    const fs::path path = f.copy("both_forms.json");
    f.app->current_file = path;  // even with a current file
    const std::string before = read_whole(path);
    f.app->mark_changed();
    f.app->save_configuration();
    EXPECT_TRUE(f.app->session().rename.open);
    EXPECT_EQ(f.app->session().rename.text, "New Configuration");
    EXPECT_TRUE(f.ui.dialogs.calls.empty());
    EXPECT_EQ(read_whole(path), before);
    EXPECT_TRUE(f.app->has_unsaved_changes);

    // Only the exact text counts.
    f.app->session().rename.open = false;
    // A name differing only in case is not the default, so the popup stays closed and the current
    // file is rewritten.
    f.app->doc().config.name = "new configuration";
    f.app->save_configuration();
    EXPECT_FALSE(f.app->session().rename.open);
    EXPECT_NE(read_whole(path), before);
}

TEST(SaveConfiguration, SaveAsProposesAName) {
    struct Case {
        std::string name;
        std::optional<fs::path> current;
        std::optional<fs::path> folder;
        std::string proposed;
    };
    const std::vector<Case> cases = {
        {"Stadium", std::nullopt, std::nullopt, "Stadium.tmlc"},
        {"", std::nullopt, std::nullopt, "Audio Configuration.tmlc"},
        {"New Configuration", std::nullopt, std::nullopt, "New Configuration.tmlc"},
        {"Stadium", fs::path("/shows/2024/final.json"), fs::path("/shows/2024"), "final.json"},
        {"Stadium", fs::path("relative.tmlc"), std::nullopt, "relative.tmlc"},
        {"Stadium", fs::path("/shows/caf\xE9.tmlc"), fs::path("/shows"), "caf\xEF\xBF\xBD.tmlc"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.app->doc().config.name = c.name;
        f.app->current_file = c.current;
        f.app->mark_changed();
        f.ui.dialogs.answers.push_back(std::nullopt);  // cancelled: nothing changes
        f.app->save_configuration_as(std::nullopt);
        ASSERT_EQ(f.ui.dialogs.calls.size(), 1u);
        const auto& call = f.ui.dialogs.calls[0];
        EXPECT_EQ(call.kind, FakeDialogs::Call::Save);
        EXPECT_TRUE(same_filters(call.filters, expected_filters()));
        EXPECT_EQ(call.folder, c.folder) << c.proposed;
        EXPECT_EQ(call.proposed_name, c.proposed);
        EXPECT_TRUE(f.app->has_unsaved_changes);
        EXPECT_EQ(f.app->current_file, c.current);
        EXPECT_TRUE(f.app->recent_files.empty());
        EXPECT_TRUE(f.ui.console.out_lines.empty() && f.ui.console.err_lines.empty() && !f.app->notification.text);
        // A cancelled Save As persists nothing, so no settings file appears in the fresh home.
        EXPECT_FALSE(fs::exists(f.home.settings_file()));
    }
}

TEST(SaveConfiguration, WritesTheDocumentAndRecordsTheFile) {
    Fixture f;
    const fs::path loaded = f.copy("current_show.tmlc");
    ASSERT_TRUE(f.app->load_configuration_from_path(loaded));
    const std::string modified_in_memory = f.app->doc().config.modified_at;
    f.clear_output();
    // After the 90-second advance, the saved modification time differs from the one set at load.
    f.ui.clock.advance(std::chrono::seconds(90));

    // Save without edits: no dialog, version and a new modification time.
    f.app->save_configuration();
    EXPECT_TRUE(f.ui.dialogs.calls.empty());
    auto doc = read_configuration_document(read_whole(loaded));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->version, "2.1");
    EXPECT_EQ(doc->modified_at, f.now());
    EXPECT_EQ(doc->created_at, "2024-01-02T03:04:05+00:00");
    EXPECT_EQ(doc->madi_channels, f.app->doc().sources.madi_channels);
    EXPECT_EQ(doc->sdi_channels, f.app->doc().sdi_channels);
    EXPECT_EQ(f.app->doc().config.modified_at, modified_in_memory);  // the open configuration keeps its time
    EXPECT_EQ(f.ui.console.out_lines, std::vector<std::string>{"Configuration saved successfully"});

    // Save As to a new file with an empty name.
    f.app->doc().config.name = "";
    f.app->mark_changed();
    const fs::path target = f.home.dir() / "renamed.tmlc";
    f.ui.dialogs.answers.push_back(target);
    f.app->save_configuration_as(std::nullopt);
    auto written = read_configuration_document(read_whole(target));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->name, "Audio Configuration");
    EXPECT_EQ(f.app->doc().config.name, "");
    EXPECT_FALSE(f.app->has_unsaved_changes);
    EXPECT_EQ(f.app->current_file, target);
    EXPECT_EQ(f.app->recent_files, (std::vector<fs::path>{target, loaded}));
    EXPECT_EQ(f.settings()->last_opened_file, target);
}

// Under a 2048-byte file-size limit, with 200 extra MADI channels, the write fails part way. A
// save failure goes to the console and the notification, not to a box. The old file keeps its
// bytes and the document stays unsaved.
TEST(SaveConfiguration, WriteFailureKeepsTheOldFileAndSaysSo) {
    Fixture f;
    const fs::path path = f.copy("current_show.tmlc");
    ASSERT_TRUE(f.app->load_configuration_from_path(path));
    const std::string before = read_whole(path);
    for (std::uint32_t i = 1; i <= 200; ++i)
        f.app->doc().sources.madi_channels.push_back(MadiChannel{1, i, "L", false, "Long enough"});
    f.app->mark_changed();
    f.clear_output();

    {
        // The disk fills up part way through the write.
        testing_support::FileSizeLimit full_disk(2048);
        ASSERT_TRUE(full_disk.active());
        f.app->save_configuration();
    }

    const std::string message = "Failed to save configuration: File too large (os error 27)";
    EXPECT_EQ(f.ui.console.err_lines, std::vector<std::string>{message});
    EXPECT_EQ(f.app->notification.text, message);
    EXPECT_TRUE(f.ui.dialogs.boxes.empty());
    EXPECT_TRUE(f.ui.console.out_lines.empty());
    EXPECT_EQ(read_whole(path), before);
    EXPECT_TRUE(f.app->has_unsaved_changes);
    EXPECT_EQ(f.app->current_file, path);

    // Save As into a folder that does not exist.
    f.clear_output();
    // Save As into a missing folder fails; the current file and the recent list keep their old
    // values.
    f.ui.dialogs.answers.push_back(f.home.dir() / "nope" / "x.tmlc");
    f.app->save_configuration_as(std::nullopt);
    EXPECT_EQ(f.ui.console.err_lines,
              std::vector<std::string>{"Failed to save configuration: No such file or directory (os error 2)"});
    EXPECT_EQ(f.app->current_file, path);
    EXPECT_EQ(f.app->recent_files, std::vector<fs::path>{path});
}

// Auto-save with no current file does nothing. With one, it writes the unsaved edits but leaves
// the unsaved flag set, writes no settings and prints nothing. A failure goes only to the console,
// never to the notification.
TEST(AutoSave, RewritesTheCurrentFileAndNothingElse) {
    Fixture f;
    f.app->auto_save_config();  // no current file: nothing at all
    EXPECT_TRUE(f.ui.console.out_lines.empty() && f.ui.console.err_lines.empty());

    const fs::path path = f.copy("current_show.tmlc");
    ASSERT_TRUE(f.app->load_configuration_from_path(path));
    // Removed so that its absence afterwards shows auto-save did not recreate it.
    fs::remove(f.home.settings_file());
    f.clear_output();
    f.app->doc().sources.madi_channels.push_back(MadiChannel{1, 2, "R", false, "Unsaved edit"});
    f.app->mark_changed();
    f.app->auto_save_config();
    auto doc = read_configuration_document(read_whole(path));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->madi_channels.size(), 2u);
    EXPECT_TRUE(f.app->has_unsaved_changes);
    EXPECT_FALSE(fs::exists(f.home.settings_file()));
    EXPECT_TRUE(f.ui.console.out_lines.empty() && f.ui.console.err_lines.empty());

    f.app->current_file = f.home.dir() / "nope" / "x.tmlc";
    f.app->auto_save_config();
    EXPECT_EQ(f.ui.console.err_lines,
              std::vector<std::string>{"Auto-save failed: No such file or directory (os error 2)"});
    EXPECT_FALSE(f.app->notification.text);
}

// No mark_changed here, yet the save is still attempted. Encoding fails on the text that is not
// UTF-8 before the file is touched, so the old bytes remain and only a console line reports it.
TEST(AutoSave, ADocumentThatCannotBeEncodedIsReportedAndTheFileKept) {
    Fixture f;
    const fs::path path = f.copy("current_show.tmlc");
    ASSERT_TRUE(f.app->load_configuration_from_path(path));
    const std::string before = read_whole(path);
    f.clear_output();
    f.app->doc().sources.madi_channels.push_back(MadiChannel{1, 2, "R", false, "Caf\xE9"});  // not UTF-8
    f.app->auto_save_config();
    EXPECT_EQ(f.ui.console.err_lines, std::vector<std::string>{"Auto-save failed: a text is not UTF-8"});
    EXPECT_TRUE(f.ui.console.out_lines.empty());
    EXPECT_EQ(read_whole(path), before);
    EXPECT_FALSE(f.app->notification.text);
}
