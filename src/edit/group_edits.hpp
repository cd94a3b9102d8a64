#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "audio_routing_model/video_channel.hpp"

// Edits of the video source groups, as plain functions on the lists; the three group
// dialogs only draw and call these.
namespace edit {

// The swatches the dialogs offer, five per row.
extern const std::array<RgbColor, 20> group_color_palette;

// Appends a new group from the Add dialog's buffers: the typed name (or "Group {n}"
// when empty), the description and the chosen colour. Empties both buffers and
// proposes the next palette colour. Returns the position of the new group.
std::size_t add_video_group(std::vector<VideoSourceGroup>& groups, std::string& name, std::string& description,
                            RgbColor& color);

// Removes the group at `index` and ungroups the channels that named it; the channels
// stay in place. Out-of-range positions change nothing.
void delete_video_group(std::vector<VideoSourceGroup>& groups, std::vector<SdiChannel>& channels, std::size_t index);

// Positions in `channels` of the channels whose group id is `group`, in list order.
std::vector<std::size_t> group_member_positions(const std::vector<SdiChannel>& channels, const platform::Uuid& group);

// For each group in list order, how many channels name its id; one pass over the channels.
std::vector<std::size_t> group_member_counts(const std::vector<VideoSourceGroup>& groups,
                                             const std::vector<SdiChannel>& channels);

enum class MoveDirection { Up, Down };

// Moves member k of a group one member up or down: the two channel records exchange
// places and each place keeps its channel number, so channels of other groups lying
// between them stay where they are. Returns false when there is no such neighbour.
bool move_group_member(std::vector<SdiChannel>& channels, const std::vector<std::size_t>& members, std::size_t k,
                       MoveDirection direction);

}  // namespace edit
