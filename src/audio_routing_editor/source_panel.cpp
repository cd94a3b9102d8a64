/*
 * Draws the audio sources panel: a heading, the view selector, the add controls for the selected
 * kind, the MADI schema toggle, and then the sections of the selected list. Grouped kinds are laid
 * out through one static SourceGroupIndex, which is rebuilt from the list on every call. Each
 * group is drawn as a collapsible section whose open key and content identifiers include the group
 * number. Deleting a whole group is held back until every section has been drawn. The panel
 * returns true when any list changed this frame.
 */
#include "audio_routing_editor/source_panel.hpp"

#include <fmt/format.h>

#include <array>
#include <string>

#include "audio_routing_editor/section_header.hpp"
#include "audio_routing_editor/source_group.hpp"
#include "audio_routing_model/madi_schema.hpp"
#include "edit/source_edits.hpp"
#include "edit/source_group_index.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "platform/gui/fonts.hpp"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

using edit::add_aes_pair;
using edit::add_dante_run;
using edit::add_embedded_group;
using edit::add_madi_stream;
using edit::add_milan_run;
using edit::add_waves_run;
using edit::delete_group;
using edit::GroupedChannel;
using edit::Icon;
using edit::icon_text;
using edit::SourceGroupIndex;
using edit::SourceView;

