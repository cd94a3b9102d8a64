// Feeds arbitrary bytes to the legacy document reader and converts what it accepts. Besides
// not crashing, the conversion must stay within the slot bound and keep every channel's count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/legacy_conversion.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = read_legacy_document(text);
    if (!read) return 0;
    const auto record = *read;
    auto converted = convert_legacy(std::move(*read), "2026-01-01T00:00:00+00:00");
    if (!converted) return 0;

    const auto& sdi = converted->sdi_channels;
    if (sdi.size() != record.sdi_channels.size()) std::abort();
    std::uint64_t slots = 0;
    for (std::size_t i = 0; i < sdi.size(); ++i) {
        if (sdi[i].assignments.size() != record.sdi_channels[i].max_audio_channels) std::abort();
        slots += sdi[i].assignments.size();
    }
    if (slots > kMaxLegacySlotsInAll) std::abort();
    if (converted->sources.madi_channels.size() != record.madi_channels.size()) std::abort();
    if (converted->sources.aes_channels.size() != record.aes_channels.size()) std::abort();
    return 0;
}
