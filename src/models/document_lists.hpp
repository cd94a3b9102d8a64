#pragma once
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"

// The eight lists of an open configuration, handed over whole when the document is replaced.
struct DocumentLists {
    std::vector<MadiChannel> madi_channels;
    std::vector<DanteChannel> dante_channels;
    std::vector<WavesChannel> waves_channels;
    std::vector<MilanChannel> milan_channels;
    std::vector<AesChannel> aes_channels;
    std::vector<EmbeddedChannel> embedded_channels;
    std::vector<SdiChannel> sdi_channels;
    std::vector<VideoSourceGroup> video_groups;

    friend bool operator==(const DocumentLists&, const DocumentLists&) = default;
};
