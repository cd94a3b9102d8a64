#pragma once
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "audio_routing_model/video_channel.hpp"
#include "platform/core/uuid.hpp"

namespace exports {

// A video channel's `group_id`: the id of a group, or none.
using GroupKey = std::optional<platform::Uuid>;

// Look-up of the document's groups by id, built once per report. When several groups share
// an id, the first in list order is the one a key names.
class VideoGroupIndex {
public:
    // Keeps a reference to `groups`, which must outlive the index.
    explicit VideoGroupIndex(const std::vector<VideoSourceGroup>& groups);

    // 0-based index of the first group with this id; none when no group has it.
    std::optional<std::size_t> position(const platform::Uuid& id) const;
    // The group the key names; nullptr for the none key and for an id no group has.
    const VideoSourceGroup* find(const GroupKey& key) const;

private:
    const std::vector<VideoSourceGroup>& groups_;
    std::unordered_map<platform::Uuid, std::size_t> first_;
};

}  // namespace exports
