/*
 * Tests the shell's text dialogs: New Configuration, Rename Configuration, Edit Author and Unsaved
 * Changes. The tests open each dialog by chord, by flag or by a status-bar click. They edit its
 * field with retype or typing, press its buttons, and then check the document, the app's flags,
 * the settings file and the dialog layout.
 */
#include "shell_fixture.hpp"

using app::KorvoTumletApp;

namespace {

// Replaces the text of the focused field: select all, then type.
void retype(testing_support::UiDriver& ui, std::string_view text) {
    // Ctrl+A selects all and Delete removes it; typing is skipped for an empty target so the field
    // stays empty.
    ui.press_keys({ImGuiMod_Ctrl | ImGuiKey_A});
    ui.key(ImGuiKey_Delete);
    if (!text.empty()) ui.type(text);
}

}  // namespace

// Creating a new configuration takes the name exactly as typed. An empty name and spaces at either
// end are both kept.
TEST_F(ShellTest, NewConfigurationCreateReplacesTheDocumentWithTheTypedName) {
    struct Case {
        const char* typed;  // nullptr: the proposed text unchanged
        const char* name;
    };
    // The first case leaves the field as proposed, "New Configuration".
    for (const Case& c : {Case{nullptr, "New Configuration"}, Case{"", ""}, Case{"  Final ", "  Final "}}) {
        SCOPED_TRACE(c.name);
        start();
        app->doc().config.name = "Old";
        app->default_author = "Ann";
        app->current_file = docs() / "old.tmlc";
        app->doc().sources.dante_channels.push_back(DanteChannel{1, 1, false, {}});
        // The old document has content, a file and a change, so the test can show that Create
        // replaces all of it.
        app->mark_changed();
        const auto revision = app->document_revision;
        ui->chord(ImGuiMod_Ctrl | ImGuiKey_N);
        ui->frames(2);
        if (c.typed) {
            ui->click("New Configuration", "##config_name");
            retype(*ui, c.typed);
        }
        ui->click("New Configuration", "Create");
        EXPECT_EQ(app->doc().config.name, c.name);
        // The new document's author comes from default_author, not from the old document.
        EXPECT_EQ(app->doc().config.author, "Ann");
        EXPECT_TRUE(app->doc().sources.dante_channels.empty());
        EXPECT_FALSE(app->current_file);
        // Even the fresh document counts as unsaved.
        EXPECT_TRUE(app->has_unsaved_changes);
        EXPECT_FALSE(app->new_configuration.open);
        EXPECT_GT(app->document_revision, revision);
    }
}

// Each dialog is opened through its flag with "typed" already in its text. Cancel must close it
// without touching the name or author or marking a change.
TEST_F(ShellTest, CancelButtonsCloseTheirDialogsAndChangeNothing) {
    start();
    app->doc().config.name = "Show";
    app->doc().config.author = "Ann";
    for (bool* open : {&app->new_configuration.open, &app->session().rename.open, &app->session().edit_author.open}) {
        // The title to click is chosen by which open flag the loop holds.
        const char* dialog = open == &app->new_configuration.open  ? "New Configuration"
                             : open == &app->session().rename.open ? "Rename Configuration"
                                                                   : "Edit Author";
        SCOPED_TRACE(dialog);
        *open = true;
        app->new_configuration.text = app->session().rename.text = "typed";
        app->session().edit_author.text = "typed";
        ui->frames(2);
        ui->click(dialog, "Cancel");
        ui->frame();
        EXPECT_FALSE(*open);
        EXPECT_FALSE(ui->window_shown(dialog));
    }
    EXPECT_EQ(app->doc().config.name, "Show");
    EXPECT_EQ(app->doc().config.author, "Ann");
    EXPECT_FALSE(app->has_unsaved_changes);
}

