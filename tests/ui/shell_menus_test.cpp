/*
 * Drives the real application through its menu bar in a headless context and checks what each
 * click leaves behind. A table of menu paths, each with a setup and a check callback, covers the
 * top-level items, and further tests cover the theme item, the configuration name at the bar's
 * right end and the Recent Files submenu. Every case calls start() for a fresh app and settings
 * file, so cases share only the fixture's scratch folder. saved_configuration writes files through
 * the app's own save call, so the loading tests read exactly what the program writes.
 */
#include <functional>

#include "shell_fixture.hpp"

using app::KorvoTumletApp;

namespace {

// A configuration file written the way the program writes it.
std::filesystem::path saved_configuration(KorvoTumletApp& app, const std::filesystem::path& path,
                                          const std::string& name) {
    // Some callers pass nested paths such as docs/one/show.tmlc, so the parent folders must exist
    // before the save can create the file.
    std::filesystem::create_directories(path.parent_path());
    // The name is swapped in only for the save and then put back, so the file carries the given
    // name while the open document keeps the name it had.
    const std::string old_name = app.doc().config.name;
    app.doc().config.name = name;
    app.save_configuration_as(path);
    app.doc().config.name = old_name;
    return path;
}

}  // namespace

// Each case starts a fresh app, runs its setup, draws one frame so the setup is seen, clicks a
// two-item menu path, then runs its check and confirms that the menu popup closed.
TEST_F(ShellTest, EveryMenuItemRunsItsAction) {
    struct Case {
        std::vector<std::string_view> path;
        std::function<void(KorvoTumletApp&)> setup;
        std::function<void(KorvoTumletApp&, testing_support::UiDriver&)> check;
    };
    // Shared setup for cases that need no state beyond a fresh start.
    auto nothing = [](KorvoTumletApp&) {};
    const std::vector<Case> cases = {
        {{"File", "New Configuration"},
         nothing,
         [](KorvoTumletApp& app, testing_support::UiDriver&) {
             // New Configuration opens its dialog prefilled with the default name rather than
             // leaving the field empty.
             EXPECT_TRUE(app.new_configuration.open);
             EXPECT_EQ(app.new_configuration.text, "New Configuration");
         }},
        {{"File", "Load Configuration"},
         nothing,
         [](KorvoTumletApp&, testing_support::UiDriver& ui) {
             ASSERT_EQ(ui.dialogs.calls.size(), 1u);
             EXPECT_EQ(ui.dialogs.calls[0].kind, testing_support::FakeDialogs::Call::Open);
         }},
        {{"File", "Save Configuration"},
         nothing,
         [](KorvoTumletApp& app, testing_support::UiDriver& ui) {
             // A document still carrying the default name is not saved straight away: Save opens
             // the rename dialog and no file dialog is requested.
             EXPECT_TRUE(app.session().rename.open) << "still named New Configuration";
             EXPECT_TRUE(ui.dialogs.calls.empty());
         }},
        {{"File", "Save As..."},
         nothing,
         [](KorvoTumletApp&, testing_support::UiDriver& ui) {
             ASSERT_EQ(ui.dialogs.calls.size(), 1u);
             EXPECT_EQ(ui.dialogs.calls[0].kind, testing_support::FakeDialogs::Call::Save);
         }},
        {{"File", "Rename Configuration"},
         [](KorvoTumletApp& app) { app.doc().config.name = "Show"; },
         [](KorvoTumletApp& app, testing_support::UiDriver&) {
             EXPECT_TRUE(app.session().rename.open);
             EXPECT_EQ(app.session().rename.text, "Show");
         }},
        {{"File", "Edit Author"},
         [](KorvoTumletApp& app) { app.doc().config.author = "Ann"; },
         [](KorvoTumletApp& app, testing_support::UiDriver&) {
             EXPECT_TRUE(app.session().edit_author.open);
             EXPECT_EQ(app.session().edit_author.text, "Ann");
         }},
        {{"File", "Export to Excel"},
         nothing,
         [](KorvoTumletApp&, testing_support::UiDriver& ui) {
             ASSERT_EQ(ui.dialogs.calls.size(), 1u);
             // The proposed export name is the configuration name plus "_routing.xlsx", so "New
             // Configuration" becomes "New Configuration_routing.xlsx".
             EXPECT_EQ(ui.dialogs.calls[0].proposed_name, "New Configuration_routing.xlsx");
         }},
        {{"File", "Quit"},
         nothing,
         [](KorvoTumletApp&, testing_support::UiDriver& ui) { EXPECT_TRUE(ui.viewport.exited); }},
        {{"File", "Quit"},
         [](KorvoTumletApp& app) { app.mark_changed(); },
         [](KorvoTumletApp& app, testing_support::UiDriver& ui) {
             // With changes marked, Quit does not exit; it opens the unsaved-changes dialog
             // instead, unlike the previous case.
             EXPECT_FALSE(ui.viewport.exited);
             EXPECT_TRUE(app.unsaved_dialog_open);
         }},
        {{"Tools", "Routing Check"},
         [](KorvoTumletApp& app) {
             // A single unassigned channel yields exactly one issue line, which lets the check
             // compare the whole list.
             app.doc().sources.aes_channels.push_back(AesChannel{1, "L", false, {}});
         },
         [](KorvoTumletApp& app, testing_support::UiDriver& ui) {
             EXPECT_TRUE(app.routing_results.open);
             EXPECT_EQ(app.routing_results.issues,
                       std::vector<std::string>{"🔍 AES A 1.01 L (AES 1.01 L) is available but unassigned"});
             EXPECT_TRUE(ui.window_shown("Routing Check Results"));
         }},
        {{"Tools", "Buzz Out Check"},
         nothing,
         [](KorvoTumletApp& app, testing_support::UiDriver&) {
             // With nothing routed there is nothing to work through, so the summary opens and the
             // work window stays closed.
             EXPECT_TRUE(app.session().buzz_out.buzz_out_summary_open) << "nothing routed: the summary";
             EXPECT_FALSE(app.session().buzz_out.buzz_out_window_open);
         }},
        {{"View", "Toggle Matrix View"},
         nothing,
         [](KorvoTumletApp& app, testing_support::UiDriver&) { EXPECT_TRUE(app.show_matrix_view); }},
    };
    for (const Case& c : cases) {
        // Naming the menu path in the trace shows which case failed, since Quit appears twice with
        // different setups.
        SCOPED_TRACE(std::string(c.path[0]) + " > " + std::string(c.path[1]));
        start();
        c.setup(*app);
        // One frame after setup lets the app take in the change before the menu is opened.
        ui->frame();
        menu({c.path[0], c.path[1]});
        c.check(*app, *ui);
        // Menu popups live in windows whose names start with "##Menu"; no recorded item may be in
        // one after the action, which shows the menu closed.
        for (const auto& item : ui->items())
            EXPECT_FALSE(item.window.rfind("##Menu", 0) == 0)
                << "the menu closed: " << item.window << " " << item.label;
    }
}

