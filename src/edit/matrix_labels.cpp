/*
 * Builds the text of matrix channel headers: an optional group prefix with the channel's place in
 * its group, then the name with its trimmed location. channel_label_bytes gives that text's byte
 * length without formatting it, so it must follow the same format strings.
 */
#include "edit/matrix_labels.hpp"

#include <fmt/format.h>

#include <unordered_map>

#include "platform/core/white_space.hpp"

namespace edit {

std::vector<std::size_t> group_positions(const std::vector<SdiChannel>& channels) {
    std::vector<std::size_t> positions(channels.size(), 0);
    std::unordered_map<platform::Uuid, std::size_t> seen;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Positions count from 1 within each group in list order, and ungrouped channels stay 0.
        if (channels[i].group_id) positions[i] = ++seen[*channels[i].group_id];
    }
    return positions;
}

ChannelLabel channel_label(const SdiChannel& channel, const VideoSourceGroup* group, std::size_t position) {
    ChannelLabel label;
    if (group) label.prefix = fmt::format("[{} - Input {}] ", group->name, position);
    const std::string_view location = platform::trim_white_space(channel.location);
    label.name = location.empty() ? channel.name : fmt::format("{} ({})", channel.name, location);
    return label;
}

std::size_t channel_label_bytes(const SdiChannel& channel, const VideoSourceGroup* group, std::size_t position) {
    std::size_t bytes = channel.name.size();
    if (group) bytes += group->name.size() + fmt::formatted_size("[ - Input {}] ", position);
    const std::size_t location = platform::trim_white_space(channel.location).size();
    // The extra three bytes are the " (" and ")" around the location.
    if (location > 0) bytes += location + 3;
    return bytes;
}

}  // namespace edit
