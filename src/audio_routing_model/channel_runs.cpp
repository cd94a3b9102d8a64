/*
 * Builds default channel inventories: AES pairs as an "L" and an "R" entry per pair number, and
 * one 64-channel MADI stream numbered either sequentially or as L/R pairs.
 */
#include "audio_routing_model/channel_runs.hpp"

std::vector<AesChannel> generate_aes_pairs(std::uint32_t pairs) {
    std::vector<AesChannel> out;
    out.reserve(2 * static_cast<std::size_t>(pairs));
    // The counter is 64-bit so that pairs equal to the 32-bit maximum still ends the loop, because
    // a 32-bit counter would wrap to 0.
    for (std::uint64_t p = 1; p <= pairs; ++p) {
        const auto pair = static_cast<std::uint32_t>(p);
        out.push_back(AesChannel{pair, "L", false, ""});
        out.push_back(AesChannel{pair, "R", false, ""});
    }
    return out;
}

std::vector<MadiChannel> generate_madi_64_channels_with_schema(bool sequential) {
    std::vector<MadiChannel> out;
    out.reserve(64);
    for (std::uint32_t k = 0; k < 64; ++k) {
        // In the paired form k = 0 and 1 give minor 1 "L" and "R", and k = 63 gives minor 32 "R".
        if (sequential)
            out.push_back(MadiChannel{1, k + 1, "", false, ""});
        else
            out.push_back(MadiChannel{1, k / 2 + 1, k % 2 == 0 ? "L" : "R", false, ""});
    }
    return out;
}
