/*
 * Draws the body of the verification window for one entry: a header with counts and the status
 * picture, the progress, the source, its expected destinations, a notes field, the recorded
 * result, and buttons for the verdicts and for moving through the list. The entry arrives as a
 * copy from the host, so its fields stay readable after a button replaces the session list; only
 * the notes field writes into the live list, by position. Verdicts go through the app, while moves
 * between entries work on the session directly.
 */
#include <fmt/format.h>

#include <string>

#include "app/app.hpp"
#include "app/buzz_out/buzz_out_windows.hpp"
#include "app/buzz_out/check_actions.hpp"
#include "app/buzz_out/window_parts.hpp"
#include "icon/icon.hpp"
#include "imgui_stdlib.h"

namespace app::buzz_out {

using edit::Icon;
using edit::icon_text;

namespace {

using widgets::coloured_label;
using widgets::label;

constexpr int kRowsKept = 8;        // the destinations area keeps the height of this many rows
constexpr float kRowSpace = 18.0f;  // space of one missing row
// Fixed height of the destinations child; a longer list scrolls inside it.
constexpr float kDestinationsHeight = 200.0f;

void counts_row(const Counts& c, const Palette& p) {
    coloured_label(fmt::format("{} {}", icon_text(Icon::CheckCircle), c.verified), p.green);
    ImGui::SameLine();
    coloured_label(fmt::format("{} {}", icon_text(Icon::Cancel), c.failed), p.red);
    ImGui::SameLine();
    coloured_label(fmt::format("{} {}", icon_text(Icon::ArrowForward), c.skipped), p.amber);
}

// Failed and skipped entries are included, since remaining() is total minus verified.
std::string remaining_text(const Counts& c) {
    return fmt::format("{} {} remaining", icon_text(Icon::Assignment), c.remaining());
}

void header(const KorvoTumletApp& app, const Counts& c, const Palette& p) {
    header_row(app, c, [&] {
        heading("Buzz Out");
        label("Use the controls below to record results.");
        ImGui::Separator();
        counts_row(c, p);
        // Hidden once everything is verified.
        if (c.remaining() != 0) {
            ImGui::SameLine();
            coloured_label(remaining_text(c), p.grey);
        }
    });
}

void destinations(const BuzzOutAssignment& current, const Palette& p, bool dark) {
    if (ImGui::BeginChild("##destinations", ImVec2(0.0f, kDestinationsHeight), ImGuiChildFlags_None,
                          ImGuiWindowFlags_AlwaysVerticalScrollbar)) {
        // Numbers are drawn in full white or black to contrast with the visuals, since the palette
        // has no such colour.
        const Rgb number_colour = dark ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        std::size_t n = 0;
        for (const SdiDestination& d : current.destinations) {
            ++n;
            coloured_label(fmt::format("{}.", n), number_colour);
            ImGui::SameLine();
            coloured_label(fmt::format("[{}]", d.video_type), p.grey);
            ImGui::SameLine();
            const std::string text = fmt::format("{} - {}", d.channel_name, d.slot_name);
            // A wrap position of 0 wraps the channel and slot text at the right edge of the child.
            ImGui::PushTextWrapPos(0.0f);
            label(text);
            ImGui::PopTextWrapPos();
        }
        // With 3 destinations this adds 5 blank rows of 18 points; with 8 or more it adds none.
        for (std::size_t missing = n; missing < kRowsKept; ++missing) ImGui::Dummy(ImVec2(0.0f, kRowSpace));
    }
    ImGui::EndChild();
}

// A button with white text on the given fill.
bool verdict_button(const char* text, Rgb fill) {
    // The same fill is used for the normal, hovered and pressed states, so the button never
    // changes shade.
    widgets::StyleColorScope face(ImGuiCol_Button, fill.u32());
    widgets::StyleColorScope hovered(ImGuiCol_ButtonHovered, fill.u32());
    widgets::StyleColorScope active(ImGuiCol_ButtonActive, fill.u32());
    widgets::StyleColorScope white(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    return ImGui::Button(text);
}

}  // namespace

void buzz_out_window(KorvoTumletApp& app, std::size_t position, const BuzzOutAssignment& current) {
    app.ensure_buzz_out_textures();
    BuzzOutSession& session = app.session().buzz_out;
    const Counts c = count(session);
    const Palette p = palette(app.visuals_dark);

    header(app, c, p);
    ImGui::Separator();

    // Progress is the one-based position, not a count of recorded results.
    label(fmt::format("Progress: {} of {}", position, c.total));
    row_separator();
    counts_row(c, p);
    if (c.remaining() != 0) {
        row_separator();
        coloured_label(remaining_text(c), p.grey);
    }
    ImGui::Separator();

    heading("Current Audio Source:");
    widgets::centre_label_in_row();
    label("Source:");
    ImGui::SameLine();
    coloured_label(current.source.kind_name(), p.blue);
    ImGui::SameLine();
    label(current.source.label());
    ImGui::SameLine();
    label(fmt::format("({})", current.source.description()));
    ImGui::Separator();

    const std::string volume = icon_text(Icon::VolumeUp);
    label(volume + " Blast tone down this source and verify it appears on ALL the following embeds:");
    ImGui::Dummy(ImVec2(0.0f, 5.0f));
    heading("Expected Video Source Destinations:");
    destinations(current, p, app.visuals_dark);
    ImGui::Separator();

    label(volume + " Check that tone is present on ALL destinations above before marking as verified.");
    ImGui::Dummy(ImVec2(0.0f, 5.0f));
    ImGui::Separator();
    label(volume + " Listen to the audio on this video output and verify it matches the expected source:");
    ImGui::Dummy(ImVec2(0.0f, 5.0f));

    widgets::centre_label_in_row();
    label("Notes:");
    // The position is checked against the live list, which a button in an earlier frame may have
    // shortened; without a matching entry the notes field is not drawn.
    const std::size_t index = position - 1;
    if (index < session.buzz_out_assignments.size()) {
        ImGui::SameLine();
        // One editing state per position; bound to the list only for this call.
        widgets::IdScope id(static_cast<int>(position));
        ImGui::SetNextItemWidth(400.0f);
        ImGui::InputTextWithHint("##notes", "Optional notes about this verification...",
                                 &session.buzz_out_assignments[index].notes);
    }
    ImGui::SameLine();
    label("Result:");
    ImGui::SameLine();
    // Shows the status of the copy, that is, the result as it stood when this frame began.
    coloured_label(status_word(current.status), p.grey);
    ImGui::Separator();

    // Each button may replace the list or move the index; nothing below reads the list.
    if (verdict_button("✅ All Destinations Verified", p.green))
        app.record_buzz_out_verdict(VerificationStatus::Verified);
    ImGui::SameLine();
    if (verdict_button("❌ Missing/Wrong Destinations", p.red)) app.record_buzz_out_verdict(VerificationStatus::Failed);
    ImGui::SameLine();
    if (verdict_button("⏭ Skip This Source", p.amber)) app.record_buzz_out_verdict(VerificationStatus::Skipped);
    ImGui::Separator();

    if (ImGui::Button("◀ Previous")) go_previous(session);
    ImGui::SameLine();
    // Unlike the other moves, going to the next entry also needs the document's configuration.
    if (ImGui::Button("▶ Next")) go_next(session, app.doc().config);
    ImGui::SameLine();
    if (ImGui::Button((icon_text(Icon::ArrowForward) + " Next Unverified").c_str())) go_next_unverified(session);
    row_separator();
    if (ImGui::Button((icon_text(Icon::ExitToApp) + " Exit Check").c_str())) exit_check(session);
    ImGui::SameLine();
    if (ImGui::Button("🔄 Reset Test")) app.reset_buzz_out_results();
    // Attaches to the Reset Test button just submitted.
    widgets::hover_text("Clear all Buzz Out results and restart");
}

}  // namespace app::buzz_out
