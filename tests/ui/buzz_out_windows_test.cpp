/*
 * Drives the buzz-out verification windows through the ShellTest fixture. A document is loaded
 * with replace_document, and the check is opened by shortcut, by menu or by start_buzz_out_check.
 * Buttons are then pressed by label while the tests read the session's BuzzOutSession, the
 * per-slot buzz results in the document and the file that auto-save writes. The check window,
 * summary and completion dialog are found by the titles the buzz_out module returns, and each
 * press is followed by two frames so its effect is drawn before the next look. Further tests cover
 * the status picture, theme colours, a fixed layout height, Escape order, an index past the list,
 * replacing the document mid-check and texture loading.
 */
#include "app/buzz_out/buzz_out_windows.hpp"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "app/buzz_out/status_pictures.hpp"
#include "app/ui/commands.hpp"
#include "icon/icon.hpp"
#include "models/configuration_document.hpp"
#include "shell_fixture.hpp"

using edit::Icon;
using edit::icon_text;

namespace {

using V = VerificationStatus;

// Button labels must match the drawn text exactly; the icon prefixes are built with icon_text, the
// same way the windows build them.
const std::string kVerdictOk = "✅ All Destinations Verified";
const std::string kVerdictFail = "❌ Missing/Wrong Destinations";
const std::string kVerdictSkip = "⏭ Skip This Source";
const std::string kNextUnverified = icon_text(Icon::ArrowForward) + " Next Unverified";
const std::string kExit = icon_text(Icon::ExitToApp) + " Exit Check";
const std::string kResetSummary = icon_text(Icon::Refresh) + " Reset Buzz Out";

// Builds an SDI slot holding the given source; three_sources later renames each slot by its
// position.
SdiAssignment slot_with(AudioSource source) {
    SdiAssignment s;
    s.name = "CH";
    s.assigned = std::move(source);
    return s;
}

// Three sources: MADI 1.01 L in two channels, Dante 2.05, an embedded channel; a muted
// source that the check leaves out.
Document three_sources() {
    Document d;
    d.config.name = "Show";
    d.sources.madi_channels = {MadiChannel{1, 1, "L", false, "Kick"}, MadiChannel{9, 9, "L", true, {}}};
    SdiChannel cam1;
    cam1.name = "Camera 1";
    // Slot order in results() is camera 1 then camera 2: position 0 is MADI 1.01, 1 is Dante 2.05,
    // 2 is the muted MADI channel, 3 is MADI 1.01 again and 4 is the embedded channel.
    cam1.assignments = {slot_with(MadiChannel{1, 1, "L", false, "Kick"}), slot_with(DanteChannel{2, 5, false, {}}),
                        slot_with(MadiChannel{9, 9, "L", true, {}})};
    SdiChannel cam2;
    cam2.name = "Camera 2";
    cam2.source_type = VideoSourceType::NDI;
    cam2.assignments = {slot_with(MadiChannel{1, 1, "L", false, "Kick"}),
                        slot_with(EmbeddedChannel{3, 7, 8, false, {}, {}})};
    for (SdiChannel* ch : {&cam1, &cam2}) {
        // Slots are named CH1, CH2 and so on, and embedded_audio_count is set to match the number
        // of slots.
        for (std::size_t i = 0; i < ch->assignments.size(); ++i) ch->assignments[i].name = "CH" + std::to_string(i + 1);
        ch->embedded_audio_count = ch->assignments.size();
    }
    d.sdi_channels = {cam1, cam2};
    return d;
}

class BuzzOutWindowsTest : public ShellTest {
protected:
    // Unless with_file is false, current_file points at show.tmlc in the docs folder so that
    // auto-save has a target.
    void open(Document d, bool with_file = true) {
        start();
        app->replace_document(std::move(d));
        if (with_file) app->current_file = docs() / "show.tmlc";
        ui->frames(2);
    }
    BuzzOutSession& session() { return app->session().buzz_out; }
    const char* check() const { return app::buzz_out::verification_title(); }
    const char* summary() const { return app::buzz_out::summary_title(); }
    const char* dialog() const { return app::buzz_out::complete_title(); }
    // The click and the two frames after it let the window both react to the button and redraw.
    void press(const char* window, const std::string& label) {
        ui->click(window, label);
        ui->frames(2);
    }
    bool shows(const char* window, const std::string& label) const { return ui->find(window, label) != nullptr; }
    // Scans the drawn items of the check window for the progress label; "absent" tells a hidden
    // window apart from a wrong count.
    std::string progress() const {
        for (const auto& item : ui->items())
            if (item.window == check() && item.label.rfind("Progress: ", 0) == 0) return item.label;
        return "absent";
    }
    // The slot results as the auto-save wrote them into the current file.
    std::vector<BuzzResult> saved_results() {
        std::ifstream in(docs() / "show.tmlc");
        std::stringstream text;
        text << in.rdbuf();
        std::vector<BuzzResult> out;
        const auto doc = read_configuration_document(text.str());
        if (!doc) return out;
        for (const SdiChannel& ch : doc->sdi_channels)
            for (const SdiAssignment& s : ch.assignments) out.push_back(s.buzz_result);
        return out;
    }
    std::vector<BuzzResult> results() const {
        std::vector<BuzzResult> out;
        for (const SdiChannel& ch : app->doc().sdi_channels)
            for (const SdiAssignment& s : ch.assignments) out.push_back(s.buzz_result);
        return out;
    }
};

using R = BuzzResult;

TEST_F(BuzzOutWindowsTest, AWholeCheckThroughTheButtons) {
    open(three_sources());
    // Ctrl+Shift+B opens the check window directly.
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_B);
    ui->frames(2);
    ASSERT_TRUE(ui->window_shown(check()));
    // Ordered by key: Dante, Embedded, MADI.
    EXPECT_EQ(progress(), "Progress: 1 of 3");
    EXPECT_TRUE(shows(check(), "D 2.05"));

