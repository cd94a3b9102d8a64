/*
 * Builds the short label and the generated description of each channel kind with fmt. AudioSource
 * dispatches through std::visit, so the overload is chosen by the record's type. Two-digit padding
 * applies where the format says {:02}: MADI major 1, minor 5 gives "M 1.05" and "MADI 1.05". The
 * embedded label is not padded while its description is, so group 2, index 5 gives "E 2.5" but
 * "Embedded 2.05".
 */
#include "audio_routing_model/audio_source.hpp"

#include <array>

#include <fmt/format.h>

std::string label_of(const MadiChannel& c) {
    // With no side, nothing follows the number; with a side, a space and the side are appended.
    if (c.side.empty()) return fmt::format("M {}.{:02}", c.major, c.minor);
    return fmt::format("M {}.{:02} {}", c.major, c.minor, c.side);
}
std::string label_of(const DanteChannel& c) { return fmt::format("D {}.{:02}", c.major, c.index); }
std::string label_of(const WavesChannel& c) { return fmt::format("W {}.{:02}", c.major, c.index); }
std::string label_of(const MilanChannel& c) { return fmt::format("Mi {}.{:02}", c.major, c.index); }
// Every AES pair is shown under the stream number 1; the side is printed even when empty.
std::string label_of(const AesChannel& c) { return fmt::format("A 1.{:02} {}", c.pair, c.side); }
std::string label_of(const EmbeddedChannel& c) { return fmt::format("E {}.{}", c.group, c.index); }

std::string generated_description_of(const MadiChannel& c) {
    if (c.side.empty()) return fmt::format("MADI {}.{:02}", c.major, c.minor);
    return fmt::format("MADI {}.{:02} {}", c.major, c.minor, c.side);
}
std::string generated_description_of(const DanteChannel& c) { return fmt::format("Dante {}.{:02}", c.major, c.index); }
std::string generated_description_of(const WavesChannel& c) { return fmt::format("Waves {}.{:02}", c.major, c.index); }
std::string generated_description_of(const MilanChannel& c) { return fmt::format("Milan {}.{:02}", c.major, c.index); }
// The generated description also uses stream 1 and prints the side even when it is empty, e.g.
// pair 4, side "R" gives "AES 1.04 R".
std::string generated_description_of(const AesChannel& c) { return fmt::format("AES 1.{:02} {}", c.pair, c.side); }
std::string generated_description_of(const EmbeddedChannel& c) {
    return fmt::format("Embedded {}.{:02}", c.group, c.index);
}

std::string MadiChannel::effective_description() const {
    return description.empty() ? generated_description_of(*this) : description;
}

const std::string& kind_name_of(AudioSource::Kind kind) {
    // The array follows the Kind order, and kind() comes from the variant index, so all three
    // orders must stay the same.
    static const std::array<std::string, 6> names{"MADI", "Dante", "Waves", "Milan", "AES", "Embedded"};
    return names[static_cast<std::size_t>(kind)];
}

std::string AudioSource::label() const {
    return std::visit([](const auto& c) { return label_of(c); }, value);
}

std::string AudioSource::description() const {
    // The same fallback as MadiChannel::effective_description, applied to every kind.
    return std::visit([](const auto& c) { return c.description.empty() ? generated_description_of(c) : c.description; },
                      value);
}

const std::string& AudioSource::kind_name() const { return kind_name_of(kind()); }
