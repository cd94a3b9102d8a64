#include "models/routing_configuration.hpp"

#include "platform/core/strict_json.hpp"
#include "platform/core/utc_time.hpp"

RoutingConfiguration RoutingConfiguration::make_default(const platform::Clock& clock) {
    RoutingConfiguration c;
    c.name = kDefaultConfigurationName;
    c.created_at = platform::format_rfc3339_utc(clock.now_utc());
    c.modified_at = platform::format_rfc3339_utc(clock.now_utc());
    return c;
}

namespace {

namespace sj = platform::strict_json;

std::optional<AudioChannel> read_audio_channel(const sj::Parsed& doc, const sj::Value& v) {
    static constexpr std::array<sj::Field, 4> kFields{{
        {"id", sj::Presence::Required},
        {"name", sj::Presence::Required},
        {"description", sj::Presence::Required},
        {"enabled", sj::Presence::Required},
    }};
    auto f = sj::bind_record(doc, v, kFields);
    if (!f) return std::nullopt;
    AudioChannel c;
    const auto& x = *f;
    if (!sj::read_field(x[0], c.id, sj::read_uuid) || !sj::read_field(x[1], c.name, sj::read_string) ||
        !sj::read_field(x[2], c.description, sj::read_string) || !sj::read_field(x[3], c.enabled, sj::read_bool))
        return std::nullopt;
    return c;
}

std::optional<LegacySdiChannel> read_legacy_sdi_channel(const sj::Parsed& doc, const sj::Value& v) {
    static constexpr std::array<sj::Field, 5> kFields{{
        {"id", sj::Presence::Required},
        {"name", sj::Presence::Required},
        {"channel_number", sj::Presence::Required},
        {"assigned_audio_channels", sj::Presence::Required},
        {"max_audio_channels", sj::Presence::Required},
    }};
    auto f = sj::bind_record(doc, v, kFields);
    if (!f) return std::nullopt;
    LegacySdiChannel c;
    const auto& x = *f;
    if (!sj::read_field(x[0], c.id, sj::read_uuid) || !sj::read_field(x[1], c.name, sj::read_string) ||
        !sj::read_field(x[2], c.channel_number, sj::read_u32) ||
        !sj::read_field(x[3], c.assigned_audio_channels,
                        [](const sj::Value& l) { return sj::read_list(l, sj::read_uuid); }) ||
        !sj::read_field(x[4], c.max_audio_channels, sj::read_u32))
        return std::nullopt;
    if (c.max_audio_channels > kMaxLegacySlots) return std::nullopt;
    return c;
}

std::optional<RoutingConfiguration> read_legacy_document_unguarded(std::string_view text) {
    static constexpr std::array<sj::Field, 9> kFields{{
        {"name", sj::Presence::Required},
        {"author", sj::Presence::Defaulted},
        {"buzz_out_completed_by", sj::Presence::Defaulted},
        {"buzz_out_completed_at", sj::Presence::Defaulted},
        {"madi_channels", sj::Presence::Required},
        {"aes_channels", sj::Presence::Required},
        {"sdi_channels", sj::Presence::Required},
        {"created_at", sj::Presence::Required},
        {"modified_at", sj::Presence::Required},
    }};
    auto doc = sj::parse(text);
    if (!doc) return std::nullopt;
    auto f = sj::bind_record(*doc, doc->root(), kFields);
    if (!f) return std::nullopt;
    const sj::Parsed& d = *doc;
    auto channels = [&](const sj::Value& l) {
        return sj::read_list(l, [&](const sj::Value& e) { return read_audio_channel(d, e); });
    };
    RoutingConfiguration r;
    const auto& x = *f;
    if (!sj::read_field(x[0], r.name, sj::read_string) || !sj::read_field(x[1], r.author, sj::read_string) ||
        !sj::read_field(x[2], r.buzz_out_completed_by, sj::read_string) ||
        !sj::read_field(x[3], r.buzz_out_completed_at, sj::read_string) ||
        !sj::read_field(x[4], r.madi_channels, channels) || !sj::read_field(x[5], r.aes_channels, channels) ||
        !sj::read_field(x[6], r.sdi_channels,
                        [&](const sj::Value& l) {
                            return sj::read_list(l, [&](const sj::Value& e) { return read_legacy_sdi_channel(d, e); });
                        }) ||
        !sj::read_field(x[7], r.created_at, sj::read_string) || !sj::read_field(x[8], r.modified_at, sj::read_string))
        return std::nullopt;
    std::uint64_t slots = 0;
    for (const LegacySdiChannel& c : r.sdi_channels) slots += c.max_audio_channels;
    if (slots > kMaxLegacySlotsInAll) return std::nullopt;
    return r;
}

}  // namespace

std::optional<RoutingConfiguration> read_legacy_document(std::string_view text) {
    try {
        return read_legacy_document_unguarded(text);
    } catch (...) {
        // Only an allocation failure can get here; a load must never take the program down.
        return std::nullopt;
    }
}
