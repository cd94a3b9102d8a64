#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/uuid.hpp"

// A MADI or AES channel of the older document form.
struct AudioChannel {
    platform::Uuid id;
    std::string name;  // for MADI channels a name with "MADI Ch" carries the channel number
    std::string description;
    bool enabled = true;

    friend bool operator==(const AudioChannel&, const AudioChannel&) = default;
};

// A video channel of the older document form; its slots refer to MADI channels by id.
struct LegacySdiChannel {
    platform::Uuid id;
    std::string name;
    std::uint32_t channel_number = 0;
    std::vector<platform::Uuid> assigned_audio_channels;
    std::uint32_t max_audio_channels = 0;

    friend bool operator==(const LegacySdiChannel&, const LegacySdiChannel&) = default;
};

// The older document form, read and converted but never written. The application object
// also keeps the open configuration's header in one of these; the three lists are empty
// unless a legacy load filled them.
struct RoutingConfiguration {
    std::string name;
    std::string author;
    std::string buzz_out_completed_by;
    std::string buzz_out_completed_at;
    std::vector<AudioChannel> madi_channels;
    std::vector<AudioChannel> aes_channels;
    std::vector<LegacySdiChannel> sdi_channels;
    std::string created_at;
    std::string modified_at;

    friend bool operator==(const RoutingConfiguration&, const RoutingConfiguration&) = default;
};

// The name of an empty configuration; Save asks for a new name while it is this.
inline constexpr const char* kDefaultConfigurationName = "New Configuration";

// More slots than this in one legacy video channel refuse the document: no real
// configuration has them, and the conversion would allocate every one.
inline constexpr std::uint32_t kMaxLegacySlots = 4096;
// Nor may all video channels together: a small file of one-line channels would otherwise
// expand to millions of slots. Many times what the largest real show holds.
inline constexpr std::uint64_t kMaxLegacySlotsInAll = 262144;

// Reads the older document form; nullopt when the text is not one, when its slots exceed
// the limits above, or when memory runs out while reading.
std::optional<RoutingConfiguration> read_legacy_document(std::string_view text);
