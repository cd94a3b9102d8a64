#pragma once
#include <cstdint>
#include <string>

#include "audio_routing_model/audio_source.hpp"

namespace edit {

// The editor's group-number edit in progress: source kind, the group's number, typed text.
struct GroupNumberEdit {
    AudioSource::Kind source_kind = AudioSource::Kind::Madi;
    std::uint32_t number = 0;
    std::string text;

    friend bool operator==(const GroupNumberEdit&, const GroupNumberEdit&) = default;
};

}  // namespace edit