    // Notes typed before a verdict are stored in the slot: position 1 is the Dante slot on camera
    // 1.
    ui->click(check(), "##notes");
    ui->type("no tone");
    ui->frames(2);
    press(check(), kVerdictFail);
    EXPECT_EQ(progress(), "Progress: 2 of 3");
    // Only the Dante slot changes, because the verdict goes to the slots of the current source
    // alone.
    EXPECT_EQ(results(), (std::vector<R>{R::Pending, R::Failed, R::Pending, R::Pending, R::Pending}));
    EXPECT_EQ(app->doc().sdi_channels[0].assignments[1].notes, "no tone");
    EXPECT_EQ(saved_results(), results()) << "every verdict is auto-saved";
    // A successful auto-save leaves nothing unsaved.
    EXPECT_FALSE(app->has_unsaved_changes);

    press(check(), "◀ Previous");
    EXPECT_EQ(progress(), "Progress: 1 of 3");
    press(check(), "▶ Next");
    // Skipping the embedded source moves on to the MADI source, the third of three.
    press(check(), kVerdictSkip);
    EXPECT_EQ(progress(), "Progress: 3 of 3");
    press(check(), kNextUnverified);  // wraps to the failed Dante source
    EXPECT_EQ(progress(), "Progress: 1 of 3");
    // Verifying Dante moves on to the next source, the skipped embedded one at 2 of 3.
    press(check(), kVerdictOk);
    EXPECT_EQ(progress(), "Progress: 2 of 3");
    // Exit closes the check without opening the summary.
    press(check(), kExit);
    EXPECT_FALSE(ui->window_shown(check()));
    EXPECT_FALSE(ui->window_shown(summary()));

    // A new start opens at the first source not verified: the skipped embedded one.
    menu({"Tools", "Buzz Out Check"});
    EXPECT_EQ(progress(), "Progress: 2 of 3");
    // Reset Test puts every slot back to Pending, restarts at the first source and auto-saves the
    // reset.
    press(check(), "🔄 Reset Test");
    EXPECT_EQ(progress(), "Progress: 1 of 3");
    EXPECT_EQ(results(), std::vector<R>(5, R::Pending));
    EXPECT_EQ(saved_results(), results());

