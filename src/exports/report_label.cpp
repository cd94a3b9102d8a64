/*
 * Gives each channel kind its report name: MADI goes through madi_report_label, every other kind
 * through label_of, and an AudioSource is sent to the overload for the alternative it holds.
 */
#include "exports/report_label.hpp"

#include <variant>

#include "exports/madi_report_label.hpp"

namespace exports {

std::string report_label(const MadiChannel& c) { return madi_report_label(c); }
std::string report_label(const DanteChannel& c) { return label_of(c); }
std::string report_label(const WavesChannel& c) { return label_of(c); }
std::string report_label(const MilanChannel& c) { return label_of(c); }
std::string report_label(const AesChannel& c) { return label_of(c); }
std::string report_label(const EmbeddedChannel& c) { return label_of(c); }

std::string report_label(const AudioSource& source) {
    return std::visit([](const auto& c) { return report_label(c); }, source.value);
}

}  // namespace exports
