/*
 * Checks the keyboard shortcuts: the text the shortcut table shows for each command, and, through
 * the driver's key helpers, which chord runs which command. Shift separates pairs such as Ctrl+R
 * and Ctrl+Shift+R, while keys without a Shift form ignore it and Alt is not looked at. Keys
 * pressed in one frame run in table order, Escape closes open windows one per press in a fixed
 * order, and the theme cases feed a stored mode through a settings file passed to start().
 */
#include "app/theme.hpp"
#include "app/ui/shortcuts.hpp"
#include "shell_fixture.hpp"

using app::Visuals;

namespace {

// Every one of the ImGuiCol_COUNT style colours must match the visuals exactly in all four
// components; any difference fails.
bool same_colours(const ImGuiStyle& style, const Visuals& v) {
    for (int i = 0; i < ImGuiCol_COUNT; ++i) {
        const ImVec4 a = style.Colors[i], b = v.colors[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w) return false;
    }
    return true;
}

}  // namespace

// A plain test without the fixture; the driver exists only so the toolkit has a context to name
// keys.
TEST(ShortcutTable, EachCommandShowsItsKeysAsTheToolkitWritesThem) {
    testing_support::UiDriver ui;  // the key names need a context
    const std::vector<std::pair<app::ui::Command, std::string>> expected = {
        {app::ui::Command::NewConfiguration, "Ctrl+N"},       {app::ui::Command::LoadConfiguration, "Ctrl+O"},
        {app::ui::Command::SaveConfiguration, "Ctrl+S"},      {app::ui::Command::SaveConfigurationAs, "Ctrl+Shift+S"},
        {app::ui::Command::RenameConfiguration, "Ctrl+R"},    {app::ui::Command::ExportJson, "Ctrl+J"},
        {app::ui::Command::ExportCsv, "Ctrl+Shift+C"},        {app::ui::Command::Quit, "Ctrl+Q"},
        {app::ui::Command::RoutingCheck, "Ctrl+Shift+R"},     {app::ui::Command::BuzzOutCheck, "Ctrl+Shift+B"},
        {app::ui::Command::ToggleMatrixView, "Ctrl+Shift+M"}, {app::ui::Command::ToggleTheme, "Ctrl+Shift+T"},
        {app::ui::Command::ExportHtmlReport, "Ctrl+Shift+H"}, {app::ui::Command::About, "Ctrl+Shift+A"},
        {app::ui::Command::ExportPdf, "Ctrl+Shift+P"},        {app::ui::Command::ExportExcel, "Ctrl+Shift+E"},
    };
    // The table must have as many entries as the expected list, so a command added without an
    // expected text fails here.
    ASSERT_EQ(app::ui::shortcut_table().size(), expected.size());
    for (const auto& [command, text] : expected) EXPECT_EQ(app::ui::shortcut_text(command), text);
}

TEST_F(ShellTest, CtrlSSavesAndCtrlShiftSAlwaysAsksForAFile) {
    start();
    // Counts S presses still visible to code that runs after the app's frame, with key repeat not
    // counted.
    int s_seen_after_update = 0;
    ui->set_draw([&](platform::FrameContext& f) {
        app->draw_frame(f);
        if (ImGui::IsKeyPressed(ImGuiKey_S, false)) ++s_seen_after_update;
    });
    app->doc().config.name = "Show";
    app->current_file = docs() / "show.tmlc";
    app->mark_changed();

    // Save As opens the save dialog even though the document already has a file, and it writes
    // nothing.
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_S);
    ASSERT_EQ(ui->dialogs.calls.size(), 1u) << "Save As asks even with a file";
    EXPECT_EQ(ui->dialogs.calls[0].kind, testing_support::FakeDialogs::Call::Save);
    EXPECT_FALSE(std::filesystem::exists(docs() / "show.tmlc")) << "Ctrl+Shift+S never runs Save";
    EXPECT_TRUE(app->has_unsaved_changes);

    // Ctrl+Alt+S acts as Ctrl+S: it writes to the current file and clears the unsaved flag without
    // asking.
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Alt | ImGuiKey_S);  // Alt is not looked at
    EXPECT_EQ(ui->dialogs.calls.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(docs() / "show.tmlc"));
    EXPECT_FALSE(app->has_unsaved_changes);
    // Neither chord left an S press visible after draw_frame, so a fired shortcut takes its key
    // out of the frame.
    EXPECT_EQ(s_seen_after_update, 0) << "a fired shortcut's key is taken from the frame";
}