// The theme item names the mode a click switches to: from System it reads Dark Mode, after Dark it
// reads Light Mode, and after Light it reads Dark Mode again.
TEST_F(ShellTest, ThemeItemNamesTheThemeAClickSwitchesTo) {
    start();
    ui->click("##MainMenuBar", "View");
    ui->frames(2);
    EXPECT_NE(ui->find("", "🌙 Dark Mode"), nullptr) << "System mode";
    // The click lands in the View menu left open by the two frames above, and the theme and
    // settings file are checked right after it.
    ui->click("", "🌙 Dark Mode");
    EXPECT_EQ(app->theme_mode, ThemeMode::Dark);
    // Switching the theme writes it to the settings file straight away, not only at exit.
    EXPECT_NE(settings_text().find(R"("theme_mode": "Dark")"), std::string::npos);
    menu({"View", "☀ Light Mode"});
    EXPECT_EQ(app->theme_mode, ThemeMode::Light);
    ui->click("##MainMenuBar", "View");
    ui->frames(2);
    EXPECT_NE(ui->find("", "🌙 Dark Mode"), nullptr) << "Light mode";
}

TEST_F(ShellTest, MenuBarShowsTheConfigurationNameAtItsRightEnd) {
    start();
    // The name holds "##" and "%s", which must be shown literally, neither cutting the label short
    // nor being read as a format.
    app->doc().config.name = "Stadium ##1 %s";
    ui->frames(2);
    const auto* item = ui->find("##MainMenuBar", "Configuration: Stadium ##1 %s");
    ASSERT_NE(item, nullptr);
    // The name sits after the last menu, View, and its right edge is within 20 pixels of the
    // display's right edge at 1600.
    EXPECT_GT(item->rect.Min.x, ui->get("##MainMenuBar", "View").rect.Max.x);
    EXPECT_NEAR(item->rect.Max.x, 1600.0f, 20.0f);
}