// Rename stores the text as it is, even when it matches the current name, and it counts as a
// change.
TEST_F(ShellTest, RenameTakesTheTextAsTypedAndAlwaysMarksAChange) {
    start();
    app->doc().config.name = "Show";
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_R);
    ui->frames(2);
    ui->click("Rename Configuration", "Rename");
    EXPECT_EQ(app->doc().config.name, "Show");
    EXPECT_TRUE(app->has_unsaved_changes) << "the same name still counts as a change";

    ui->chord(ImGuiMod_Ctrl | ImGuiKey_R);
    ui->frames(2);
    ui->click("Rename Configuration", "##config_name");
    ui->type(" 2");
    // Enter in the field neither submits nor closes the dialog; only the button applies the name.
    ui->key(ImGuiKey_Enter);  // ends the editing, presses nothing
    EXPECT_TRUE(app->session().rename.open);
    EXPECT_EQ(app->doc().config.name, "Show");
    ui->click("Rename Configuration", "Rename");
    EXPECT_EQ(app->doc().config.name, "Show 2");
    // Renaming writes no file under the new name.
    EXPECT_FALSE(std::filesystem::exists(docs() / "Show 2.tmlc"));
}

// The Edit Author dialog opens from the status bar. Saving an empty author sets both the
// document's author and default_author, and stores default_author in the settings file.
TEST_F(ShellTest, EditAuthorSaveStoresTheAuthorAndTheDefaultAuthor) {
    start();
    app->doc().config.author = "Ann";
    ui->frame();
    ui->click("##status_bar", "Author: Ann");
    ui->frames(2);
    ui->click("Edit Author", "##author");
    retype(*ui, "");
    ui->click("Edit Author", "Save");
    EXPECT_EQ(app->doc().config.author, "");
    EXPECT_EQ(app->default_author, "");
    EXPECT_TRUE(app->has_unsaved_changes);
    EXPECT_NE(settings_text().find(R"("default_author": "")"), std::string::npos) << settings_text();
    // An empty author appears in the status bar as "(not set)".
    EXPECT_NE(ui->find("##status_bar", "Author: (not set)"), nullptr);
}

TEST_F(ShellTest, UnsavedChangesDialogSitsAtTheCentreWithItsQuestion) {
    start();
    app->mark_changed();
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_Q);
    ui->frames(2);
    EXPECT_NE(ui->find("Unsaved Changes", "You have unsaved changes. What would you like to do?"), nullptr);
    ImGuiWindow* w = ImGui::FindWindowByName("Unsaved Changes");
    ASSERT_NE(w, nullptr);
    // The dialog's centre must lie within one pixel of (800, 450).
    EXPECT_NEAR(w->Pos.x + w->Size.x / 2, 800.0f, 1.0f);
    EXPECT_NEAR(w->Pos.y + w->Size.y / 2, 450.0f, 1.0f);
    const float left = ui->get("Unsaved Changes", "Save and Exit").rect.Min.x;
    const float middle = ui->get("Unsaved Changes", "Exit without Saving").rect.Min.x;
    // The three buttons run left to right: Save and Exit, Exit without Saving, Cancel.
    EXPECT_LT(left, middle);
    EXPECT_LT(middle, ui->get("Unsaved Changes", "Cancel").rect.Min.x);
}

// A text prompt has the keyboard as it opens: what the user types goes into its field.
TEST_F(ShellTest, TextPromptsTakeTheKeyboardWhenTheyOpen) {
    // open is a chord to press, and show sets the flag for the dialog that has no chord. text
    // returns the field that receives the typing.
    struct Case {
        const char* dialog;
        ImGuiKeyChord open;  // 0: opened by its flag
        std::function<std::string&(KorvoTumletApp&)> text;
        std::function<void(KorvoTumletApp&)> show;
    };
    const Case cases[] = {
        {"New Configuration",
         ImGuiMod_Ctrl | ImGuiKey_N,
         [](KorvoTumletApp& a) -> std::string& { return a.new_configuration.text; },
         {}},
        {"Rename Configuration",
         ImGuiMod_Ctrl | ImGuiKey_R,
         [](KorvoTumletApp& a) -> std::string& { return a.session().rename.text; },
         {}},
        {"Edit Author", 0, [](KorvoTumletApp& a) -> std::string& { return a.session().edit_author.text; },
         [](KorvoTumletApp& a) { a.session().edit_author.open = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        start();
        if (c.open) ui->chord(c.open);
        if (c.show) c.show(*app);
        // Three frames pass so the dialog opens and takes keyboard focus before any typing.
        ui->frames(3);
        // The bound text is cleared first, so any "Zed" found afterwards can only come from the
        // typed keys.
        c.text(*app).clear();
        ui->type("Zed");
        ui->frames(2);
        EXPECT_NE(c.text(*app).find("Zed"), std::string::npos) << c.text(*app);
    }
}
