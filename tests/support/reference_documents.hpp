#pragma once
#include <cstdint>

#include "models/new_audio_configuration.hpp"

// Documents of a known shape for the benchmarks, for trying the program on a big
// configuration, and for tests that need one. Everything in them is deterministic
// (identifiers included), so two calls give equal documents.
struct ReferenceShape {
    std::uint32_t madi_streams = 0;   // of 64 channels each, paired numbering
    std::uint32_t dante_streams = 0;  // of 64
    std::uint32_t waves_streams = 0;  // of 128
    std::uint32_t milan_streams = 0;  // of 128
    std::uint32_t aes_pairs = 0;
    std::uint32_t embedded_groups = 0;  // of 8
    std::uint32_t video_channels = 0;
    std::uint32_t slots_per_channel = 0;
    std::uint32_t video_groups = 0;  // the channels are split evenly over them; 0: no groups
};

// 16 MADI streams, 4 Dante × 64, 2 Waves × 128, 2 Milan × 128, 32 AES pairs and 50
// embedded groups of 8; 480 video channels of 16 slots in 12 groups.
ReferenceShape stadium_shape();
// One MADI stream of 64 and 16 video channels of 16 slots: it fits on one screen.
ReferenceShape small_shape();

// Builds the document. Nine slots in ten hold a source (every tenth slot, counted over
// the whole document, stays empty); the sources are dealt to the slots in their
// gathering order, round and round. One source in fifty is muted, and so is one
// empty slot in four.
NewAudioConfiguration make_reference_configuration(const ReferenceShape& shape, const std::string& name);

inline NewAudioConfiguration make_stadium_configuration() {
    return make_reference_configuration(stadium_shape(), "Stadium");
}
inline NewAudioConfiguration make_small_configuration() {
    return make_reference_configuration(small_shape(), "Small studio");
}
