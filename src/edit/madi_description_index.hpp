#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/audio_source.hpp"

namespace edit {

// Finds the inventory's MADI channel for a slot's MADI copy (same major, minor and side, first
// in list order) without a scan per cell. Rebuilt when the document revision or the list
// changes; a look-up that meets a stale entry rebuilds at once.
class MadiDescriptionIndex {
public:
    // Call once per frame before the look-ups.
    void refresh(const std::vector<MadiChannel>& madi, std::uint64_t revision);

    // The text a slot cell shows for its source: for MADI the current channel's effective
    // description when the inventory still has it, else the copy's own description.
    std::string slot_description(const AudioSource& source, const std::vector<MadiChannel>& madi);

    // Index of the first channel with these numbers, or npos.
    std::size_t find(std::uint32_t major, std::uint32_t minor, std::string_view side,
                     const std::vector<MadiChannel>& madi);

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct Key {
        std::uint32_t major;
        std::uint32_t minor;
        std::string side;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };

    void rebuild(const std::vector<MadiChannel>& madi);

    std::unordered_map<Key, std::size_t, KeyHash> first_;
    const MadiChannel* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t revision_ = 0;
    bool valid_ = false;
};

}  // namespace edit
