/*
 * Maps each group id to its position in the group list, and find turns a key into the group at
 * that position.
 */
#include "exports/video_group_index.hpp"

namespace exports {

VideoGroupIndex::VideoGroupIndex(const std::vector<VideoSourceGroup>& groups) : groups_(groups) {
    first_.reserve(groups.size());
    // try_emplace keeps the first position when ids repeat: ids X, Y, X map X to 0.
    for (std::size_t i = 0; i < groups.size(); ++i) first_.try_emplace(groups[i].id, i);
}

std::optional<std::size_t> VideoGroupIndex::position(const platform::Uuid& id) const {
    const auto it = first_.find(id);
    if (it == first_.end()) return std::nullopt;
    return it->second;
}

const VideoSourceGroup* VideoGroupIndex::find(const GroupKey& key) const {
    if (!key) return nullptr;
    const auto at = position(*key);
    return at ? &groups_[*at] : nullptr;
}

}  // namespace exports
