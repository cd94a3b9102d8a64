#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio_routing_model/audio_source.hpp"
#include "audio_routing_model/video_channel.hpp"

// The reports list, for every source channel, the slots that carry it. Walking every slot for
// every channel costs slots × channels; these indexes walk the slots once per export and then
// answer each channel with one look-up. The slots of one source keep the order of the walk:
// video channels in list order, slots in slot order.
namespace exports {

struct SlotRef {
    const SdiChannel* channel;
    const SdiAssignment* slot;
};

// What identifies a source of one kind. The JSON report compares these fields: major, minor
// and side for MADI; major and index for Dante, Waves and Milan; pair and side for AES;
// group, index and group size for embedded channels. Descriptions, muted flags and embedded
// group names take no part.
struct SourceIdentity {
    AudioSource::Kind kind = AudioSource::Kind::Madi;
    std::uint32_t a = 0, b = 0, c = 0;
    std::string side;

    friend bool operator==(const SourceIdentity&, const SourceIdentity&) = default;
};

SourceIdentity identity_of(const AudioSource& source);
SourceIdentity identity_of(const MadiChannel& c);
SourceIdentity identity_of(const DanteChannel& c);
SourceIdentity identity_of(const WavesChannel& c);
SourceIdentity identity_of(const MilanChannel& c);
SourceIdentity identity_of(const AesChannel& c);
SourceIdentity identity_of(const EmbeddedChannel& c);

struct SourceIdentityHash {
    std::size_t operator()(const SourceIdentity& id) const noexcept;
};

// The slots of every assigned source, under a key made from the source it holds.
template <class Key, class Hash = std::hash<Key>>
class SlotIndex {
public:
    template <class KeyOf>
    SlotIndex(const std::vector<SdiChannel>& channels, KeyOf key_of) {
        for (const SdiChannel& channel : channels)
            for (const SdiAssignment& slot : channel.assignments)
                if (slot.assigned) slots_[key_of(*slot.assigned)].push_back(SlotRef{&channel, &slot});
    }

    // Empty when no slot holds a source with this key.
    std::span<const SlotRef> find(const Key& key) const {
        const auto it = slots_.find(key);
        if (it == slots_.end()) return {};
        return it->second;
    }

private:
    std::unordered_map<Key, std::vector<SlotRef>, Hash> slots_;
};

// The CSV export matches a channel with the slots whose source has its kind and its
// AudioSource::label: the key is "{kind word}|{label}".
class SlotsByLabel {
public:
    explicit SlotsByLabel(const std::vector<SdiChannel>& channels);
    template <class Channel>
    std::span<const SlotRef> find(const Channel& c) const {
        return index_.find(key_of(AudioSource(c)));
    }

private:
    static std::string key_of(const AudioSource& source);
    SlotIndex<std::string> index_;
};

// The JSON report matches by SourceIdentity.
class SlotsByIdentity {
public:
    explicit SlotsByIdentity(const std::vector<SdiChannel>& channels);
    template <class Channel>
    std::span<const SlotRef> find(const Channel& c) const {
        return index_.find(identity_of(c));
    }

private:
    SlotIndex<SourceIdentity, SourceIdentityHash> index_;
};

}  // namespace exports
