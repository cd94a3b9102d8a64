#pragma once
#include <compare>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/madi_schema.hpp"

// The orders in which the reports list each kind's channels. A report sorts a copy with a
// stable ascending sort, so channels equal in every key keep their document order; the
// document's own lists are never reordered. The MADI order is the model's madi_channel_order.
namespace exports {

template <class Channel>
concept MajorIndexChannel = requires(const Channel& c) {
    c.major;
    c.index;
    requires !requires { c.group_size; };
};

// Dante, Waves and Milan channels: `major`, then `index`.
template <MajorIndexChannel Channel>
std::weak_ordering major_index_order(const Channel& a, const Channel& b) {
    if (auto c = a.major <=> b.major; c != 0) return c;
    return a.index <=> b.index;
}

// `pair`, then `side` byte by byte.
std::weak_ordering aes_channel_order(const AesChannel& a, const AesChannel& b);

// `group`, then `index`; `group_size` and `group_name` take no part.
std::weak_ordering embedded_channel_order(const EmbeddedChannel& a, const EmbeddedChannel& b);

// Copies of a source list in report order.
std::vector<MadiChannel> sorted_for_report(std::vector<MadiChannel> channels);
std::vector<DanteChannel> sorted_for_report(std::vector<DanteChannel> channels);
std::vector<WavesChannel> sorted_for_report(std::vector<WavesChannel> channels);
std::vector<MilanChannel> sorted_for_report(std::vector<MilanChannel> channels);
std::vector<AesChannel> sorted_for_report(std::vector<AesChannel> channels);
std::vector<EmbeddedChannel> sorted_for_report(std::vector<EmbeddedChannel> channels);

}  // namespace exports
