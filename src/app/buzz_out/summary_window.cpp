/*
 * Draws the body of the summary window: a header with the status picture, counts per result, a
 * scrolling list of every entry, a verdict line, and buttons to close, start over, restart the
 * unfinished entries or reset all results. The counts are taken once at the top, so the frame
 * shows one snapshot even when a button changes the list. Entry rows read the session list
 * directly, one row per entry with its status, source, destination count and any notes.
 */
#include <fmt/format.h>

#include <cfloat>
#include <string>

#include "app/app.hpp"
#include "app/buzz_out/buzz_out_windows.hpp"
#include "app/buzz_out/check_actions.hpp"
#include "app/buzz_out/window_parts.hpp"
#include "icon/icon.hpp"

namespace app::buzz_out {

using edit::Icon;
using edit::icon_text;

namespace {

using widgets::coloured_label;
using widgets::label;

constexpr Rgb kEntryGrey{160, 160, 160};
constexpr Rgb kPureRed{255, 0, 0};
constexpr Rgb kPureGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};

// Summary rows use fixed pure colours, unlike the visuals-dependent palette used for the counts;
// values outside the enum fall back to grey.
Rgb status_colour(VerificationStatus status) {
    switch (status) {
        case VerificationStatus::Pending: return kEntryGrey;
        case VerificationStatus::Verified: return kPureGreen;
        case VerificationStatus::Failed: return kPureRed;
        case VerificationStatus::Skipped: return kYellow;
    }
    return kEntryGrey;
}

void count_row(const std::string& text, std::size_t n, Rgb colour) {
    label(text);
    ImGui::SameLine();
    coloured_label(fmt::format("{}", n), colour);
}

void entry_row(const BuzzOutAssignment& e) {
    coloured_label(display_text(e.status), status_colour(e.status));
    ImGui::SameLine();
    label(fmt::format("{} {} ({})", e.source.kind_name(), e.source.label(), e.source.description()));
    ImGui::SameLine();
    coloured_label(fmt::format("→ {} destinations", e.destinations.size()), kEntryGrey);
    if (!e.notes.empty()) {
        ImGui::SameLine();
        coloured_label("- " + e.notes, kEntryGrey);
    }
}

void entry_list(const BuzzOutSession& session) {
    // Together with AutoResizeY this lets the child grow with its rows up to 200 points tall, then
    // scroll.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(FLT_MAX, 200.0f));
    if (ImGui::BeginChild("##buzz_out_entries", ImVec2(0.0f, 0.0f), ImGuiChildFlags_AutoResizeY)) {
        // The clipper submits only the rows in view, so a long list costs little per frame.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(session.buzz_out_assignments.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                // Each row gets its own ID scope keyed by its index.
                widgets::IdScope id(i);
                entry_row(session.buzz_out_assignments[static_cast<std::size_t>(i)]);
            }
    }
    ImGui::EndChild();
}

}  // namespace

void buzz_out_summary_window(KorvoTumletApp& app) {
    app.ensure_buzz_out_textures();
    BuzzOutSession& session = app.session().buzz_out;
    const Counts c = count(session);
    const Palette p = palette(app.visuals_dark);

    header_row(app, c, [] {
        heading("Verification Summary");
        ImGui::Separator();
    });
    ImGui::Separator();
    heading("Verification Summary");
    ImGui::Separator();

    // An empty list shows only the hint about assigning sources, with no counts and no list.
    if (c.total > 0) {
        count_row("Total Sources Checked:", c.total, p.grey);
        count_row(icon_text(Icon::CheckCircle) + " Verified:", c.verified, p.green);
        count_row(icon_text(Icon::Cancel) + " Failed:", c.failed, p.red);
        count_row(icon_text(Icon::ArrowForward) + " Skipped:", c.skipped, p.amber);
        ImGui::Separator();
        entry_list(session);
        if (c.failed > 0) {
            ImGui::Separator();
            coloured_label(icon_text(Icon::Warning) + " Some assignments failed verification - check your routing!",
                           kPureRed);
        } else if (c.verified == c.total) {
            ImGui::Separator();
            coloured_label(icon_text(Icon::CheckCircle) + " All assignments verified successfully!", kPureGreen);
        }
    } else {
        coloured_label(icon_text(Icon::Info) + " No assignments found to verify", kYellow);
        label("Make sure you have audio sources assigned to SDI embedded channels.");
    }

    ImGui::Separator();
    // Each button may replace the list; the row reads only the counts taken above.
    if (ImGui::Button("Close")) session.buzz_out_summary_open = false;
    if (c.total > 0) {
        ImGui::SameLine();
        if (ImGui::Button("Start New Check")) app.start_new_buzz_out_check();
    }
    // Shown whenever some entry is not verified; with 10 entries of which 7 are verified the label
    // ends in "(3)".
    if (c.total != c.verified) {
        ImGui::SameLine();
        const std::string restart =
            fmt::format("{} Restart Failed/Pending ({})", icon_text(Icon::Refresh), c.total - c.verified);
        if (ImGui::Button(restart.c_str())) app.restart_failed_pending_buzz_out();
    }
    ImGui::SameLine();
    if (ImGui::Button((icon_text(Icon::Refresh) + " Reset Buzz Out").c_str())) app.reset_buzz_out_results();
    // Attaches to the Reset Buzz Out button, the item just submitted.
    widgets::hover_text("Clear all results across all channels");
}

}  // namespace app::buzz_out
