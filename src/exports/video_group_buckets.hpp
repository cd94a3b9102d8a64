#pragma once
#include <compare>
#include <vector>

#include "audio_routing_model/video_channel.hpp"
#include "exports/video_group_index.hpp"

namespace exports {

// The position a key that holds an id takes in the group position order when no group has
// that id: a fixed number, not the number of groups.
inline constexpr std::size_t kUnknownGroupPosition = 999;

// HTML report: keys holding an id before the none key; then the named group's index in the
// group list (999 when it names none).
std::weak_ordering group_position_order(const GroupKey& a, const GroupKey& b, const VideoGroupIndex& groups);

// XLSX "Alternative View": keys holding an id before the none key; then keys naming no group
// before named ones; then the named groups' names byte by byte.
std::weak_ordering group_name_order(const GroupKey& a, const GroupKey& b, const VideoGroupIndex& groups);

// The video channels of one group key, in document order.
struct VideoGroupBucket {
    GroupKey key;
    std::vector<const SdiChannel*> channels;
};

// Every video channel, enabled or not, in the bucket of its group key; buckets in the order
// their keys first appear. The pointers point into `channels`.
std::vector<VideoGroupBucket> gather_video_channels_by_group(const std::vector<SdiChannel>& channels);

// The buckets sorted (stably, so equal keys keep their order of first appearance).
std::vector<VideoGroupBucket> video_channels_in_group_position_order(const std::vector<SdiChannel>& channels,
                                                                     const VideoGroupIndex& groups);
std::vector<VideoGroupBucket> video_channels_in_group_name_order(const std::vector<SdiChannel>& channels,
                                                                 const VideoGroupIndex& groups);

}  // namespace exports
