/*
 * Tests for the video-source group dialogs, each driven frame by frame through UiDriver. The draw
 * callback calls one dialog function every frame, and the test reads the state it edits: the open
 * flag, the typed text, the group and channel lists, and how many frames reported a change. Items
 * are found by label with nth_item, and clicks go to the centres of their recorded rectangles.
 * Clicks and typing run between frames, so each assertion sees the state after the dialog handled
 * that input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_routing_editor_groups/group_dialogs.hpp"
#include "edit/group_edits.hpp"
#include "icon/icon.hpp"
#include "support/ui_driver.hpp"

using namespace audio_routing_editor_groups;
using edit::group_color_palette;
using edit::Icon;
using edit::icon_text;
using testing_support::RecordedItem;
using testing_support::UiDriver;

namespace {

// The n-th item (from 0) of the last frame with this visible label in a window whose
// name starts with `window`.
const RecordedItem* nth_item(const UiDriver& ui, std::string_view window, std::string_view label, std::size_t n) {
    // Items are scanned in recorded order, so n counts matches from the top of the frame down.
    for (const RecordedItem& item : ui.items()) {
        // The visible part is the label before any "##" suffix; with no "##", find returns npos
        // and substr keeps the whole label, so the item matches either way.
        const std::string_view visible = std::string_view(item.label).substr(0, item.label.find("##"));
        // rfind(window, 0) == 0 is a prefix test, so an empty window name matches items in every
        // window.
        if (item.root_window.rfind(window, 0) == 0 && (item.label == label || visible == label)) {
            // The post-decrement returns the match that finds n at zero. For example, n = 1 skips
            // the first match and returns the second.
            if (n-- == 0) return &item;
        }
    }
    // Null means fewer than n + 1 items matched, and callers check this before they click.
    return nullptr;
}

// Holds the add dialog's state between frames. The dialog starts open, and changes counts the
// frames in which show_add_group_dialog returned true.
struct AddDialogState {
    bool open = true;
    std::string name, description;
    RgbColor color{33, 150, 243};
    std::vector<VideoSourceGroup> groups;
    int changes = 0;
};

}  // namespace

// Checks the whole add flow: typing a name and description, picking palette swatch 12, adding, and
// then the form reset with the dialog closed.
TEST(GroupDialogs, AddDialogAddsATypedGroupWithThePickedColour) {
    UiDriver ui;
    AddDialogState s;
    ui.set_draw([&](platform::FrameContext&) {
        if (show_add_group_dialog(s.open, s.name, s.description, s.color, s.groups)) ++s.changes;
    });
    const std::string title = add_group_dialog_title();
    // Two frames pass before the window check and before any item is looked up.
    ui.frames(2);
    ASSERT_TRUE(ui.window_shown(title));

    ui.click(title, "##new_group_name");
    ui.type("EVS Machines");
    ui.click(title, "##new_group_description");
    ui.type("Replay");
    const RecordedItem* swatch = nth_item(ui, title, "##swatch", 12);
    ASSERT_NE(swatch, nullptr);
    ui.click_at(swatch->rect.GetCenter());
    // The swatch click alone sets the colour, before Add is pressed.
    EXPECT_EQ(s.color, group_color_palette[12]);

    ui.click(title, icon_text(Icon::Check) + " Add Group");
    ASSERT_EQ(s.groups.size(), 1u);
    EXPECT_EQ(s.groups[0].name, "EVS Machines");
    EXPECT_EQ(s.groups[0].description, "Replay");
    EXPECT_EQ(s.groups[0].color, group_color_palette[12]);
    // Exactly one frame reported a change, the one that added the group.
    EXPECT_EQ(s.changes, 1);
    EXPECT_FALSE(s.open);
    EXPECT_TRUE(s.name.empty());
    // After adding, the form colour goes to palette entry 1, not to the colour it started with.
    EXPECT_EQ(s.color, group_color_palette[1]);
    ui.frames(2);
    EXPECT_FALSE(ui.window_shown(title));
}

// Cancel closes the dialog but leaves the typed name, so reopening shows it and Add uses it.
TEST(GroupDialogs, CancelKeepsTheTypedTextAndAddsNothing) {
    UiDriver ui;
    AddDialogState s;
    ui.set_draw([&](platform::FrameContext&) {
        if (show_add_group_dialog(s.open, s.name, s.description, s.color, s.groups)) ++s.changes;
    });
    const std::string title = add_group_dialog_title();
    ui.frames(2);
    ui.click(title, "##new_group_name");
    ui.type("Cams");
    ui.click(title, icon_text(Icon::Cancel) + " Cancel");
    EXPECT_FALSE(s.open);
    EXPECT_TRUE(s.groups.empty());
    EXPECT_EQ(s.changes, 0);
    // The name survives Cancel; the next block depends on this.
    EXPECT_EQ(s.name, "Cams");

    s.open = true;  // reopening shows the kept name, and adding with it uses it
    ui.frames(2);
    ui.click(title, icon_text(Icon::Check) + " Add Group");
    ASSERT_EQ(s.groups.size(), 1u);
    EXPECT_EQ(s.groups[0].name, "Cams");
}

// The group holds A and B, and X lies between them outside the group. Moving B up swaps it with A
// across the whole channel list, and channel numbers are reassigned by position.
TEST(GroupDialogs, ReorderArrowsMoveMembersAndTheEndsAreDisabled) {
    UiDriver ui;
    VideoSourceGroup g;
    g.id = platform::Uuid::new_v4();
    g.name = "Replay";
    std::vector<VideoSourceGroup> groups{g};
    std::vector<SdiChannel> channels;
    // Channels get numbers 1, 2 and 3 in push order; only A and B get the group id.
    for (auto [name, in_group] : {std::pair{"A", true}, {"X", false}, {"B", true}}) {
        channels.push_back(SdiChannel::create(static_cast<std::uint32_t>(channels.size() + 1), 2));
        channels.back().name = name;
        if (in_group) channels.back().group_id = g.id;
    }
    bool open = true;
    int changes = 0;
    std::optional<platform::Uuid> id = g.id;
    ui.set_draw([&](platform::FrameContext&) {
        if (show_reorder_group_channels_dialog(open, id, groups, channels)) ++changes;
    });
    ui.frames(2);
    const std::string window = icon_text(Icon::Sort) + " Reorder Channels: Replay";
    const std::string up = icon_text(Icon::ArrowUpward), down = icon_text(Icon::ArrowDownward);

    // The first member's up arrow is disabled: clicking it moves nothing.
    const RecordedItem* first_up = nth_item(ui, window, up, 0);
    ASSERT_NE(first_up, nullptr);
    ui.click_at(first_up->rect.GetCenter());
    EXPECT_EQ(changes, 0);

    // Up arrow 1 belongs to the second member, B.
    const RecordedItem* second_up = nth_item(ui, window, up, 1);
    ASSERT_NE(second_up, nullptr);
    ui.click_at(second_up->rect.GetCenter());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].name, "B");
    EXPECT_EQ(channels[0].channel_number, 1u);
    EXPECT_EQ(channels[1].name, "X");
    EXPECT_EQ(channels[2].name, "A");
    // A now sits third and takes number 3; X keeps position 1 and B takes number 1.
    EXPECT_EQ(channels[2].channel_number, 3u);
    EXPECT_TRUE(open);  // stays open after a move

    // Down arrow 1 now belongs to A, the last member, so it is disabled and the count stays at 1.
    const RecordedItem* last_down = nth_item(ui, window, down, 1);
    ASSERT_NE(last_down, nullptr);
    ui.click_at(last_down->rect.GetCenter());
    EXPECT_EQ(changes, 1);

    ui.click(window, icon_text(Icon::Check) + " Close");
    EXPECT_FALSE(open);
}

// A group that exists but has no channels stays open with a notice and no arrows. A random id or
// no id closes the dialog, and none of the three cases reports a change.
TEST(GroupDialogs, ReorderClosesForAMissingGroupAndShowsNoArrowsForAnEmptyOne) {
    UiDriver ui;
    VideoSourceGroup g;
    g.id = platform::Uuid::new_v4();
    g.name = "Empty";
    std::vector<VideoSourceGroup> groups{g};
    std::vector<SdiChannel> channels{SdiChannel::create(1, 2)};
    struct Case {
        std::optional<platform::Uuid> id;
        bool stays_open;
    };
    for (const Case& c : {Case{g.id, true}, Case{platform::Uuid::new_v4(), false}, Case{std::nullopt, false}}) {
        bool open = true;
        bool changed = false;
        // The draw callback is replaced for each case, and it captures this case's open and
        // changed flags.
        ui.set_draw([&](platform::FrameContext&) {
            changed |= show_reorder_group_channels_dialog(open, c.id, groups, channels);
        });
        ui.frames(2);
        EXPECT_EQ(open, c.stays_open);
        EXPECT_FALSE(changed);
        // An empty window name searches every window, so no up arrow appears anywhere.
        EXPECT_EQ(nth_item(ui, "", icon_text(Icon::ArrowUpward), 0), nullptr);
        EXPECT_EQ(ui.find("", "No channels assigned to this group yet.") != nullptr, c.stays_open);
    }
}

// Alpha has two channels and no colour; Beta has one channel and a colour. The test recolours
// Alpha, renames Beta, opens Beta's reorder dialog, collapses Alpha, deletes Beta, closes the
// dialog, and finally reopens it with no groups.
TEST(GroupDialogs, EditDialogRecoloursRenamesOpensReorderCollapsesAndDeletes) {
    UiDriver ui;
    VideoSourceGroup a, b;
    a.id = platform::Uuid::new_v4();
    a.name = "Alpha";  // no colour of its own
    b.id = platform::Uuid::new_v4();
    b.name = "Beta";
    b.color = RgbColor{1, 2, 3};
    std::vector<VideoSourceGroup> groups{a, b};
    std::vector<SdiChannel> channels(3, SdiChannel::create(1, 2));
    channels[0].group_id = a.id;
    channels[1].group_id = b.id;
    channels[2].group_id = a.id;
    bool open = true, reorder_open = false;
    std::optional<platform::Uuid> reorder_id;
    std::vector<bool> results;
    ui.set_draw([&](platform::FrameContext&) {
        // One result is recorded per frame, so changed_since can check every frame drawn after a
        // mark.
        results.push_back(show_edit_groups_dialog(open, groups, channels, reorder_id, reorder_open));
    });
    const std::string title = edit_groups_dialog_title();
    const std::string color = icon_text(Icon::Palette) + " Color";
    auto changed_since = [&](std::size_t from) {
        for (std::size_t i = from; i < results.size(); ++i)
            if (results[i]) return true;
        return false;
    };
    ui.frames(4);
    // Alpha's row shows two channels and Beta's shows one.
    EXPECT_NE(ui.find(title, "Channels: 2"), nullptr);
    EXPECT_NE(ui.find(title, "Channels: 1"), nullptr);
    EXPECT_FALSE(changed_since(0));

    // Alpha's picker: a swatch gives it that colour and closes the picker.
    ui.click_at(nth_item(ui, title, color, 0)->rect.GetCenter());
    // The picker offers at least 20 swatches before one is chosen.
    ASSERT_NE(nth_item(ui, title, "##swatch", 19), nullptr);
    std::size_t mark = results.size();
    ui.click_at(nth_item(ui, title, "##swatch", 4)->rect.GetCenter());
    EXPECT_EQ(groups[0].color, group_color_palette[4]);
    EXPECT_TRUE(changed_since(mark));
    ui.frame();
    // One frame after the pick, no swatch is drawn, so the picker has closed.
    EXPECT_EQ(nth_item(ui, title, "##swatch", 0), nullptr);

    // Typing into Beta's name counts as a change.
    ui.click_at(nth_item(ui, title, "##name", 1)->rect.GetCenter());
    mark = results.size();
    ui.type("!");
    EXPECT_EQ(groups[1].name, "Beta!");
    EXPECT_TRUE(changed_since(mark));

    // Opening the reorder dialog is not a change and keeps this dialog open.
    mark = results.size();
    // Reorder button 1 is Beta's, so reorder_id must become Beta's id.
    ui.click_at(nth_item(ui, title, icon_text(Icon::Sort) + " Reorder Channels", 1)->rect.GetCenter());
    EXPECT_TRUE(reorder_open);
    EXPECT_EQ(reorder_id, b.id);
    EXPECT_TRUE(open);
    EXPECT_FALSE(changed_since(mark));

    // Collapsing Alpha hides its second row.
    ui.click_at(nth_item(ui, title, icon_text(Icon::ExpandLess), 0)->rect.GetCenter());
    ui.frame();
    EXPECT_EQ(ui.find(title, "Channels: 2"), nullptr);
    EXPECT_NE(nth_item(ui, title, icon_text(Icon::ExpandMore), 0), nullptr);

    // Deleting Beta (now the only Delete shown) ungroups its channel.
    mark = results.size();
    // Deleting removes only the group: its channel stays in the list and only loses its group id.
    ui.click_at(nth_item(ui, title, icon_text(Icon::Delete) + " Delete", 0)->rect.GetCenter());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Alpha");
    EXPECT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].group_id, a.id);
    EXPECT_EQ(channels[1].group_id, std::nullopt);
    EXPECT_EQ(channels[2].group_id, a.id);
    EXPECT_TRUE(changed_since(mark));

    ui.frames(3);  // the scroll area shrinks to its contents a frame later
    ui.click(title, icon_text(Icon::Check) + " Close");
    EXPECT_FALSE(open);

    groups.clear();
    open = true;
    ui.frames(3);
    // With no groups, the dialog shows the empty-list notice instead of rows.
    EXPECT_NE(ui.find(title, "No groups created yet. Click 'Add Group' to create one."), nullptr);
}
