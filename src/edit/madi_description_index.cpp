/*
 * Caches, for each MADI numbering, the position of its first channel in the inventory, so slot
 * cells can show current descriptions. The cache is tied to a revision and to the vector's buffer
 * address and length. refresh checks all three once per frame, while find checks the buffer again
 * and verifies each hit against the channel it points at.
 */
#include "edit/madi_description_index.hpp"

#include <functional>

namespace edit {

std::size_t MadiDescriptionIndex::KeyHash::operator()(const Key& k) const noexcept {
    const std::uint64_t numbers = (std::uint64_t{k.major} << 32) | k.minor;
    // Major and minor are packed into one 64-bit value, whose hash is XORed with the side's hash
    // multiplied by a fixed constant.
    return std::hash<std::uint64_t>{}(numbers) ^ (std::hash<std::string>{}(k.side) * 0x9E3779B97F4A7C15ull);
}

void MadiDescriptionIndex::refresh(const std::vector<MadiChannel>& madi, std::uint64_t revision) {
    if (valid_ && revision == revision_ && madi.data() == data_ && madi.size() == size_) return;
    revision_ = revision;
    rebuild(madi);
}

void MadiDescriptionIndex::rebuild(const std::vector<MadiChannel>& madi) {
    first_.clear();
    first_.reserve(madi.size());
    // emplace keeps an existing key, so duplicate numberings map to their first index.
    for (std::size_t i = 0; i < madi.size(); ++i) first_.emplace(Key{madi[i].major, madi[i].minor, madi[i].side}, i);
    data_ = madi.data();
    size_ = madi.size();
    valid_ = true;
}

std::size_t MadiDescriptionIndex::find(std::uint32_t major, std::uint32_t minor, std::string_view side,
                                       const std::vector<MadiChannel>& madi) {
    if (!valid_ || madi.data() != data_ || madi.size() != size_) rebuild(madi);
    Key key{major, minor, std::string(side)};
    auto it = first_.find(key);
    if (it != first_.end()) {
        const MadiChannel& c = madi[it->second];
        if (c.major == major && c.minor == minor && c.side == side) return it->second;
        rebuild(madi);  // the list was edited in place since the last build
        it = first_.find(key);
        return it == first_.end() ? npos : it->second;
    }
    return npos;
}

std::string MadiDescriptionIndex::slot_description(const AudioSource& source, const std::vector<MadiChannel>& madi) {
    if (const MadiChannel* copy = source.get_if<MadiChannel>()) {
        const std::size_t i = find(copy->major, copy->minor, copy->side, madi);
        if (i != npos) return madi[i].effective_description();
    }
    // Non-MADI sources, and MADI copies with no current channel, fall back to the source's own
    // description.
    return source.description();
}

}  // namespace edit
