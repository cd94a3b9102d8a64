#include "audio_routing_model/madi_schema.hpp"

#include <algorithm>
#include <tuple>

std::weak_ordering madi_channel_order(const MadiChannel& a, const MadiChannel& b) {
    // std::string compares as unsigned bytes (char_traits<char>::compare is memcmp-like).
    return std::tie(a.major, a.minor, a.side) <=> std::tie(b.major, b.minor, b.side);
}

void sort_madi_channels(std::vector<MadiChannel>& channels) {
    std::stable_sort(channels.begin(), channels.end(), madi_channel_less);
}

bool madi_channels_are_sequential(const std::vector<MadiChannel>& channels) {
    return std::none_of(channels.begin(), channels.end(), [](const MadiChannel& c) { return !c.side.empty(); });
}

namespace {

// The old channel a slot's copy stood for: matched by major, minor and side. The description
// only chooses among several channels with the same numbers (first such channel otherwise),
// because it may have been edited since the copy was taken.
const MadiChannel* find_old_position(const std::vector<MadiChannel>& old_sorted, const MadiChannel& copy,
                                     std::size_t& position) {
    const auto [lo, hi] = std::equal_range(old_sorted.begin(), old_sorted.end(), copy, madi_channel_less);
    if (lo == hi) return nullptr;
    auto pick = lo;
    if (hi - lo > 1) {
        const auto same_text =
            std::find_if(lo, hi, [&](const MadiChannel& c) { return c.description == copy.description; });
        if (same_text != hi) pick = same_text;
    }
    position = static_cast<std::size_t>(pick - old_sorted.begin());
    return &*pick;
}

}  // namespace

void convert_madi_schema(std::vector<MadiChannel>& channels, std::vector<SdiChannel>& video_channels,
                         bool to_sequential) {
    if (madi_channels_are_sequential(channels) == to_sequential) return;

    std::vector<MadiChannel> old = channels;
    sort_madi_channels(channels);

    // Renumber each stream (run of equal `major` in the sorted list) by position. Sorting by
    // the MADI order already orders a stream by minor and side, as the sequential numbering needs.
    std::size_t begin = 0;
    while (begin < channels.size()) {
        std::size_t end = begin;
        while (end < channels.size() && channels[end].major == channels[begin].major) ++end;
        for (std::size_t k = 0; k < end - begin; ++k) {
            MadiChannel& c = channels[begin + k];
            if (to_sequential) {
                c.minor = static_cast<std::uint32_t>(k + 1);
                c.side.clear();
            } else {
                c.minor = static_cast<std::uint32_t>(k / 2 + 1);
                c.side.assign(1, k % 2 == 0 ? 'L' : 'R');
            }
        }
        begin = end;
    }
    sort_madi_channels(channels);
    sort_madi_channels(old);

    if (channels.empty()) return;
    for (auto& video : video_channels) {
        for (auto& slot : video.assignments) {
            if (!slot.assigned) continue;
            const MadiChannel* copy = slot.assigned->get_if<MadiChannel>();
            if (copy == nullptr) continue;
            std::size_t position = 0;
            if (find_old_position(old, *copy, position) != nullptr) slot.assigned = channels[position];
        }
    }
}