namespace {

// These are the group sizes offered in the embedded size combo.
constexpr std::array<std::uint32_t, 5> kGroupSizes{2, 4, 8, 16, 32};

// Texts of the sections of one grouped kind.
struct SectionTexts {
    const char* title;         // group label/number, count
    const char* open_key;      // group number
    const char* content_salt;  // group number
};

// The primary template is declared but never defined, so a kind without a specialisation fails to
// link.
template <GroupedChannel Channel>
SectionTexts section_texts();
template <>
SectionTexts section_texts<MadiChannel>() {
    return {"MADI Group #{} ({} channels)", "MADI_group_collapse_{}", "MADI_group_{}_content"};
}
template <>
SectionTexts section_texts<DanteChannel>() {
    return {"Dante Group #{} ({} channels)", "Dante_group_collapse_{}", "Dante_group_{}_content"};
}
template <>
SectionTexts section_texts<WavesChannel>() {
    return {"Waves Group #{} ({} channels)", "Waves_group_collapse_{}", "Waves_group_{}_content"};
}
template <>
SectionTexts section_texts<MilanChannel>() {
    return {"Milan Group #{} ({} channels)", "Milan_group_collapse_{}", "Milan_group_{}_content"};
}
template <>
SectionTexts section_texts<EmbeddedChannel>() {
    return {"Embedded {} ({} channels)", "embedded_group_collapse_{}", "embedded_group_{}_content"};
}

// For embedded groups, an empty name gives, for example, "Embedded Group #3 (16 channels)", and
// the name "Drums" gives "Embedded 'Drums' (#3) (16 channels)". The group's positions must not be
// empty, because positions.front() is read. Other kinds fill in the number and the count.
template <GroupedChannel Channel>
std::string section_title(const std::vector<Channel>& list, const SourceGroupIndex::Group& g,
                          std::span<const std::size_t> positions) {
    if constexpr (std::is_same_v<Channel, EmbeddedChannel>) {
        // The name of the group's first record in list order names the group.
        const std::string& name = list[positions.front()].group_name;
        const std::string group_label =
            name.empty() ? fmt::format("Group #{}", g.number) : fmt::format("'{}' (#{})", name, g.number);
        return fmt::format(fmt::runtime(section_texts<Channel>().title), group_label, g.count);
    } else {
        (void)list;
        (void)positions;
        return fmt::format(fmt::runtime(section_texts<Channel>().title), g.number, g.count);
    }
}

// Reused from frame to frame so the grouping allocates nothing once warmed up.
SourceGroupIndex& scratch_index() {
    // One index is shared by every grouped kind. grouped_sections rebuilds it before use, so no
    // grouping carries over between kinds or frames.
    static SourceGroupIndex index;
    return index;
}

template <GroupedChannel Channel>
bool grouped_sections(std::vector<Channel>& list, SourcePanelState& state) {
    SourceGroupIndex& index = scratch_index();
    index.rebuild(list);
    bool changed = false;
    std::optional<std::uint32_t> delete_request;
    GroupSectionContext ctx{state.dark_visuals, state.group_number_edit, delete_request};
    const SectionTexts texts = section_texts<Channel>();
    for (const SourceGroupIndex::Group& g : index.groups()) {
        // Scoping by group number keeps the header buttons of different groups apart.
        widgets::IdScope group_scope(static_cast<int>(g.number));
        // For example, Dante group 3 keeps its open flag under "Dante_group_collapse_3".
        const std::string open_key = fmt::format(fmt::runtime(texts.open_key), g.number);
        const bool open = section_header(open_key, section_title(list, g, index.positions(g)));
        if (open) {
            const std::string salt = fmt::format(fmt::runtime(texts.content_salt), g.number);
            widgets::IdScope content_scope(salt);
            ImGui::Indent();
            const RowEdits edits = source_group_body_ui(list, g.number, g.all_ignored, index.positions(g), ctx);
            ImGui::Unindent();
            changed |= edits.changed;
            // The index is told about the row removed from the list, because its positions were
            // taken before this frame's edits.
            if (edits.deleted) index.forget_position(*edits.deleted);
        }
        // Each section is followed by a 5-point gap, whether it is open or closed.
        ImGui::Dummy(ImVec2(0, 5));
    }
    // Deleting waits until after the loop so the index's positions stay valid for the remaining
    // sections. Only the last delete request of the frame is kept, and it counts as a change only
    // when delete_group removes something.
    if (delete_request && delete_group(list, *delete_request) > 0) changed = true;
    return changed;
}

bool aes_section(std::vector<AesChannel>& list, bool dark_visuals) {
    // The AES list is drawn as a single section with a fixed key and its count in the title.
    const bool open = section_header("aes_channels_collapse", fmt::format("AES Channels ({})", list.size()));
    if (!open) return false;
    widgets::IdScope content_scope("aes_channels_content");
    ImGui::Indent();
    const bool changed = aes_group_body_ui(list, dark_visuals);
    ImGui::Unindent();
    return changed;
}

bool add_button(const char* text) {
    // Callers pass text that starts with a space, which separates it from the icon.
    const std::string label = icon_text(Icon::Add) + text;
    return ImGui::Button(label.c_str());
}

bool selected_list_empty(SourceView view, const SourceInventory& lists) {
    switch (view) {
        case SourceView::Madi: return lists.madi_channels.empty();
        case SourceView::Dante: return lists.dante_channels.empty();
        case SourceView::Waves: return lists.waves_channels.empty();
        case SourceView::Milan: return lists.milan_channels.empty();
        case SourceView::Aes: return lists.aes_channels.empty();
        case SourceView::Embedded: return lists.embedded_channels.empty();
        // An unknown view counts as empty, so the panel stops after the add controls.
        default: return true;
    }
}

}  // namespace

void source_view_button(SourceView& selected_source_view, const char* text, SourceView view) {
    // Each entry is scoped by its view value and sized to its own text width.
    widgets::IdScope scope(static_cast<int>(view));
    if (ImGui::Selectable(text, selected_source_view == view, ImGuiSelectableFlags_None, ImGui::CalcTextSize(text)))
        selected_source_view = view;
}

void source_view_selector(SourceView& selected_source_view) {
    widgets::label("Audio Source Views:");
    // Each index is cast to SourceView, which assumes the enum values 0 to 5 follow this order.
    static constexpr std::array<const char*, 6> kViews{"MADI", "Dante", "Waves", "Milan", "AES", "Embedded"};
    for (std::uint8_t view = 0; view < kViews.size(); ++view) {
        widgets::wrap_before(ImGui::CalcTextSize(kViews[view]).x);
        source_view_button(selected_source_view, kViews[view], static_cast<SourceView>(view));
    }
}

void group_size_choices(std::uint32_t& embedded_group_size) {
    for (std::uint32_t size : kGroupSizes) {
        const std::string text = std::to_string(size);
        if (ImGui::Selectable(text.c_str(), embedded_group_size == size)) embedded_group_size = size;
    }
}

