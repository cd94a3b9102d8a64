/*
 * Finds routing problems between the source inventory and the SDI slots. Each check builds two
 * hashed indices: the label identities that slots carry, and a map from full numbering to the
 * muted flag of the first matching inventory channel. routing_check turns three passes over these
 * into text lines. routing_is_clean applies the same tests, cheapest first, and stops at the first
 * hit. RoutingStatusCache keeps its answer per document revision, and MutedSourceIndex keeps the
 * muted map behind an opaque pointer.
 */
#include "edit/routing_check.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "edit/icon_glyphs.hpp"

namespace edit {
namespace {

// A source's numbering as a hashable value. Two uses with different fields:
//  - identity by label (kind word + label): the label formats print every number they use in
//    a way that can be read back, so equal labels of one kind mean equal (major, minor, side)
//    for MADI, (pair, side) for AES, (group, index) for Embedded, (major, index) otherwise;
//  - identity for the muted state: the full numbering, which for Embedded adds group_size.
// `side` points into the list it was made from; keys live only during one check.
struct NumberingKey {
    // Separates kinds, so equal numbers of two kinds never make equal keys.
    std::uint8_t kind = 0;
    std::uint32_t a = 0, b = 0, c = 0;
    // Set only for MADI and AES; empty otherwise.
    std::string_view side;

