/*
 * Converts between the stored record NewAudioConfiguration and the open Document, and makes a
 * fresh document. Loading moves the record's parts into the header, source inventory, video
 * channels and groups. Saving copies them back, leaving the open document intact, and stamps the
 * format version and a modification time the caller gives.
 */
#include "models/document.hpp"

#include "models/routing_configuration.hpp"
#include "platform/core/utc_time.hpp"

Document new_document(const platform::Clock& clock) {
    Document d;
    d.config.name = kDefaultConfigurationName;
    // now_utc is read separately for each timestamp, so the two texts can differ if the clock
    // ticks between the calls.
    d.config.created_at = platform::format_rfc3339_utc(clock.now_utc());
    d.config.modified_at = platform::format_rfc3339_utc(clock.now_utc());
    return d;
}

Document document_of(NewAudioConfiguration r) {
    Document d;
    // Fields are moved out of the record, which is taken by value; the version is dropped.
    d.config = DocumentHeader{std::move(r.name),
                              std::move(r.author),
                              std::move(r.buzz_out_completed_by),
                              std::move(r.buzz_out_completed_at),
                              std::move(r.created_at),
                              std::move(r.modified_at)};
    d.sources =
        SourceInventory{std::move(r.madi_channels),  std::move(r.dante_channels), std::move(r.waves_channels),
                        std::move(r.milan_channels), std::move(r.aes_channels),   std::move(r.embedded_channels)};
    d.sdi_channels = std::move(r.sdi_channels);
    d.video_groups = std::move(r.video_groups);
    return d;
}

NewAudioConfiguration record_of(const Document& doc, std::string modified_at) {
    NewAudioConfiguration r;
    // Example: a document whose name was cleared saves as "Audio Configuration"; any other name is
    // kept as it is.
    r.name = doc.config.name.empty() ? "Audio Configuration" : doc.config.name;
    r.version = kConfigurationFormatVersion;
    r.author = doc.config.author;
    r.buzz_out_completed_by = doc.config.buzz_out_completed_by;
    r.buzz_out_completed_at = doc.config.buzz_out_completed_at;
    r.madi_channels = doc.sources.madi_channels;
    r.dante_channels = doc.sources.dante_channels;
    r.waves_channels = doc.sources.waves_channels;
    r.milan_channels = doc.sources.milan_channels;
    r.aes_channels = doc.sources.aes_channels;
    r.embedded_channels = doc.sources.embedded_channels;
    r.sdi_channels = doc.sdi_channels;
    r.video_groups = doc.video_groups;
    r.created_at = doc.config.created_at;
    r.modified_at = std::move(modified_at);
    return r;
}