// An empty list shows only the "No recent files" label, with no Clear Recent Files item.
TEST_F(ShellTest, RecentFilesWhenEmptyShowsOnlyALabel) {
    start();
    menu({"File", "Recent Files"});
    EXPECT_NE(ui->find("", "No recent files"), nullptr);
    EXPECT_EQ(ui->find("", "Clear Recent Files"), nullptr);
}

// The check mark appears only when the current file equals the first entry: the third entry or no
// current file gives no mark, and a doubled separator still counts as the first entry. Two entries
// share the name show.tmlc and both show it.
TEST_F(ShellTest, RecentFilesMarkOnlyTheCurrentFileWhenItIsFirst) {
    start();
    const auto a = docs() / "one" / "show.tmlc";
    const auto b = docs() / "two" / "show.tmlc";
    const auto c = docs() / "rehearsal.tmlc";
    struct Case {
        std::optional<std::filesystem::path> current;
        std::vector<std::string> labels;
    };
    for (const Case& k : {Case{a, {"✅ show.tmlc", "show.tmlc", "rehearsal.tmlc"}},
                          Case{c, {"show.tmlc", "show.tmlc", "rehearsal.tmlc"}},
                          Case{std::nullopt, {"show.tmlc", "show.tmlc", "rehearsal.tmlc"}},
                          Case{docs() / "one//show.tmlc", {"✅ show.tmlc", "show.tmlc", "rehearsal.tmlc"}}}) {
        // The list and current file are set anew each round, so each case sees the same three
        // entries.
        app->recent_files = {a, b, c};
        app->current_file = k.current;
        menu({"File", "Recent Files"});
        std::vector<std::string> shown;
        for (const auto& item : ui->items())
            if (item.window.rfind("##Menu", 0) == 0 && item.label.find("tmlc") != std::string::npos)
                shown.push_back(item.label);
        EXPECT_EQ(shown, k.labels);
        // A click in an empty area closes the menu, so the next round opens it from the menu bar
        // again.
        ui->click_at({800, 450});  // closes the menu
    }
}

TEST_F(ShellTest, RecentFilesNamesThatCannotBeShownReadUnknown) {
    start();
    // ".." has no file name and the second name is not valid UTF-8, so both read "Unknown"; the
    // "##" in the third is shown as written.
    app->recent_files = {docs() / "..", docs() / "bad\xff.tmlc", docs() / "odd ##name.tmlc"};
    menu({"File", "Recent Files"});
    std::vector<std::string> shown;
    for (const auto& item : ui->items())
        if (item.window == "##Menu_01" && item.label != "##Menu_01" && item.label != "Clear Recent Files")
            shown.push_back(item.label);
    EXPECT_EQ(shown, (std::vector<std::string>{"Unknown", "Unknown", "odd ##name.tmlc"}));
}

