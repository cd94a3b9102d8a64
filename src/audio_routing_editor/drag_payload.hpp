#pragma once
#include <optional>
#include <string>
#include <string_view>

// Drag and drop of audio sources from the source rows onto embedded audio slots.
//
// The payload is the source's key text, `source_key` of the model: the kind word, "|" and
// the label, for example "MADI|M 1.01 L", "AES|A 1.04 R", "Embedded|E 3.7". It is stored
// without a terminating NUL; the receiver takes it apart at its first "|".
namespace audio_routing_editor {

// ImGui payload type of a dragged source (ImGui allows at most 32 characters).
inline constexpr char kSourceKeyPayloadType[] = "TUMLET_SOURCE_KEY";

// Between ImGui::BeginDragDropSource() and EndDragDropSource(): offers `key`.
void set_source_key_payload(std::string_view key);

// Between ImGui::BeginDragDropTarget() and EndDragDropTarget(): the key when a source was
// dropped on the target in this frame. `imgui_flags` are ImGuiDragDropFlags.
std::optional<std::string> accept_source_key_payload(int imgui_flags = 0);

}  // namespace audio_routing_editor
