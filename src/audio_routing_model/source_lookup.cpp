/*
 * Turns audio sources into "kind|label" key text and splits that text back, finds an inventory
 * channel by kind word and label, and appends unmuted channels of each kind as AudioSource copies.
 * The lookup and the collectors both rest on two templates that work on any channel list that
 * label_of and a `muted` field apply to. The per-kind collect functions only forward to the
 * template for their own channel type.
 */
#include "audio_routing_model/source_lookup.hpp"

#include <fmt/format.h>

std::string source_key(const AudioSource& source) { return fmt::format("{}|{}", source.kind_name(), source.label()); }

std::optional<std::pair<std::string_view, std::string_view>> split_source_key(std::string_view key) {
    // Splitting at the first bar keeps any further "|" inside the label, so "MADI|a|b" gives
    // "MADI" and "a|b".
    const auto bar = key.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    // Both views point into `key`, so they are valid only while the caller's text lives.
    return std::pair{key.substr(0, bar), key.substr(bar + 1)};
}

namespace {

template <class Channel>
std::optional<AudioSource> first_with_label(const std::vector<Channel>& channels, std::string_view label) {
    // This is a linear scan, so with duplicate labels the earliest channel in list order wins.
    for (const auto& c : channels)
        if (label_of(c) == label) return AudioSource(c);
    return std::nullopt;
}

template <class Channel>
void collect_unmuted(std::vector<AudioSource>& out, const std::vector<Channel>& channels) {
    // Each unmuted channel is turned into an AudioSource in place and appended after whatever
    // `out` already holds.
    for (const auto& c : channels)
        if (!c.muted) out.emplace_back(c);
}

}  // namespace

std::optional<AudioSource> resolve_audio_source_by_kind_and_label(std::string_view kind, std::string_view label,
                                                                  const std::vector<MadiChannel>& madi,
                                                                  const std::vector<DanteChannel>& dante,
                                                                  const std::vector<WavesChannel>& waves,
                                                                  const std::vector<MilanChannel>& milan,
                                                                  const std::vector<AesChannel>& aes,
                                                                  const std::vector<EmbeddedChannel>& embedded) {
    // Only ASCII a to z are raised to capitals and other bytes pass unchanged. An unknown kind
    // returns none without scanning any list.
    std::string upper(kind);
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (upper == "MADI") return first_with_label(madi, label);
    if (upper == "DANTE") return first_with_label(dante, label);
    if (upper == "WAVES") return first_with_label(waves, label);
    if (upper == "MILAN") return first_with_label(milan, label);
    if (upper == "AES") return first_with_label(aes, label);
    if (upper == "EMBEDDED") return first_with_label(embedded, label);
    return std::nullopt;
}

void collect_unmuted_madi_sources(std::vector<AudioSource>& out, const std::vector<MadiChannel>& channels) {
    collect_unmuted(out, channels);
}
void collect_unmuted_dante_sources(std::vector<AudioSource>& out, const std::vector<DanteChannel>& channels) {
    collect_unmuted(out, channels);
}
void collect_unmuted_waves_sources(std::vector<AudioSource>& out, const std::vector<WavesChannel>& channels) {
    collect_unmuted(out, channels);
}
void collect_unmuted_milan_sources(std::vector<AudioSource>& out, const std::vector<MilanChannel>& channels) {
    collect_unmuted(out, channels);
}
void collect_unmuted_aes_sources(std::vector<AudioSource>& out, const std::vector<AesChannel>& channels) {
    collect_unmuted(out, channels);
}
void collect_unmuted_embedded_sources(std::vector<AudioSource>& out, const std::vector<EmbeddedChannel>& channels) {
    collect_unmuted(out, channels);
}
