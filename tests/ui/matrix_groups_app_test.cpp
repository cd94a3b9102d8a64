/*
 * Runs the full app through UiDriver to test features across their whole path. Ctrl+Shift+M
 * toggles the matrix view, whose cells assign, mute and clear slots. A group added through its
 * dialog can then be picked for a channel in the channel list. AppHarness builds the driver, the
 * creation context and the app in that order, and it hands the app to the driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.hpp"
#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "icon/icon.hpp"
#include "imgui_internal.h"
#include "support/ui_driver.hpp"

using app::KorvoTumletApp;
using edit::Icon;
using edit::icon_text;
using testing_support::UiDriver;

namespace {

struct AppHarness {
    UiDriver ui;
    // Member order matters here: cc is built from ui, and app is built from cc and ui.updates, so
    // ui must be declared first.
    platform::CreationContext cc = ui.creation_context();
    std::unique_ptr<KorvoTumletApp> app = KorvoTumletApp::create(cc, ui.updates);

    AppHarness() { ui.set_app(app.get()); }

    // Finds the matrix body's scroll window, but only if it was drawn in the last frame. A window
    // left over from an earlier frame does not count.
    ImGuiWindow* matrix_body() const {
        for (ImGuiWindow* w : ui.context()->Windows)
            if (std::string_view(w->Name).find("##matrix_body") != std::string_view::npos && w->WasActive) return w;
        return nullptr;
    }
};

}  // namespace

TEST(MatrixViewInTheApp, CtrlShiftMShowsTheMatrixWhoseCellsAssignMuteAndClear) {
    AppHarness h;
    MadiChannel m;
    m.major = 1;
    m.minor = 3;
    m.side = "R";
    // With one source and one channel, the matrix has exactly one row.
    h.app->doc().sources.madi_channels = {m};
    h.app->doc().sdi_channels = {SdiChannel::create(1, 2)};
    h.app->mark_changed();
    // The flag is cleared after setup, so a later true value can only come from the cell click.
    h.app->has_unsaved_changes = false;
    h.ui.frames(2);
    EXPECT_EQ(h.matrix_body(), nullptr);

    // The same chord opens the matrix here and closes it at the end of the test.
    h.ui.chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_M);
    h.ui.frames(2);
    ASSERT_TRUE(h.app->show_matrix_view);
    ImGuiWindow* body = h.matrix_body();
    ASSERT_NE(body, nullptr);

    // Second slot of the only channel, in the only row.
    const ImVec2 cell(body->Pos.x + 48.0f + 24.0f, body->Pos.y + 24.0f);
    const SdiAssignment& slot = h.app->doc().sdi_channels[0].assignments[1];
    h.ui.click_at(cell);
    ASSERT_TRUE(slot.assigned.has_value());
    // The label shows the minor number with two digits: minor 3 is shown as 03.
    EXPECT_EQ(slot.assigned->label(), "M 1.03 R");
    EXPECT_TRUE(h.app->has_unsaved_changes);
    h.ui.click_at(cell);
    EXPECT_TRUE(slot.muted);
    // The third click on the same cell clears it, and the neighbouring slot stays untouched.
    h.ui.click_at(cell);
    EXPECT_FALSE(slot.muted);
    EXPECT_FALSE(slot.assigned.has_value());
    EXPECT_FALSE(h.app->doc().sdi_channels[0].assignments[0].assigned.has_value());

    h.ui.chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_M);
    h.ui.frames(2);
    EXPECT_FALSE(h.app->show_matrix_view);
    EXPECT_EQ(h.matrix_body(), nullptr);
}

// The group list starts with one channel and no groups. The group is added through the main
// window's Add Group button, then picked for the channel from its ##video_group combo.
TEST(GroupDialogsInTheApp, AGroupAddedThroughItsDialogCanTakeAChannelInTheList) {
    AppHarness h;
    h.app->doc().sdi_channels = {SdiChannel::create(1, 2)};
    h.ui.frames(2);
    h.ui.click("", icon_text(Icon::Add) + " Add Group");
    h.ui.frames(2);
    const std::string title = audio_routing_editor_groups::add_group_dialog_title();
    ASSERT_TRUE(h.ui.window_shown(title));

    h.ui.click(title, "##new_group_name");
    h.ui.type("Replay servers");
    h.ui.click(title, icon_text(Icon::Check) + " Add Group");
    ASSERT_EQ(h.app->doc().video_groups.size(), 1u);
    EXPECT_TRUE(h.app->has_unsaved_changes);
    h.ui.frames(2);
    EXPECT_FALSE(h.ui.window_shown(title));

    // Put the channel into the new group; the list then shows the group with it.
    h.ui.click("", "##video_group");
    h.ui.frames(2);
    h.ui.click("", "Replay servers");
    h.ui.frames(2);
    EXPECT_EQ(h.app->doc().sdi_channels[0].group_id, h.app->doc().video_groups[0].id);
    EXPECT_NE(h.ui.find("", "Replay servers"), nullptr);
    // The group's row shows the count of channels assigned to it.
    EXPECT_NE(h.ui.find("", "(1 channels)"), nullptr);
}
