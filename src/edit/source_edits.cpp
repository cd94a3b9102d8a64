/*
 * Edits the source inventory: numbered runs and Embedded groups under the next group number, the
 * next AES pair number, muting all AES channels, Embedded group names, and group renumbering.
 * Typed group numbers are trimmed of Unicode white space, decoded from UTF-8 by hand, then parsed
 * strictly and checked against the range 1 to 99 and the existing groups of the kind.
 * with_group_list routes both the check and the renumbering to the list of the right kind.
 * renumber_group rewrites the inventory records and the slot copies of that kind together, so
 * slots keep matching their sources.
 */
#include "edit/source_edits.hpp"

#include <charconv>

namespace edit {
namespace {

// Unicode White_Space code points.
bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length of the white space character starting at `s[0]`, 0 when there is none.
std::size_t space_at_front(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    // A byte below 0x80 is a whole ASCII character.
    if (b0 < 0x80) return is_unicode_space(b0) ? 1 : 0;
    // The lead byte gives the sequence length: 0xC0 to 0xDF two bytes, 0xE0 to 0xEF three, 0xF0
    // and up four; a continuation byte (0x80 to 0xBF) starts nothing, so it gives 0.
    std::size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || s.size() < len) return 0;
    // Masks off the len+1 length-marker bits. Example: U+3000 is E3 80 80, giving 0x03, then 0xC0,
    // then 0x3000.
    char32_t c = b0 & (0xFF >> (len + 1));
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        // A malformed sequence is treated as no white space, so it is never trimmed.
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    return is_unicode_space(c) ? len : 0;
}

// Length of the white space character ending at the end of `s`, 0 when there is none.
std::size_t space_at_back(std::string_view s) {
    // Steps back over at most three continuation bytes to find a lead byte, then decodes forward.
    // The tail counts only if the decoded length covers it exactly: for "x\xC2\xA0" it returns 2,
    // while a cut-off sequence returns 0.
    for (std::size_t len = 1; len <= 4 && len <= s.size(); ++len) {
        const auto b = static_cast<unsigned char>(s[s.size() - len]);
        if ((b & 0xC0) == 0x80) continue;  // continuation byte: look further back
        return space_at_front(s.substr(s.size() - len)) == len ? len : 0;
    }
    return 0;
}

std::string_view trim_unicode_space(std::string_view s) {
    while (std::size_t n = space_at_front(s)) s.remove_prefix(n);
    while (std::size_t n = space_at_back(s)) s.remove_suffix(n);
    return s;
}

template <GroupedChannel Channel>
bool has_group(const std::vector<Channel>& list, std::uint32_t group) {
    return std::any_of(list.begin(), list.end(),
                       [group](const Channel& c) { return SourceKind<Channel>::group(c) == group; });
}

// Calls `f` with the inventory list of a kind that forms groups; false for AES, which has none.
template <class Lists, class F>
bool with_group_list(AudioSource::Kind kind, Lists& lists, F&& f) {
    switch (kind) {
        case AudioSource::Kind::Madi: return f(lists.madi_channels);
        case AudioSource::Kind::Dante: return f(lists.dante_channels);
        case AudioSource::Kind::Waves: return f(lists.waves_channels);
        case AudioSource::Kind::Milan: return f(lists.milan_channels);
        case AudioSource::Kind::Embedded: return f(lists.embedded_channels);
        case AudioSource::Kind::Aes: break;
    }
    // AES has no groups, so check_group_number never reports Taken for it and renumber_group
    // changes nothing.
    return false;
}

template <GroupedChannel Channel>
bool add_numbered_run(std::vector<Channel>& list, std::uint32_t count) {
    const auto next = next_group_number(list);
    // When next_group_number gives nothing, the list is left untouched.
    if (!next) return false;
    list.reserve(list.size() + count);
    // Example: a Dante run adds 64 channels sharing one major, with indices 1 to 64.
    for (std::uint32_t i = 1; i <= count; ++i) {
        Channel c;
        c.major = *next;
        c.index = i;
        list.push_back(std::move(c));
    }
    return true;
}

// Renumbers records of one grouped kind and the slot copies of that kind.
template <GroupedChannel Channel>
bool renumber(std::vector<Channel>& list, std::uint32_t from, std::uint32_t to, std::vector<SdiChannel>& sdi) {
    bool changed = false;
    // Does not test whether `to` is free; check_group_number reports that case as Taken.
    for (Channel& c : list)
        if (SourceKind<Channel>::group(c) == from) {
            SourceKind<Channel>::group(c) = to;
            changed = true;
        }
    for (SdiChannel& channel : sdi)
        for (SdiAssignment& slot : channel.assignments) {
            if (!slot.assigned) continue;
            // get_if matches only slot copies of this kind, so a MADI group 3 is never renumbered
            // by a Dante edit.
            if (Channel* copy = slot.assigned->get_if<Channel>(); copy && SourceKind<Channel>::group(*copy) == from) {
                SourceKind<Channel>::group(*copy) = to;
                changed = true;
            }
        }
    return changed;
}

}  // namespace

