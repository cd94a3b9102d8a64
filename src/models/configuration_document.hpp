#pragma once
// The ".tmlc" configuration document: strict reading (all or nothing) and exact writing
// (pretty-printed with two spaces, every field in field order, no final line feed).

#include <optional>
#include <string>
#include <string_view>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "models/new_audio_configuration.hpp"
#include "platform/core/json_writer.hpp"
#include "platform/core/result.hpp"
#include "platform/core/strict_json.hpp"

// The whole text of a file; fails when any rule refuses any part of it, with an internal
// description never meant for users.
platform::Result<NewAudioConfiguration> read_configuration_document(std::string_view text);

// The document's text; fails when a text is not UTF-8. `version` is always written as
// kConfigurationFormatVersion.
platform::Result<std::string> write_configuration_document(const NewAudioConfiguration& config);

// ---- the records one by one, for other stored forms that embed them ----

namespace document_records {

namespace sj = platform::strict_json;

std::optional<MadiChannel> read_madi_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<DanteChannel> read_dante_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<WavesChannel> read_waves_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<MilanChannel> read_milan_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<AesChannel> read_aes_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<EmbeddedChannel> read_embedded_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<AudioSource> read_audio_source(const sj::Parsed& doc, const sj::Value& v);
std::optional<SdiAssignment> read_sdi_assignment(const sj::Parsed& doc, const sj::Value& v);
std::optional<SdiChannel> read_sdi_channel(const sj::Parsed& doc, const sj::Value& v);
std::optional<VideoSourceGroup> read_video_source_group(const sj::Parsed& doc, const sj::Value& v);
std::optional<VideoSourceType> read_video_source_type(const sj::Parsed& doc, const sj::Value& v);
std::optional<BuzzResult> read_buzz_result(const sj::Parsed& doc, const sj::Value& v);

// "SDI", "NDI", "ST2110", "ST2022" and "Pending", "Verified", "Failed", "Skipped".
const char* json_name(VideoSourceType type);
const char* json_name(BuzzResult result);

// A group's object as a document stores it; the JSON report writes its groups alike.
void write_video_group(platform::json_writer::PrettyWriter& w, const VideoSourceGroup& g);

}  // namespace document_records