    friend bool operator==(const NumberingKey&, const NumberingKey&) = default;
};

struct NumberingKeyHash {
    std::size_t operator()(const NumberingKey& k) const noexcept {
        // Each field is folded in by a multiply and an xor; an empty side is skipped, which
        // matches equality, since two empty views compare equal. The final shift brings high bits
        // down into the low ones.
        std::uint64_t h = k.kind;
        h = h * 0x9E3779B97F4A7C15ULL ^ k.a;
        h = h * 0x9E3779B97F4A7C15ULL ^ k.b;
        h = h * 0x9E3779B97F4A7C15ULL ^ k.c;
        if (!k.side.empty()) h = h * 0x9E3779B97F4A7C15ULL ^ std::hash<std::string_view>{}(k.side);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

using KeySet = std::unordered_set<NumberingKey, NumberingKeyHash>;
// Full numbering -> muted flag of the first channel in list order with that numbering.
using MutedIndex = std::unordered_map<NumberingKey, bool, NumberingKeyHash>;

constexpr std::uint8_t kind_id(AudioSource::Kind k) { return static_cast<std::uint8_t>(k); }

NumberingKey numbering(const MadiChannel& c) { return {kind_id(AudioSource::Kind::Madi), c.major, c.minor, 0, c.side}; }
NumberingKey numbering(const DanteChannel& c) { return {kind_id(AudioSource::Kind::Dante), c.major, c.index, 0, {}}; }
NumberingKey numbering(const WavesChannel& c) { return {kind_id(AudioSource::Kind::Waves), c.major, c.index, 0, {}}; }
NumberingKey numbering(const MilanChannel& c) { return {kind_id(AudioSource::Kind::Milan), c.major, c.index, 0, {}}; }
NumberingKey numbering(const AesChannel& c) { return {kind_id(AudioSource::Kind::Aes), c.pair, 0, 0, c.side}; }
NumberingKey numbering(const EmbeddedChannel& c) {
    // Embedded is the only kind that fills `c`, with its group size.
    return {kind_id(AudioSource::Kind::Embedded), c.group, c.index, c.group_size, {}};
}

template <class Channel>
NumberingKey label_identity(const Channel& c) {
    NumberingKey k = numbering(c);
    // Example: Embedded group 2 index 3 with group size 8 and with size 16 get the same label
    // identity, so either one counts as carried.
    if constexpr (std::is_same_v<Channel, EmbeddedChannel>) k.c = 0;  // the label has no group size
    return k;
}

NumberingKey label_identity(const AudioSource& s) {
    // std::visit calls the template overload for whichever channel type the source holds.
    return std::visit([](const auto& c) { return label_identity(c); }, s.value);
}

template <class Channel>
const std::string& description_text(const Channel& c, std::string& scratch) {
    if (!c.description.empty()) return c.description;
    scratch = generated_description_of(c);
    return scratch;
}

KeySet carried_sources(const std::vector<SdiChannel>& sdi) {
    KeySet carried;
    std::size_t slots = 0;
    for (const SdiChannel& ch : sdi) slots += ch.assignments.size();
    // Reserves for every slot; slots holding the same source collapse into one key.
    carried.reserve(slots);
    for (const SdiChannel& ch : sdi)
        for (const SdiAssignment& slot : ch.assignments)
            if (slot.assigned) carried.insert(label_identity(*slot.assigned));
    return carried;
}

template <class Channel>
void index_muted(MutedIndex& index, const std::vector<Channel>& list) {
    // emplace leaves an existing key alone, so for duplicate numberings the first channel in list
    // order decides.
    for (const Channel& c : list) index.emplace(numbering(c), c.muted);  // keeps the first
}

MutedIndex muted_index(const SourceInventory& l) {
    MutedIndex index;
    index.reserve(l.madi_channels.size() + l.dante_channels.size() + l.waves_channels.size() + l.milan_channels.size() +
                  l.aes_channels.size() + l.embedded_channels.size());
    index_muted(index, l.madi_channels);
    index_muted(index, l.dante_channels);
    index_muted(index, l.waves_channels);
    index_muted(index, l.milan_channels);
    index_muted(index, l.aes_channels);
    index_muted(index, l.embedded_channels);
    return index;
}

// The inventory's muted flag for the held source; the slot's own copy decides when the
// inventory no longer has such a channel.
bool held_source_muted(const MutedIndex& index, const AudioSource& held) {
    return std::visit(
        [&](const auto& c) {
            auto it = index.find(numbering(c));
            // The held copy's own flag is used only when no inventory channel has this numbering.
            return it != index.end() ? it->second : c.muted;
        },
        held.value);
}

template <class Channel>
void unassigned_lines(std::vector<std::string>& lines, const KeySet& carried, const std::vector<Channel>& list,
                      AudioSource::Kind kind) {
    std::string scratch;
    for (const Channel& c : list) {
        // Muted sources are never reported. The carried test uses label identity, so a held
        // Embedded copy with another group size still covers the channel.
        if (c.muted || carried.count(label_identity(c))) continue;
        lines.push_back(fmt::format("🔍 {} {} ({}) is available but unassigned", kind_name_of(kind), label_of(c),
                                    description_text(c, scratch)));
    }
}

template <class Channel>
bool any_unassigned(const KeySet& carried, const std::vector<Channel>& list) {
    for (const Channel& c : list)
        if (!c.muted && !carried.count(label_identity(c))) return true;
    return false;
}

}  // namespace

// Defined here so the header does not have to expose the map type.
struct MutedSourceIndex::Index {
    MutedIndex muted;
};

MutedSourceIndex::MutedSourceIndex(const SourceInventory& sources)
    : index_(std::make_unique<Index>(Index{muted_index(sources)})) {}
MutedSourceIndex::~MutedSourceIndex() = default;

bool MutedSourceIndex::is_muted(const AudioSource& held) const { return held_source_muted(index_->muted, held); }

std::vector<std::string> routing_check(const Document& doc) {
    const SourceInventory& l = doc.sources;
    std::vector<std::string> lines;

    // The three passes run in the order the header documents: unassigned sources, slots holding
    // muted sources, empty slots.
    const KeySet carried = carried_sources(doc.sdi_channels);
    unassigned_lines(lines, carried, l.madi_channels, AudioSource::Kind::Madi);
    unassigned_lines(lines, carried, l.dante_channels, AudioSource::Kind::Dante);
    unassigned_lines(lines, carried, l.waves_channels, AudioSource::Kind::Waves);
    unassigned_lines(lines, carried, l.milan_channels, AudioSource::Kind::Milan);
    unassigned_lines(lines, carried, l.aes_channels, AudioSource::Kind::Aes);
    unassigned_lines(lines, carried, l.embedded_channels, AudioSource::Kind::Embedded);

    const MutedIndex muted = muted_index(doc.sources);
    const std::string warning = icon_text(Icon::Warning);
    for (const SdiChannel& ch : doc.sdi_channels) {
        // Slot numbers count from 1 within each SDI channel, so the first slot prints as CH1.
        std::size_t number = 0;
        for (const SdiAssignment& slot : ch.assignments) {
            ++number;
            if (!slot.assigned || !held_source_muted(muted, *slot.assigned)) continue;
            const AudioSource& s = *slot.assigned;
            lines.push_back(fmt::format("{} {} CH{} is assigned to muted {} {} ({})", warning, ch.name, number,
                                        s.kind_name(), s.label(), s.description()));
        }
    }

    for (const SdiChannel& ch : doc.sdi_channels) {
        std::size_t number = 0;
        for (const SdiAssignment& slot : ch.assignments) {
            ++number;
            // Muted empty slots are intentional, so only slots that are empty and not muted are
            // reported.
            if (slot.assigned || slot.muted) continue;
            lines.push_back(fmt::format("📡 {} CH{} ({}) has no audio assignment", ch.name, number, slot.name));
        }
    }
    return lines;
}

// Runs the same three tests as routing_check, in a different order; any hit means routing_check
// would print a line, so the answers agree.
bool routing_is_clean(const Document& doc) {
    const SourceInventory& l = doc.sources;
    // Cheapest first: an empty slot needs no index at all.
    for (const SdiChannel& ch : doc.sdi_channels)
        for (const SdiAssignment& slot : ch.assignments)
            if (!slot.assigned && !slot.muted) return false;

    // The index is only built once no empty slot was found.
    const MutedIndex muted = muted_index(doc.sources);
    for (const SdiChannel& ch : doc.sdi_channels)
        for (const SdiAssignment& slot : ch.assignments)
            if (slot.assigned && held_source_muted(muted, *slot.assigned)) return false;

    const KeySet carried = carried_sources(doc.sdi_channels);
    return !(any_unassigned(carried, l.madi_channels) || any_unassigned(carried, l.dante_channels) ||
             any_unassigned(carried, l.waves_channels) || any_unassigned(carried, l.milan_channels) ||
             any_unassigned(carried, l.aes_channels) || any_unassigned(carried, l.embedded_channels));
}

bool RoutingStatusCache::is_clean(const Document& doc, std::uint64_t document_revision) {
    // revision_ starts empty, so the first call always computes, even for revision 0.
    if (revision_ != document_revision) {
        clean_ = routing_is_clean(doc);
        revision_ = document_revision;
    }
    return clean_;
}

}  // namespace edit