TEST_F(ShellTest, CtrlRRenamesAndCtrlShiftRChecksTheRouting) {
    start();
    app->doc().config.name = "Show";
    app->doc().sources.dante_channels.push_back(DanteChannel{1, 1, false, {}});
    app->mark_changed();

    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_R);
    EXPECT_TRUE(app->routing_results.open);
    EXPECT_FALSE(app->session().rename.open);
    // The stored issues equal a fresh routing check, and the one unassigned channel gives one
    // line.
    EXPECT_EQ(app->routing_results.issues, app->routing_check());
    EXPECT_EQ(app->routing_results.issues.size(), 1u);

    // Closed by hand so the next chord can show that Ctrl+R opens only the rename dialog.
    app->routing_results.open = false;
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_R);
    EXPECT_TRUE(app->session().rename.open);
    EXPECT_FALSE(app->routing_results.open);
    EXPECT_EQ(app->session().rename.text, "Show");
}

TEST_F(ShellTest, ShiftIsIgnoredByKeysWithoutAShiftForm) {
    start();
    // N has no Shift form, so Ctrl+Shift+N runs New Configuration just as Ctrl+N does.
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_N);
    EXPECT_TRUE(app->new_configuration.open);
    EXPECT_EQ(app->new_configuration.text, "New Configuration");
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_Q);
    // Extra frames let the exit request reach the viewport.
    ui->frames(2);
    EXPECT_TRUE(ui->viewport.exited);
}

TEST_F(ShellTest, TwoShortcutsInOneFrameRunInTableOrder) {
    start();
    app->doc().config.name = "Show";
    // N and R go down in the same frame under one Ctrl press, and both commands run.
    press_together(ImGuiMod_Ctrl, {ImGuiKey_N, ImGuiKey_R});
    EXPECT_TRUE(app->new_configuration.open);
    EXPECT_TRUE(app->session().rename.open);
    // Each dialog holds its own text.
    EXPECT_EQ(app->new_configuration.text, "New Configuration");
    EXPECT_EQ(app->session().rename.text, "Show");
}

TEST_F(ShellTest, PlainKeysWithoutCtrlRunNothing) {
    start();
    // N without modifiers and R with only Shift are plain keys, so no command runs.
    ui->key(ImGuiKey_N);
    ui->chord(ImGuiMod_Shift | ImGuiKey_R);
    EXPECT_FALSE(app->new_configuration.open);
    EXPECT_FALSE(app->routing_results.open);
    EXPECT_FALSE(app->session().rename.open);
}

TEST_F(ShellTest, MatrixViewShortcutToggles) {
    start();
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_M);
    EXPECT_TRUE(app->show_matrix_view);
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_M);
    EXPECT_FALSE(app->show_matrix_view);
}

