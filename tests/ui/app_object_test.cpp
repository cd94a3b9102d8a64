/*
 * Checks the KorvoTumletApp object that KorvoTumletApp::create builds from a UiDriver's creation
 * context and update source. The tests cover the field values a new app must start with, the
 * notification deadline measured on the driver's monotonic clock, and theme switching. Theme
 * switching is judged by comparing the live ImGui style colours against Visuals, while non-colour
 * style fields must survive. The last test checks that mark_changed and replace_document bump the
 * revision and drop state tied to the old document, while editor view settings stay. Each test
 * makes its own driver and app, so nothing carries between tests.
 */
#include <gtest/gtest.h>

#include "app/app.hpp"
#include "imgui_stdlib.h"
#include "platform/core/utc_time.hpp"
#include "support/ui_driver.hpp"

using namespace std::chrono_literals;
using app::KorvoTumletApp;
using app::Visuals;
using app::updater::UpdateStatus;
using edit::GroupNumberEdit;
using edit::SourceView;
using testing_support::UiDriver;

namespace {

// Compares every colour slot of a live ImGui style with a Visuals colour table, component by
// component with exact float equality, and returns false at the first slot that differs.
bool same_colors(const ImGuiStyle& s, const Visuals& v) {
    for (int i = 0; i < ImGuiCol_COUNT; ++i) {
        const ImVec4 &a = s.Colors[i], &b = v.colors[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w) return false;
    }
    return true;
}

}  // namespace

TEST(AppObject, StartsWithTheListedValues) {
    UiDriver ui;
    auto cc = ui.creation_context();
    auto app = KorvoTumletApp::create(cc, ui.updates);

    // Both timestamps must equal the driver's fake UTC clock formatted as RFC 3339, so creation
    // and modification share one reading at creation time.
    const std::string now = platform::format_rfc3339_utc(ui.clock.utc);
    EXPECT_EQ(app->doc().config.name, "New Configuration");
    EXPECT_EQ(app->doc().config.author, "");
    EXPECT_EQ(app->doc().config.buzz_out_completed_by, "");
    EXPECT_EQ(app->doc().config.buzz_out_completed_at, "");
    EXPECT_EQ(app->doc().config.created_at, now);
    EXPECT_EQ(app->doc().config.modified_at, now);
    // An empty inventory is tested by comparing it with a default-constructed SourceInventory
    // rather than field by field.
    EXPECT_TRUE(app->doc().sources == SourceInventory{} && app->doc().sdi_channels.empty() &&
                app->doc().video_groups.empty());
    EXPECT_EQ(app->embedded_group_size, 8u);
    EXPECT_EQ(app->session().add_group.color, (RgbColor{33, 150, 243}));
    EXPECT_EQ(app->selected_source_view, SourceView::Madi);
    // A new app queues one update check for startup but holds no receiver for a check or an
    // install yet.
    EXPECT_TRUE(app->update.startup_update_check_pending);
    EXPECT_TRUE(app->update.update_status.is<UpdateStatus::Idle>());
    EXPECT_FALSE(app->update.update_check_rx || app->update.update_install_rx);
    EXPECT_FALSE(app->notification.text || app->notification.deadline);
    EXPECT_FALSE(app->current_file);
    EXPECT_TRUE(app->recent_files.empty());
    EXPECT_EQ(app->theme_mode, ThemeMode::System);
    EXPECT_FALSE(app->about_state.open || app->about_state.licenses_open);
    EXPECT_FALSE(app->about_state.icon_texture || app->about_state.logo_texture);
    EXPECT_FALSE(app->status_textures.tex_happy || app->status_textures.tex_listen || app->status_textures.tex_worry ||
                 app->status_textures.tex_normal);
    EXPECT_FALSE(app->has_unsaved_changes);
    // Every dialog, window and mode flag in this list must start off; a new flag that must start
    // off belongs here too.
    for (bool flag :
         {app->routing_results.open, app->session().buzz_out.buzz_out_window_open,
          app->session().buzz_out.buzz_out_summary_open, app->session().buzz_out.buzz_out_complete_dialog_open,
          app->new_configuration.open, app->session().rename.open, app->session().edit_author.open,
          app->unsaved_dialog_open, app->update.update_window_open, app->show_matrix_view, app->madi_sequential,
          app->session().add_group.open, app->session().edit_groups_dialog_open, app->session().reorder.open,
          app->update.update_check_manual})
        EXPECT_FALSE(flag);
}

// The deadline is the time of the notify call plus eight seconds, not an extension of the previous
// deadline: a second call 5 s later gives t0 + 13s, not t0 + 16s.
TEST(AppObject, NotificationLastsEightSecondsFromItsOwnStart) {
    UiDriver ui;
    auto cc = ui.creation_context();
    auto app = KorvoTumletApp::create(cc, ui.updates);

    // Deadlines are read against the driver's monotonic clock, not its UTC clock.
    const auto t0 = ui.clock.mono;
    app->notify("first");
    EXPECT_EQ(app->notification.text, "first");
    EXPECT_EQ(app->notification.deadline, t0 + 8s);

    // Advancing less than eight seconds means the second notify replaces a notification that is
    // still live.
    ui.clock.advance(5s);
    app->notify("second");
    EXPECT_EQ(app->notification.text, "second");
    EXPECT_EQ(app->notification.deadline, t0 + 13s);
}

