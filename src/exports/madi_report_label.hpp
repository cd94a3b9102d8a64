#pragma once
#include <string>

#include "audio_routing_model/audio_channels.hpp"

namespace exports {

// How the reports write a MADI channel: "{major}.{minor} {side}", no leading zeros, the
// blank kept when the side is empty ("1.5 ").
std::string madi_report_label(const MadiChannel& channel);

}  // namespace exports