    // Three verdicts verify all three sources. The MADI verdict reaches both MADI 1.01 slots, 0
    // and 3, while the muted slot 2 stays Pending.
    press(check(), kVerdictOk);
    press(check(), kVerdictOk);
    press(check(), kVerdictOk);
    EXPECT_FALSE(ui->window_shown(check()));
    EXPECT_FALSE(ui->window_shown(summary()));
    // With no completed_by name recorded yet, finishing a fully verified check opens the
    // completion dialog instead of the summary.
    ASSERT_TRUE(ui->window_shown(dialog()));
    EXPECT_EQ(results(), (std::vector<R>{R::Verified, R::Verified, R::Pending, R::Verified, R::Verified}));

    ui->type("Ana");  // the name field has the keyboard focus
    ui->frames(2);
    EXPECT_EQ(session().completed_by_input, "Ana");
    // Continue stores the typed name and a UTC timestamp; the change is then left unsaved rather
    // than auto-saved.
    press(dialog(), "Continue");
    EXPECT_EQ(app->doc().config.buzz_out_completed_by, "Ana");
    EXPECT_THAT(app->doc().config.buzz_out_completed_at,
                testing::MatchesRegex(R"(2026-03-14T09:26:[0-9]{2}(\.[0-9]+)?\+00:00)"));
    EXPECT_TRUE(app->has_unsaved_changes);
    EXPECT_FALSE(ui->window_shown(dialog()));
    ASSERT_TRUE(ui->window_shown(summary()));
    EXPECT_TRUE(shows(summary(), icon_text(Icon::CheckCircle) + " All assignments verified successfully!"));
    EXPECT_TRUE(shows(summary(), "Start New Check"));
    // Two items in the summary carry this heading text.
    EXPECT_EQ(ui->find_all(summary(), "Verification Summary").size(), 2u);
    press(summary(), "Close");
    EXPECT_FALSE(ui->window_shown(summary()));

    // With a name recorded, the end of a fully verified check goes to the summary.
    menu({"Tools", "Buzz Out Check"});
    // Three Next presses step past the last source, which ends the check.
    press(check(), "▶ Next");
    press(check(), "▶ Next");
    press(check(), "▶ Next");
    EXPECT_TRUE(ui->window_shown(summary()));
    EXPECT_FALSE(ui->window_shown(dialog()));
}

// Each case gives a verdict and checks the auto-save outcome. The change is saved only when a file
// is set and both encoding and writing succeed. Ctrl+Q then quits at once only when nothing is
// unsaved; otherwise the Unsaved Changes dialog appears.
TEST_F(BuzzOutWindowsTest, AVerdictNoFileHoldsAsksBeforeQuitting) {
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> file;
        std::string author;
        bool unsaved;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"auto-saved", docs() / "show.tmlc", "", false, {}},
        {"the folder is gone",
         docs() / "removed" / "show.tmlc",
         "",
         true,
         {"Auto-save failed: No such file or directory (os error 2)"}},
        {"never saved", std::nullopt, "", true, {}},
        // The document writer refuses a text that is not UTF-8.
        {"the document cannot be encoded",
         docs() / "show.tmlc",
         "Ren\xE9",
         true,
         {"Auto-save failed: a text is not UTF-8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d = three_sources();
        d.config.author = c.author;
        open(std::move(d), false);
        // Set after open so that the nullopt case really has no current file.
        app->current_file = c.file;
        menu({"Tools", "Buzz Out Check"});
        press(check(), kVerdictOk);
        EXPECT_EQ(app->has_unsaved_changes, c.unsaved);
        EXPECT_EQ(ui->console.err_lines, c.errors);
        // The status bar shows the saved mark exactly when auto-save succeeded.
        EXPECT_EQ(ui->find("##status_bar", icon_text(Icon::CheckCircle) + "Saved") != nullptr, !c.unsaved);
        ui->chord(ImGuiMod_Ctrl | ImGuiKey_Q);
        // Three frames let the shortcut act and then either exit or show the dialog.
        ui->frames(3);
        EXPECT_EQ(ui->viewport.exited, !c.unsaved);
        EXPECT_EQ(ui->window_shown("Unsaved Changes"), c.unsaved);
    }
    // Resetting the results follows the same rule.
    open(three_sources(), false);
    app->reset_buzz_out_results();
    EXPECT_TRUE(app->has_unsaved_changes);
}

