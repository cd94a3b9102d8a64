/*
 * Tests the central panel's source allocation view, its group edit windows and its matrix toggle.
 * It draws the real application inside a full-viewport host window and feeds it synthetic clicks,
 * drags, typing and keys. The Editor fixture owns the driver and the application and redraws the
 * panel every frame. It can also add a drop target that records source-key payloads. Most tests
 * call settle() before an action and then marked(), which needs both the unsaved flag and a
 * changed document revision. Results are read from the document, the session state and the items
 * recorded in the last frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/ui/central_panel.hpp"
#include "audio_routing_editor/audio_allocation_ui.hpp"
#include "audio_routing_editor/drag_payload.hpp"
#include "audio_routing_editor/group_edit_windows.hpp"
#include "audio_routing_editor/temp_store.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "support/ui_driver.hpp"

namespace are = audio_routing_editor;
using app::KorvoTumletApp;
using edit::Icon;
using edit::icon_text;
using edit::SourceView;
using testing_support::RecordedItem;
using testing_support::UiDriver;

namespace {

// Name of the host window; every lookup of panel items goes through it.
constexpr const char* kHost = "Central";

// The central panel in a host window as the main window gives it, plus an optional drop
// target for drag tests.
class Editor {
public:
    UiDriver ui;
    // Members are built in declaration order: the driver, then the creation context taken from it,
    // then the application, which uses both.
    platform::CreationContext cc = ui.creation_context();
    KorvoTumletApp app{cc, ui.updates};
    // Source keys accepted by the drop target, in the order they were dropped.
    std::vector<std::string> dropped;
    bool with_drop_target = false;

    Editor() {
        ui.set_draw([this](platform::FrameContext&) { draw(); });
        // Two frames run before any test step, so items() already holds a drawn panel.
        ui.frames(2);
    }

    void draw() {
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(vp->WorkPos);
        ImGui::SetNextWindowSize(vp->WorkSize);
        // The host fills the viewport's work area and is never raised on focus, so clicking into
        // it does not lift it above the drop window or the edit windows.
        ImGui::Begin(kHost, nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoBringToFrontOnFocus);
        app::ui::central_panel(app);
        ImGui::End();
        if (with_drop_target) {
            // The target sits at a fixed position and takes only the source-key payload, appending
            // each key it accepts.
            ImGui::SetNextWindowPos(ImVec2(1300, 700));
            ImGui::Begin("Drop", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
            ImGui::Button("target", ImVec2(120, 60));
            if (ImGui::BeginDragDropTarget()) {
                if (auto key = are::accept_source_key_payload()) dropped.push_back(*key);
                ImGui::EndDragDropTarget();
            }
            ImGui::End();
        }
    }

    // Clicks a view button, then lets the panel settle.
    void show_view(const char* name) {
        ui.click(kHost, name);
        // The extra frame draws the panel with the new view before the test reads any items.
        ui.frame();
    }
    void click(std::string_view label) {
        ui.click(kHost, label);
        ui.frame();
    }
    // The n-th item with this label in the host window.
    const RecordedItem* nth(std::string_view label, std::size_t n) const {
        auto all = ui.find_all(kHost, label);
        // Returns null when fewer than n + 1 items carry the label, so callers can assert on the
        // result.
        return n < all.size() ? all[n] : nullptr;
    }
    void click_nth(std::string_view label, std::size_t n) {
        const RecordedItem* item = nth(label, n);
        ASSERT_NE(item, nullptr) << label << " #" << n;
        // Clicks the item's centre rather than its label. This reaches one of several rows that
        // share a label such as "##ignore".
        ui.click_at(item->rect.GetCenter());
        ui.frame();
    }
    bool shown(std::string_view label) const { return ui.find(kHost, label) != nullptr; }
    // Clears the unsaved mark so the next step shows whether it marks the document.
    void settle() {
        app.has_unsaved_changes = false;
        // Recording the revision lets marked() tell a real edit apart from a flag left set by an
        // earlier step.
        revision = app.document_revision;
    }
    // A step counts as marking only if it set the flag and also changed the revision since the
    // last settle().
    bool marked() const { return app.has_unsaved_changes && app.document_revision != revision; }

    std::uint64_t revision = 0;
};

// Full label of an icon-only button: the icon's text, then the ID after "##".
std::string icon_label(Icon icon, const char* id) { return icon_text(icon) + "##" + id; }

template <class Channel>
std::vector<std::string> labels(const std::vector<Channel>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(label_of(c));
    return out;
}

}  // namespace

TEST(SourcePanel, EachAddButtonAppendsItsRunAndMarksTheDocument) {
    Editor e;
    struct Case {
        const char* view;
        std::string button;
        std::function<std::vector<std::string>(const KorvoTumletApp&)> labels_of;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const std::string add = icon_text(Icon::Add);
    // Each case gives a view, its add button, a reader for that view's channel list, the size of
    // one added group, and the first and last labels that group must have.
    const std::vector<Case> cases = {
        {"MADI", add + " Add Full MADI 64", [](auto& a) { return labels(a.doc().sources.madi_channels); }, 64,
         "M 1.01 L", "M 1.32 R"},
        {"Dante", add + " Add Dante 64", [](auto& a) { return labels(a.doc().sources.dante_channels); }, 64, "D 1.01",
         "D 1.64"},
        {"Waves", add + " Add Waves 128", [](auto& a) { return labels(a.doc().sources.waves_channels); }, 128, "W 1.01",
         "W 1.128"},
        {"Milan", add + " Add Milan 128", [](auto& a) { return labels(a.doc().sources.milan_channels); }, 128,
         "Mi 1.01", "Mi 1.128"},
        {"AES", add + " Add AES Pair", [](auto& a) { return labels(a.doc().sources.aes_channels); }, 2, "A 1.01 L",
         "A 1.01 R"},
        {"Embedded", add + " Add Embedded Group", [](auto& a) { return labels(a.doc().sources.embedded_channels); }, 8,
         "E 1.1", "E 1.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        e.show_view(c.view);
        // settle() before each press isolates that one press. The new group's first row must also
        // be on screen, which shows that its section opens.
        e.settle();
        e.click(c.button);
        EXPECT_TRUE(e.marked());
        const auto got = c.labels_of(e.app);
        ASSERT_EQ(got.size(), c.count);
        EXPECT_EQ(got.front(), c.first);
        EXPECT_EQ(got.back(), c.last);
        // The section of the new group is drawn, open, with its rows.
        EXPECT_TRUE(e.shown(c.first));
    }
    // A second press appends the next group.
    e.show_view("Dante");
    e.click(add + " Add Dante 64");
    // Index 64 is the first channel of the second press: the first group filled indices 0 to 63.
    EXPECT_EQ(label_of(e.app.doc().sources.dante_channels[64]), "D 2.01");
    EXPECT_TRUE(e.shown("Dante Group #2 (64 channels)"));

    // After the largest group number there is no next one: nothing is added or marked.
    e.app.doc().sources.dante_channels = {DanteChannel{4294967295u, 1, false, ""}};
    // One frame draws the replaced list before settle() and the click.
    e.ui.frame();
    e.settle();
    e.click(add + " Add Dante 64");
    EXPECT_EQ(e.app.doc().sources.dante_channels.size(), 1u);
    EXPECT_FALSE(e.app.has_unsaved_changes);
}

TEST(SourcePanel, ViewButtonsAndTheSizeComboDoNotMarkTheDocument) {
    Editor e;
    e.settle();
    // Cycling through every view ends on the first one again, and selects it.
    for (const char* view : {"Dante", "Waves", "Milan", "AES", "Embedded", "MADI"}) e.show_view(view);
    EXPECT_EQ(e.app.selected_source_view, SourceView::Madi);
    e.show_view("Embedded");
    EXPECT_EQ(e.app.selected_source_view, SourceView::Embedded);
    // The combo reports no label: it is the item after "Group Size:".
    const auto& items = e.ui.items();
    // The combo itself records no label, so it is found as the item right after its text label.
    auto size_label = std::find_if(items.begin(), items.end(), [](auto& i) { return i.label == "Group Size:"; });
    ASSERT_NE(size_label, items.end());
    e.ui.click_at((size_label + 1)->rect.GetCenter());
    e.ui.frame();  // the popup sizes itself in its first frame
    e.ui.click("", "32");
    e.ui.frame();
    // The group size is a view setting: it changes embedded_group_size but neither the unsaved
    // flag nor the revision.
    EXPECT_EQ(e.app.embedded_group_size, 32u);
    EXPECT_FALSE(e.app.has_unsaved_changes);
    EXPECT_EQ(e.app.document_revision, e.revision);

    e.click(icon_text(Icon::Add) + " Add Embedded Group");
    // The next added group uses the chosen size: 32 channels, each with a group_size of 32.
    ASSERT_EQ(e.app.doc().sources.embedded_channels.size(), 32u);
    EXPECT_EQ(e.app.doc().sources.embedded_channels.back().group_size, 32u);
}

TEST(SourcePanel, AnEmptyViewShowsOnlyItsControls) {
    Editor e;
    EXPECT_TRUE(e.shown(icon_text(Icon::Add) + " Add Full MADI 64"));
    EXPECT_TRUE(e.shown("MADI Schema:"));
    EXPECT_TRUE(e.shown("Paired (1.01 L/R)"));
    EXPECT_EQ(e.ui.find(kHost, "Channel"), nullptr);
    e.show_view("Dante");
    EXPECT_TRUE(e.shown(icon_text(Icon::Add) + " Add Dante 64"));
    // The scheme control belongs to only one view.
    EXPECT_FALSE(e.shown("MADI Schema:"));
}

TEST(SourcePanel, TheSchemeButtonFlipsTheLabelAndConvertsOnlyWhenThereAreChannels) {
    Editor e;
    // The label is given as raw UTF-8 bytes plus its ID and is matched in full.
    const std::string button = "\xF0\x9F\x94\x84##madi_schema";
    e.settle();
    // With no channels, the toggle flips only the scheme flag and its shown label and leaves the
    // document unmarked.
    e.click(button);
    EXPECT_TRUE(e.app.madi_sequential);
    EXPECT_TRUE(e.shown("Sequential (1.01, 1.02...)"));
    EXPECT_FALSE(e.app.has_unsaved_changes);
    e.click(button);
    EXPECT_FALSE(e.app.madi_sequential);

    e.click(icon_text(Icon::Add) + " Add Full MADI 64");
    e.app.doc().sdi_channels.push_back(SdiChannel::create(1, 2));
    // A slot holding the second channel shows that the conversion also reaches assigned copies.
    e.app.doc().sdi_channels[0].assignments[0].assigned =
        AudioSource(e.app.doc().sources.madi_channels[1]);  // M 1.01 R
    e.settle();
    // With channels present, the toggle relabels them and the slot's copy and marks the document;
    // the old paired label is no longer drawn.
    e.click(button);
    EXPECT_TRUE(e.marked());
    EXPECT_EQ(label_of(e.app.doc().sources.madi_channels[1]), "M 1.02");
    EXPECT_EQ(e.app.doc().sdi_channels[0].assignments[0].assigned->label(), "M 1.02");
    EXPECT_TRUE(e.shown("M 1.02"));
    EXPECT_FALSE(e.shown("M 1.01 R"));
}

TEST(SourcePanel, ACollapsedSectionStaysCollapsedAcrossAViewSwitch) {
    Editor e;
    // Two single-channel groups give two sections; toggle index 1 belongs to the second group.
    e.app.doc().sources.madi_channels = {MadiChannel{1, 1, "L", false, ""}, MadiChannel{2, 1, "L", false, ""}};
    e.ui.frame();
    ASSERT_TRUE(e.shown("MADI Group #2 (1 channels)"));
    ASSERT_TRUE(e.shown("M 2.01 L"));
    e.settle();
    e.click_nth(icon_label(Icon::ExpandLess, "section_toggle"), 1);
    EXPECT_FALSE(e.shown("M 2.01 L"));
    EXPECT_TRUE(e.shown("M 1.01 L"));
    EXPECT_TRUE(e.shown(icon_label(Icon::ExpandMore, "section_toggle")));
    e.show_view("Dante");
    e.show_view("MADI");
    EXPECT_TRUE(e.shown("MADI Group #2 (1 channels)"));
    EXPECT_FALSE(e.shown("M 2.01 L"));
    EXPECT_FALSE(e.app.has_unsaved_changes);
    // The fallback is true, so reading false proves a value was stored. It is kept in the temp
    // store of the driver's ImGui context, not in the document, which is why nothing is marked.
    EXPECT_FALSE(are::temp_store(e.ui.context()).get_or<bool>("MADI_group_collapse_2", true));
    // Opening it again shows the rows in the same frame.
    e.click(icon_label(Icon::ExpandMore, "section_toggle"));
    EXPECT_TRUE(e.shown("M 2.01 L"));
}

TEST(SourceRows, ARowsDragCarriesItsSourceKey) {
    Editor e;
    e.with_drop_target = true;
    e.app.doc().sources.madi_channels = {MadiChannel{1, 1, "L", false, ""},
                                         MadiChannel{7, 3, "", false, ""}};  // Paired, Sequential
    e.ui.frames(2);
    const RecordedItem& target = e.ui.get("Drop", "target");
    e.ui.drag(e.ui.get(kHost, "M 1.01 L").rect.GetCenter(), target.rect.GetCenter());
    e.ui.drag(e.ui.get(kHost, "M 7.03").rect.GetCenter(), target.rect.GetCenter());
    EXPECT_EQ(e.dropped, (std::vector<std::string>{"MADI|M 1.01 L", "MADI|M 7.03"}));

    e.show_view("Embedded");
    e.click(icon_text(Icon::Add) + " Add Embedded Group");
    // The target is looked up again because a rectangle comes from the last frame, and the view
    // has changed since.
    e.ui.drag(e.ui.get(kHost, "E 1.7").rect.GetCenter(), e.ui.get("Drop", "target").rect.GetCenter());
    EXPECT_EQ(e.dropped.back(), "Embedded|E 1.7");

    // A click without moving changes nothing and drops nothing.
    e.settle();
    // A click without movement starts no drag: the dropped list keeps its three keys and the
    // document stays unmarked.
    e.click("E 1.1");
    EXPECT_EQ(e.dropped.size(), 3u);
    EXPECT_FALSE(e.app.has_unsaved_changes);
}

TEST(SourceRows, HoverTextsNameTheSourceAndHowToUseIt) {
    Editor e;
    e.app.doc().sources.madi_channels = {MadiChannel{1, 1, "L", false, ""}, MadiChannel{1, 2, "L", false, "Kick"}};
    e.app.doc().sources.aes_channels = {AesChannel{4, "R", false, ""}};
    e.ui.frames(2);
    // Hovers the row, then runs four frames of 0.2 s on the fake clock so the tooltip can appear.
    // The tooltip text is the first item whose root window starts with "##Tooltip" and whose label
    // is not the window's own name.
    auto hover_and_read = [&](std::string_view handle) {
        e.ui.hover(kHost, handle);
        for (int i = 0; i < 4; ++i) e.ui.frame(0.2f);
        for (const RecordedItem& item : e.ui.items())
            if (item.root_window.rfind("##Tooltip", 0) == 0 && item.label != item.root_window) return item.label;
        return std::string("(no tooltip)");
    };
    // The second line is the description when one is set, and a default name otherwise. The first
    // kind's tooltips end with a drag line; the last kind's do not.
    EXPECT_EQ(hover_and_read("M 1.01 L"), "MADI: M 1.01 L\nMADI 1.01 L\nDrag to assign");
    EXPECT_EQ(hover_and_read("M 1.02 L"), "MADI: M 1.02 L\nKick\nDrag to assign");
    e.show_view("AES");
    EXPECT_EQ(hover_and_read("A 1.04 R"), "AES: A 1.04 R\nAES 1.04 R");
}

TEST(SourceRows, DescriptionIgnoreAndDeleteEditTheirOwnRecordOnly) {
    Editor e;
    // Two identical records: each row acts on its own position.
    e.app.doc().sources.dante_channels = {DanteChannel{1, 1, false, ""}, DanteChannel{1, 1, false, ""},
                                          DanteChannel{2, 5, false, ""}};
    e.app.doc().sdi_channels.push_back(SdiChannel::create(1, 1));
    // The slot holds the group-2 record, so deleting that record can show that the slot keeps its
    // own copy.
    e.app.doc().sdi_channels[0].assignments[0].assigned = AudioSource(e.app.doc().sources.dante_channels[2]);
    e.show_view("Dante");

    e.settle();
    e.click_nth("##ignore", 1);
    EXPECT_TRUE(e.marked());
    EXPECT_FALSE(e.app.doc().sources.dante_channels[0].muted);
    EXPECT_TRUE(e.app.doc().sources.dante_channels[1].muted);

    e.settle();
    e.click_nth("##description", 0);
    // The description is checked before Enter is pressed, so each edit is written while typing.
    // Enter then ends the edit before the next step.
    e.ui.type("Vox");
    EXPECT_TRUE(e.marked());
    EXPECT_EQ(e.app.doc().sources.dante_channels[0].description, "Vox");
    EXPECT_EQ(e.app.doc().sources.dante_channels[1].description, "");
    e.ui.key(ImGuiKey_Enter);

    e.settle();
    e.click_nth(icon_label(Icon::Delete, "delete"), 0);
    EXPECT_TRUE(e.marked());
    ASSERT_EQ(e.app.doc().sources.dante_channels.size(), 2u);
    EXPECT_TRUE(e.app.doc().sources.dante_channels[0].muted);  // the second record moved up
    // Deleting the last record of group 2: its section goes, the slot keeps its copy.
    e.click_nth(icon_label(Icon::Delete, "delete"), 1);
    EXPECT_EQ(e.app.doc().sources.dante_channels.size(), 1u);
    EXPECT_FALSE(e.shown("Dante Group #2 (1 channels)"));
    EXPECT_EQ(e.app.doc().sdi_channels[0].assignments[0].assigned->label(), "D 2.05");
}

TEST(SourceGroups, IgnoreAllAndUnignoreAllSwitchOnTheNextFrame) {
    Editor e;
    e.app.doc().sources.dante_channels = {DanteChannel{1, 1, true, ""}, DanteChannel{1, 2, true, ""}};
    e.app.doc().sources.waves_channels = {WavesChannel{1, 1, true, ""}};
    e.show_view("Dante");
    // The group button shows "unignore" while every row in the group is ignored, and "ignore"
    // otherwise.
    const std::string unignore = icon_label(Icon::Visibility, "unignore_group");
    const std::string ignore = icon_label(Icon::Block, "ignore_group");
    ASSERT_TRUE(e.shown(unignore));
    e.settle();
    e.click(unignore);
    EXPECT_TRUE(e.marked());
    EXPECT_FALSE(e.app.doc().sources.dante_channels[0].muted || e.app.doc().sources.dante_channels[1].muted);
    EXPECT_TRUE(e.app.doc().sources.waves_channels[0].muted);  // the Waves group 1 is another group
    EXPECT_TRUE(e.shown(ignore));

    e.click(ignore);
    EXPECT_TRUE(e.app.doc().sources.dante_channels[0].muted && e.app.doc().sources.dante_channels[1].muted);
    // Unticking one row brings the group's button back to "Ignore all".
    e.click_nth("##ignore", 0);
    EXPECT_TRUE(e.shown(ignore));

    // The last view has one list-wide pair of buttons with their own IDs. After unignoring, the
    // ignore button shows and the unignore one is gone.
    e.app.doc().sources.aes_channels = {AesChannel{1, "L", true, ""}, AesChannel{1, "R", true, ""}};
    e.show_view("AES");
    EXPECT_TRUE(e.shown("AES Channels (2)"));
    const std::string aes_unignore = icon_text(Icon::Visibility) + " Unignore All##aes_unignore";
    e.settle();
    e.click(aes_unignore);
    EXPECT_TRUE(e.marked());
    EXPECT_FALSE(e.app.doc().sources.aes_channels[0].muted || e.app.doc().sources.aes_channels[1].muted);
    EXPECT_TRUE(e.shown(icon_text(Icon::Block) + "##aes_ignore"));
    EXPECT_FALSE(e.shown(aes_unignore));
}

TEST(SourceGroups, DeletingAGroupKeepsLaterSectionsDrawnInThatFrame) {
    Editor e;
    // Groups 1, 2 and 3, with group 2 holding two channels; its first channel is assigned to a
    // slot.
    e.app.doc().sources.madi_channels = {MadiChannel{1, 1, "L", false, ""}, MadiChannel{2, 1, "L", false, ""},
                                         MadiChannel{2, 1, "R", false, ""}, MadiChannel{3, 1, "L", false, ""}};
    e.app.doc().sdi_channels.push_back(SdiChannel::create(1, 1));
    e.app.doc().sdi_channels[0].assignments[0].assigned =
        AudioSource(e.app.doc().sources.madi_channels[1]);  // M 2.01 L
    e.ui.frame();
    ASSERT_TRUE(e.shown("MADI Group #3 (1 channels)"));
    e.settle();
    // The second delete_group button belongs to group 2. click_at is used without the Editor's
    // extra frame, so the checks that follow read the frame in which the click ran.
    e.ui.click_at(e.nth(icon_label(Icon::Delete, "delete_group"), 1)->rect.GetCenter());
    // The frame of the click still drew group 2 with its rows, and group 3 after it.
    EXPECT_TRUE(e.shown("MADI Group #2 (2 channels)"));
    EXPECT_TRUE(e.shown("M 2.01 R"));
    EXPECT_TRUE(e.shown("MADI Group #3 (1 channels)"));
    EXPECT_TRUE(e.shown("M 3.01 L"));
    EXPECT_TRUE(e.marked());
    e.ui.frame();
    // Only in the next frame are group 2's section and records gone; the slot's copy keeps its old
    // label.
    EXPECT_FALSE(e.shown("MADI Group #2 (2 channels)"));
    EXPECT_TRUE(e.shown("MADI Group #3 (1 channels)"));
    EXPECT_EQ(labels(e.app.doc().sources.madi_channels), (std::vector<std::string>{"M 1.01 L", "M 3.01 L"}));
    EXPECT_EQ(e.app.doc().sdi_channels[0].assignments[0].assigned->label(), "M 2.01 L");
    // The next stream takes the number after the highest present.
    e.click(icon_text(Icon::Add) + " Add Full MADI 64");
    // Groups 1 and 3 remain, so the new group takes 4 rather than the freed 2.
    EXPECT_EQ(e.app.doc().sources.madi_channels.back().major, 4u);
}

TEST(ChangeGroupNumber, ShowsEachMessageAndApplyRenumbers) {
    Editor e;
    // Group 3 exists in two kinds and number 7 in a third. The cases below show that a clash is
    // judged only within the kind being edited.
    e.app.doc().sources.madi_channels = {MadiChannel{2, 1, "L", false, ""}, MadiChannel{7, 1, "L", false, ""}};
    e.app.doc().sources.dante_channels = {DanteChannel{3, 7, false, ""}, DanteChannel{9, 1, false, ""}};
    e.app.doc().sources.waves_channels = {WavesChannel{3, 7, false, ""}};
    e.app.doc().sdi_channels.push_back(SdiChannel::create(1, 2));
    e.app.doc().sdi_channels[0].assignments[0].assigned = AudioSource(e.app.doc().sources.dante_channels[0]);
    e.app.doc().sdi_channels[0].assignments[1].assigned = AudioSource(e.app.doc().sources.waves_channels[0]);
    e.show_view("Dante");
    // Opening sets the session's edit state at once; the window itself is drawn from the next
    // frame on.
    e.click_nth(icon_label(Icon::Tag, "change_group_number"), 0);
    ASSERT_TRUE(e.app.session().group_number_edit.has_value());
    EXPECT_EQ(e.app.session().group_number_edit->source_kind, AudioSource::Kind::Dante);
    EXPECT_EQ(e.app.session().group_number_edit->number, 3u);
    e.ui.frame();
    EXPECT_TRUE(e.ui.window_shown("Change Group Number"));
    EXPECT_NE(e.ui.find("Change Group Number", "Change Dante Group #3 to:"), nullptr);

    const char* kWin = "Change Group Number";
    const std::string warn = icon_text(Icon::Warning);
    struct Case {
        const char* text;
        std::string message;  // empty: none
        const char* colour;
    };
    // Each text yields at most one message together with its logged colour. Non-numbers, signs,
    // decimals and the overlong digit run are invalid. 0 and 100 fall outside 1 to 99. 9 is taken
    // in this kind. Empty input and a number that is free in this kind show no message.
    const std::vector<Case> cases = {
        {"3", icon_text(Icon::Info) + " This is the current number", "color A0A0A0"},
        {"abc", warn + " Please enter a valid number", "color DC6432"},
        {"-4", warn + " Please enter a valid number", "color DC6432"},
        {"2.5", warn + " Please enter a valid number", "color DC6432"},
        {"99999999999", warn + " Please enter a valid number", "color DC6432"},
        {"0", warn + " Number must be between 1 and 99", "color DC6432"},
        {"100", warn + " Number must be between 1 and 99", "color DC6432"},
        {"9", warn + " This group number already exists", "color DC6432"},
        {"", "", ""},
        {"7", "", ""},  // a MADI group 7 does not block Dante
    };
    // Every message is checked in every case, so a case also fails if another message shows beside
    // the expected one.
    const std::vector<std::string> all_messages = {
        icon_text(Icon::Info) + " This is the current number", warn + " Please enter a valid number",
        warn + " Number must be between 1 and 99", warn + " This group number already exists"};
    e.ui.click(kWin, "##group_number");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Ctrl+A and Delete empty the field; the empty case then types nothing.
        e.ui.chord(ImGuiMod_Ctrl | ImGuiKey_A);
        e.ui.key(ImGuiKey_Delete);
        if (*c.text) e.ui.type(c.text);
        e.ui.frame();
        // The session keeps the raw text exactly as typed, before any parsing.
        EXPECT_EQ(e.app.session().group_number_edit->text, c.text);
        for (const std::string& m : all_messages) {
            const RecordedItem* item = e.ui.find(kWin, m);
            if (m == c.message) {
                ASSERT_NE(item, nullptr);
                // The colour comes from the log lines recorded right after the message item, and
                // must be the only such line.
                EXPECT_EQ(item->log, std::vector<std::string>{c.colour});
            } else {
                EXPECT_EQ(item, nullptr) << m;
            }
        }
    }
    // Apply while disabled does nothing.
    e.ui.chord(ImGuiMod_Ctrl | ImGuiKey_A);
    // 9 clashes with an existing group, so Apply is disabled: the edit stays open and nothing is
    // marked.
    e.ui.type("9");
    e.ui.frames(2);
    e.settle();
    e.ui.click(kWin, "Apply");
    EXPECT_TRUE(e.app.session().group_number_edit.has_value());
    EXPECT_FALSE(e.app.has_unsaved_changes);

    e.ui.click(kWin, "##group_number");
    e.ui.chord(ImGuiMod_Ctrl | ImGuiKey_A);
    // " +5 " is accepted as 5 despite its spaces and sign. Apply then closes the edit and
    // renumbers the group and its slot copy, while the other kind's 3.07 copy keeps its number.
    e.ui.type(" +5 ");
    e.ui.frames(2);  // the window fits itself to the vanished message and centres again
    e.ui.click(kWin, "Apply");
    EXPECT_FALSE(e.app.session().group_number_edit.has_value());
    EXPECT_TRUE(e.marked());
    EXPECT_EQ(label_of(e.app.doc().sources.dante_channels[0]), "D 5.07");
    EXPECT_EQ(e.app.doc().sdi_channels[0].assignments[0].assigned->label(), "D 5.07");
    EXPECT_EQ(e.app.doc().sdi_channels[0].assignments[1].assigned->label(), "W 3.07");
    e.ui.frames(2);
    EXPECT_FALSE(e.ui.window_shown("Change Group Number"));
    EXPECT_TRUE(e.shown("Dante Group #5 (1 channels)"));
}

TEST(ChangeGroupNumber, CancelLeavesEverythingAndANewActionRestartsTheWindow) {
    Editor e;
    e.app.doc().sources.madi_channels = {MadiChannel{2, 1, "L", false, ""}};
    e.app.doc().sources.dante_channels = {DanteChannel{3, 7, false, ""}};
    e.show_view("Dante");
    e.click_nth(icon_label(Icon::Tag, "change_group_number"), 0);
    e.show_view("MADI");
    // Opening the edit from a second view replaces the first one: the window names the new group,
    // and its text starts as that group's number.
    e.click_nth(icon_label(Icon::Tag, "change_group_number"), 0);
    e.ui.frame();
    EXPECT_NE(e.ui.find("Change Group Number", "Change MADI Group #2 to:"), nullptr);
    EXPECT_EQ(e.app.session().group_number_edit->text, "2");
    e.settle();
    const auto before = e.app.doc().sources.madi_channels;
    // Cancel clears the edit without touching the channels or the unsaved flag.
    e.ui.click("Change Group Number", "Cancel");
    EXPECT_FALSE(e.app.session().group_number_edit.has_value());
    EXPECT_EQ(e.app.doc().sources.madi_channels, before);
    EXPECT_FALSE(e.app.has_unsaved_changes);
}

TEST(RenameEmbeddedGroup, ApplyRenamesTheGroupAndCancelDiscardsTheText) {
    Editor e;
    // Only the first record of group 3 holds the name, yet the section title shows it for the
    // whole group. The slot holds the second record's copy.
    e.app.doc().sources.embedded_channels = {EmbeddedChannel{3, 1, 2, false, "", "Cams"},
                                             EmbeddedChannel{3, 2, 2, false, "", ""},
                                             EmbeddedChannel{4, 1, 2, false, "", ""}};
    e.app.doc().sdi_channels.push_back(SdiChannel::create(1, 1));
    e.app.doc().sdi_channels[0].assignments[0].assigned = AudioSource(e.app.doc().sources.embedded_channels[1]);
    e.show_view("Embedded");
    EXPECT_TRUE(e.shown("Embedded 'Cams' (#3) (2 channels)"));
    EXPECT_TRUE(e.shown("Embedded Group #4 (1 channels)"));
    const char* kWin = "Rename Embedded Group";

    e.settle();
    e.click_nth(icon_label(Icon::Edit, "rename_group"), 0);
    e.ui.frame();
    ASSERT_TRUE(e.ui.window_shown(kWin));
    EXPECT_NE(e.ui.find(kWin, "Rename Embedded Group #3:"), nullptr);
    e.ui.click(kWin, "##group_name");
    e.ui.type(" 2");
    // Cancel after typing leaves the name as it was and removes the pending text from the temp
    // store.
    e.ui.click(kWin, "Cancel");
    EXPECT_FALSE(e.app.has_unsaved_changes);
    EXPECT_EQ(e.app.doc().sources.embedded_channels[0].group_name, "Cams");
    EXPECT_FALSE(are::temp_store(e.ui.context()).contains(are::kRenameInputKey));

    e.click_nth(icon_label(Icon::Edit, "rename_group"), 0);
    e.ui.frame();
    e.ui.click(kWin, "##group_name");
    // End puts the cursor after the current name, so the typed text is appended; the trailing
    // space is kept as typed.
    e.ui.key(ImGuiKey_End);
    e.ui.type(" 2 ");
    e.ui.click(kWin, "Apply");
    EXPECT_TRUE(e.marked());
    // Apply writes the name to both records of group 3, not to group 4, and not to the slot's
    // copy.
    EXPECT_EQ(e.app.doc().sources.embedded_channels[0].group_name, "Cams 2 ");
    EXPECT_EQ(e.app.doc().sources.embedded_channels[1].group_name, "Cams 2 ");
    EXPECT_EQ(e.app.doc().sources.embedded_channels[2].group_name, "");
    EXPECT_EQ(e.app.doc().sdi_channels[0].assignments[0].assigned->get_if<EmbeddedChannel>()->group_name, "");
    e.ui.frames(2);
    EXPECT_FALSE(e.ui.window_shown(kWin));
    EXPECT_TRUE(e.shown("Embedded 'Cams 2 ' (#3) (2 channels)"));

    // An unnamed group offers an empty text.
    e.click_nth(icon_label(Icon::Edit, "rename_group"), 1);
    // The pending text for an unnamed group starts empty; the "x" fallback would show if nothing
    // were stored.
    EXPECT_EQ(are::temp_store(e.ui.context()).get_or<std::string>(are::kRenameInputKey, "x"), "");
}

TEST(GroupEditWindows, ReplacingTheDocumentClosesThemUnapplied) {
    Editor e;
    e.app.doc().sources.dante_channels = {DanteChannel{3, 7, false, ""}};
    e.app.doc().sources.embedded_channels = {EmbeddedChannel{1, 1, 2, false, "", "Old"}};
    e.show_view("Dante");
    e.click_nth(icon_label(Icon::Tag, "change_group_number"), 0);
    e.show_view("Embedded");
    e.click_nth(icon_label(Icon::Edit, "rename_group"), 0);
    e.ui.frame();
    ASSERT_TRUE(e.ui.window_shown("Change Group Number"));
    ASSERT_TRUE(e.ui.window_shown("Rename Embedded Group"));

    Document other;
    // The config is copied from the current document, so only the sources differ. Replacing the
    // document must close both windows without applying their edits to the new records.
    other.config = e.app.doc().config;
    other.sources.dante_channels = {DanteChannel{3, 1, false, ""}};
    other.sources.embedded_channels = {EmbeddedChannel{1, 1, 2, false, "", "Keep"}};
    e.app.replace_document(std::move(other));
    e.ui.frames(2);
    EXPECT_FALSE(e.ui.window_shown("Change Group Number"));
    EXPECT_FALSE(e.ui.window_shown("Rename Embedded Group"));
    EXPECT_FALSE(e.app.session().group_number_edit.has_value());
    EXPECT_EQ(e.app.doc().sources.embedded_channels[0].group_name, "Keep");
    EXPECT_EQ(e.app.doc().sources.dante_channels[0].major, 3u);
}

TEST(AllocationView, EditsReachTheRoutingStatusAndTheMatrixRowsOnTheNextRead) {
    // Both are kept per revision: an edit the view failed to report would leave them stale,
    // and a matrix click would then assign a source that is no longer in its row.
    Editor e;
    Document& doc = e.app.doc();
    doc.sources.dante_channels = {DanteChannel{1, 1, false, ""}, DanteChannel{1, 2, false, ""}};
    doc.sdi_channels.push_back(SdiChannel::create(1, 2));
    for (std::size_t i = 0; i < 2; ++i)
        doc.sdi_channels[0].assignments[i].assigned = AudioSource(doc.sources.dante_channels[i]);
    // Turns the matrix view on for one frame so its cache is read fresh, collects each row as
    // "label: description", then turns the view off again.
    const auto matrix_rows = [&e] {
        e.app.show_matrix_view = true;
        e.ui.frame();
        std::vector<std::string> rows;
        for (const AudioSource& s : e.app.matrix_view_cache.sources) rows.push_back(s.label() + ": " + s.description());
        e.app.show_matrix_view = false;
        e.ui.frame();
        return rows;
    };
    EXPECT_TRUE(e.app.routing_is_complete());
    EXPECT_EQ(matrix_rows(), (std::vector<std::string>{"D 1.01: Dante 1.01", "D 1.02: Dante 1.02"}));

    e.show_view("Dante");
    e.click_nth("##description", 1);
    e.ui.type("Vox");
    e.ui.key(ImGuiKey_Enter);
    // Ignoring the first source drops it from the matrix rows, while the second row now carries
    // the typed description.
    e.click_nth("##ignore", 0);
    EXPECT_FALSE(e.app.routing_is_complete());  // a slot now carries an ignored source
    EXPECT_EQ(matrix_rows(), std::vector<std::string>{"D 1.02: Vox"});
}

TEST(ViewToolbar, SwitchesViewsInTheSameFrameWithoutMarking) {
    Editor e;
    const std::string to_matrix = icon_text(Icon::GridView) + " Matrix View##view_toggle";
    const std::string to_allocation = icon_text(Icon::ViewList) + " Allocation View##view_toggle";
    ASSERT_TRUE(e.shown(to_matrix));
    // ui.click is used alone, so the check after it reads the frame in which the click ran.
    e.ui.click(kHost, to_matrix);
    EXPECT_TRUE(e.app.show_matrix_view);
    // The allocation view is gone in the frame of the click.
    EXPECT_FALSE(e.shown(icon_text(Icon::Speaker) + " Audio Sources"));
    e.ui.frame();
    EXPECT_TRUE(e.shown(to_allocation));
    e.ui.click(kHost, to_allocation);
    EXPECT_FALSE(e.app.show_matrix_view);
    EXPECT_TRUE(e.shown(icon_text(Icon::Speaker) + " Audio Sources"));
    EXPECT_FALSE(e.app.has_unsaved_changes);
}

TEST(SourceRows, OnlyRowsInSightAreDrawnAndScrollingReachesTheLast) {
    Editor e;
    const std::string add = icon_text(Icon::Add) + " Add Full MADI 64";
    // Sixteen presses of 64 channels give 1024 channels.
    for (int i = 0; i < 16; ++i) e.click(add);
    ASSERT_EQ(e.app.doc().sources.madi_channels.size(), 1024u);
    e.ui.frame();
    // Counts drawn rows by their ignore checkboxes. With 1024 channels, a count between 10 and 80
    // shows that only rows in sight are submitted.
    auto drawn_rows = [&] {
        std::size_t n = 0;
        for (const RecordedItem* item : e.ui.find_all(kHost, "##ignore"))
            if (!item->label.empty()) ++n;
        return n;
    };
    EXPECT_GT(drawn_rows(), 10u);
    EXPECT_LT(drawn_rows(), 80u);
    EXPECT_FALSE(e.shown("M 16.32 R"));
    // The scroll area is as tall as all rows: at its end the last stream's last row shows.
    ImGuiWindow* scroll = ImGui::FindWindowByName(e.ui.get(kHost, "MADI").window.c_str());
    ASSERT_NE(scroll, nullptr);
    ImGui::SetScrollY(scroll, scroll->ScrollMax.y);
    e.ui.frames(2);
    EXPECT_TRUE(e.shown("M 16.32 R"));
    EXPECT_TRUE(e.shown("MADI Group #16 (64 channels)") || e.shown("M 16.01 L"));
    EXPECT_LT(drawn_rows(), 80u);
}

namespace {

// Whether the last frame painted a vertex of this colour inside the rectangle.
bool painted_in(const ImRect& r, ImU32 colour) {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return false;
    for (const ImDrawList* list : data->CmdLists)
        for (const ImDrawVert& v : list->VtxBuffer)
            if (v.col == colour && v.pos.x >= r.Min.x && v.pos.x <= r.Max.x && v.pos.y >= r.Min.y && v.pos.y <= r.Max.y)
                return true;
    return false;
}

}  // namespace

TEST(SourceRows, HandleColoursFollowTheVisualsAndTheIgnoredState) {
    Editor e;
    e.app.doc().sources.dante_channels = {DanteChannel{1, 1, false, ""}, DanteChannel{1, 2, true, ""}};
    e.show_view("Dante");
    e.ui.move_to(ImVec2(1500, 850));  // keep the pointer off the handles
    struct Case {
        bool dark;
        ImU32 plain, ignored;
    };
    // Plain and ignored handle colours for each theme: each must be painted in its own row, and
    // the ignored colour must not appear in the plain row.
    const std::vector<Case> cases = {
        {true, IM_COL32(80, 80, 80, 255), IM_COL32(160, 40, 40, 255)},
        {false, IM_COL32(220, 220, 220, 255), IM_COL32(200, 100, 100, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        // The theme flag is switched directly, and one frame repaints with it.
        e.app.visuals_dark = c.dark;
        e.ui.frame();
        const ImRect plain = e.ui.get(kHost, "D 1.01").rect;
        const ImRect ignored = e.ui.get(kHost, "D 1.02").rect;
        EXPECT_TRUE(painted_in(plain, c.plain));
        EXPECT_FALSE(painted_in(plain, c.ignored));
        EXPECT_TRUE(painted_in(ignored, c.ignored));
    }
    // Ticking Ignore turns the handle red-toned from the next frame on.
    e.click_nth("##ignore", 0);
    // The light ignored colour is expected because the loop ended with the light theme.
    EXPECT_TRUE(painted_in(e.ui.get(kHost, "D 1.01").rect, IM_COL32(200, 100, 100, 255)));
}