std::optional<std::uint32_t> next_aes_pair_number(const std::vector<AesChannel>& list) {
    // Uses the highest pair plus one, so gaps are not reused: pairs 1 and 4 give 5. At the type's
    // maximum, nullopt stops the overflow.
    if (list.empty()) return 1u;
    std::uint32_t highest = 0;
    for (const AesChannel& c : list) highest = std::max(highest, c.pair);
    if (highest == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return highest + 1;
}

bool add_dante_run(std::vector<DanteChannel>& list) { return add_numbered_run(list, 64); }
bool add_waves_run(std::vector<WavesChannel>& list) { return add_numbered_run(list, 128); }
bool add_milan_run(std::vector<MilanChannel>& list) { return add_numbered_run(list, 128); }

bool add_embedded_group(std::vector<EmbeddedChannel>& list, std::uint32_t size) {
    const auto next = next_group_number(list);
    if (!next) return false;
    list.reserve(list.size() + size);
    for (std::uint32_t i = 1; i <= size; ++i) {
        EmbeddedChannel c;
        c.group = *next;
        c.index = i;
        // Every member records the group size.
        c.group_size = size;
        list.push_back(std::move(c));
    }
    return true;
}

std::size_t set_all_muted(std::vector<AesChannel>& list, bool muted) {
    for (AesChannel& c : list) c.muted = muted;
    // The count of channels touched, muted or not before.
    return list.size();
}

std::string first_group_name(const std::vector<EmbeddedChannel>& list, std::uint32_t group) {
    for (const EmbeddedChannel& c : list)
        if (c.group == group) return c.group_name;
    return {};
}

bool rename_embedded_group(std::vector<EmbeddedChannel>& list, std::uint32_t group, const std::string& name) {
    bool matched = false;
    for (EmbeddedChannel& c : list)
        if (c.group == group) {
            c.group_name = name;
            matched = true;
        }
    // False when no record has the group, in which case the name is stored nowhere.
    return matched;
}

std::optional<std::uint32_t> parse_group_number(std::string_view text) {
    std::string_view digits = trim_unicode_space(text);
    // One '+' is allowed after trimming: " +12 " parses as 12, but "+ 12" fails because the space
    // after the sign is not trimmed.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    // from_chars accepts no sign, space or fraction; it must consume every byte.
    if (digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Rejects "12.5" and "12a" because bytes are left over, and values above the uint32 range
    // because from_chars reports them out of range.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

GroupNumberVerdict check_group_number(std::string_view text, AudioSource::Kind kind, std::uint32_t current,
                                      const SourceInventory& lists) {
    // Only truly empty text is Empty; "  " trims to nothing and comes back as Unreadable.
    if (text.empty()) return GroupNumberVerdict::Empty;
    const auto number = parse_group_number(text);
    if (!number) return GroupNumberVerdict::Unreadable;
    // Example: 0 and 100 are OutOfRange.
    if (*number < 1 || *number > 99) return GroupNumberVerdict::OutOfRange;
    // Tested before the taken check, so the group's own number is not reported as Taken.
    if (*number == current) return GroupNumberVerdict::Current;
    const bool taken = with_group_list(kind, lists, [&](const auto& list) { return has_group(list, *number); });
    return taken ? GroupNumberVerdict::Taken : GroupNumberVerdict::Acceptable;
}

bool renumber_group(AudioSource::Kind kind, std::uint32_t from, std::uint32_t to, SourceInventory& lists,
                    std::vector<SdiChannel>& sdi_channels) {
    return with_group_list(kind, lists, [&](auto& list) { return renumber(list, from, to, sdi_channels); });
}

}  // namespace edit
