#pragma once
#include <string>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"

// The configuration document as stored in a ".tmlc" file. Field order is the file's key order.
struct NewAudioConfiguration {
    std::string name;
    std::string version;  // any text when read; the writer always writes the current format's
    std::string author;
    std::string buzz_out_completed_by;
    std::string buzz_out_completed_at;  // RFC 3339 UTC text, or empty
    std::vector<MadiChannel> madi_channels;
    std::vector<DanteChannel> dante_channels;
    std::vector<WavesChannel> waves_channels;
    std::vector<MilanChannel> milan_channels;
    std::vector<AesChannel> aes_channels;
    std::vector<EmbeddedChannel> embedded_channels;
    std::vector<SdiChannel> sdi_channels;
    std::vector<VideoSourceGroup> video_groups;
    std::string created_at;   // RFC 3339 UTC text, or empty
    std::string modified_at;  // RFC 3339 UTC text, or empty

    friend bool operator==(const NewAudioConfiguration&, const NewAudioConfiguration&) = default;
};

// The format version every written document carries.
inline constexpr const char* kConfigurationFormatVersion = "2.1";
