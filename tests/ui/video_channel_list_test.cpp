/*
 * Drives the audio routing editor's video channel list through a scripted ImGui driver and checks
 * the model vectors and flags the list changes. ListFixture holds every input of
 * video_channel_list_ui by value and redraws two windows each frame: a small "Sources" window
 * whose button is a drag source carrying a MADI key payload, and an "Editor" window that calls the
 * list and counts each frame on which it returns true. Tests seed the vectors, run frames so the
 * widgets exist to be found, then click, drag or pick combo entries by label and check the data
 * and that counter. The last test draws the whole central panel of the app instead, so an edit
 * must also raise the document revision and the unsaved flag.
 */
#include <gtest/gtest.h>

#include "app/app.hpp"
#include "app/ui/central_panel.hpp"
#include "audio_routing_editor/drag_payload.hpp"
#include "audio_routing_editor/temp_store.hpp"
#include "audio_routing_editor/video_channel_list.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "imgui_internal.h"
#include "support/ui_driver.hpp"

using namespace audio_routing_editor;
using app::KorvoTumletApp;
using edit::Icon;
using edit::icon_text;
using testing_support::UiDriver;

namespace {

// The right column on its own, beside a minimal drag source standing in for a source row.
struct ListFixture {
    // Runs the frames and finds widgets by window and label; its draw callback is set in the
    // constructor.
    UiDriver ui;
    std::vector<SdiChannel> channels;
    // Two MADI inputs, an L and an R side; the drag source's payload names the row labelled M 1.01
    // R.
    std::vector<MadiChannel> madi{{1, 1, "L", false, "Kick"}, {1, 1, "R", false, ""}};
    std::vector<DanteChannel> dante;
    std::vector<WavesChannel> waves;
    std::vector<MilanChannel> milan;
    std::vector<AesChannel> aes;
    std::vector<EmbeddedChannel> embedded;
    std::vector<VideoSourceGroup> groups;
    // Passed by reference, so the list can set them to open its dialogs and the tests read them
    // afterwards.
    bool add_group_open = false, edit_groups_open = false, reorder_open = false;
    // Ids of groups the user has collapsed, kept here between frames.
    std::set<platform::Uuid> collapsed;
    // Set by the list to the group whose Reorder button was clicked.
    std::optional<platform::Uuid> reorder_id;
    // Counts frames on which video_channel_list_ui reported an edit; tests compare it to the
    // number of edits they expect.
    int changed_frames = 0;
    // Height of the Editor window; a taller value lets every channel fit on screen, so none is
    // skipped.
    float list_height = 880.0f;

    ListFixture() {
        // The callback captures this, so the fixture must stay where it was built for as long as
        // the driver draws.
        ui.set_draw([this](platform::FrameContext&) { draw(); });
    }

    void draw() {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({300, 200});
        ImGui::Begin("Sources", nullptr, ImGuiWindowFlags_NoDecoration);
        // A fixed size gives the drag a rect to start from.
        ImGui::Button("M 1.01 R", {70, 25});
        // Applies to the last item submitted, the button just above.
        if (ImGui::BeginDragDropSource()) {
            // The key is the source kind and the row label joined by a bar.
            set_source_key_payload("MADI|M 1.01 R");
            ImGui::TextUnformatted("M 1.01 R");
            ImGui::EndDragDropSource();
        }
        ImGui::End();

        ImGui::SetNextWindowPos({320, 0});
        ImGui::SetNextWindowSize({1000, list_height});
        ImGui::Begin("Editor", nullptr, ImGuiWindowFlags_NoDecoration);
        // The inventory is rebuilt from the fixture's vectors each frame, so edits to them between
        // frames are seen.
        if (video_channel_list_ui(channels, SourceInventory{madi, dante, waves, milan, aes, embedded}, groups,
                                  add_group_open, edit_groups_open, collapsed, reorder_id, reorder_open,
                                  VideoListView{0, true}))
            ++changed_frames;
        ImGui::End();
    }

