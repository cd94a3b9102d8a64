/*
 * Maps each channel record type to its AudioSource kind and, for the kinds that form source
 * groups, to the field that holds the group number: `major` for MADI, Dante, Waves and Milan,
 * `group` for Embedded. Generic code reaches the group only through SourceKind<Channel>::group.
 * GroupedChannel admits a type only when its specialization offers a const overload returning a
 * 32-bit number, so AES, which has a kind and nothing else, stays out of every group template.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/audio_source.hpp"
#include "models/document.hpp"

// What the source panel needs to know about each kind of channel record: its kind, its kind
// word and the field that makes a source group (AES has no groups).
namespace edit {

// Left undefined, so a record type without a specialization below does not compile.
template <class Channel>
struct SourceKind;

template <>
struct SourceKind<MadiChannel> {
    static constexpr AudioSource::Kind kind = AudioSource::Kind::Madi;
    // The non-const overload returns a reference so a group can be renumbered in place; the const
    // one, which the concept checks, returns by value.
    static std::uint32_t& group(MadiChannel& c) { return c.major; }
    static std::uint32_t group(const MadiChannel& c) { return c.major; }
};
template <>
struct SourceKind<DanteChannel> {
    static constexpr AudioSource::Kind kind = AudioSource::Kind::Dante;
    static std::uint32_t& group(DanteChannel& c) { return c.major; }
    static std::uint32_t group(const DanteChannel& c) { return c.major; }
};
template <>
struct SourceKind<WavesChannel> {
    static constexpr AudioSource::Kind kind = AudioSource::Kind::Waves;
    static std::uint32_t& group(WavesChannel& c) { return c.major; }
    static std::uint32_t group(const WavesChannel& c) { return c.major; }
};
template <>
struct SourceKind<MilanChannel> {
    static constexpr AudioSource::Kind kind = AudioSource::Kind::Milan;
    static std::uint32_t& group(MilanChannel& c) { return c.major; }
    static std::uint32_t group(const MilanChannel& c) { return c.major; }
};
template <>
struct SourceKind<EmbeddedChannel> {
    static constexpr AudioSource::Kind kind = AudioSource::Kind::Embedded;
    static std::uint32_t& group(EmbeddedChannel& c) { return c.group; }
    static std::uint32_t group(const EmbeddedChannel& c) { return c.group; }
};
// Kind only and no group(): AesChannel fails GroupedChannel, and the number it uses is `pair`,
// handled apart.
template <>
struct SourceKind<AesChannel> {
    static constexpr AudioSource::Kind kind = AudioSource::Kind::Aes;
};

// Channel kinds that form source groups.
template <class Channel>
concept GroupedChannel = requires(const Channel& c) {
    { SourceKind<Channel>::group(c) } -> std::same_as<std::uint32_t>;
};

// Works for every specialization, AES included, since it needs only `kind`.
template <class Channel>
const std::string& kind_word() {
    return kind_name_of(SourceKind<Channel>::kind);
}

}  // namespace edit
