#pragma once
#include <string>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "models/new_audio_configuration.hpp"
#include "platform/core/clock.hpp"

// The six source lists of a configuration.
struct SourceInventory {
    std::vector<MadiChannel> madi_channels;
    std::vector<DanteChannel> dante_channels;
    std::vector<WavesChannel> waves_channels;
    std::vector<MilanChannel> milan_channels;
    std::vector<AesChannel> aes_channels;
    std::vector<EmbeddedChannel> embedded_channels;

    friend bool operator==(const SourceInventory&, const SourceInventory&) = default;
};

// The configuration's header: what the application object keeps in `config`.
struct DocumentHeader {
    std::string name;
    std::string author;
    std::string buzz_out_completed_by;  // empty when no tester name was recorded
    std::string buzz_out_completed_at;  // RFC 3339 UTC text, or empty
    std::string created_at;             // RFC 3339 UTC text, or empty
    std::string modified_at;            // RFC 3339 UTC text, or empty

    friend bool operator==(const DocumentHeader&, const DocumentHeader&) = default;
};

// The open configuration as one value: header, sources, video channels, groups.
struct Document {
    DocumentHeader config;
    SourceInventory sources;
    std::vector<SdiChannel> sdi_channels;
    std::vector<VideoSourceGroup> video_groups;

    friend bool operator==(const Document&, const Document&) = default;
};

// The empty "New Configuration"; created_at and modified_at are two separate readings of
// the UTC clock.
Document new_document(const platform::Clock& clock);

// The stored record's contents as the open document (its version is not kept).
Document document_of(NewAudioConfiguration record);

// The record written for the document: the current format version, a name for a nameless
// document and the given modification time.
NewAudioConfiguration record_of(const Document& doc, std::string modified_at);
