/*
 * Builds the pieces the buzz-out windows share: colour palettes for light and dark visuals,
 * headings in the heading font, a two-column header row whose right column shows the status
 * picture chosen from the counts, and a vertical separator within a row.
 */
#include "app/buzz_out/window_parts.hpp"

#include <optional>

#include "app/app.hpp"
#include "app/buzz_out/status_pictures.hpp"
#include "imgui_internal.h"
#include "platform/gui/fonts.hpp"

namespace app::buzz_out {
namespace {

const char* texture_name(Picture picture) {
    switch (picture) {
        case Picture::Happy: return "tumlet-happy";
        case Picture::Listen: return "tumlet-listen";
        case Picture::Worry: return "tumlet-worry";
        case Picture::Normal: return "tumlet-normal";
    }
    return "";
}

}  // namespace

Palette palette(bool dark) {
    // The brace order is green, red, amber, grey, blue; the dark set uses lighter shades.
    if (dark) return {{80, 200, 120}, {200, 50, 50}, {180, 140, 0}, {220, 220, 220}, {173, 216, 230}};
    return {{0, 120, 0}, {180, 40, 40}, {160, 120, 0}, {80, 80, 80}, {0, 90, 180}};
}

void heading(std::string_view text) {
    widgets::FontScope font(platform::fonts().heading);
    widgets::label(text);
}

void status_picture(const KorvoTumletApp& app, std::size_t verified, std::size_t failed, std::size_t total) {
    // Skipped is passed as 0, since the picture choice reads only total, verified and failed.
    const Picture picture = status_picture(Counts{total, verified, failed, 0});
    const std::optional<ImTextureID>& texture = app.status_textures.of(picture);
    if (!texture) return;
    const float side = static_cast<float>(kPictureSide);
    ImGui::Image(*texture, ImVec2(side, side));
    widgets::report_text_item(texture_name(picture));
}

void header_row(const KorvoTumletApp& app, const Counts& counts, const std::function<void()>& left) {
    // When the table is not shown, EndTable must not be called, so nothing is drawn.
    if (!ImGui::BeginTable("##header_row", 2)) return;
    ImGui::TableSetupColumn("##text", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("##picture", ImGuiTableColumnFlags_WidthFixed, static_cast<float>(kPictureSide));
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    left();
    ImGui::TableSetColumnIndex(1);
    status_picture(app, counts.verified, counts.failed, counts.total);
    ImGui::EndTable();
}

void row_separator() {
    // SameLine on both sides keeps the separator and the next item on the current row.
    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
}

}  // namespace app::buzz_out