TEST_F(BuzzOutWindowsTest, TheSummaryButtons) {
    open(three_sources(), false);
    // Opened directly without a file, so none of these verdicts is auto-saved.
    app->start_buzz_out_check();
    ui->frames(2);
    // Dante is verified, the embedded source fails, and the MADI source gets a note before being
    // skipped; that last verdict ends the check and opens the summary.
    press(check(), kVerdictOk);
    press(check(), kVerdictFail);
    ui->click(check(), "##notes");
    ui->type("late");
    ui->frames(2);
    press(check(), kVerdictSkip);
    ASSERT_TRUE(ui->window_shown(summary()));
    // Dante and the embedded source have one destination each, and MADI 1.01 has two.
    EXPECT_EQ(ui->find_all(summary(), "→ 1 destinations").size(), 2u);
    EXPECT_TRUE(shows(summary(), "→ 2 destinations"));
    EXPECT_TRUE(shows(summary(), "- late"));
    EXPECT_TRUE(
        shows(summary(), icon_text(Icon::Warning) + " Some assignments failed verification - check your routing!"));
    EXPECT_EQ(colour_of(summary(), app::buzz_out::display_text(V::Failed)), "FF0000");

    // The count covers the failed and the skipped source. Restarting rebuilds the check from just
    // those two and keeps the note typed for the MADI source.
    press(summary(), icon_text(Icon::Refresh) + " Restart Failed/Pending (2)");
    EXPECT_FALSE(ui->window_shown(summary()));
    EXPECT_EQ(progress(), "Progress: 1 of 2");
    ASSERT_EQ(session().buzz_out_assignments.size(), 2u);
    EXPECT_EQ(session().buzz_out_assignments[1].notes, "late");
    press(check(), kVerdictSkip);
    press(check(), kVerdictSkip);
    ASSERT_TRUE(ui->window_shown(summary()));
    // Skipped only: no verdict line.
    EXPECT_FALSE(
        shows(summary(), icon_text(Icon::Warning) + " Some assignments failed verification - check your routing!"));
    EXPECT_FALSE(shows(summary(), icon_text(Icon::CheckCircle) + " All assignments verified successfully!"));

    press(summary(), "Start New Check");  // rebuilt from the slots: the first source is verified
    EXPECT_FALSE(ui->window_shown(summary()));
    EXPECT_EQ(progress(), "Progress: 2 of 3");
    press(check(), kExit);

    // Reopening the summary by its flag, then pressing its reset, sets every slot to Pending and
    // opens the check while the summary stays; with no file, nothing is written to stderr.
    session().buzz_out_summary_open = true;
    ui->frames(2);
    press(summary(), kResetSummary);
    EXPECT_EQ(results(), std::vector<R>(5, R::Pending));
    EXPECT_TRUE(ui->window_shown(summary()));
    EXPECT_TRUE(ui->window_shown(check()));
    EXPECT_TRUE(ui->console.err_lines.empty());
}

TEST_F(BuzzOutWindowsTest, NothingToCheckShowsTheHintAndTwoButtons) {
    open(Document{});
    // With no slots to check, the shortcut opens the summary with a hint instead of the check
    // window.
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_B);
    ui->frames(2);
    EXPECT_FALSE(ui->window_shown(check()));
    ASSERT_TRUE(ui->window_shown(summary()));
    EXPECT_EQ(colour_of(summary(), icon_text(Icon::Info) + " No assignments found to verify"), "FFFF00");
    EXPECT_TRUE(shows(summary(), "Make sure you have audio sources assigned to SDI embedded channels."));
    EXPECT_TRUE(shows(summary(), "Close"));
    EXPECT_TRUE(shows(summary(), kResetSummary));
    EXPECT_FALSE(shows(summary(), "Start New Check"));
    // Pictures are found by their drawn label, and the empty case shows the normal one.
    EXPECT_TRUE(shows(summary(), "tumlet-normal"));
}

