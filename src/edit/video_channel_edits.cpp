/*
 * Edits of the video channel list and the texts and row order the channel editor shows: adding a
 * channel, changing its type or slot count, the totals line, and sorting channel indices into
 * groups. The type and slot count edits return false and leave the channel alone when nothing
 * would change. A deletion is held as a pending index and applied once the list has been drawn.
 */
#include "edit/video_channel_edits.hpp"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

namespace edit {

std::uint64_t default_slot_count(const std::vector<SdiChannel>& channels) {
    if (channels.empty()) return kSlotCountOfEmptyList;
    // The clamp only lowers the count: a first channel with 0 slots gives 0, one with 100 gives
    // 32.
    return std::min(channels.front().embedded_audio_count, kLargestOfferedSlotCount);
}

void add_video_channel(std::vector<SdiChannel>& channels, VideoSourceType type, std::uint64_t slot_count) {
    // Numbered from the list size alone, so after one of three channels is deleted, the next new
    // one is numbered 3 again.
    const auto number = static_cast<std::uint32_t>(channels.size() + 1);
    SdiChannel channel = SdiChannel::create(number, slot_count);
    channel.source_type = type;
    channel.name = fmt::format("{} {}", display_name(type), number);
    channels.push_back(std::move(channel));
}

std::string name_after_type_change(std::string_view name, VideoSourceType from, VideoSourceType to) {
    const std::string& old_text = display_name(from);
    // Only a prefix match counts: "MY SDI 2" keeps its name, while "SDIX" becomes "NDIX", because
    // whatever follows the old text is kept as it is.
    if (from == to || !name.starts_with(old_text)) return std::string(name);
    return display_name(to) + std::string(name.substr(old_text.size()));
}

bool change_channel_type(SdiChannel& channel, VideoSourceType type) {
    if (channel.source_type == type) return false;
    channel.name = name_after_type_change(channel.name, channel.source_type, type);
    channel.source_type = type;
    return true;
}

bool change_slot_count(SdiChannel& channel, std::uint64_t count) {
    if (channel.embedded_audio_count == count) return false;
    channel.resize_embedded_channels(count);
    return true;
}

std::string channel_totals_text(const std::vector<SdiChannel>& channels) {
    std::string parts;
    for (VideoSourceType type : kVideoSourceTypes) {
        const auto n = std::count_if(channels.begin(), channels.end(),
                                     [type](const SdiChannel& c) { return c.source_type == type; });
        // Types without channels are skipped; an empty list still gives "Total Channels: " with
        // nothing after it.
        if (n == 0) continue;
        if (!parts.empty()) parts += ' ';
        parts += fmt::format("{} ({})", display_name(type), n);
    }
    return "Total Channels: " + parts;
}

bool offers_collapse_all(std::size_t open_channels, std::size_t all_channels) {
    // Integer division: with 5 channels, 3 open offers it and 2 do not.
    return open_channels > all_channels / 2;
}

ChannelGrouping group_video_channels(const std::vector<SdiChannel>& channels,
                                     const std::vector<VideoSourceGroup>& groups) {
    // Each group id goes to the first group that carries it, so no channel is listed twice.
    std::unordered_map<platform::Uuid, std::size_t> slot_of_group;
    ChannelGrouping result;
    std::vector<ChannelGrouping::Group> by_group(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        by_group[g].group_index = g;
        slot_of_group.emplace(groups[g].id, g);
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const auto& id = channels[i].group_id;
        const auto found = id ? slot_of_group.find(*id) : slot_of_group.end();
        if (found == slot_of_group.end())
            result.ungrouped.push_back(i);
        else
            by_group[found->second].channels.push_back(i);
    }
    // Groups that no channel names are dropped; the rest keep video_groups order, and group_index
    // still gives each one's position there.
    for (auto& group : by_group)
        if (!group.channels.empty()) result.groups.push_back(std::move(group));
    return result;
}

bool apply_pending_channel_delete(std::vector<SdiChannel>& channels, std::optional<std::size_t> pending) {
    // No pending index, or one past the end of the list, removes nothing and returns false.
    if (!pending || *pending >= channels.size()) return false;
    channels.erase(channels.begin() + static_cast<std::ptrdiff_t>(*pending));
    return true;
}

}  // namespace edit
