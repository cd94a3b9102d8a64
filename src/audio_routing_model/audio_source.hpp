#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "audio_routing_model/audio_channels.hpp"

// Exactly one channel record of any kind. The variant order (Madi, Dante, Waves, Milan, Aes,
// Embedded) is also the order in which sources of all kinds are gathered.
class AudioSource {
public:
    enum class Kind { Madi, Dante, Waves, Milan, Aes, Embedded };
    using Value = std::variant<MadiChannel, DanteChannel, WavesChannel, MilanChannel, AesChannel, EmbeddedChannel>;

    AudioSource(MadiChannel c) : value(std::move(c)) {}
    AudioSource(DanteChannel c) : value(std::move(c)) {}
    AudioSource(WavesChannel c) : value(std::move(c)) {}
    AudioSource(MilanChannel c) : value(std::move(c)) {}
    AudioSource(AesChannel c) : value(std::move(c)) {}
    AudioSource(EmbeddedChannel c) : value(std::move(c)) {}

    Kind kind() const { return static_cast<Kind>(value.index()); }

    // The held record when it is of type T, else nullptr.
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value);
    }
    template <class T>
    T* get_if() {
        return std::get_if<T>(&value);
    }

    // Short label ("M 1.05 L", "A 1.04 R", "E 2.5"): with the kind word, the identity of a
    // source for drag and drop, look-up and the buzz-out check. Never uses the description.
    std::string label() const;
    // The channel's own description when not empty, else the generated one ("MADI 1.05 L").
    std::string description() const;
    // "MADI", "Dante", "Waves", "Milan", "AES" or "Embedded".
    const std::string& kind_name() const;

    friend bool operator==(const AudioSource&, const AudioSource&) = default;

    Value value;
};

// The same label and generated-description formats for bare records; the look-up of sources by
// label uses these, so it always agrees with AudioSource::label.
std::string label_of(const MadiChannel& c);
std::string label_of(const DanteChannel& c);
std::string label_of(const WavesChannel& c);
std::string label_of(const MilanChannel& c);
std::string label_of(const AesChannel& c);
std::string label_of(const EmbeddedChannel& c);

std::string generated_description_of(const MadiChannel& c);
std::string generated_description_of(const DanteChannel& c);
std::string generated_description_of(const WavesChannel& c);
std::string generated_description_of(const MilanChannel& c);
std::string generated_description_of(const AesChannel& c);
std::string generated_description_of(const EmbeddedChannel& c);

// Kind word of each kind, in variant order.
const std::string& kind_name_of(AudioSource::Kind kind);