// From the cases: all verified shows happy, any failure shows worry, some but not all verified
// shows listen, and none verified or failed shows normal. Both windows show the same picture.
TEST_F(BuzzOutWindowsTest, ThePictureFollowsTheCounts) {
    struct Case {
        std::vector<V> statuses;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {{V::Verified, V::Verified}, "tumlet-happy"},
        {{V::Verified, V::Pending, V::Skipped}, "tumlet-listen"},
        {{V::Pending, V::Skipped}, "tumlet-normal"},
        {{V::Verified, V::Failed, V::Verified}, "tumlet-worry"},
    };
    open(Document{});
    for (const Case& c : cases) {
        // The session's list is filled directly, so the pictures follow these statuses and not the
        // empty document.
        session().buzz_out_assignments.clear();
        for (V v : c.statuses) session().buzz_out_assignments.push_back({MadiChannel{1, 1, "L", false, {}}, {}, {}, v});
        session().buzz_out_index = 0;
        session().buzz_out_window_open = session().buzz_out_summary_open = true;
        ui->frames(2);
        for (const char* window : {check(), summary()}) {
            std::vector<std::string> pictures;
            for (const char* name : {"tumlet-happy", "tumlet-listen", "tumlet-worry", "tumlet-normal"})
                if (shows(window, name)) pictures.push_back(name);
            EXPECT_EQ(pictures, std::vector<std::string>{c.picture}) << window;
        }
        // No case draws a restart button with a count of zero.
        EXPECT_EQ(shows(summary(), icon_text(Icon::Refresh) + " Restart Failed/Pending (0)"), false);
    }
    // Four cases across two windows and many frames still leave exactly four live textures.
    EXPECT_EQ(ui->textures.live, 4) << "each picture is loaded once";
}

TEST_F(BuzzOutWindowsTest, ColoursFollowTheVisuals) {
    open(three_sources());
    app->start_buzz_out_check();
    // visuals_dark is set directly rather than through apply_theme, so the colours follow that
    // flag alone.
    for (bool dark : {true, false}) {
        app->visuals_dark = dark;
        ui->frames(2);
        // A new check has zero verified, failed and skipped sources and three remaining.
        EXPECT_EQ(colour_of(check(), icon_text(Icon::CheckCircle) + " 0"), dark ? "50C878" : "007800");
        EXPECT_EQ(colour_of(check(), icon_text(Icon::Cancel) + " 0"), dark ? "C83232" : "B42828");
        EXPECT_EQ(colour_of(check(), icon_text(Icon::ArrowForward) + " 0"), dark ? "B48C00" : "A07800");
        EXPECT_EQ(colour_of(check(), icon_text(Icon::Assignment) + " 3 remaining"), dark ? "DCDCDC" : "505050");
        EXPECT_EQ(colour_of(check(), "Dante"), dark ? "ADD8E6" : "005AB4");
        EXPECT_EQ(colour_of(check(), "1."), dark ? "FFFFFF" : "000000");
    }
}

