#pragma once
#include <compare>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"

// The MADI channel order: `major`, then `minor`, then `side` byte by byte (a prefix first, so
// the empty side comes before "L", and "L" before "R"). `muted` and `description` do not count.
// The one comparison behind this sort, the numbering conversion and the reports' MADI lists.
std::weak_ordering madi_channel_order(const MadiChannel& a, const MadiChannel& b);
inline bool madi_channel_less(const MadiChannel& a, const MadiChannel& b) { return madi_channel_order(a, b) < 0; }

// Stable sort in the MADI channel order.
void sort_madi_channels(std::vector<MadiChannel>& channels);

// A list is in the sequential numbering when no channel has a side (an empty list included);
// a list mixing both forms counts as paired.
bool madi_channels_are_sequential(const std::vector<MadiChannel>& channels);

// Renumbers the MADI list into the sequential (to_sequential) or the paired numbering, stream by
// stream, closing gaps, and rewrites the MADI sources held by the slots so each keeps its
// physical channel. Does nothing when the list already is in the target numbering.
void convert_madi_schema(std::vector<MadiChannel>& channels, std::vector<SdiChannel>& video_channels,
                         bool to_sequential);
