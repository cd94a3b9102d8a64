#pragma once
#include <string_view>

#include "audio_routing_editor/temp_store.hpp"

namespace audio_routing_editor {

// The header row of a collapsible section: a button showing an up chevron while the
// section is open and a down chevron while it is closed, then the title as a plain label.
// The open state lives in the context's TempStore under `open_key` (absent: open); a click
// inverts and stores it and takes effect in the same frame. Returns whether the section is
// open. The caller scopes the row's identifiers (PushID) when titles can repeat.
bool section_header(std::string_view open_key, std::string_view title);

// Whether the section under `open_key` is open, without drawing anything.
bool section_is_open(std::string_view open_key);

}  // namespace audio_routing_editor