TEST_F(BuzzOutWindowsTest, TheDestinationsAreaKeepsItsHeight) {
    // Whatever the number of destinations, the text below the area stays in place.
    std::vector<float> tops;
    // Each run gives one source with n destinations, all slots holding the same Dante channel.
    for (std::size_t n : {1u, 3u, 12u}) {
        Document d;
        SdiChannel ch;
        ch.name = "Cam";
        for (std::size_t i = 0; i < n; ++i) ch.assignments.push_back(slot_with(DanteChannel{1, 1, false, {}}));
        d.sdi_channels = {ch};
        open(d);
        app->start_buzz_out_check();
        ui->frames(2);
        // The last numbered row is still drawn, even with twelve rows.
        EXPECT_TRUE(ui->find(check(), std::to_string(n) + ".")) << "the last of " << n << " rows";
        tops.push_back(
            ui->get(check(), icon_text(Icon::VolumeUp) +
                                 " Check that tone is present on ALL destinations above before marking as verified.")
                .rect.Min.y);
    }
    // Exact float equality: the hint below the area must not move at all.
    EXPECT_EQ(tops[0], tops[1]);
    EXPECT_EQ(tops[0], tops[2]);
}

// Escape closes the check first and clears its in-progress flag, then the summary, then the
// routing results window; the completion dialog survives every press.
TEST_F(BuzzOutWindowsTest, EscapeClosesTheCheckThenTheSummaryNeverTheDialog) {
    open(three_sources());
    app->start_buzz_out_check();
    session().buzz_out_summary_open = session().buzz_out_complete_dialog_open = true;
    app->routing_results.open = true;
    ui->frames(2);
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_FALSE(session().buzz_out_window_open || session().buzz_out_in_progress);
    EXPECT_TRUE(session().buzz_out_summary_open);
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_FALSE(session().buzz_out_summary_open);
    EXPECT_TRUE(app->routing_results.open);
    ui->key(ImGuiKey_Escape);
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_FALSE(app->routing_results.open);
    EXPECT_TRUE(ui->window_shown(dialog()));
}

TEST_F(BuzzOutWindowsTest, AnIndexBeyondTheListDrawsNoWindow) {
    open(three_sources());
    app->start_buzz_out_check();
    // Seven is past the three sources, so the check window is not drawn although its open flag
    // stays set.
    session().buzz_out_index = 7;
    ui->frames(2);
    EXPECT_FALSE(ui->window_shown(check()));
    EXPECT_TRUE(session().buzz_out_window_open);
    // Escape still clears the open flag even though no window was drawn.
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_FALSE(session().buzz_out_window_open);
}

// Replacing the document mid-check clears the session list and closes all three windows. Text
// typed into the notes field afterwards reaches neither document, so the new one equals its copy
// taken before.
TEST_F(BuzzOutWindowsTest, AnotherDocumentEndsTheCheck) {
    open(three_sources());
    app->start_buzz_out_check();
    ui->frames(2);
    ui->click(check(), "##notes");
    ui->type("typed");
    Document other = three_sources();
    other.config.name = "Other";
    const Document before = other;
    app->replace_document(std::move(other));
    ui->type("more");
    ui->frames(3);
    EXPECT_FALSE(ui->window_shown(check()));
    EXPECT_TRUE(session().buzz_out_assignments.empty());
    EXPECT_FALSE(session().buzz_out_window_open || session().buzz_out_summary_open ||
                 session().buzz_out_complete_dialog_open);
    EXPECT_EQ(app->doc(), before);
}

// load_status_picture leaves the texture empty and creates none when decoding fails, and a later
// call can still load. Once a texture is held, a repeat call does not create a second one.
TEST(StatusPictures, LoadOnceAndRetryAfterAFailedDecode) {
    testing_support::UiDriver ui;
    std::optional<ImTextureID> texture;
    // A few bytes that do not decode to an image.
    const std::vector<unsigned char> broken = {0x89, 'P', 'N', 'G', 0, 1, 2};
    app::buzz_out::load_status_picture(texture, broken, ui.textures);
    EXPECT_FALSE(texture.has_value());
    EXPECT_EQ(ui.textures.live, 0);
    for (int i = 0; i < 2; ++i)
        app::buzz_out::load_status_picture(texture, app::buzz_out::built_in_picture(app::buzz_out::Picture::Worry),
                                           ui.textures);
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(ui.textures.live, 1);
    // The built-in picture decodes to 72 by 72 pixels.
    EXPECT_EQ(ui.textures.last_size, (std::pair<int, int>{72, 72}));
}

}  // namespace
