#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio_routing_model/video_channel.hpp"
#include "edit/source_kinds.hpp"

// Edits of the source inventory made by the source panel and its group windows. Plain
// functions on the lists; each returns whether (or how much) it changed, so the caller can
// mark the document.
namespace edit {

// One more than the highest group number of the list (AES: the highest pair), 1 for an
// empty list. None when the highest number is already the largest 32-bit number: the next
// one would wrap to 0 and collide with the numbering.
template <GroupedChannel Channel>
std::optional<std::uint32_t> next_group_number(const std::vector<Channel>& list) {
    std::uint32_t highest = 0;
    for (const Channel& c : list) highest = std::max(highest, SourceKind<Channel>::group(c));
    if (list.empty()) return 1u;
    if (highest == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return highest + 1;
}
std::optional<std::uint32_t> next_aes_pair_number(const std::vector<AesChannel>& list);

// Appends a whole run with the next group number; false (list unchanged) when there is no
// next number.
bool add_madi_stream(std::vector<MadiChannel>& list, bool sequential);  // 64 channels
bool add_dante_run(std::vector<DanteChannel>& list);                    // indexes 1..64
bool add_waves_run(std::vector<WavesChannel>& list);                    // indexes 1..128
bool add_milan_run(std::vector<MilanChannel>& list);                    // indexes 1..128
bool add_aes_pair(std::vector<AesChannel>& list);                       // L then R
bool add_embedded_group(std::vector<EmbeddedChannel>& list, std::uint32_t size);

// Sets `muted` on every record of the group; returns the number of records of the group.
template <GroupedChannel Channel>
std::size_t set_group_muted(std::vector<Channel>& list, std::uint32_t group, bool muted) {
    std::size_t n = 0;
    for (Channel& c : list)
        if (SourceKind<Channel>::group(c) == group) {
            c.muted = muted;
            ++n;
        }
    return n;
}
std::size_t set_all_muted(std::vector<AesChannel>& list, bool muted);

// Removes every record of the group, keeping the others in order; slots are not touched.
// Returns the number removed.
template <GroupedChannel Channel>
std::size_t delete_group(std::vector<Channel>& list, std::uint32_t group) {
    const auto before = list.size();
    std::erase_if(list, [group](const Channel& c) { return SourceKind<Channel>::group(c) == group; });
    return before - list.size();
}

// Removes the record at `position`; false when there is none.
template <class Channel>
bool delete_channel(std::vector<Channel>& list, std::size_t position) {
    if (position >= list.size()) return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

// The name of the first record of the Embedded group in list order (empty when none).
std::string first_group_name(const std::vector<EmbeddedChannel>& list, std::uint32_t group);

// Sets `group_name` of every record of the group to `name` exactly as given; slot copies
// keep their names. Returns whether any record matched.
bool rename_embedded_group(std::vector<EmbeddedChannel>& list, std::uint32_t group, const std::string& name);

// The typed group number: Unicode white space cut from both ends, then an optional "+" and
// one or more decimal digits that fit 32 bits.
std::optional<std::uint32_t> parse_group_number(std::string_view text);

enum class GroupNumberVerdict {
    Empty,       // nothing typed: no message
    Unreadable,  // "Please enter a valid number"
    OutOfRange,  // "Number must be between 1 and 99"
    Current,     // "This is the current number"
    Taken,       // "This group number already exists"
    Acceptable,
};

// Judges the typed text of the Change Group Number window for the group `current` of the
// kind (AES has no groups: no number of it is taken).
GroupNumberVerdict check_group_number(std::string_view text, AudioSource::Kind kind, std::uint32_t current,
                                      const SourceInventory& lists);

// Gives the group `from` of the kind the number `to`: first the records, then every slot
// copy of such a source in every video channel. Other fields stay as they are. Returns
// whether any record was renumbered; AES, which has no groups, changes nothing.
bool renumber_group(AudioSource::Kind kind, std::uint32_t from, std::uint32_t to, SourceInventory& lists,
                    std::vector<SdiChannel>& sdi_channels);

}  // namespace edit
