#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "audio_routing_model/video_channel.hpp"

// Texts of the matrix view's channel headers.
namespace edit {

// Each channel's place (from 1) among the channels with the same group id, in list
// order; 0 for channels without a group id.
std::vector<std::size_t> group_positions(const std::vector<SdiChannel>& channels);

// The two parts of a channel header: "[{group} - Input {n}] " when the channel's group
// exists (else empty), and the name with its trimmed location in parentheses (the name
// alone when the trimmed location is empty).
struct ChannelLabel {
    std::string prefix;
    std::string name;
};
ChannelLabel channel_label(const SdiChannel& channel, const VideoSourceGroup* group, std::size_t position);

// The byte length channel_label would produce, without building it: an upper bound on
// its glyph count, so off-screen labels can be skipped before any formatting.
std::size_t channel_label_bytes(const SdiChannel& channel, const VideoSourceGroup* group, std::size_t position);

}  // namespace edit
