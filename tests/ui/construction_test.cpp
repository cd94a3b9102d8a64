/*
 * Tests how the application object is built from the settings file and how it writes that file
 * back. Each test uses a UiDriver that owns a temporary home, a captured console and a recorder
 * for dialog boxes, and start creates the app from the driver's creation context. The cases cover
 * missing or unreadable settings falling back to defaults without rewriting the file, a
 * last-opened file that is gone or fails to load, the settings path following XDG_CONFIG_HOME or
 * HOME, and how save failures are reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/app.hpp"
#include "models/app_settings.hpp"
#include "support/temp_home.hpp"
#include "support/ui_driver.hpp"

namespace fs = std::filesystem;
using app::KorvoTumletApp;
using app::Visuals;
using testing_support::read_whole;
using testing_support::TempHome;
using testing_support::UiDriver;
using testing_support::write_whole;

namespace {

// Fixture configuration files live under TUMLET_TEST_DATA/config.
fs::path data(const char* name) { return fs::path(TUMLET_TEST_DATA) / "config" / name; }

// The folder is created first because the settings file may not have a parent yet. The call to
// value() assumes serialising the settings succeeds.
void write_settings(const TempHome& home, const AppSettings& s) {
    fs::create_directories(home.settings_file().parent_path());
    write_whole(home.settings_file(), write_app_settings(s).value());
}

std::unique_ptr<KorvoTumletApp> start(UiDriver& ui) {
    auto cc = ui.creation_context();
    return KorvoTumletApp::create(cc, ui.updates);
}

}  // namespace

// Without a settings file the settings folder is still created, but no file is written and nothing
// is printed or shown.
TEST(Construction, WithoutSettingsStartsEmptyAndWritesNothing) {
    UiDriver ui;
    const TempHome& home = ui.home;
    auto app = start(ui);
    EXPECT_EQ(app->doc().config.name, "New Configuration");
    EXPECT_EQ(app->theme_mode, ThemeMode::System);
    EXPECT_TRUE(app->recent_files.empty());
    EXPECT_FALSE(app->current_file);
    EXPECT_EQ(app->default_author, "");
    EXPECT_TRUE(fs::is_directory(home.settings_file().parent_path()));
    EXPECT_FALSE(fs::exists(home.settings_file()));
    EXPECT_TRUE(ui.console.out_lines.empty() && ui.console.err_lines.empty() && ui.dialogs.boxes.empty());
}

TEST(Construction, UnreadableSettingsFallBackToDefaultsSilently) {
    // Each text is rejected as a whole: the first is not in the saved form (lowercase theme, no
    // max_recent_files), the second holds a byte that is not UTF-8, and the third is not complete
    // JSON.
    const char* texts[] = {
        R"({"recent_files": ["/a.tmlc"], "last_opened_file": null, "theme_mode": "dark", "default_author": "Ana"})",
        "{\"recent_files\": [\"/caf\xE9\"]}",  // not UTF-8
        "[",
    };
    for (const char* text : texts) {
        UiDriver ui;
        const TempHome& home = ui.home;
        fs::create_directories(home.settings_file().parent_path());
        write_whole(home.settings_file(), text);
        auto app = start(ui);
        EXPECT_TRUE(app->recent_files.empty()) << text;
        EXPECT_EQ(app->default_author, "");
        EXPECT_EQ(app->theme_mode, ThemeMode::System);
        EXPECT_EQ(read_whole(home.settings_file()), text);  // not rewritten at start
        EXPECT_TRUE(ui.console.out_lines.empty() && ui.console.err_lines.empty());
    }
}

TEST(Construction, TakesTheSettingsAndTheTheme) {
    UiDriver ui;
    const TempHome& home = ui.home;
    // The fields are recent files, last opened file, maximum recent count, theme and default
    // author, in the same order as the saved JSON.
    write_settings(home, {{"/x/a.tmlc", "/x/b.tmlc"}, std::nullopt, 3, ThemeMode::Dark, "Ana"});
    ImGui::StyleColorsLight();  // a light desktop
    auto app = start(ui);
    EXPECT_EQ(app->recent_files, (std::vector<fs::path>{"/x/a.tmlc", "/x/b.tmlc"}));
    EXPECT_EQ(app->default_author, "Ana");
    EXPECT_EQ(app->theme_mode, ThemeMode::Dark);
    EXPECT_TRUE(app->visuals_dark);
    // The light style set before start is kept as the startup look, while the Dark setting decides
    // the visuals actually applied.
    EXPECT_FALSE(app->startup_visuals.dark);
    const Visuals dark = Visuals::standard_dark();
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].x, dark.colors[ImGuiCol_WindowBg].x);
    EXPECT_EQ(app->embedded_group_size, 8u);  // independent of the settings
}

// A missing last file is reported on the console and removed from the recent list even when
// spelled with "/./", and the settings are rewritten without it. Other recent entries are not
// checked.
TEST(Construction, ForgetsALastFileThatIsGone) {
    UiDriver ui;
    const TempHome& home = ui.home;
    const fs::path gone = home.dir() / "deleted.tmlc";
    write_settings(home,
                   {{"/x/a.tmlc", home.dir() / "." / "deleted.tmlc", "/x/b.tmlc"}, gone, 10, ThemeMode::Light, ""});
    auto app = start(ui);
    EXPECT_EQ(ui.console.out_lines, std::vector<std::string>{"Last opened file no longer exists: " + gone.string()});
    EXPECT_EQ(app->recent_files, (std::vector<fs::path>{"/x/a.tmlc", "/x/b.tmlc"}));  // others are not looked for
    EXPECT_FALSE(app->current_file);
    EXPECT_TRUE(ui.dialogs.boxes.empty());
    auto s = read_app_settings(read_whole(home.settings_file()));
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (AppSettings{{"/x/a.tmlc", "/x/b.tmlc"}, std::nullopt, 10, ThemeMode::Light, ""}));
}

TEST(Construction, ALastFileWithANulByteCountsAsGone) {
    // Cut at the NUL, the path would name a file that is there.
    UiDriver ui;
    const TempHome& home = ui.home;
    fs::copy_file(data("current_show.tmlc"), home.dir() / "show.tmlc");
    // The two-argument string constructor keeps the NUL, so the path is the copied show file
    // followed by "\0.bak".
    const fs::path odd(std::string(home.dir() / "show.tmlc") + std::string("\0.bak", 5));
    write_settings(home, {{odd, "/x/a.tmlc"}, odd, 10, ThemeMode::System, ""});
    auto app = start(ui);
    ASSERT_EQ(ui.console.out_lines.size(), 1u);
    EXPECT_EQ(ui.console.out_lines[0].rfind("Last opened file no longer exists: ", 0), 0u);
    EXPECT_EQ(app->doc().config.name, "New Configuration");
    EXPECT_FALSE(app->current_file);
    EXPECT_EQ(app->recent_files, std::vector<fs::path>{"/x/a.tmlc"});
    EXPECT_TRUE(ui.dialogs.boxes.empty());
}

// Loading the last file moves it to the front of the recent list and leaves the document
// unmodified.
TEST(Construction, LoadsTheLastFile) {
    UiDriver ui;
    const TempHome& home = ui.home;
    const fs::path last = home.dir() / "show.tmlc";
    fs::copy_file(data("current_show.tmlc"), last);
    write_settings(home, {{"/x/a.tmlc", last}, last, 10, ThemeMode::System, ""});
    auto app = start(ui);
    EXPECT_EQ(ui.console.out_lines, (std::vector<std::string>{"Auto-loading last configuration: " + last.string(),
                                                              "Loaded new format configuration: Current Show"}));
    EXPECT_EQ(app->doc().config.name, "Current Show");
    EXPECT_EQ(app->current_file, last);
    EXPECT_EQ(app->recent_files, (std::vector<fs::path>{last, "/x/a.tmlc"}));
    EXPECT_FALSE(app->has_unsaved_changes);
}

// A failed load shows one error box, keeps the empty new document with no current file, and leaves
// the path in the recent list.
TEST(Construction, ALastFileThatFailsToLoadIsNotTiedToTheEmptyDocument) {
    struct Case {
        const char* what;
        std::function<fs::path(const TempHome&)> make;
        const char* title;
    };
    const Case cases[] = {
        {"invalid JSON",
         [](const TempHome& h) {
             write_whole(h.dir() / "broken.tmlc", "{ not json");
             return h.dir() / "broken.tmlc";
         },
         "Configuration Load Error"},
        // Present but unreadable (here a folder): not "gone", so it is not dropped from the list.
        {"unreadable",
         [](const TempHome& h) {
             fs::create_directory(h.dir() / "folder.tmlc");
             return h.dir() / "folder.tmlc";
         },
         "File Read Error"},
        // A FIFO would block the start on its read until some writer came.
        {"a FIFO",
         [](const TempHome& h) {
             ::mkfifo((h.dir() / "pipe.tmlc").c_str(), 0600);
             return h.dir() / "pipe.tmlc";
         },
         "File Read Error"},
    };
    for (const auto& c : cases) {
        UiDriver ui;
        const TempHome& home = ui.home;
        const fs::path last = c.make(home);
        write_settings(home, {{last}, last, 10, ThemeMode::System, ""});
        auto app = start(ui);
        ASSERT_EQ(ui.dialogs.boxes.size(), 1u) << c.what;
        EXPECT_EQ(ui.dialogs.boxes[0].title, c.title);
        EXPECT_EQ(ui.console.out_lines, std::vector<std::string>{"Auto-loading last configuration: " + last.string()});
        EXPECT_EQ(app->doc().config.name, "New Configuration");
        EXPECT_FALSE(app->current_file);
        EXPECT_EQ(app->recent_files, std::vector<fs::path>{last});
        // The next save asks for a name rather than writing over the file.
        app->save_configuration();
        // The rename dialog opens because there is no current file to save to.
        EXPECT_TRUE(app->session().rename.open);
    }
}

// TempHome sets up the environment so the first lookup resolves to its own settings file.
TEST(Settings, PathFollowsTheEnvironment) {
    TempHome home;
    auto p = KorvoTumletApp::get_settings_path();
    ASSERT_TRUE(p);
    EXPECT_EQ(p.value(), home.settings_file());

    ::unsetenv("XDG_CONFIG_HOME");
    p = KorvoTumletApp::get_settings_path();
    ASSERT_TRUE(p);
    EXPECT_EQ(p.value(), home.home() / ".config" / "tumlet" / "settings.json");
    // Looking up the path also creates the folder under HOME/.config when XDG_CONFIG_HOME is
    // unset.
    EXPECT_TRUE(fs::is_directory(home.home() / ".config" / "tumlet"));

    // A file where the folder should be: no settings path.
    ::setenv("XDG_CONFIG_HOME", home.dir().c_str(), 1);
    write_whole(home.dir() / "tumlet", "in the way");
    p = KorvoTumletApp::get_settings_path();
    // A plain file in place of the tumlet folder makes the lookup fail with ENOTDIR.
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().code, ENOTDIR);
}

TEST(Settings, SaveWritesTheObjectsValuesAndReportsFailures) {
    UiDriver ui;
    const TempHome& home = ui.home;
    auto app = start(ui);
    app->recent_files = {"/a.tmlc"};
    app->theme_mode = ThemeMode::Dark;
    app->default_author = "Ana";
    app->save_app_settings();
    // The file is written with two-space indentation, fields in declaration order, and a null last
    // file when there is none.
    EXPECT_EQ(read_whole(home.settings_file()),
              "{\n  \"recent_files\": [\n    \"/a.tmlc\"\n  ],\n  \"last_opened_file\": null,\n"
              "  \"max_recent_files\": 10,\n  \"theme_mode\": \"Dark\",\n  \"default_author\": \"Ana\"\n}");

    // A path that is not UTF-8 cannot be stored: reported, the old file kept.
    const std::string before = read_whole(home.settings_file());
    app->current_file = fs::path("/caf\xE9.tmlc");
    app->save_app_settings();
    // The non-UTF-8 current file cannot be serialised, so one error line is printed and the
    // earlier file stays byte for byte.
    ASSERT_EQ(ui.console.err_lines.size(), 1u);
    EXPECT_EQ(ui.console.err_lines[0].rfind("Failed to save app settings: ", 0), 0u) << ui.console.err_lines[0];
    EXPECT_EQ(read_whole(home.settings_file()), before);

    // The file cannot be written.
    ui.console.err_lines.clear();
    app->current_file.reset();
    fs::remove(home.settings_file());
    fs::create_directory(home.settings_file());
    app->save_app_settings();
    // With a folder at the settings path, the OS error text is printed after the prefix.
    EXPECT_EQ(ui.console.err_lines,
              std::vector<std::string>{"Failed to save app settings: Is a directory (os error 21)"});

    // The folder cannot be made: nothing written, nothing said.
    ui.console.err_lines.clear();
    ::setenv("XDG_CONFIG_HOME", home.dir().c_str(), 1);
    write_whole(home.dir() / "tumlet", "in the way");
    app->save_app_settings();
    // When the folder lookup fails, saving is skipped without any console output and the blocking
    // file is left as it was.
    EXPECT_TRUE(ui.console.err_lines.empty());
    EXPECT_EQ(read_whole(home.dir() / "tumlet"), "in the way");
}