// From System or Light the toggle goes to Dark, and from Dark to Light; the dark flag, the style
// colours and the settings file all follow.
TEST_F(ShellTest, ThemeShortcutAlternatesDarkAndLightAndSavesTheSettings) {
    struct Case {
        const char* stored;
        ThemeMode after;
        const char* written;
    };
    for (const Case& c : {Case{"System", ThemeMode::Dark, "Dark"}, Case{"Dark", ThemeMode::Light, "Light"},
                          Case{"Light", ThemeMode::Dark, "Dark"}}) {
        SCOPED_TRACE(c.stored);
        // Builds a settings file holding only the stored mode, for example "theme_mode": "Dark",
        // with an empty list and no last file.
        start(std::string(R"({"recent_files": [], "last_opened_file": null, "theme_mode": ")") + c.stored + R"("})");
        ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_T);
        EXPECT_EQ(app->theme_mode, c.after);
        const bool dark = c.after == ThemeMode::Dark;
        EXPECT_EQ(app->visuals_dark, dark);
        EXPECT_TRUE(same_colours(ImGui::GetStyle(), dark ? Visuals::standard_dark() : Visuals::standard_light()));
        EXPECT_NE(settings_text().find(std::string(R"("theme_mode": ")") + c.written + "\""), std::string::npos)
            << settings_text();
        // The app and driver are dropped before the next round's start(), which builds both again.
        app.reset();
        ui.reset();
    }
}

TEST_F(ShellTest, EscapeClosesOneWindowAtATimeInTheFixedOrder) {
    start();
    // Set directly with an empty work list; its window does not draw, but Escape still clears the
    // flag first.
    app->session().buzz_out.buzz_out_window_open =
        true;  // with an empty work list nothing draws, Escape still clears it
    app->routing_results.open = true;
    app->new_configuration.open = true;
    app->session().rename.open = true;
    app->unsaved_dialog_open = true;
    app->session().edit_author.open = true;
    ui->frames(2);
    // The fixed order Escape follows. The pointers point into the app, which lives until TearDown.
    const std::vector<bool*> order = {&app->session().buzz_out.buzz_out_window_open, &app->routing_results.open,
                                      &app->new_configuration.open, &app->session().rename.open,
                                      &app->unsaved_dialog_open};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        ui->key(ImGuiKey_Escape);
        // After press i, entries 0 to i are closed and the later ones stay open: after the first
        // press only the first is closed.
        for (std::size_t k = 0; k < order.size(); ++k) EXPECT_EQ(*order[k], k > i);
    }
    ui->key(ImGuiKey_Escape);
    // Edit Author is not in the order, so one more Escape leaves it open and shown.
    EXPECT_TRUE(app->session().edit_author.open) << "Edit Author ignores Escape";
    EXPECT_TRUE(ui->window_shown("Edit Author"));
}

TEST_F(ShellTest, EscapeDoesNotRevertTheTextOfTheEditAuthorField) {
    start();
    app->doc().config.author = "Ann";
    menu({"File", "Edit Author"});
    ASSERT_TRUE(ui->window_shown("Edit Author"));
    EXPECT_EQ(app->session().edit_author.text, "Ann");
    // The click activates the text field; End then moves the caret past "Ann" so the typed "e"
    // makes "Anne".
    ui->click("Edit Author", "##author");
    ImGui::GetIO().AddKeyEvent(ImGuiKey_End, true);
    ui->frame();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_End, false);
    ui->frame();
    ui->type("e");
    ASSERT_EQ(app->session().edit_author.text, "Anne");
    // Shortcuts still run while the text field is active.
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_R);  // shortcuts work while a field is active
    EXPECT_TRUE(app->routing_results.open);
    // The first Escape closes the results window, which comes earlier in the order, and leaves the
    // typed text alone.
    ui->key(ImGuiKey_Escape);
    EXPECT_FALSE(app->routing_results.open);
    EXPECT_EQ(app->session().edit_author.text, "Anne");
    // Escape with only Edit Author open neither closes it nor restores the old text.
    ui->key(ImGuiKey_Escape);
    EXPECT_EQ(app->session().edit_author.text, "Anne");
    EXPECT_TRUE(app->session().edit_author.open);
    // Save writes the author into the configuration and also makes it the default author.
    ui->click("Edit Author", "Save");
    EXPECT_EQ(app->doc().config.author, "Anne");
    EXPECT_EQ(app->default_author, "Anne");
}
