/*
 * Wraps ImGui drag and drop for dragged source keys, copying the raw payload bytes into a
 * std::string when the drop arrives.
 */
#include "audio_routing_editor/drag_payload.hpp"

#include "imgui.h"

namespace audio_routing_editor {
namespace {

std::string payload_text(const ImGuiPayload* p) {
    // A missing or empty payload gives an empty string, not a failure.
    if (!p->Data || p->DataSize <= 0) return {};
    return std::string(static_cast<const char*>(p->Data), static_cast<std::size_t>(p->DataSize));
}

}  // namespace

void set_source_key_payload(std::string_view key) {
    ImGui::SetDragDropPayload(kSourceKeyPayloadType, key.data(), key.size());
}

std::optional<std::string> accept_source_key_payload(int imgui_flags) {
    const ImGuiPayload* p = ImGui::AcceptDragDropPayload(kSourceKeyPayloadType, imgui_flags);
    // With flags that accept before delivery, ImGui returns the payload while it only hovers. Only
    // the drop itself yields a key.
    if (!p || !p->IsDelivery()) return std::nullopt;
    return payload_text(p);
}

}  // namespace audio_routing_editor
