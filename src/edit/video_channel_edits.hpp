#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio_routing_model/video_channel.hpp"

namespace edit {

// The slot counts the editor offers, in the order of its drop-down.
inline constexpr std::uint64_t kOfferedSlotCounts[] = {0, 2, 4, 8, 16, 32};
inline constexpr std::uint64_t kLargestOfferedSlotCount = 32;
inline constexpr std::uint64_t kSlotCountOfEmptyList = 16;

inline constexpr VideoSourceType kVideoSourceTypes[] = {VideoSourceType::SDI, VideoSourceType::NDI,
                                                        VideoSourceType::ST2110, VideoSourceType::ST2022};

// Slot count of a new channel: the first channel's, clamped to the largest count offered (a
// loaded file may hold any count), or 16 for an empty list.
std::uint64_t default_slot_count(const std::vector<SdiChannel>& channels);

// Appends a new channel of `type` numbered list size + 1 and named after its type ("NDI 4").
void add_video_channel(std::vector<SdiChannel>& channels, VideoSourceType type, std::uint64_t slot_count);

// The name after a type change: a name that begins with the old type's display text gets the
// new one in its place ("SDI 3" -> "NDI 3"); any other name stays.
std::string name_after_type_change(std::string_view name, VideoSourceType from, VideoSourceType to);

// Both return whether the channel changed.
bool change_channel_type(SdiChannel& channel, VideoSourceType type);
bool change_slot_count(SdiChannel& channel, std::uint64_t count);

// "Total Channels: SDI (2) ST 2022 (1)": only types that have channels.
std::string channel_totals_text(const std::vector<SdiChannel>& channels);

// The totals row offers Collapse All when more than half (rounded down) of the channels are open.
bool offers_collapse_all(std::size_t open_channels, std::size_t all_channels);

// Channel indices as the list shows them.
struct ChannelGrouping {
    struct Group {
        std::size_t group_index = 0;        // position in video_groups
        std::vector<std::size_t> channels;  // indices into sdi_channels, in list order
    };
    std::vector<Group> groups;           // groups some channel names, in video_groups order
    std::vector<std::size_t> ungrouped;  // no group, or a group id that names no group
};

ChannelGrouping group_video_channels(const std::vector<SdiChannel>& channels,
                                     const std::vector<VideoSourceGroup>& groups);

// The deletion a channel's button asked for, applied after the whole list was drawn; true
// when a channel was removed.
[[nodiscard]] bool apply_pending_channel_delete(std::vector<SdiChannel>& channels, std::optional<std::size_t> pending);

}  // namespace edit
