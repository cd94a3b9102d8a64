#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"

namespace exports {

// One slot of one video channel; both point into the document.
struct SlotRef {
    const SdiChannel* channel;
    const SdiAssignment* slot;
};

// The slots that carry each source channel, found with one walk over the slots. A slot
// carries a channel when its copy is of the same kind with equal identity fields: MADI
// major, minor, side; Dante, Waves, Milan major, index; AES pair, side; embedded group,
// index, group size. Descriptions, muted flags and group names do not count.
class SourceDestinations {
public:
    // Keeps pointers into `channels`, which must outlive this index.
    explicit SourceDestinations(const std::vector<SdiChannel>& channels);

    // The carrying slots in scan order (video channels in document order, slots in slot
    // order, enabled or not, muted or not); empty when no slot carries the channel.
    template <class Channel>
    std::span<const SlotRef> of(const Channel& channel) const {
        return find(key_of(channel));
    }

private:
    struct Key {
        AudioSource::Kind kind;
        std::uint32_t a = 0, b = 0, c = 0;
        std::string_view side;  // points into the document
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };

    static Key key_of(const MadiChannel& c) { return {AudioSource::Kind::Madi, c.major, c.minor, 0, c.side}; }
    static Key key_of(const DanteChannel& c) { return {AudioSource::Kind::Dante, c.major, c.index, 0, {}}; }
    static Key key_of(const WavesChannel& c) { return {AudioSource::Kind::Waves, c.major, c.index, 0, {}}; }
    static Key key_of(const MilanChannel& c) { return {AudioSource::Kind::Milan, c.major, c.index, 0, {}}; }
    static Key key_of(const AesChannel& c) { return {AudioSource::Kind::Aes, c.pair, 0, 0, c.side}; }
    static Key key_of(const EmbeddedChannel& c) {
        return {AudioSource::Kind::Embedded, c.group, c.index, c.group_size, {}};
    }
    std::span<const SlotRef> find(const Key& key) const;

    std::unordered_map<Key, std::vector<SlotRef>, KeyHash> slots_;
};

}  // namespace exports
