/*
 * Reads the older JSON document form with the strict JSON reader, using one static field table
 * each for audio channels, video channels and the top-level record. Slot counts are bounded twice:
 * per video channel while reading, and over all video channels once the whole record is read. The
 * public entry turns any exception into nullopt.
 */
#include "models/routing_configuration.hpp"

#include "platform/core/strict_json.hpp"

namespace {

namespace sj = platform::strict_json;

using P = sj::Presence;

std::optional<AudioChannel> read_audio_channel(const sj::Parsed& doc, const sj::Value& v) {
    // Static, so each table is built once and reused by every read.
    static const sj::RecordTable<AudioChannel> kFields{{
        {"id", P::Required, &AudioChannel::id, sj::read_uuid},
        {"name", P::Required, &AudioChannel::name, sj::read_string},
        {"description", P::Required, &AudioChannel::description, sj::read_string},
        {"enabled", P::Required, &AudioChannel::enabled, sj::read_bool},
    }};
    return sj::read_record(doc, v, kFields);
}

// A video channel's slot count, bounded because the conversion allocates every slot.
std::optional<std::uint32_t> read_slot_count(const sj::Value& v) {
    // A read failure passes through as nullopt, and a count above kMaxLegacySlots fails the same
    // way a value that is not a number does.
    auto n = sj::read_u32(v);
    if (n && *n > kMaxLegacySlots) return std::nullopt;
    return n;
}

std::optional<LegacySdiChannel> read_legacy_sdi_channel(const sj::Parsed& doc, const sj::Value& v) {
    using C = LegacySdiChannel;
    static const sj::RecordTable<C> kFields{{
        {"id", P::Required, &C::id, sj::read_uuid},
        {"name", P::Required, &C::name, sj::read_string},
        {"channel_number", P::Required, &C::channel_number, sj::read_u32},
        {"assigned_audio_channels", P::Required, &C::assigned_audio_channels, sj::read_list_of<sj::read_uuid>},
        {"max_audio_channels", P::Required, &C::max_audio_channels, read_slot_count},
    }};
    return sj::read_record(doc, v, kFields);
}

std::optional<RoutingConfiguration> read_legacy_document_unguarded(std::string_view text) {
    using C = RoutingConfiguration;
    // Only author and the two buzz-out fields are Defaulted; every other field is Required.
    static const sj::RecordTable<C> kFields{{
        {"name", P::Required, &C::name, sj::read_string},
        {"author", P::Defaulted, &C::author, sj::read_string},
        {"buzz_out_completed_by", P::Defaulted, &C::buzz_out_completed_by, sj::read_string},
        {"buzz_out_completed_at", P::Defaulted, &C::buzz_out_completed_at, sj::read_string},
        {"madi_channels", P::Required, &C::madi_channels, sj::read_list_of<read_audio_channel>},
        {"aes_channels", P::Required, &C::aes_channels, sj::read_list_of<read_audio_channel>},
        {"sdi_channels", P::Required, &C::sdi_channels, sj::read_list_of<read_legacy_sdi_channel>},
        {"created_at", P::Required, &C::created_at, sj::read_string},
        {"modified_at", P::Required, &C::modified_at, sj::read_string},
    }};
    auto doc = sj::parse(text);
    // Text that is not JSON fails here, before any field is looked at.
    if (!doc) return std::nullopt;
    auto r = sj::read_record(*doc, doc->root(), kFields);
    if (!r) return std::nullopt;
    // The bound over all video channels together needs the whole list.
    std::uint64_t slots = 0;
    // Each term is at most 4096, so the 64-bit sum cannot overflow. Sixty-four channels of 4096
    // give exactly 262144 and pass; sixty-five give 266240 and are refused.
    for (const LegacySdiChannel& c : r->sdi_channels) slots += c.max_audio_channels;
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
