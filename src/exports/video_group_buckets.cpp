/*
 * Groups video channels into buckets by group key and sorts the buckets for the reports. gather
 * walks the channels once, opening a bucket the first time a key appears and appending later
 * channels to it. The two sorted entry points then stable-sort those buckets with a position or
 * name comparison that looks groups up in a VideoGroupIndex.
 */
#include "exports/video_group_buckets.hpp"

#include <algorithm>
#include <unordered_map>

namespace exports {

std::weak_ordering group_position_order(const GroupKey& a, const GroupKey& b, const VideoGroupIndex& groups) {
    // Comparing b's flag to a's puts a key with an id first: a set and b empty gives false <=>
    // true, which is less. Two empty keys compare equal.
    if (!a || !b) return static_cast<bool>(b) <=> static_cast<bool>(a);
    const std::size_t pa = groups.position(*a).value_or(kUnknownGroupPosition);
    const std::size_t pb = groups.position(*b).value_or(kUnknownGroupPosition);
    return pa <=> pb;
}

std::weak_ordering group_name_order(const GroupKey& a, const GroupKey& b, const VideoGroupIndex& groups) {
    if (!a || !b) return static_cast<bool>(b) <=> static_cast<bool>(a);
    const VideoSourceGroup* ga = groups.find(a);
    const VideoSourceGroup* gb = groups.find(b);
    // The same flag comparison puts keys that name no group before keys that name one.
    if (!ga || !gb) return (ga != nullptr) <=> (gb != nullptr);
    return ga->name <=> gb->name;
}

std::vector<VideoGroupBucket> gather_video_channels_by_group(const std::vector<SdiChannel>& channels) {
    std::vector<VideoGroupBucket> buckets;
    std::unordered_map<platform::Uuid, std::size_t> bucket_of;
    std::optional<std::size_t> ungrouped;
    for (const SdiChannel& channel : channels) {
        std::size_t at = buckets.size();
        if (channel.group_id) {
            // try_emplace stores the next free index only for a new id. at still equals
            // buckets.size() exactly when a bucket must be opened, for a new id or the first
            // ungrouped channel.
            const auto [it, fresh] = bucket_of.try_emplace(*channel.group_id, at);
            at = it->second;
        } else if (ungrouped) {
            at = *ungrouped;
        } else {
            ungrouped = at;
        }
        if (at == buckets.size()) buckets.push_back(VideoGroupBucket{channel.group_id, {}});
        buckets[at].channels.push_back(&channel);
    }
    return buckets;
}

namespace {

template <class Order>
std::vector<VideoGroupBucket> sorted_buckets(const std::vector<SdiChannel>& channels, const VideoGroupIndex& groups,
                                             Order order) {
    auto buckets = gather_video_channels_by_group(channels);
    std::stable_sort(buckets.begin(), buckets.end(), [&](const VideoGroupBucket& a, const VideoGroupBucket& b) {
        return order(a.key, b.key, groups) < 0;
    });
    return buckets;
}

}  // namespace

std::vector<VideoGroupBucket> video_channels_in_group_position_order(const std::vector<SdiChannel>& channels,
                                                                     const VideoGroupIndex& groups) {
    return sorted_buckets(channels, groups, group_position_order);
}

std::vector<VideoGroupBucket> video_channels_in_group_name_order(const std::vector<SdiChannel>& channels,
                                                                 const VideoGroupIndex& groups) {
    return sorted_buckets(channels, groups, group_name_order);
}

}  // namespace exports
