/*
 * Builds the keys for the slot indexes. Each identity_of overload maps one channel type to a
 * SourceIdentity, leaving unused numbers at zero and side empty where a kind has none. The
 * AudioSource overload dispatches on the variant's held type. SlotsByLabel keys slots by
 * source_key; SlotsByIdentity keys them by identity.
 */
#include "app/exports/slot_index.hpp"

#include <functional>
#include <variant>

#include "audio_routing_model/source_lookup.hpp"

namespace exports {

SourceIdentity identity_of(const MadiChannel& c) { return {AudioSource::Kind::Madi, c.major, c.minor, 0, c.side}; }
SourceIdentity identity_of(const DanteChannel& c) { return {AudioSource::Kind::Dante, c.major, c.index, 0, {}}; }
SourceIdentity identity_of(const WavesChannel& c) { return {AudioSource::Kind::Waves, c.major, c.index, 0, {}}; }
SourceIdentity identity_of(const MilanChannel& c) { return {AudioSource::Kind::Milan, c.major, c.index, 0, {}}; }
// AES puts the pair into a and leaves b and c at zero, so two AES identities differ only in pair
// and side.
SourceIdentity identity_of(const AesChannel& c) { return {AudioSource::Kind::Aes, c.pair, 0, 0, c.side}; }
SourceIdentity identity_of(const EmbeddedChannel& c) {
    return {AudioSource::Kind::Embedded, c.group, c.index, c.group_size, {}};
}

SourceIdentity identity_of(const AudioSource& source) {
    return std::visit([](const auto& c) { return identity_of(c); }, source.value);
}

std::size_t SourceIdentityHash::operator()(const SourceIdentity& id) const noexcept {
    std::uint64_t h = static_cast<std::uint64_t>(id.kind);
    // The numbers are folded in order, so swapping a and b changes the hash. Kind, a, b, c and
    // side all take part, so equal identities always hash equal.
    for (const std::uint64_t n : {std::uint64_t{id.a}, std::uint64_t{id.b}, std::uint64_t{id.c}})
        h = (h ^ n) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h) ^ std::hash<std::string>{}(id.side);
}

std::string SlotsByLabel::key_of(const AudioSource& source) { return source_key(source); }

// The static key_of is passed as a function pointer, so the index keys each slot by source_key.
SlotsByLabel::SlotsByLabel(const std::vector<SdiChannel>& channels) : index_(channels, &SlotsByLabel::key_of) {}

SlotsByIdentity::SlotsByIdentity(const std::vector<SdiChannel>& channels)
    : index_(channels, [](const AudioSource& s) { return identity_of(s); }) {}

}  // namespace exports
