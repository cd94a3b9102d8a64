#pragma once
#include <string>

#include "audio_routing_model/audio_source.hpp"

namespace exports {

// How the CSV and JSON reports name a channel: madi_report_label for MADI ("1.5 L"), the
// AudioSource::label form for every other kind.
std::string report_label(const MadiChannel& c);
std::string report_label(const DanteChannel& c);
std::string report_label(const WavesChannel& c);
std::string report_label(const MilanChannel& c);
std::string report_label(const AesChannel& c);
std::string report_label(const EmbeddedChannel& c);
std::string report_label(const AudioSource& source);

}  // namespace exports
