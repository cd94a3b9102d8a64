/*
 * Draws the video channel column: the headings and add buttons, then each SDI channel under its
 * video source group with its settings and slot grid, all inside a scroll child.
 * video_channel_list_ui fetches a VideoListCache for the current context from the temp store and
 * refreshes its MADI description index for the document revision. It then bundles everything into
 * a ListState that every helper reads and writes, and any helper that edits the document sets
 * changed. Each channel's open state lives in the temp store under a key derived from its id. The
 * cache remembers each entry's measured size, so an entry out of view is replaced by a Dummy of
 * that size. Channel deletion is deferred: the button stores an index, and
 * apply_pending_channel_delete runs after every entry has been drawn.
 */
#include "audio_routing_editor/video_channel_list.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "audio_routing_editor/slot_grid.hpp"
#include "audio_routing_editor/temp_store.hpp"
#include "edit/madi_description_index.hpp"
#include "edit/video_channel_edits.hpp"
#include "icon/icon.hpp"
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_stdlib.h"
#include "platform/gui/fonts.hpp"
#include "widgets/colour_square.hpp"
#include "widgets/widgets.hpp"

namespace audio_routing_editor {

using edit::add_video_channel;
using edit::apply_pending_channel_delete;
using edit::change_channel_type;
using edit::change_slot_count;
using edit::channel_totals_text;
using edit::ChannelGrouping;
using edit::default_slot_count;
using edit::group_video_channels;
using edit::Icon;
using edit::icon_text;
using edit::kOfferedSlotCounts;
using edit::kVideoSourceTypes;
using edit::MadiDescriptionIndex;
using edit::offers_collapse_all;

namespace {

// The swatch colour used for a group that has no colour of its own.
constexpr RgbColor kDefaultGroupColour{66, 165, 245};
constexpr float kSwatchSize = 20.0f;
// The temp-store key under which the list cache is kept.
constexpr char kCacheId[] = "video_channel_list_cache";

// Kept across frames in the context's temporary store: the MADI description index and, per
// channel, the size of its entry when it was last drawn, so that entries outside the visible
// area can take their place without being built.
struct VideoListCache {
    struct Entry {
        // The id of the channel this entry was built for. If the channel at the same index has
        // another id, the entry is rebuilt.
        platform::Uuid id;
        TempStore::Key open_key;  // empty until the entry is made
        // A size is reused only when measured is set and the open state and cell count it was
        // taken with still match the channel.
        bool measured = false;
        bool open = true;
        std::size_t cells = 0;
        ImVec2 size;
    };
    std::vector<Entry> entries;  // by index into sdi_channels
    MadiDescriptionIndex madi_index;
};

// If the cache is absent, it is stored as an empty VideoListCache and fetched again. The reference
// stays valid when other keys are added, because unordered_map never moves its elements on
// insertion.
VideoListCache& list_cache() {
    TempStore& store = temp_store();
    if (auto* c = store.get<VideoListCache>(kCacheId)) return *c;
    store.set(kCacheId, VideoListCache{});
    return *store.get<VideoListCache>(kCacheId);
}

// The shown cells decide most of an entry's height; a change of them re-measures it.
std::size_t shown_cells(const SdiChannel& c) {
    // The grid shows the smaller of the assignment count and the embedded count. For example, 16
    // assignments with a count of 8 give 8.
    return static_cast<std::size_t>(std::min<std::uint64_t>(c.assignments.size(), c.embedded_audio_count));
}

// Pushes the index and then the raw uuid bytes, so a channel's widgets keep distinct IDs even when
// names repeat. The destructor pops both.
class ChannelIdScope {
public:
    ChannelIdScope(std::size_t index, const platform::Uuid& id) {
        ImGui::PushID(static_cast<int>(index));
        const char* bytes = reinterpret_cast<const char*>(id.bytes.data());
        ImGui::PushID(bytes, bytes + id.bytes.size());
    }
    ~ChannelIdScope() {
        ImGui::PopID();
        ImGui::PopID();
    }
    ChannelIdScope(const ChannelIdScope&) = delete;
    ChannelIdScope& operator=(const ChannelIdScope&) = delete;
};

using widgets::FontScope;

void strong_label(std::string_view text) {
    FontScope f(platform::fonts().bold);
    widgets::label(text);
}

using widgets::begin_combo;
using widgets::text_selectable;

struct ListState {
    std::vector<SdiChannel>& channels;
    const SourceInventory& sources;
    const std::vector<VideoSourceGroup>& groups;
    VideoListCache& cache;
    SlotGridContext grid;
    std::optional<std::size_t> pending_channel_delete;
    bool changed = false;
};

void add_video_channel_row(ListState& s) {
    // The slot count for new channels is computed once, before the buttons are drawn.
    const std::uint64_t count = default_slot_count(s.channels);
    widgets::centre_label_in_row();
    widgets::label("Video Channels:");
    for (VideoSourceType type : kVideoSourceTypes) {
        ImGui::SameLine();
        const std::string text = fmt::format("{} Add {}", icon_text(Icon::Add), display_name(type));
        if (ImGui::Button(text.c_str())) {
            add_video_channel(s.channels, type, count);
            s.changed = true;
        }
    }
}

void video_group_buttons_row(ListState& s, bool& add_group_dialog_open, bool& edit_groups_dialog_open) {
    widgets::centre_label_in_row();
    widgets::label("Video Source Groups:");
    ImGui::SameLine();
    if (ImGui::Button(fmt::format("{} Add Group", icon_text(Icon::Add)).c_str())) add_group_dialog_open = true;
    ImGui::SameLine();
    if (ImGui::Button(fmt::format("{} Edit Groups", icon_text(Icon::Edit)).c_str())) edit_groups_dialog_open = true;
    ImGui::SameLine();
    widgets::label(fmt::format("({} groups)", s.groups.size()));
}

// Resizes the entries to the channel count. An entry is kept only if it has been made and still
// belongs to the same channel; otherwise it is reset, which drops its measurement and recomputes
// its open key.
void sync_cache_entries(ListState& s) {
    auto& entries = s.cache.entries;
    entries.resize(s.channels.size());
    for (std::size_t i = 0; i < s.channels.size(); ++i) {
        auto& e = entries[i];
        if (!e.open_key.empty() && e.id == s.channels[i].id) continue;
        e = VideoListCache::Entry{};
        e.id = s.channels[i].id;
        e.open_key = TempStore::key(channel_open_state_id(e.id));
    }
}

bool channel_is_open(const ListState& s, std::size_t i) {
    // A missing key counts as open.
    return temp_store().get_or<bool>(s.cache.entries[i].open_key, true);
}

void channel_totals_row(ListState& s) {
    widgets::centre_label_in_row();
    widgets::label(channel_totals_text(s.channels));
    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
    std::size_t open = 0;
    for (std::size_t i = 0; i < s.channels.size(); ++i) open += channel_is_open(s, i) ? 1 : 0;
    // offers_collapse_all turns the number of open channels into the button's choice. Clicking
    // writes the opposite state to every channel's key.
    const bool collapse = offers_collapse_all(open, s.channels.size());
    const std::string text = collapse ? fmt::format("{} Collapse All", icon_text(Icon::ExpandLess))
                                      : fmt::format("{} Expand All", icon_text(Icon::ExpandMore));
    if (ImGui::Button(text.c_str())) {
        TempStore& store = temp_store();
        for (const auto& e : s.cache.entries) store.set<bool>(e.open_key, !collapse);
        s.changed = true;
    }
}

void video_group_header_ui(const VideoSourceGroup& group, std::size_t channel_count, bool collapsed,
                           std::set<platform::Uuid>& collapsed_groups, std::optional<platform::Uuid>& reorder_group_id,
                           bool& reorder_dialog_open) {
    const std::string toggle = icon_text(collapsed ? Icon::ExpandMore : Icon::ExpandLess) + "##group_toggle";
    if (ImGui::Button(toggle.c_str())) {
        // Toggles membership: erase returns 0 when the id was absent, and in that case the id is
        // inserted.
        if (!collapsed_groups.erase(group.id)) collapsed_groups.insert(group.id);
    }
    ImGui::SameLine();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Centres the swatch vertically in a frame-height row. The Dummy reserves the space, and
    // paint_square draws over it with 4-pixel rounding and a border in the text colour.
    const float y = at.y + (ImGui::GetFrameHeight() - kSwatchSize) * 0.5f;
    ImGui::Dummy(ImVec2(kSwatchSize, ImGui::GetFrameHeight()));
    const RgbColor colour = group.color.value_or(kDefaultGroupColour);
    widgets::paint_square(ImVec2(at.x, y), ImVec2(at.x + kSwatchSize, y + kSwatchSize),
                          IM_COL32(colour.r, colour.g, colour.b, 255), 4.0f, ImGui::GetColorU32(ImGuiCol_Text), 1.0f);
    ImGui::SameLine();
    widgets::centre_label_in_row();
    strong_label(group.name);
    ImGui::SameLine();
    widgets::label(fmt::format("({} channels)", channel_count));
    if (!group.description.empty()) {
        ImGui::SameLine();
        FontScope italic(platform::fonts().italic);
        widgets::label(group.description);
    }
    ImGui::SameLine();
    if (ImGui::Button(fmt::format("{} Reorder", icon_text(Icon::Sort)).c_str())) {
        reorder_group_id = group.id;
        reorder_dialog_open = true;
    }
    widgets::hover_text("Drag to reorder channels in this group");
}

void type_combo(ListState& s, SdiChannel& c) {
    ImGui::SetNextItemWidth(100.0f);
    if (!begin_combo("##video_type", display_name(c.source_type).c_str())) return;
    for (VideoSourceType type : kVideoSourceTypes) {
        // s.changed is only set when change_channel_type reports that it altered the channel.
        if (ImGui::Selectable(display_name(type).c_str(), type == c.source_type) && change_channel_type(c, type))
            s.changed = true;
    }
    ImGui::EndCombo();
}

void group_combo(ListState& s, SdiChannel& c) {
    // The current group is found by id. An id that matches no group shows "None", and choosing
    // "None" then clears that dangling id, because group_id is still set.
    const VideoSourceGroup* current = nullptr;
    if (c.group_id)
        for (const auto& g : s.groups)
            if (g.id == *c.group_id) {
                current = &g;
                break;
            }
    ImGui::SetNextItemWidth(150.0f);
    if (!begin_combo("##video_group", current ? current->name.c_str() : "None")) return;
    if (ImGui::Selectable("None", current == nullptr) && c.group_id) {
        c.group_id.reset();
        s.changed = true;
    }
    for (std::size_t g = 0; g < s.groups.size(); ++g) {
        // Scoped by index because two groups may share a name.
        widgets::IdScope scope(static_cast<int>(g));
        if (text_selectable(s.groups[g].name, &s.groups[g] == current) && c.group_id != s.groups[g].id) {
            c.group_id = s.groups[g].id;
            s.changed = true;
        }
    }
    ImGui::EndCombo();
}

void slot_count_combo(ListState& s, SdiChannel& c) {
    ImGui::SetNextItemWidth(80.0f);
    // The preview shows the current count even when it is not one of the offered counts.
    if (!begin_combo("##sdi_embedded_count", fmt::format("{}", c.embedded_audio_count).c_str())) return;
    for (std::uint64_t n : kOfferedSlotCounts) {
        const std::string text = fmt::format("{}", n);
        if (ImGui::Selectable(text.c_str(), n == c.embedded_audio_count) && change_slot_count(c, n)) s.changed = true;
    }
    ImGui::EndCombo();
}

void video_channel_body_ui(ListState& s, std::size_t i) {
    SdiChannel& c = s.channels[i];
    widgets::centre_label_in_row();
    widgets::label("Type:");
    ImGui::SameLine();
    type_combo(s, c);
    ImGui::SameLine();
    widgets::label("Name:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(120.0f);
    if (ImGui::InputText("##name", &c.name)) s.changed = true;
    ImGui::SameLine();
    if (ImGui::Checkbox("Enabled", &c.enabled)) s.changed = true;
    ImGui::SameLine();
    // Only the index is stored here. list_contents deletes the channel after all entries have been
    // drawn, so the indices used this frame stay valid.
    if (ImGui::Button((icon_text(Icon::Delete) + "##delete_channel").c_str())) s.pending_channel_delete = i;
    widgets::hover_text("Delete this video channel");

    widgets::centre_label_in_row();
    widgets::label("Location:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(250.0f);
    if (ImGui::InputTextWithHint("##location", "Router output, IP address, NDI source, etc.", &c.location))
        s.changed = true;

    widgets::centre_label_in_row();
    widgets::label("Group:");
    ImGui::SameLine();
    group_combo(s, c);

    widgets::centre_label_in_row();
    widgets::label("Embedded Audio Channels:");
    ImGui::SameLine();
    slot_count_combo(s, c);

    // The slot grid is skipped entirely for a channel with zero embedded channels.
    if (c.embedded_audio_count > 0 && slot_grid_section(c, i, s.sources, s.grid)) s.changed = true;
}

void video_channel_header_ui(ListState& s, std::size_t i, bool open, const std::string& summary) {
    const std::string toggle = icon_text(open ? Icon::ExpandLess : Icon::ExpandMore) + "##channel_toggle";
    // The new state is written to the store. This frame keeps drawing with the value read before
    // the click.
    if (ImGui::Button(toggle.c_str())) temp_store().set<bool>(s.cache.entries[i].open_key, !open);
    ImGui::SameLine();
    widgets::centre_label_in_row();
    widgets::label(summary);
}

void channel_entry(ListState& s, std::size_t i) {
    SdiChannel& c = s.channels[i];
    VideoListCache::Entry& e = s.cache.entries[i];
    // A closed entry counts zero cells, so opening or closing always makes the entry's size stale.
    const bool open = channel_is_open(s, i);
    const std::size_t cells = open ? shown_cells(c) : 0;
    const ImVec2 top = ImGui::GetCursorScreenPos();
    // Skips drawing when the stored size still fits and its rectangle is off screen. The width is
    // raised to 1 so a zero-width measurement still gives a testable rectangle.
    if (e.measured && e.open == open && e.cells == cells &&
        !ImGui::IsRectVisible(top, ImVec2(top.x + std::max(e.size.x, 1.0f), top.y + e.size.y))) {
        ImGui::Dummy(e.size);
        return;
    }

    // The ID scope is only pushed after the skip check, because a skipped entry draws no widgets.
    ChannelIdScope scope(i, c.id);
    ImGui::BeginGroup();
    ImGui::Separator();
    const std::string summary =
        fmt::format("{} - {} ({} embedded channels) {}", display_name(c.source_type), c.name, c.embedded_audio_count,
                    icon_text(c.enabled ? Icon::CheckCircle : Icon::Cancel));
    video_channel_header_ui(s, i, open, summary);
    if (open) {
        widgets::IdScope content("sdi_content");
        ImGui::Indent();
        video_channel_body_ui(s, i);
        ImGui::Unindent();
    }
    ImGui::EndGroup();

    // Keep the size only when what was drawn still describes the channel (a deletion or a
    // slot-count change in this frame means a new measurement next time).
    if (i < s.channels.size() && s.channels[i].id == e.id && (open ? shown_cells(s.channels[i]) : 0) == cells) {
        e.measured = true;
        e.open = open;
        e.cells = cells;
        // After EndGroup, the last item is the whole group, so this is the entry's full size.
        e.size = ImGui::GetItemRectSize();
    } else {
        e.measured = false;
    }
}

void help_texts() {
    ImGui::Separator();
    widgets::label("Click squares: Unassigned/Assigned -> Muted -> Clear. Use drag & drop to assign.");
    widgets::label("Colors: Green = Assigned, Red = Muted, Gray = Unassigned");
    widgets::label("Each video source can have different amounts of embedded audio");
    ImGui::Dummy(ImVec2(0.0f, 20.0f));
}

void list_contents(ListState& s, bool& add_group_dialog_open, bool& edit_groups_dialog_open,
                   std::set<platform::Uuid>& collapsed_groups, std::optional<platform::Uuid>& reorder_group_id,
                   bool& reorder_dialog_open) {
    {
        FontScope heading(platform::fonts().heading);
        widgets::label(fmt::format("{} Video Sources", icon_text(Icon::Videocam)));
    }
    ImGui::Separator();
    add_video_channel_row(s);
    if (!s.channels.empty()) {
        FontScope small(platform::fonts().small);
        widgets::label(fmt::format("💡 New video channels will default to {} embedded channels (same as first channel)",
                                   default_slot_count(s.channels)));
    }
    ImGui::Separator();
    video_group_buttons_row(s, add_group_dialog_open, edit_groups_dialog_open);

    // An empty list returns before the cache is synced, so the old entries remain until channels
    // exist again.
    if (s.channels.empty()) {
        ImGui::Separator();
        widgets::label("Click '+ Add Video Source' above to create your first video source.");
        widgets::label("Each video source can have 0-32 embedded audio channels.");
        ImGui::Dummy(ImVec2(0.0f, 20.0f));
        return;
    }

    sync_cache_entries(s);
    ImGui::Separator();
    channel_totals_row(s);

    // Channels of a collapsed group are not drawn at all, not even as Dummies.
    const ChannelGrouping grouping = group_video_channels(s.channels, s.groups);
    for (const auto& group : grouping.groups) {
        const VideoSourceGroup& g = s.groups[group.group_index];
        widgets::IdScope scope(static_cast<int>(group.group_index));
        ImGui::Separator();
        const bool collapsed = collapsed_groups.count(g.id) != 0;
        video_group_header_ui(g, group.channels.size(), collapsed, collapsed_groups, reorder_group_id,
                              reorder_dialog_open);
        if (!collapsed)
            for (std::size_t i : group.channels) channel_entry(s, i);
    }
    if (!grouping.ungrouped.empty()) {
        ImGui::Separator();
        strong_label("Ungrouped Channels");
        for (std::size_t i : grouping.ungrouped) channel_entry(s, i);
    }

    // Applied after every entry has been drawn. On the next frame, sync_cache_entries resets the
    // entries whose index now holds a different channel.
    if (apply_pending_channel_delete(s.channels, s.pending_channel_delete)) s.changed = true;
    help_texts();
}

}  // namespace

// Built from the uuid text, so a channel keeps its open state across reorders and sessions of the
// same context.
std::string channel_open_state_id(const platform::Uuid& channel_id) {
    return fmt::format("sdi_collapsing_{}", channel_id.to_string());
}

bool video_channel_list_ui(std::vector<SdiChannel>& sdi_channels, const SourceInventory& sources,
                           const std::vector<VideoSourceGroup>& video_groups, bool& add_group_dialog_open,
                           bool& edit_groups_dialog_open, std::set<platform::Uuid>& collapsed_groups,
                           std::optional<platform::Uuid>& reorder_group_id, bool& reorder_dialog_open,
                           const VideoListView& view) {
    VideoListCache& cache = list_cache();
    // The index is refreshed against the document revision, so an edit made earlier in the frame
    // is already reflected.
    cache.madi_index.refresh(sources.madi_channels, view.document_revision);

    ListState s{sdi_channels, sources, video_groups, cache, SlotGridContext{view.visuals_dark, &cache.madi_index},
                std::nullopt, false};
    // EndChild is called whether or not BeginChild returned true, as ImGui requires. The frame's
    // destructor runs before it, at the end of the block.
    if (ImGui::BeginChild("video_channel_list_scroll", ImVec2(0.0f, 0.0f))) {
        widgets::GroupFrame frame;
        list_contents(s, add_group_dialog_open, edit_groups_dialog_open, collapsed_groups, reorder_group_id,
                      reorder_dialog_open);
    }
    ImGui::EndChild();
    return s.changed;
}

}  // namespace audio_routing_editor
