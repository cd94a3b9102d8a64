/*
 * Draws a collapsible section's header, a chevron toggle button and then the title, keeping the
 * open flag in the TempStore under the section's key.
 */
#include "audio_routing_editor/section_header.hpp"

#include "icon/icon.hpp"
#include "imgui.h"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

using edit::Icon;
using edit::icon_text;

bool section_is_open(std::string_view open_key) { return temp_store().get_or<bool>(open_key, true); }

bool section_header(std::string_view open_key, std::string_view title) {
    bool open = section_is_open(open_key);
    // The scope of the key makes the fixed "##section_toggle" identifier distinct for each
    // section.
    widgets::IdScope scope(open_key);
    const std::string button = icon_text(open ? Icon::ExpandLess : Icon::ExpandMore) + "##section_toggle";
    if (ImGui::Button(button.c_str())) {
        open = !open;
        temp_store().set<bool>(open_key, open);
    }
    ImGui::SameLine();
    widgets::centre_label_in_row();
    widgets::label(title);
    return open;
}

}  // namespace audio_routing_editor