    // Builds a button label such as the Add icon followed by " Add SDI".
    static std::string add_label(const char* type) { return icon_text(Icon::Add) + " Add " + type; }

    // The cell "CH{n}" of the channel-th channel that shows cells.
    ImVec2 cell(int n, std::size_t channel = 0) {
        // find_all returns every CHn cell in drawing order, one per channel that shows cells, so
        // channel picks among them.
        const auto all = ui.find_all("Editor", "CH" + std::to_string(n));
        EXPECT_GT(all.size(), channel) << "cell CH" << n;
        // Falls back to a zero point after the failed expectation, so the test goes on instead of
        // indexing past the end.
        return all.size() > channel ? all[channel]->rect.GetCenter() : ImVec2{};
    }

    // Clicks the which-th combo with that label, runs a frame so its popup opens, then clicks the
    // entry in any window.
    void pick(std::string_view combo, std::string_view entry, std::size_t which = 0) {
        const auto combos = ui.find_all("Editor", combo);
        // An ASSERT in a void helper only returns from the helper; the calling test goes on.
        ASSERT_GT(combos.size(), which) << combo;
        ui.click_at(combos[which]->rect.GetCenter());
        ui.frame();
        ui.click("", entry);
    }
};

// With no channels, only the first-source hint shows and the Ungrouped section is absent.
TEST(VideoChannelList, EmptyListShowsTheHintsAndAddsEachKind) {
    ListFixture f;
    f.ui.frames(2);
    EXPECT_TRUE(f.ui.find("Editor", "Click '+ Add Video Source' above to create your first video source."));
    EXPECT_FALSE(f.ui.find("Editor", "Ungrouped Channels"));

    // The number in each expected name grows by one per added channel, whatever its type.
    const struct {
        const char* button;
        VideoSourceType type;
        const char* name;
    } kinds[] = {{"NDI", VideoSourceType::NDI, "NDI 1"},
                 {"SDI", VideoSourceType::SDI, "SDI 2"},
                 {"ST 2110", VideoSourceType::ST2110, "ST 2110 3"},
                 {"ST 2022", VideoSourceType::ST2022, "ST 2022 4"}};
    for (const auto& k : kinds) {
        const int before = f.changed_frames;
        f.ui.click("Editor", ListFixture::add_label(k.button));
        // Each Add click marks exactly one frame.
        EXPECT_EQ(f.changed_frames, before + 1) << k.button;
        ASSERT_FALSE(f.channels.empty());
        EXPECT_EQ(f.channels.back().name, k.name);
        EXPECT_EQ(f.channels.back().source_type, k.type);
        // The first channel added to an empty list gets 16 slots.
        EXPECT_EQ(f.channels.back().assignments.size(), 16u);
    }
    // Once channels exist, the hint states the count new channels will copy from the first one.
    EXPECT_TRUE(
        f.ui.find("Editor", "💡 New video channels will default to 16 embedded channels (same as first channel)"));
    // Totals are listed in the order SDI, NDI, ST 2110, ST 2022, not in creation order.
    EXPECT_TRUE(f.ui.find("Editor", "Total Channels: SDI (1) NDI (1) ST 2110 (1) ST 2022 (1)"));
    EXPECT_TRUE(f.ui.find("Editor", "Ungrouped Channels"));
}

// A first channel with an absurd count must not make the next Add allocate that many slots.
TEST(VideoChannelList, AHugeFirstCountAddsAChannelOfThirtyTwoSlots) {
    ListFixture f;
    f.channels.push_back(SdiChannel::create(1, 2));
    f.channels[0].embedded_audio_count = 1ull << 62;  // as a damaged file may hold it
    f.ui.frames(2);
    f.ui.click("Editor", ListFixture::add_label("SDI"));
    ASSERT_EQ(f.channels.size(), 2u);
    // 2^62 copied from the first channel comes out as 32 slots, and the hint shows the same 32.
    EXPECT_EQ(f.channels[1].assignments.size(), 32u);
    EXPECT_TRUE(
        f.ui.find("Editor", "💡 New video channels will default to 32 embedded channels (same as first channel)"));
}

// A drop onto a cell assigns the dragged source to that slot and marks one frame.
TEST(VideoChannelList, DraggingASourceRowOntoASlotAssignsIt) {
    ListFixture f;
    f.channels.push_back(SdiChannel::create(1, 4));
    // Pre-muted so the check below shows that a drop clears the mute.
    f.channels[0].assignments[1].muted = true;
    f.ui.frames(2);
    const ImVec2 from = f.ui.get("Sources", "M 1.01 R").rect.GetCenter();
    // Dropping on CH2 targets the slot at index 1.
    f.ui.drag(from, f.cell(2));
    const SdiAssignment& slot = f.channels[0].assignments[1];
    ASSERT_TRUE(slot.assigned);
    EXPECT_EQ(slot.assigned->label(), "M 1.01 R");
    EXPECT_FALSE(slot.muted);
    EXPECT_FALSE(f.channels[0].assignments[0].assigned) << "only the slot under the pointer";
    EXPECT_EQ(f.changed_frames, 1);
}

// A click steps a slot from assigned to muted, from muted to plain, and from plain back to muted,
// marking each time.
TEST(VideoChannelList, ClickingASlotStepsThroughItsCycle) {
    ListFixture f;
    f.channels.push_back(SdiChannel::create(1, 2));
    f.channels[0].assignments[0].assigned = AudioSource(f.madi[0]);
    f.ui.frames(2);
    const SdiAssignment& slot = f.channels[0].assignments[0];
    f.ui.click_at(f.cell(1));
    EXPECT_FALSE(slot.assigned);
    EXPECT_TRUE(slot.muted);
    f.ui.click_at(f.cell(1));
    EXPECT_FALSE(slot.assigned);
    EXPECT_FALSE(slot.muted);
    f.ui.click_at(f.cell(1));
    EXPECT_TRUE(slot.muted);
    EXPECT_EQ(f.changed_frames, 3);
    // Only the clicked slot changes; its neighbour still equals a fresh numbered slot.
    EXPECT_EQ(f.channels[0].assignments[1], SdiAssignment::numbered(2));
}

// Type, group and embedded-count combos each mark once, and picking the value already shown does
// not mark.
TEST(VideoChannelList, CombosChangeTypeGroupAndCount) {
    ListFixture f;
    f.groups.push_back(VideoSourceGroup{platform::Uuid::new_v4(), "Cameras", "", std::nullopt});
    f.channels.push_back(SdiChannel::create(1, 16));
    f.channels[0].name = "SDI 12";
    f.channels[0].assignments[10].assigned = AudioSource(f.madi[1]);
    f.ui.frames(2);

    // Changing the type swaps the name's prefix and keeps its number: "SDI 12" becomes "ST 2110
    // 12".
    f.pick("##video_type", "ST 2110");
    EXPECT_EQ(f.channels[0].source_type, VideoSourceType::ST2110);
    EXPECT_EQ(f.channels[0].name, "ST 2110 12");
    EXPECT_EQ(f.changed_frames, 1);

    f.pick("##video_group", "Cameras");
    EXPECT_EQ(f.channels[0].group_id, f.groups[0].id);
    EXPECT_EQ(f.changed_frames, 2);
    // Frames after the pick are needed for the list to redraw under the group's header.
    f.ui.frames(2);
    EXPECT_FALSE(f.ui.find("Editor", "Ungrouped Channels"));
    EXPECT_TRUE(f.ui.find("Editor", "(1 channels)"));

    // Shrinking from 16 to 8 cuts the slot vector to 8, dropping the assigned slot at index 10.
    f.pick("##sdi_embedded_count", "8");
    EXPECT_EQ(f.channels[0].embedded_audio_count, 8u);
    EXPECT_EQ(f.channels[0].assignments.size(), 8u);
    EXPECT_EQ(f.changed_frames, 3);

    f.pick("##sdi_embedded_count", "8");  // the shown value again
    f.pick("##video_group", "Cameras");
    EXPECT_EQ(f.changed_frames, 3);

    // None clears the group id and marks again.
    f.pick("##video_group", "None");
    EXPECT_FALSE(f.channels[0].group_id);
    EXPECT_EQ(f.changed_frames, 4);
}

// A channel whose group id matches no group is drawn under Ungrouped, and drawing it leaves the
// stale id in place.
TEST(VideoChannelList, ChannelsOfAMissingGroupAreListedAsUngroupedAndCanBeDeleted) {
    ListFixture f;
    const auto missing = platform::Uuid::new_v4();
    f.channels.push_back(SdiChannel::create(1, 2));
    f.channels.push_back(SdiChannel::create(2, 2));
    f.channels[1].group_id = missing;
    f.ui.frames(2);
    EXPECT_TRUE(f.ui.find("Editor", "Ungrouped Channels"));
    // Both channels show their cells: the grouped-but-missing one is not hidden.
    EXPECT_EQ(f.ui.find_all("Editor", "CH1").size(), 2u);
    EXPECT_EQ(f.channels[1].group_id, missing);
    EXPECT_EQ(f.changed_frames, 0);

    const auto deletes = f.ui.find_all("Editor", icon_text(Icon::Delete));
    ASSERT_EQ(deletes.size(), 2u);
    // Deleting the second row removes that channel alone, so "SDI 1" remains.
    f.ui.click_at(deletes[1]->rect.GetCenter());
    ASSERT_EQ(f.channels.size(), 1u);
    EXPECT_EQ(f.channels[0].name, "SDI 1");
    EXPECT_EQ(f.changed_frames, 1);
}

// Collapsing, expanding and opening the group dialogs change only the fixture's flags, never
// marking the document.
TEST(VideoChannelList, GroupsCollapseAndOpenTheReorderDialogWithoutMarking) {
    ListFixture f;
    f.groups.push_back(VideoSourceGroup{platform::Uuid::new_v4(), "Empty", "", std::nullopt});
    f.groups.push_back(VideoSourceGroup{platform::Uuid::new_v4(), "Stage", "Left side", RgbColor{255, 0, 0}});
    f.channels.push_back(SdiChannel::create(1, 2));
    f.channels[0].group_id = f.groups[1].id;
    f.ui.frames(2);
    // Only groups with channels get a section, yet the header count below includes the empty
    // group.
    EXPECT_FALSE(f.ui.find("Editor", "Empty")) << "a group without channels is not listed";
    EXPECT_TRUE(f.ui.find("Editor", "(2 groups)"));
    EXPECT_EQ(f.ui.find_all("Editor", "CH1").size(), 1u);

    // An open group's toggle shows ExpandLess; once collapsed it shows ExpandMore.
    f.ui.click("Editor", icon_text(Icon::ExpandLess) + "##group_toggle");
    f.ui.frame();  // a toggle governs the frames after its click
    EXPECT_EQ(f.collapsed.count(f.groups[1].id), 1u);
    EXPECT_TRUE(f.ui.find_all("Editor", "CH1").empty());
    f.ui.click("Editor", icon_text(Icon::ExpandMore) + "##group_toggle");
    f.ui.frame();
    EXPECT_TRUE(f.collapsed.empty());

    // Reorder opens the dialog for the group it sits in by setting both the flag and the id.
    f.ui.click("Editor", icon_text(Icon::Sort) + " Reorder");
    EXPECT_TRUE(f.reorder_open);
    EXPECT_EQ(f.reorder_id, f.groups[1].id);
    f.ui.click("Editor", icon_text(Icon::Add) + " Add Group");
    f.ui.click("Editor", icon_text(Icon::Edit) + " Edit Groups");
    EXPECT_TRUE(f.add_group_open);
    EXPECT_TRUE(f.edit_groups_open);
    EXPECT_EQ(f.changed_frames, 0);
}

// The header button offers Collapse All when more than half of the channels are open, otherwise
// Expand All.
TEST(VideoChannelList, CollapseAllAndExpandAllFollowTheOpenCount) {
    ListFixture f;
    // Zero slots per channel keep the rows short, so all four fit.
    for (std::uint32_t n = 1; n <= 4; ++n) f.channels.push_back(SdiChannel::create(n, 0));
    f.ui.frames(2);
    const std::string collapse_all = icon_text(Icon::ExpandLess) + " Collapse All";
    const std::string expand_all = icon_text(Icon::ExpandMore) + " Expand All";
    const std::string closed_toggle = icon_text(Icon::ExpandMore) + "##channel_toggle";
    // Clicks the which-th still-closed channel toggle, then lets a frame apply it.
    auto open_one = [&](std::size_t which) {
        f.ui.click_at(f.ui.find_all("Editor", closed_toggle).at(which)->rect.GetCenter());
        f.ui.frame();
    };
    // Collapse All counts as an edit, unlike opening a single channel.
    f.ui.click("Editor", collapse_all);
    f.ui.frame();
    EXPECT_EQ(f.changed_frames, 1);
    for (const auto& c : f.channels)
        EXPECT_FALSE(temp_store(f.ui.context()).get_or<bool>(channel_open_state_id(c.id), true));

    // Open two of four: not more than half, so the button still offers Expand All.
    ASSERT_EQ(f.ui.find_all("Editor", closed_toggle).size(), 4u);
    open_one(0);
    open_one(1);
    EXPECT_EQ(f.changed_frames, 1) << "opening one channel does not mark";
    EXPECT_TRUE(f.ui.find("Editor", expand_all));
    // Channels one and two are open, so index 0 now means the third; three of four open is more
    // than half.
    open_one(0);
    EXPECT_TRUE(f.ui.find("Editor", collapse_all));
    f.ui.click("Editor", collapse_all);
    f.ui.frame();
    // Here the default is false, so reading true proves each channel was stored as open.
    f.ui.click("Editor", expand_all);
    for (const auto& c : f.channels)
        EXPECT_TRUE(temp_store(f.ui.context()).get_or<bool>(channel_open_state_id(c.id), false));
    // Three marks: the first Collapse All, the second Collapse All and the Expand All.
    EXPECT_EQ(f.changed_frames, 3);
}

// Finds the list's scrolling child by a substring of its window name; returns null if no such
// window exists.
ImGuiWindow* list_scroll_area(UiDriver& ui) {
    for (ImGuiWindow* w : ui.context()->Windows)
        if (std::string_view(w->Name).find("video_channel_list_scroll") != std::string_view::npos) return w;
    return nullptr;
}

// Few enough that one draw list holds them all (16-bit indices), many enough to scroll.
constexpr std::size_t kManyChannels = 20;

// Every third channel gets 16 slots and the others 8, so entry heights differ; slot 0 of each is
// assigned.
void fill_many_channels(ListFixture& f) {
    for (std::uint32_t n = 1; n <= kManyChannels; ++n) {
        f.channels.push_back(SdiChannel::create(n, n % 3 == 0 ? 16 : 8));
        f.channels.back().assignments[0].assigned = AudioSource(f.madi[0]);
    }
}

// Skipped entries must still reserve their height, so the scroll range matches a list where all
// are drawn.
TEST(VideoChannelList, OffScreenChannelsAreSkippedButKeepTheirPlace) {
    // Reference: a display tall enough to show every channel, so nothing is skipped.
    float all_drawn_height = 0;
    {
        ListFixture tall;
        // Enlarges the display of the tall fixture's context so its window can hold every channel.
        ImGui::GetIO().DisplaySize = {1600, 20000};
        tall.list_height = 19000;
        fill_many_channels(tall);
        tall.ui.frames(3);
        EXPECT_EQ(tall.ui.find_all("Editor", "CH1").size(), kManyChannels);
        // The content height with all 20 drawn is the reference for the clipped list below.
        all_drawn_height = list_scroll_area(tall.ui)->ContentSize.y;
        ASSERT_LT(all_drawn_height, 18000);
    }
    ListFixture f;
    fill_many_channels(f);
    f.ui.frames(3);
    ImGuiWindow* scroll = list_scroll_area(f.ui);
    ASSERT_NE(scroll, nullptr);
    // With only a few entries submitted, the content height still equals the full height.
    EXPECT_FLOAT_EQ(scroll->ContentSize.y, all_drawn_height);
    EXPECT_LT(f.ui.find_all("Editor", "CH1").size(), 6u) << "off-screen channels are not submitted";

    // At half and full scroll, the visible entries still number one to five and the content height
    // is unchanged.
    for (float y : {scroll->ScrollMax.y / 2, scroll->ScrollMax.y}) {
        ImGui::SetScrollY(scroll, y);
        f.ui.frames(3);
        EXPECT_FLOAT_EQ(scroll->ContentSize.y, all_drawn_height) << "skipped entries keep their height";
        EXPECT_GE(f.ui.find_all("Editor", "CH1").size(), 1u);
        EXPECT_LT(f.ui.find_all("Editor", "CH1").size(), 6u);
    }

    // The last channel is reachable and edits the right slot.
    const auto cells = f.ui.find_all("Editor", "CH1");
    // The last CH1 cell belongs to the last channel; clicking its assigned slot mutes it, per the
    // click cycle.
    f.ui.click_at(cells.back()->rect.GetCenter());
    EXPECT_TRUE(f.channels.back().assignments[0].muted);
}

// The whole allocation view as the main window shows it: a source row of the left column
// dragged onto a slot of the right one.
TEST(AllocationView, DraggingASourceRowOntoASlotAssignsItAndMarksTheDocument) {
    // Builds the real app and draws its central panel full-screen, so both columns come from the
    // app's own UI.
    UiDriver ui;
    platform::CreationContext cc = ui.creation_context();
    KorvoTumletApp app{cc, ui.updates};
    ui.set_draw([&app](platform::FrameContext&) {
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(vp->WorkPos);
        ImGui::SetNextWindowSize(vp->WorkSize);
        // Keeps the full-screen window from being raised over other windows when focused.
        ImGui::Begin("Central", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
        app::ui::central_panel(app);
        ImGui::End();
    });
    // The second MADI row, the R side, is the one labelled M 1.01 R in the left column.
    app.doc().sources.madi_channels = {MadiChannel{1, 1, "L", false, ""}, MadiChannel{1, 1, "R", false, "Snare"}};
    app.doc().sdi_channels.push_back(SdiChannel::create(1, 4));
    ui.frames(3);
    // Revision and unsaved flag are read after the settling frames, so only the drag can change
    // them.
    const std::uint64_t revision = app.document_revision;
    ASSERT_FALSE(app.has_unsaved_changes);

    const auto cells = ui.find_all("Central", "CH3");
    ASSERT_EQ(cells.size(), 1u);
    ui.drag(ui.get("Central", "M 1.01 R").rect.GetCenter(), cells[0]->rect.GetCenter());
    const SdiAssignment& slot = app.doc().sdi_channels[0].assignments[2];
    ASSERT_TRUE(slot.assigned);
    // The dropped value equals the document's own second MADI entry.
    EXPECT_EQ(*slot.assigned, AudioSource(app.doc().sources.madi_channels[1]));
    EXPECT_TRUE(app.has_unsaved_changes);
    EXPECT_GT(app.document_revision, revision);

    // A click on the now-assigned slot moves it to muted, as in the list-only cycle test.
    ui.click_at(ui.find_all("Central", "CH3")[0]->rect.GetCenter());
    EXPECT_FALSE(slot.assigned);
    EXPECT_TRUE(slot.muted);
}

}  // namespace
