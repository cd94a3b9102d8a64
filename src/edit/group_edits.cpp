/*
 * Applies video group edits to the plain group and channel lists: it adds and deletes groups,
 * lists and counts each group's members, and reorders a member within its group. Channels refer to
 * groups only by id, so deleting a group clears matching ids and counting goes through an id map.
 * move_group_member takes the positions that group_member_positions gave for the same channel
 * list. Those positions stay valid after a move, since both swapped records still belong to the
 * group.
 */
#include "edit/group_edits.hpp"

#include <fmt/format.h>

#include <map>
#include <utility>

namespace edit {

// The palette has twenty entries in row order, and add_video_group cycles through them by group
// count.
const std::array<RgbColor, 20> group_color_palette{{
    {244, 67, 54}, {233, 30, 99}, {156, 39, 176}, {103, 58, 183},  {63, 81, 181},  {33, 150, 243}, {3, 169, 244},
    {0, 188, 212}, {0, 150, 136}, {76, 175, 80},  {139, 195, 74},  {205, 220, 57}, {255, 235, 59}, {255, 193, 7},
    {255, 152, 0}, {255, 87, 34}, {121, 85, 72},  {158, 158, 158}, {96, 125, 139}, {0, 0, 0},
}};

std::size_t add_video_group(std::vector<VideoSourceGroup>& groups, std::string& name, std::string& description,
                            RgbColor& color) {
    VideoSourceGroup group;
    group.id = platform::Uuid::new_v4();
    // Default names count from 1, so with 2 groups already present the new one is "Group 3".
    // Neither typed nor default names are checked for duplicates.
    group.name = name.empty() ? fmt::format("Group {}", groups.size() + 1) : name;
    group.description = description;
    group.color = color;
    groups.push_back(std::move(group));

    name.clear();
    description.clear();
    // The proposed colour is taken from the count after the push: once the third group is added,
    // size 3 picks entry 3, and after twenty groups it wraps back to entry 0.
    color = group_color_palette[groups.size() % group_color_palette.size()];
    return groups.size() - 1;
}

void delete_video_group(std::vector<VideoSourceGroup>& groups, std::vector<SdiChannel>& channels, std::size_t index) {
    if (index >= groups.size()) return;
    // The id is copied before the erase, since the erase invalidates any reference into the group
    // list.
    const platform::Uuid removed = groups[index].id;
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
    for (SdiChannel& channel : channels) {
        if (channel.group_id == removed) channel.group_id.reset();
    }
}

std::vector<std::size_t> group_member_positions(const std::vector<SdiChannel>& channels, const platform::Uuid& group) {
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].group_id == group) members.push_back(i);
    }
    return members;
}

std::vector<std::size_t> group_member_counts(const std::vector<VideoSourceGroup>& groups,
                                             const std::vector<SdiChannel>& channels) {
    // Groups that share an id share one counter, and channels naming an id that is not in the list
    // are not counted.
    std::map<platform::Uuid, std::size_t> by_id;
    for (const VideoSourceGroup& g : groups) by_id.emplace(g.id, 0);
    for (const SdiChannel& c : channels) {
        if (!c.group_id) continue;
        if (auto it = by_id.find(*c.group_id); it != by_id.end()) ++it->second;
    }
    std::vector<std::size_t> counts;
    counts.reserve(groups.size());
    // operator[] always finds the key here, because every group id was inserted above.
    for (const VideoSourceGroup& g : groups) counts.push_back(by_id[g.id]);
    return counts;
}

bool move_group_member(std::vector<SdiChannel>& channels, const std::vector<std::size_t>& members, std::size_t k,
                       MoveDirection direction) {
    if (k >= members.size()) return false;
    if (direction == MoveDirection::Up && k == 0) return false;
    if (direction == MoveDirection::Down && k + 1 >= members.size()) return false;
    const std::size_t other = direction == MoveDirection::Up ? k - 1 : k + 1;
    const std::size_t a = members[k], b = members[other];
    // Positions come from the caller and can be out of date for this list, so out-of-range ones
    // are refused.
    if (a >= channels.size() || b >= channels.size()) return false;

    const std::uint32_t number_a = channels[a].channel_number;
    const std::uint32_t number_b = channels[b].channel_number;
    // The swap moves the whole record, number included, so the saved numbers are written back. For
    // example, with members at 1 (number 2) and 4 (number 5), Up on k = 1 puts the record from 4
    // at position 1 with number 2.
    std::swap(channels[a], channels[b]);
    channels[a].channel_number = number_a;
    channels[b].channel_number = number_b;
    return true;
}

}  // namespace edit
