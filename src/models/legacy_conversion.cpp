/*
 * Builds a Document from a legacy record. MADI channels are numbered from their names or their
 * positions. Video channels are expanded into one slot per allowed audio channel, with each slot
 * resolved by MADI id against the MADI list converted just before. AES channels are paired by
 * position, and the header comes from the record's texts plus the caller's modification time.
 */
#include "models/legacy_conversion.hpp"

#include <unordered_map>

namespace {

// Decimal digits only, with at least one after the optional '+'. The bound is checked after every
// digit, so "4294967296" fails rather than wrapping.
std::optional<std::uint32_t> parse_u32(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

// Consecutive numbers share a pair: 5 gives minor (5-1)/2+1 = 3, side L, and 6 gives minor 3, side
// R.
MadiChannel madi_from_number(std::uint32_t n) {
    MadiChannel c;
    c.major = 1;
    // Numbers count from 1; 0 wraps like the unsigned arithmetic it came from.
    c.minor = (n - 1u) / 2u + 1u;
    c.side = n % 2u == 1u ? "L" : "R";
    return c;
}

}  // namespace

std::optional<std::uint32_t> legacy_madi_number(std::string_view name) {
    if (name.find("MADI Ch") == std::string_view::npos) return std::nullopt;
    std::string rest;
    constexpr std::string_view kPrefix = "MADI Ch ";
    for (size_t i = 0; i < name.size();) {
        // Every occurrence is cut, wherever it stands. "MADI Ch 12" leaves "12", while "MADI Ch12"
        // stays whole and so fails to parse.
        if (name.substr(i, kPrefix.size()) == kPrefix) {
            i += kPrefix.size();
        } else {
            rest += name[i++];
        }
    }
    return parse_u32(rest);
}

Document convert_legacy(RoutingConfiguration record, std::string modified_at) {
    Document out;
    SourceInventory& lists = out.sources;

    lists.madi_channels.reserve(record.madi_channels.size());
    for (size_t p = 0; p < record.madi_channels.size(); ++p) {
        const AudioChannel& a = record.madi_channels[p];
        MadiChannel c;
        if (a.name.find("MADI Ch") != std::string::npos) {
            auto n = legacy_madi_number(a.name);
            // An unreadable number falls back to the 1-based position, which agrees with the other
            // branch: p = 3 gives 4, so minor 2, side R.
            c = madi_from_number(n ? *n : static_cast<std::uint32_t>(p + 1));
        } else {
            c.major = 1;
            c.minor = static_cast<std::uint32_t>(p / 2 + 1);
            c.side = p % 2 == 0 ? "L" : "R";
        }
        c.muted = !a.enabled;
        c.description = a.description;
        lists.madi_channels.push_back(std::move(c));
    }

    // First channel with an id wins when ids repeat.
    std::unordered_map<platform::Uuid, size_t> madi_by_id;
    // Indexes into record.madi_channels equal indexes into lists.madi_channels, because both lists
    // were filled in the same order.
    for (size_t m = 0; m < record.madi_channels.size(); ++m) madi_by_id.try_emplace(record.madi_channels[m].id, m);

    out.sdi_channels.reserve(record.sdi_channels.size());
    for (const LegacySdiChannel& l : record.sdi_channels) {
        SdiChannel s;
        s.id = l.id;
        s.name = l.name;
        s.channel_number = l.channel_number;
        s.embedded_audio_count = l.max_audio_channels;
        s.enabled = true;
        s.source_type = VideoSourceType::SDI;
        s.assignments.reserve(l.max_audio_channels);
        // Slot k takes the k-th assigned id. Ids beyond max_audio_channels are dropped, and a slot
        // with no id, or with an id matching no MADI channel, stays unassigned.
        for (std::uint64_t k = 1; k <= l.max_audio_channels; ++k) {
            SdiAssignment slot;
            slot.name = "Embedded " + std::to_string(k);
            if (k - 1 < l.assigned_audio_channels.size()) {
                auto it = madi_by_id.find(l.assigned_audio_channels[k - 1]);
                if (it != madi_by_id.end()) slot.assigned = AudioSource(lists.madi_channels[it->second]);
            }
            s.assignments.push_back(std::move(slot));
        }
        out.sdi_channels.push_back(std::move(s));
    }

    lists.aes_channels.reserve(record.aes_channels.size());
    for (size_t q = 0; q < record.aes_channels.size(); ++q) {
        const AudioChannel& a = record.aes_channels[q];
        AesChannel c;
        // Position alone numbers AES channels: q = 0 and 1 form pair 1 (L, R), and q = 2 is pair 2
        // L.
        c.pair = static_cast<std::uint32_t>(q / 2 + 1);
        c.side = q % 2 == 0 ? "L" : "R";
        c.muted = !a.enabled;
        c.description = a.description;
        lists.aes_channels.push_back(std::move(c));
    }

    // The record's own modified_at is not used, and its texts are moved out.
    out.config = DocumentHeader{std::move(record.name),
                                std::move(record.author),
                                std::move(record.buzz_out_completed_by),
                                std::move(record.buzz_out_completed_at),
                                std::move(record.created_at),
                                std::move(modified_at)};
    return out;
}
