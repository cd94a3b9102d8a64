/*
 * Names the video source kinds and builds video channels with numbered embedded audio slots.
 * create gives a new channel its slots through resize_embedded_channels, which also handles later
 * changes to the slot count.
 */
#include "audio_routing_model/video_channel.hpp"

#include <array>

#include <fmt/format.h>

const std::string& display_name(VideoSourceType type) {
    // The array is indexed by the enumerator's value, so its order must match the declaration
    // order SDI, NDI, ST2110, ST2022.
    static const std::array<std::string, 4> names{"SDI", "NDI", "ST 2110", "ST 2022"};
    return names[static_cast<std::size_t>(type)];
}

SdiAssignment SdiAssignment::numbered(std::uint64_t number) {
    SdiAssignment slot;
    slot.name = fmt::format("CH{}", number);
    return slot;
}

SdiChannel SdiChannel::create(std::uint32_t channel_number, std::uint64_t slot_count) {
    SdiChannel channel;
    channel.id = platform::Uuid::new_v4();
    channel.name = fmt::format("SDI {}", channel_number);
    channel.channel_number = channel_number;
    channel.resize_embedded_channels(slot_count);
    return channel;
}

void SdiChannel::resize_embedded_channels(std::uint64_t count) {
    // The slot list's own length counts, not embedded_audio_count: a read document may
    // disagree with itself.
    if (assignments.size() > count) {
        assignments.resize(static_cast<std::size_t>(count));
    } else {
        assignments.reserve(static_cast<std::size_t>(count));
        // New slots are numbered after the existing ones: with 2 slots and count 4, k runs from 3
        // to 4 and adds "CH3" and "CH4", while older slots keep their names.
        for (std::uint64_t k = assignments.size() + 1; k <= count; ++k)
            assignments.push_back(SdiAssignment::numbered(k));
    }
    embedded_audio_count = count;
}
