#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "edit/group_number_edit.hpp"
#include "edit/source_kinds.hpp"
#include "edit/source_view.hpp"
#include "models/document.hpp"

// The left column of the allocation view: the inventory of audio sources, one kind at a
// time, with its add control, the MADI scheme row and one collapsible section per group.
namespace audio_routing_editor {

struct SourcePanelState {
    edit::SourceView& selected_source_view;
    SourceInventory& lists;
    bool& madi_sequential;
    std::uint32_t& embedded_group_size;
    std::vector<SdiChannel>& sdi_channels;
    std::optional<edit::GroupNumberEdit>& group_number_edit;
    bool dark_visuals = true;
};

// The helpers that can edit the document return true when they changed it.
[[nodiscard]] bool source_panel(SourcePanelState& state);

void source_view_selector(edit::SourceView& selected_source_view);
void source_view_button(edit::SourceView& selected_source_view, const char* text, edit::SourceView view);
[[nodiscard]] bool add_source_controls(edit::SourceView view, SourceInventory& lists, bool madi_sequential,
                                       std::uint32_t& embedded_group_size);
void group_size_choices(std::uint32_t& embedded_group_size);
[[nodiscard]] bool madi_schema_row(bool& madi_sequential, std::vector<MadiChannel>& madi_channels,
                                   std::vector<SdiChannel>& sdi_channels);

}  // namespace audio_routing_editor
