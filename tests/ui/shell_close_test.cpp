/*
 * Tests how the app handles a request to close, from the window's close button or from Ctrl+Q,
 * with and without unsaved changes. Each CloseCase restarts the fixture, prepares the app,
 * performs one action, and then checks two things: whether the viewport exited, and whether the
 * Unsaved Changes dialog is open. The Save and Exit cases cover a successful write, a cancelled
 * save dialog, a failed write, and the default name that needs a rename.
 */
#include <functional>

#include "shell_fixture.hpp"

using app::KorvoTumletApp;

namespace {

// setup prepares the app before the first frame, and act then drives the close. exits and
// unsaved_dialog_after are the expected final states.
struct CloseCase {
    const char* name;
    std::function<void(KorvoTumletApp&, testing_support::UiDriver&, const std::filesystem::path& docs)> setup;
    std::function<void(testing_support::UiDriver&)> act;
    bool exits;
    bool unsaved_dialog_after;
};

void unsaved(KorvoTumletApp& app, testing_support::UiDriver&, const std::filesystem::path&) { app.mark_changed(); }
void clean(KorvoTumletApp&, testing_support::UiDriver&, const std::filesystem::path&) {}

void window_close(testing_support::UiDriver& ui) {
    // The OS close request takes effect only when the next frame runs.
    ui.viewport.os_close = true;
    ui.frame();
}
void ctrl_q(testing_support::UiDriver& ui) { ui.chord(ImGuiMod_Ctrl | ImGuiKey_Q); }

// Opens the Unsaved Changes dialog with the window's close button, then clicks a button.
std::function<void(testing_support::UiDriver&)> close_then_click(const char* button) {
    // Two frames pass before the click so the dialog is drawn and its buttons can be found.
    return [button](testing_support::UiDriver& ui) {
        window_close(ui);
        ui.frames(2);
        ui.click("Unsaved Changes", button);
    };
}

}  // namespace

TEST_F(ShellTest, CloseRequestsWithAndWithoutUnsavedChanges) {
    // Each case pairs a setup with an action. A second close request while the dialog is up keeps
    // it open rather than exiting.
    const std::vector<CloseCase> cases = {
        {"window close, nothing unsaved", clean, window_close, true, false},
        {"window close, unsaved changes", unsaved, window_close, false, true},
        {"Ctrl+Q, nothing unsaved", clean, ctrl_q, true, false},
        {"Ctrl+Q, unsaved changes", unsaved, ctrl_q, false, true},
        {"window close again while the dialog is open", unsaved,
         [](testing_support::UiDriver& ui) {
             window_close(ui);
             ui.frames(2);
             window_close(ui);
         },
         false, true},
        {"Cancel", unsaved, close_then_click("Cancel"), false, false},
        {"Exit without Saving", unsaved, close_then_click("Exit without Saving"), true, false},
        {"Save and Exit with a file and a name",
         [](KorvoTumletApp& app, testing_support::UiDriver&, const std::filesystem::path& docs) {
             app.doc().config.name = "Show";
             app.current_file = docs / "show.tmlc";
             app.mark_changed();
         },
         close_then_click("Save and Exit"), true, false},
        {"Save and Exit, save dialog cancelled",
         [](KorvoTumletApp& app, testing_support::UiDriver& ui, const std::filesystem::path&) {
             app.doc().config.name = "Show";
             app.mark_changed();
             // The queued null answer stands for the user cancelling the save-file dialog.
             ui.dialogs.answers.push_back(std::nullopt);
         },
         close_then_click("Save and Exit"), false, true},
        {"Save and Exit, the write fails",
         [](KorvoTumletApp& app, testing_support::UiDriver&, const std::filesystem::path& docs) {
             app.doc().config.name = "Show";
             // The folder does not exist, so the write fails, the app stays open and the dialog
             // remains.
             app.current_file = docs / "no such folder" / "show.tmlc";
             app.mark_changed();
         },
         close_then_click("Save and Exit"), false, true},
        {"Save and Exit while named New Configuration", unsaved, close_then_click("Save and Exit"), false, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // start() runs once per case, so each case begins with a fresh app and driver.
        start();
        c.setup(*app, *ui, docs());
        ui->frame();
        c.act(*ui);
        // Three extra frames let any exit or dialog change settle before the checks.
        ui->frames(3);
        EXPECT_EQ(ui->viewport.exited, c.exits);
        EXPECT_EQ(app->unsaved_dialog_open, c.unsaved_dialog_after);
        // The dialog is checked only when the app is still running.
        if (!c.exits) {
            EXPECT_EQ(ui->window_shown("Unsaved Changes"), c.unsaved_dialog_after);
        }
    }
}

// With both a file path and a name set, Save and Exit writes the file and exits without asking
// through a file dialog.
TEST_F(ShellTest, SaveAndExitWritesTheFileBeforeClosing) {
    start();
    app->doc().config.name = "Show";
    app->current_file = docs() / "show.tmlc";
    app->mark_changed();
    ui->viewport.os_close = true;
    ui->frames(3);
    ui->click("Unsaved Changes", "Save and Exit");
    ui->frames(2);
    EXPECT_TRUE(ui->viewport.exited);
    EXPECT_TRUE(std::filesystem::exists(docs() / "show.tmlc"));
    EXPECT_TRUE(ui->dialogs.calls.empty()) << "a file and a name: no dialog";
}

// Save and Exit on an unnamed configuration opens the rename dialog on top of the Unsaved Changes
// dialog. It does not exit, and the unsaved flag stays set.
TEST_F(ShellTest, SaveAndExitOfAnUnnamedConfigurationAsksForANameAndStaysOpen) {
    start();
    app->mark_changed();
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_Q);
    ui->frames(2);
    ui->click("Unsaved Changes", "Save and Exit");
    ui->frames(3);
    EXPECT_FALSE(ui->viewport.exited);
    EXPECT_TRUE(app->session().rename.open);
    EXPECT_TRUE(app->unsaved_dialog_open);
    EXPECT_TRUE(ui->window_shown("Rename Configuration"));
    EXPECT_TRUE(ui->window_shown("Unsaved Changes"));
    EXPECT_TRUE(app->has_unsaved_changes);
}
