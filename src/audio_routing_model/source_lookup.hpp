#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio_routing_model/audio_source.hpp"

// "{kind word}|{label}", e.g. "MADI|M 1.05 L": the identity of a source across the program.
std::string source_key(const AudioSource& source);

// A key taken apart at its first "|": the kind and the label. None when there is no "|".
std::optional<std::pair<std::string_view, std::string_view>> split_source_key(std::string_view key);

// The first inventory channel of the kind (ASCII case ignored: "madi", "Madi", "MADI") whose
// label equals `label` byte for byte, muted channels included; none for any other kind.
std::optional<AudioSource> resolve_audio_source_by_kind_and_label(std::string_view kind, std::string_view label,
                                                                  const std::vector<MadiChannel>& madi,
                                                                  const std::vector<DanteChannel>& dante,
                                                                  const std::vector<WavesChannel>& waves,
                                                                  const std::vector<MilanChannel>& milan,
                                                                  const std::vector<AesChannel>& aes,
                                                                  const std::vector<EmbeddedChannel>& embedded);

// Append, in inventory order, a copy of every channel that is not muted. Callers that want
// every kind call them in the order MADI, Dante, Waves, Milan, AES, embedded.
void collect_unmuted_madi_sources(std::vector<AudioSource>& out, const std::vector<MadiChannel>& channels);
void collect_unmuted_dante_sources(std::vector<AudioSource>& out, const std::vector<DanteChannel>& channels);
void collect_unmuted_waves_sources(std::vector<AudioSource>& out, const std::vector<WavesChannel>& channels);
void collect_unmuted_milan_sources(std::vector<AudioSource>& out, const std::vector<MilanChannel>& channels);
void collect_unmuted_aes_sources(std::vector<AudioSource>& out, const std::vector<AesChannel>& channels);
void collect_unmuted_embedded_sources(std::vector<AudioSource>& out, const std::vector<EmbeddedChannel>& channels);
