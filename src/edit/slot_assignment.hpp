#pragma once
#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"

namespace edit {

// Puts a copy of `source` into the slot and unmutes it. A slot that held another source
// (another source key), or none, loses its buzz-out record: a result recorded for one
// source must not pass as another's. Re-assigning the same source keeps it; the notes
// always stay.
void assign_source_to_slot(SdiAssignment& slot, const AudioSource& source);

}  // namespace edit
