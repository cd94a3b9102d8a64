/*
 * Shows the third-party licences window while the state asks for it and a licences text exists.
 * Each frame it parses the text into entries and lays them out in two stretched table columns
 * inside a scrolling child. Below the child it keeps room for a separator and a centred button
 * that clears the open flag.
 */
#include <algorithm>
#include <string>

#include "imgui.h"
#include "sorlet/about_page/about_page.hpp"
#include "sorlet/about_page/licenses_list.hpp"
#include "sorlet/about_page/separator.hpp"
#include "sorlet/about_page/text.hpp"

namespace sorlet::about_page {
namespace {

constexpr float kEntryGap = 4.0f;

// Draws entries [begin, end), each as its package line in the strong face, its licence line and a
// small gap.
void column(const std::vector<LicenseEntry>& entries, std::size_t begin, std::size_t end, ImFont* strong) {
    for (std::size_t i = begin; i < end; ++i) {
        const LicenseEntry& e = entries[i];
        text(e.package, strong);
        text(e.license);
        ImGui::Dummy(ImVec2(0, kEntryGap));
    }
}

}  // namespace

void render_licenses_dialog(ImGuiContext* gui, AboutPageState& state, const AboutPageConfig& config, ImFont* strong) {
    if (!state.licenses_open || !config.licenses_text) return;
    ImGui::SetCurrentContext(gui);
    ImGui::SetNextWindowSize(ImVec2(900, 500), ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    // ImGui needs End even when Begin reports the window collapsed or hidden.
    if (!ImGui::Begin("Third-Party Software Licenses", nullptr, flags)) {
        ImGui::End();
        return;
    }
    text("This software uses the following open source packages:");
    separator();
    // The list is parsed anew each frame: the window is rarely open and the text is small.
    std::vector<LicenseEntry> entries = parse_licenses(*config.licenses_text);
    const std::size_t left = left_column_count(entries.size());
    // Kept below the list: the item spacing after it, the separator, the button.
    const float footer = ImGui::GetStyle().ItemSpacing.y + separator_height() + ImGui::GetFrameHeight();
    if (ImGui::BeginChild("##licenses_scroll", ImVec2(0, -footer))) {
        if (ImGui::BeginTable("##licenses_columns", 2, ImGuiTableFlags_SizingStretchSame)) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            column(entries, 0, left, strong);
            ImGui::TableSetColumnIndex(1);
            column(entries, left, entries.size(), strong);
            ImGui::EndTable();
        }
    }
    // EndChild is called whatever BeginChild returned, as ImGui requires; EndTable only follows a
    // BeginTable that succeeded.
    ImGui::EndChild();
    separator();
    const char* close = "✅ Close";
    float width = ImGui::CalcTextSize(close).x + ImGui::GetStyle().FramePadding.x * 2;
    float avail = ImGui::GetContentRegionAvail().x;
    // Centres the button in the space left. For example, 880 available and a button 80 wide moves
    // the cursor right by 400; a narrower region leaves it where it is.
    if (avail > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - width) / 2);
    if (ImGui::Button(close)) state.licenses_open = false;
    ImGui::End();
}

}  // namespace sorlet::about_page
