/*
 * Checks that loading a second document resets all state tied to the first. The test fills every
 * part of the DocumentSession and the group-rename entry in the UI temp store, and confirms that
 * each bound window, the add and edit group dialogs and the three buzz-out windows are shown. It
 * then loads another file and expects all of those windows gone, the session equal to a default
 * one, the temp entry removed and no unsaved changes.
 */
#include <filesystem>

#include "app/buzz_out/buzz_out_windows.hpp"
#include "audio_routing_editor/group_edit_windows.hpp"
#include "audio_routing_editor/temp_store.hpp"
#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "shell_fixture.hpp"

namespace fs = std::filesystem;
using app::DocumentSession;
using edit::GroupNumberEdit;

namespace {

// Titles of the windows that act on the open document (the group dialogs' come from them).
constexpr const char* kBoundWindows[] = {"Change Group Number", "Rename Embedded Group", "Rename Configuration",
                                         "Edit Author", "###reorder_group_channels"};

}  // namespace

TEST_F(ShellTest, LoadingAnotherDocumentClosesAndEmptiesEveryWindowOfTheOldOne) {
    start();
    const fs::path first = docs() / "routed_channel.tmlc";
    const fs::path second = docs() / "current_show.tmlc";
    fs::copy_file(fs::path(TUMLET_TEST_DATA) / "documents/routed_channel.tmlc", first);
    fs::copy_file(fs::path(TUMLET_TEST_DATA) / "config/current_show.tmlc", second);
    ASSERT_TRUE(app->load_configuration_from_path(first));
    // The reorder dialog and collapsed_groups below refer to video group 0, so the first document
    // must contain one.
    ASSERT_FALSE(app->doc().video_groups.empty());

    DocumentSession& s = app->session();
    s.group_number_edit = GroupNumberEdit{AudioSource::Kind::Madi, 1, "5"};
    s.collapsed_groups.insert(app->doc().video_groups[0].id);
    s.rename = widgets::TextPrompt{true, "typed name"};
    s.edit_author = widgets::TextPrompt{true, "typed author"};
    s.add_group = audio_routing_editor_groups::AddGroupDialog{true, "G", "D", RgbColor{1, 2, 3}};
    s.edit_groups_dialog_open = true;
    s.reorder = audio_routing_editor_groups::ReorderDialog{true, app->doc().video_groups[0].id};
    s.buzz_out.buzz_out_assignments.push_back(
        BuzzOutAssignment{AudioSource(MadiChannel{1, 1, "L", false, ""}), {}, "", {}});
    s.buzz_out.buzz_out_index = 0;
    s.buzz_out.buzz_out_window_open = s.buzz_out.buzz_out_summary_open = true;
    s.buzz_out.buzz_out_complete_dialog_open = s.buzz_out.buzz_out_in_progress = true;
    s.buzz_out.completed_by_input = "Tess";
    // The rename entry goes into the temp store only after a frame has run.
    ui->frame();
    audio_routing_editor::store_rename_group_state(1, "Cams");
    // Three frames give every window time to appear.
    ui->frames(3);
    for (const char* w : kBoundWindows) EXPECT_TRUE(ui->window_shown(w)) << w;
    EXPECT_TRUE(ui->window_shown(audio_routing_editor_groups::add_group_dialog_title()));
    EXPECT_TRUE(ui->window_shown(audio_routing_editor_groups::edit_groups_dialog_title()));
    const char* const buzz_out_titles[] = {app::buzz_out::verification_title(), app::buzz_out::summary_title(),
                                           app::buzz_out::complete_title()};
    for (const char* w : buzz_out_titles) EXPECT_TRUE(ui->window_shown(w)) << w;

    ASSERT_TRUE(app->load_configuration_from_path(second));
    ui->frames(3);
    for (const char* w : kBoundWindows) EXPECT_FALSE(ui->window_shown(w)) << w;
    EXPECT_FALSE(ui->window_shown(audio_routing_editor_groups::add_group_dialog_title()));
    EXPECT_FALSE(ui->window_shown(audio_routing_editor_groups::edit_groups_dialog_title()));
    for (const char* w : buzz_out_titles) EXPECT_FALSE(ui->window_shown(w)) << w;
    // Comparing with a default DocumentSession checks every field at once, including ones no
    // window shows, such as collapsed_groups.
    EXPECT_TRUE(app->session() == DocumentSession{});
    EXPECT_FALSE(audio_routing_editor::temp_store(ui->context()).contains(audio_routing_editor::kRenameInputKey));
    EXPECT_FALSE(app->has_unsaved_changes);
}