TEST_F(ShellTest, RecentFileThatIsGoneIsRemovedOnceAndReported) {
    start();
    const auto gone = docs() / "gone.tmlc";
    const auto kept = saved_configuration(*app, docs() / "kept.tmlc", "Kept");
    // The third entry names the same missing file as the first through a "." component.
    app->recent_files = {gone, kept, docs() / "." / "gone.tmlc"};
    app->current_file.reset();
    menu({"File", "Recent Files", "gone.tmlc"});
    // Clicking the missing file reports it once, though it is listed twice.
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{"File no longer exists: " + gone.string()});
    // Both spellings of the missing file leave the list, and the change is written to the settings
    // file.
    EXPECT_EQ(app->recent_files, std::vector<std::filesystem::path>{kept});
    EXPECT_EQ(settings_text().find("gone.tmlc"), std::string::npos);
    EXPECT_NE(settings_text().find("kept.tmlc"), std::string::npos);
    // A missing file is not loaded, so the open document keeps its default name.
    EXPECT_EQ(app->doc().config.name, "New Configuration") << "the configuration is not touched";
}

// Loading a listed file makes it the current file, moves it to the front of the list and shows its
// name in the menu bar.
TEST_F(ShellTest, RecentFileThatExistsIsLoaded) {
    start();
    const auto path = saved_configuration(*app, docs() / "show.tmlc", "Show");
    app->recent_files = {docs() / "other.tmlc", path};
    app->current_file.reset();
    menu({"File", "Recent Files", "show.tmlc"});
    EXPECT_EQ(app->doc().config.name, "Show");
    ASSERT_TRUE(app->current_file);
    EXPECT_EQ(*app->current_file, path);
    EXPECT_EQ(app->recent_files.front(), path);
    EXPECT_NE(ui->find("##MainMenuBar", "Configuration: Show"), nullptr);
}

// With no unsaved changes, clearing the list also closes the configuration: a fresh document, no
// current file, and the settings show an empty list and no last file.
TEST_F(ShellTest, ClearRecentFilesWithoutUnsavedChangesClosesTheConfiguration) {
    start();
    const auto path = saved_configuration(*app, docs() / "show.tmlc", "Show");
    ASSERT_TRUE(app->load_configuration_from_path(path));
    // The default author is set after loading, so the fresh document created by the clear takes
    // "Ann" from it.
    app->default_author = "Ann";
    app->doc().sources.dante_channels.push_back(DanteChannel{1, 1, false, {}});
    app->recent_files.push_back(docs() / "other.tmlc");
    menu({"File", "Recent Files", "Clear Recent Files"});
    EXPECT_TRUE(app->recent_files.empty());
    EXPECT_FALSE(app->current_file);
    EXPECT_EQ(app->doc().config.name, "New Configuration");
    EXPECT_EQ(app->doc().config.author, "Ann");
    EXPECT_TRUE(app->doc().sources.dante_channels.empty());
    EXPECT_FALSE(app->has_unsaved_changes);
    EXPECT_NE(settings_text().find(R"("recent_files": [])"), std::string::npos) << settings_text();
    EXPECT_NE(settings_text().find(R"("last_opened_file": null)"), std::string::npos) << settings_text();
    // The status bar shows that there is no file behind the fresh document.
    EXPECT_NE(ui->find("##status_bar", "New file"), nullptr);
}

// With unsaved changes, only the list is cleared; the document, its file, its channel and the
// unsaved flag all stay.
TEST_F(ShellTest, ClearRecentFilesWithUnsavedChangesKeepsTheOpenWork) {
    start();
    const auto path = saved_configuration(*app, docs() / "show.tmlc", "Show");
    ASSERT_TRUE(app->load_configuration_from_path(path));
    app->doc().sources.dante_channels.push_back(DanteChannel{1, 1, false, {}});
    app->mark_changed();
    menu({"File", "Recent Files", "Clear Recent Files"});
    EXPECT_TRUE(app->recent_files.empty());
    ASSERT_TRUE(app->current_file);
    EXPECT_EQ(*app->current_file, path);
    EXPECT_EQ(app->doc().config.name, "Show");
    EXPECT_EQ(app->doc().sources.dante_channels.size(), 1u);
    EXPECT_TRUE(app->has_unsaved_changes);
    EXPECT_NE(settings_text().find(R"("recent_files": [])"), std::string::npos) << settings_text();
}