bool add_source_controls(SourceView view, SourceInventory& lists, bool madi_sequential,
                         std::uint32_t& embedded_group_size) {
    switch (view) {
        case SourceView::Madi:
            // Because of the short-circuit, a stream is added only on a click, and the result is
            // true only when the add function reports a change.
            return add_button(" Add Full MADI 64") && add_madi_stream(lists.madi_channels, madi_sequential);
        case SourceView::Dante: return add_button(" Add Dante 64") && add_dante_run(lists.dante_channels);
        case SourceView::Waves: return add_button(" Add Waves 128") && add_waves_run(lists.waves_channels);
        case SourceView::Milan: return add_button(" Add Milan 128") && add_milan_run(lists.milan_channels);
        case SourceView::Aes: return add_button(" Add AES Pair") && add_aes_pair(lists.aes_channels);
        case SourceView::Embedded: {
            widgets::centre_label_in_row();
            widgets::label("Group Size:");
            ImGui::SameLine();
            const std::string preview = std::to_string(embedded_group_size);
            // The combo is wide enough for three digits plus the arrow button and the frame
            // padding.
            ImGui::SetNextItemWidth(ImGui::CalcTextSize("000").x + ImGui::GetFrameHeight() +
                                    ImGui::GetStyle().FramePadding.x * 2);
            if (ImGui::BeginCombo("##embedded_size", preview.c_str())) {
                group_size_choices(embedded_group_size);
                ImGui::EndCombo();
            }
            ImGui::SameLine();
            return add_button(" Add Embedded Group") &&
                   add_embedded_group(lists.embedded_channels, embedded_group_size);
        }
        default: return false;
    }
}

// The flag flips on every click. Existing MADI channels, together with the SDI channels passed
// alongside them, are converted only when the MADI list is non-empty, and only that case is
// reported as a change.
bool madi_schema_row(bool& madi_sequential, std::vector<MadiChannel>& madi_channels,
                     std::vector<SdiChannel>& sdi_channels) {
    widgets::centre_label_in_row();
    widgets::label("MADI Schema:");
    ImGui::SameLine();
    widgets::label(madi_sequential ? "Sequential (1.01, 1.02...)" : "Paired (1.01 L/R)");
    ImGui::SameLine();
    if (ImGui::Button("\xF0\x9F\x94\x84##madi_schema")) {  // U+1F504, the arrows of a refresh
        madi_sequential = !madi_sequential;
        if (!madi_channels.empty()) {
            convert_madi_schema(madi_channels, sdi_channels, madi_sequential);
            return true;
        }
    }
    return false;
}

bool source_panel(SourcePanelState& state) {
    {
        ImGui::PushFont(platform::fonts().heading);
        widgets::label(icon_text(Icon::Speaker) + " Audio Sources");
        ImGui::PopFont();
    }
    ImGui::Separator();
    source_view_selector(state.selected_source_view);
    bool changed =
        add_source_controls(state.selected_source_view, state.lists, state.madi_sequential, state.embedded_group_size);
    if (state.selected_source_view == SourceView::Madi) {
        ImGui::Separator();
        changed |= madi_schema_row(state.madi_sequential, state.lists.madi_channels, state.sdi_channels);
    }
    // This check comes after the add controls, so a list filled this frame is drawn at once.
    if (selected_list_empty(state.selected_source_view, state.lists)) return changed;
    ImGui::Separator();
    switch (state.selected_source_view) {
        // grouped_sections is evaluated before changed, so the || never skips drawing the
        // sections.
        case SourceView::Madi: return grouped_sections(state.lists.madi_channels, state) || changed;
        case SourceView::Dante: return grouped_sections(state.lists.dante_channels, state) || changed;
        case SourceView::Waves: return grouped_sections(state.lists.waves_channels, state) || changed;
        case SourceView::Milan: return grouped_sections(state.lists.milan_channels, state) || changed;
        case SourceView::Aes: return aes_section(state.lists.aes_channels, state.dark_visuals) || changed;
        case SourceView::Embedded: return grouped_sections(state.lists.embedded_channels, state) || changed;
        default: return changed;
    }
}

}  // namespace audio_routing_editor