// The style is customised before create, so the app captures this look as startup_visuals; the odd
// text colour and FrameRounding mark what must survive theme changes.
TEST(AppObject, ThemeReplacesOnlyTheColours) {
    UiDriver ui;
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsLight(&style);
    style.Colors[ImGuiCol_Text] = ImVec4(0.1f, 0.2f, 0.3f, 1.0f);  // the look found at start
    style.FrameRounding = 5.0f;
    auto cc = ui.creation_context();
    auto app = KorvoTumletApp::create(cc, ui.updates);

    // System keeps exactly the visuals present at construction, a light set here.
    EXPECT_TRUE(same_colors(style, app->startup_visuals));
    EXPECT_FALSE(app->visuals_dark);

    struct Step {
        ThemeMode mode;
        bool dark;
    };
    // Dark, Light, Dark, then System shows that System restores the startup colours even after
    // other modes have overwritten the style, and that visuals_dark follows each mode.
    for (Step s : {Step{ThemeMode::Dark, true}, Step{ThemeMode::Light, false}, Step{ThemeMode::Dark, true},
                   Step{ThemeMode::System, false}}) {
        app->theme_mode = s.mode;
        // apply_theme writes into the current ImGui style through the driver's context.
        app->apply_theme(ui.context());
        EXPECT_EQ(app->visuals_dark, s.dark);
        const Visuals expected = s.mode == ThemeMode::Dark    ? Visuals::standard_dark()
                                 : s.mode == ThemeMode::Light ? Visuals::standard_light()
                                                              : app->startup_visuals;
        EXPECT_TRUE(same_colors(style, expected));
        // Only the colour table is replaced; layout fields such as FrameRounding keep the value
        // set before creation.
        EXPECT_EQ(style.FrameRounding, 5.0f);
    }
    // Back in System, the custom text colour from before creation is in place again, so
    // startup_visuals held the customised set and not a stock light theme.
    EXPECT_EQ(style.Colors[ImGuiCol_Text].y, 0.2f);
}

TEST(AppObject, ChangesAndReplacementsBumpTheRevision) {
    UiDriver ui;
    auto cc = ui.creation_context();
    auto app = KorvoTumletApp::create(cc, ui.updates);

    const auto r0 = app->document_revision;
    // mark_changed both sets the unsaved flag and raises the revision by exactly one.
    app->mark_changed();
    EXPECT_TRUE(app->has_unsaved_changes);
    EXPECT_EQ(app->document_revision, r0 + 1);

    // What belonged to the old document goes with it.
    app->session().group_number_edit = GroupNumberEdit{AudioSource::Kind::Madi, 2, "7"};
    app->session().buzz_out.buzz_out_assignments.push_back(
        BuzzOutAssignment{AudioSource(MadiChannel{1, 1, "L", false, ""}), {}, "", {}});
    app->session().buzz_out.buzz_out_index = 1;
    app->session().buzz_out.buzz_out_window_open = true;
    app->session().reorder.group_id = platform::Uuid::new_v4();
    app->session().reorder.open = true;
    app->madi_sequential = true;              // editor view settings stay
    app->routing_results.issues = {"issue"};  // the last check's lines stay until the next check

    // A text field being edited must let go, or it would write into the new document.
    std::string buffer = "old name";
    // A probe window with one InputText gives an ImGui item that can hold the active ID while the
    // document is replaced.
    ui.set_draw([&](platform::FrameContext&) {
        ImGui::Begin("Probe");
        ImGui::InputText("##name", &buffer);
        ImGui::End();
    });
    // Two frames lay out the window so the driver knows where the field is before clicking it.
    ui.frames(2);
    ui.click("Probe", "##name");
    // The test stops here if the click did not activate the field, since the later check for a
    // cleared active ID would then prove nothing.
    ASSERT_NE(ImGui::GetActiveID(), 0u);

    // The replacement gets a new name and an AES channel so it can be told apart from the default
    // document.
    Document next = new_document(ui.clock);
    next.config.name = "Stadium";
    next.sources.aes_channels.push_back(AesChannel{1, "L", false, "Desk"});
    app->replace_document(next);

    EXPECT_EQ(app->doc().config, next.config);
    EXPECT_EQ(app->doc().sources.aes_channels, next.sources.aes_channels);
    EXPECT_TRUE(app->doc().sources.madi_channels.empty());
    // Replacing counts as one more revision, giving r0 + 2 after the earlier mark_changed.
    EXPECT_EQ(app->document_revision, r0 + 2);
    EXPECT_TRUE(app->has_unsaved_changes);  // the caller decides
    EXPECT_FALSE(app->session().group_number_edit);
    EXPECT_TRUE(app->session().buzz_out.buzz_out_assignments.empty());
    EXPECT_EQ(app->session().buzz_out.buzz_out_index, 0u);
    EXPECT_FALSE(app->session().buzz_out.buzz_out_window_open || app->session().reorder.open ||
                 app->session().reorder.group_id);
    EXPECT_TRUE(app->madi_sequential);
    EXPECT_EQ(app->routing_results.issues.size(), 1u);
    // Replacing the document clears ImGui's active ID, so the probe field no longer holds the
    // keyboard.
    EXPECT_EQ(ImGui::GetActiveID(), 0u);
}
