#pragma once
#include <string_view>

#include "audio_routing_editor/widgets.hpp"

// Widgets of the shell; plain and coloured labels are the editor's (one place for both).
namespace shell {

using audio_routing_editor::ui::coloured_label;
using audio_routing_editor::ui::label;
using audio_routing_editor::ui::Rgb;

// A label that reacts to clicks like a button; true on the frame it was clicked. Reported
// to the test hooks with its text and, like coloured_label, its colour.
bool clickable_label(std::string_view text, Rgb colour);

// Width a label of this text takes.
float label_width(std::string_view text);

}  // namespace shell
