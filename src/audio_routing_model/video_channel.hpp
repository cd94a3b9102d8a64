#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "platform/core/uuid.hpp"

// Kind of a video channel; the enumerators are written in capitals as in the document.
enum class VideoSourceType { SDI, NDI, ST2110, ST2022 };

// "SDI", "NDI", "ST 2110", "ST 2022": what the editor, the checks and the reports print.
const std::string& display_name(VideoSourceType type);

enum class BuzzResult { Pending, Verified, Failed, Skipped };

// One embedded audio slot of a video channel.
struct SdiAssignment {
    std::string name;
    std::optional<AudioSource> assigned;  // own copy of the source; none when unassigned
    bool muted = false;
    bool confirmed = false;
    std::string notes;
    BuzzResult buzz_result = BuzzResult::Pending;
    std::string buzz_updated_at;  // RFC 3339 UTC text; empty means never

    // A fresh, unassigned slot named "CH{number}" (number counted from 1).
    static SdiAssignment numbered(std::uint64_t number);

    friend bool operator==(const SdiAssignment&, const SdiAssignment&) = default;
};

// One video channel of any of the four kinds, with its slots in slot order.
struct SdiChannel {
    platform::Uuid id;
    std::string name;
    std::uint32_t channel_number = 0;
    std::uint64_t embedded_audio_count = 0;
    std::vector<SdiAssignment> assignments;
    bool enabled = true;
    std::string location;
    VideoSourceType source_type = VideoSourceType::SDI;
    std::optional<platform::Uuid> group_id;

    // A new enabled SDI channel "SDI {number}" with a random id and `slot_count` empty slots
    // "CH1", "CH2", ...
    static SdiChannel create(std::uint32_t channel_number, std::uint64_t slot_count);

    // Appends "CH{k}" slots or drops trailing slots until there are `count`, then sets
    // embedded_audio_count to `count`. Existing slots keep what they hold.
    void resize_embedded_channels(std::uint64_t count);

    friend bool operator==(const SdiChannel&, const SdiChannel&) = default;
};

struct RgbColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// A named, coloured group of video channels; channels refer to it by `id`.
struct VideoSourceGroup {
    platform::Uuid id;
    std::string name;
    std::string description;
    std::optional<RgbColor> color;  // none: no colour of its own

    friend bool operator==(const VideoSourceGroup&, const VideoSourceGroup&) = default;
};
