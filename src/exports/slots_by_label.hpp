#pragma once
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "exports/source_destinations.hpp"

namespace exports {

// The CSV export's matching: a slot carries a channel when its copy has the channel's kind
// and AudioSource::label ("{kind word}|{label}"), so unlike SourceDestinations an embedded
// copy of another group size still counts. Built with one walk over the slots; the slots of a
// channel keep scan order (video channels in document order, slots in slot order).
class SlotsByLabel {
public:
    // Keeps pointers into `channels`, which must outlive this index.
    explicit SlotsByLabel(const std::vector<SdiChannel>& channels);

    template <class Channel>
    std::span<const SlotRef> of(const Channel& c) const {
        return find(AudioSource(c));
    }

private:
    std::span<const SlotRef> find(const AudioSource& source) const;

    std::unordered_map<std::string, std::vector<SlotRef>> slots_;
};

}  // namespace exports
