/*
 * Tests for render_matrix_view, drawn by MatrixHarness inside a fixed, undecorated host window at
 * (0, 0). Rows are the unmuted audio sources and columns are SDI channel slots. Each cell is 48
 * pixels square, and a 6-pixel gap separates channels. cell_centre turns a row and a content x
 * position into screen coordinates by subtracting the body's scroll. Clicks then cycle a slot
 * through assigned, muted and cleared, and the test reads the result from the document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/matrix_view/render_matrix_view.hpp"
#include "imgui_internal.h"
#include "support/reference_documents.hpp"
#include "support/ui_driver.hpp"

using app::KorvoTumletApp;
using app::matrix_view::render_matrix_view;
using testing_support::UiDriver;

namespace {

// Builds a MADI source with major 1 and side L; its label is "M 1.0n L" for single-digit minors.
MadiChannel madi(std::uint32_t minor) {
    MadiChannel c;
    c.major = 1;
    c.minor = minor;
    c.side = "L";
    return c;
}

// The matrix drawn in a host window of the given size at (0, 0).
struct MatrixHarness {
    UiDriver ui;
    platform::CreationContext cc = ui.creation_context();
    // The app is built directly from the driver's creation context. The draw callback only renders
    // the matrix, without the rest of the app's interface.
    KorvoTumletApp app{cc, ui.updates};
    ImVec2 host_size{1600.0f, 900.0f};

    MatrixHarness() {
        ui.set_draw([this](platform::FrameContext&) {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            // Changing host_size takes effect on the next frame, because the size is applied each
            // frame.
            ImGui::SetNextWindowSize(host_size);
            ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            render_matrix_view(app);
            ImGui::End();
        });
    }

    // The body's scroll area as drawn in the last frame, if any.
    ImGuiWindow* body() const {
        for (ImGuiWindow* w : ui.context()->Windows)
            if (std::string_view(w->Name).find("##matrix_body") != std::string_view::npos && w->WasActive) return w;
        return nullptr;
    }

    // Screen centre of the cell in row r over column x (content coordinates).
    ImVec2 cell_centre(std::size_t row, float column_start) const {
        // The body must have been drawn in the last frame; this function does not check for a
        // missing body.
        ImGuiWindow* w = body();
        return ImVec2(w->Pos.x - w->Scroll.x + column_start + 24.0f,
                      w->Pos.y - w->Scroll.y + static_cast<float>(row) * 48.0f + 24.0f);
    }
};

}  // namespace

// Muted sources count as missing. With no sources and no channels, only the no-sources notice
// shows, and a body is drawn only when neither notice shows.
TEST(MatrixView, ShowsANoticeInsteadOfTheGridWhenSourcesOrChannelsAreMissing) {
    MatrixHarness h;
    const std::string no_sources = "No audio sources available. Add audio sources using the button above.";
    const std::string no_channels = "No SDI channels available. Add SDI channels using the button above.";
    struct Case {
        std::size_t sources, muted, channels;
        const std::string* notice;
    };
    const std::vector<Case> cases{
        {0, 0, 2, &no_sources},  {2, 2, 2, &no_sources},  // every source muted: no rows
        {2, 0, 0, &no_channels}, {0, 0, 0, &no_sources}, {2, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sources << " sources, " << c.channels << " channels");
        h.app.doc().sources.madi_channels.clear();
        for (std::size_t i = 0; i < c.sources; ++i) {
            h.app.doc().sources.madi_channels.push_back(madi(static_cast<std::uint32_t>(i + 1)));
            h.app.doc().sources.madi_channels.back().muted = i < c.muted;
        }
        h.app.doc().sdi_channels.assign(c.channels, SdiChannel::create(1, 2));
        h.app.mark_changed();
        h.ui.frames(2);
        EXPECT_EQ(h.ui.find("Host", no_sources) != nullptr, c.notice == &no_sources);
        EXPECT_EQ(h.ui.find("Host", no_channels) != nullptr, c.notice == &no_channels);
        // A body appears only in the case with an unmuted source and a channel.
        EXPECT_EQ(h.body() != nullptr, c.notice == nullptr);
    }
}

// The region must be larger than 150 by 55 in both directions before a body is drawn. 151 by 56 is
// the smallest case with a body, and growing just one side is not enough.
TEST(MatrixView, ARegionNoLargerThanTheCornerDrawsNoBody) {
    MatrixHarness h;
    h.app.doc().sources.madi_channels = {madi(1)};
    h.app.doc().sdi_channels = {SdiChannel::create(1, 4)};
    const ImVec2 padding = h.ui.context()->Style.WindowPadding;
    struct Case {
        float width, height;
        bool body;
    };
    // Sizes of the region inside the host window's padding.
    for (const Case& c : {Case{150, 55, false}, Case{400, 55, false}, Case{150, 400, false}, Case{151, 56, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Padding is added on both sides, so the region inside it is exactly width by height.
        h.host_size = ImVec2(c.width + 2 * padding.x, c.height + 2 * padding.y);
        h.ui.frames(2);
        EXPECT_EQ(h.body() != nullptr, c.body);
    }
}

// Channel 2 has no slots. Channel 1's two slots span 0 to 96, and two 6-pixel gaps put channel 3's
// first slot at 108. Row 1 holds the second source.
TEST(MatrixView, ClicksStepACellThroughAssignMuteAndClear) {
    MatrixHarness h;
    h.app.doc().sources.madi_channels = {madi(1), madi(2)};
    h.app.doc().sdi_channels = {SdiChannel::create(1, 2), SdiChannel::create(2, 0), SdiChannel::create(3, 2)};
    // A verified buzz result is set so the test can show that assigning a source resets it.
    h.app.doc().sdi_channels[2].assignments[0].buzz_result = BuzzResult::Verified;
    h.ui.frames(2);
    ASSERT_NE(h.body(), nullptr);

    // Row 1 (M 1.02 L), first slot of the third channel: columns 0-96, gaps to 108.
    const ImVec2 cell = h.cell_centre(1, 108.0f);
    const SdiAssignment& slot = h.app.doc().sdi_channels[2].assignments[0];

    std::uint64_t revision = h.app.document_revision;
    h.ui.click_at(cell);
    ASSERT_TRUE(slot.assigned.has_value());
    EXPECT_EQ(slot.assigned->label(), "M 1.02 L");
    EXPECT_FALSE(slot.muted);
    EXPECT_EQ(slot.buzz_result, BuzzResult::Pending);  // a new source drops the old result
    EXPECT_TRUE(h.app.has_unsaved_changes);
    // Assigning raises document_revision.
    EXPECT_GT(h.app.document_revision, revision);

    h.ui.click_at(cell);
    EXPECT_TRUE(slot.muted);
    EXPECT_TRUE(slot.assigned.has_value());

    // The click is made in row 0, which holds a different source, yet the muted slot is cleared.
    h.ui.click_at(h.cell_centre(0, 108.0f));  // a muted slot clears from any row
    EXPECT_FALSE(slot.muted);
    EXPECT_FALSE(slot.assigned.has_value());

    // The gap between channels is no cell.
    revision = h.app.document_revision;
    // cell_centre adds 24, so this clicks at x 102, inside the gap from 96 to 108.
    h.ui.click_at(h.cell_centre(0, 96.0f + 6.0f - 24.0f));
    EXPECT_EQ(h.app.document_revision, revision);
    for (const SdiChannel& c : h.app.doc().sdi_channels)
        for (const SdiAssignment& a : c.assignments) EXPECT_FALSE(a.assigned.has_value() || a.muted);
}

// Rows follow the unmuted sources of the current document. Muting the first source shifts the
// other sources up one row, and after replace_document the rows come from the new document's
// sources.
TEST(MatrixView, AClickAfterAMuteAssignsTheSourceNowInThatRow) {
    MatrixHarness h;
    h.app.doc().sources.madi_channels = {madi(1), madi(2), madi(3)};
    h.app.doc().sdi_channels = {SdiChannel::create(1, 1)};
    h.ui.frames(2);

    // Muting a source keeps every list length; the rows still follow.
    h.app.doc().sources.madi_channels[0].muted = true;
    h.app.mark_changed();
    h.ui.frames(2);
    // With source 1 muted, row 0 holds source 2.
    h.ui.click_at(h.cell_centre(0, 0.0f));
    const SdiAssignment& slot = h.app.doc().sdi_channels[0].assignments[0];
    ASSERT_TRUE(slot.assigned.has_value());
    EXPECT_EQ(slot.assigned->label(), "M 1.02 L");

    // Another document of the same sizes: the rows are its sources.
    Document other;
    other.config = h.app.doc().config;
    other.sources.madi_channels = {madi(7), madi(8), madi(9)};
    other.sources.madi_channels[0].muted = true;
    other.sdi_channels = {SdiChannel::create(1, 1)};
    h.app.replace_document(other);
    h.ui.frames(2);
    // In the new document source 7 is muted, so row 0 is source 8 and row 1 is source 9, shown as
    // 1.09.
    h.ui.click_at(h.cell_centre(1, 0.0f));
    ASSERT_TRUE(h.app.doc().sdi_channels[0].assignments[0].assigned.has_value());
    EXPECT_EQ(h.app.doc().sdi_channels[0].assignments[0].assigned->label(), "M 1.09 L");
}

// Checks click mapping deep inside the large stadium configuration, with each channel spanning 16
// cells plus a 6-pixel gap.
TEST(MatrixView, ClicksLandOnTheRightCellWhenScrolledFarIntoTheStadium) {
    MatrixHarness h;
    NewAudioConfiguration doc = make_stadium_configuration();
    h.app.doc().sources.madi_channels = doc.madi_channels;
    h.app.doc().sources.dante_channels = doc.dante_channels;
    h.app.doc().sources.waves_channels = doc.waves_channels;
    h.app.doc().sources.milan_channels = doc.milan_channels;
    h.app.doc().sources.aes_channels = doc.aes_channels;
    h.app.doc().sources.embedded_channels = doc.embedded_channels;
    h.app.doc().sdi_channels = doc.sdi_channels;
    h.app.doc().video_groups = doc.video_groups;
    h.ui.frames(2);
    ImGuiWindow* body = h.body();
    ASSERT_NE(body, nullptr);

    // Scroll so that channel 300 and row 1500 start at the body's top-left corner.
    const std::size_t channel = 300, row = 1500;
    const float column = static_cast<float>(channel) * (16 * 48.0f + 6.0f);
    // SetScrollX and SetScrollY act on the current ImGui context, so the driver's context must be
    // made current first.
    ImGui::SetCurrentContext(h.ui.context());
    ImGui::SetScrollX(body, column);
    ImGui::SetScrollY(body, static_cast<float>(row) * 48.0f);
    h.ui.frames(2);
    // The scroll must be exactly as set, not clamped, or the cell position would be wrong.
    ASSERT_FLOAT_EQ(h.body()->Scroll.x, column);

    // The expected source comes from the app's own row cache, so the test does not rebuild the row
    // order.
    const AudioSource expected = h.app.matrix_view_cache.sources[row];
    SdiAssignment& slot = h.app.doc().sdi_channels[channel].assignments[0];
    // The slot is emptied first, so the click assigns a source rather than muting or clearing one.
    slot.assigned.reset();
    slot.muted = false;
    h.ui.click_at(h.cell_centre(row, column));
    ASSERT_TRUE(slot.assigned.has_value());
    EXPECT_EQ(slot.assigned->label(), expected.label());
    EXPECT_EQ(slot.assigned->kind_name(), expected.kind_name());
}
