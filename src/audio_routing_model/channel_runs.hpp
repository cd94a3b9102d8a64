#pragma once
#include <cstdint>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"

// n AES pairs: (1 L), (1 R), (2 L), ... (n R), not muted, no description.
std::vector<AesChannel> generate_aes_pairs(std::uint32_t pairs);

// One 64-channel MADI stream with major 1: minors 1..32 each "L" then "R" (paired), or minors
// 1..64 without side (sequential). The caller renumbers `major` for other streams.
std::vector<MadiChannel> generate_madi_64_channels_with_schema(bool sequential);
