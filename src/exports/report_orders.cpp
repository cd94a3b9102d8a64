/*
 * Defines the per-kind comparisons and the sort entry points the reports use. Each
 * sorted_for_report takes its list by value, sorts that copy and returns it, so the caller's list
 * is untouched. MADI uses the model's sort_madi_channels, and the other kinds go through
 * stable_sorted with their own ordering.
 */
#include "exports/report_orders.hpp"

#include <algorithm>

namespace exports {

std::weak_ordering aes_channel_order(const AesChannel& a, const AesChannel& b) {
    if (auto c = a.pair <=> b.pair; c != 0) return c;
    // std::string compares as unsigned bytes, a prefix first.
    return a.side <=> b.side;
}

std::weak_ordering embedded_channel_order(const EmbeddedChannel& a, const EmbeddedChannel& b) {
    if (auto c = a.group <=> b.group; c != 0) return c;
    return a.index <=> b.index;
}

namespace {

// A comparison below zero means a comes first. The stable sort keeps equal channels in input
// order: two Dante channels that are both major 1, index 3 stay in the order they were given.
template <class Channel, class Order>
std::vector<Channel> stable_sorted(std::vector<Channel> channels, Order order) {
    std::stable_sort(channels.begin(), channels.end(),
                     [&](const Channel& a, const Channel& b) { return order(a, b) < 0; });
    return channels;
}

}  // namespace

std::vector<MadiChannel> sorted_for_report(std::vector<MadiChannel> channels) {
    sort_madi_channels(channels);
    return channels;
}
std::vector<DanteChannel> sorted_for_report(std::vector<DanteChannel> channels) {
    return stable_sorted(std::move(channels), major_index_order<DanteChannel>);
}
std::vector<WavesChannel> sorted_for_report(std::vector<WavesChannel> channels) {
    return stable_sorted(std::move(channels), major_index_order<WavesChannel>);
}
std::vector<MilanChannel> sorted_for_report(std::vector<MilanChannel> channels) {
    return stable_sorted(std::move(channels), major_index_order<MilanChannel>);
}
std::vector<AesChannel> sorted_for_report(std::vector<AesChannel> channels) {
    return stable_sorted(std::move(channels), aes_channel_order);
}
std::vector<EmbeddedChannel> sorted_for_report(std::vector<EmbeddedChannel> channels) {
    return stable_sorted(std::move(channels), embedded_channel_order);
}

}  // namespace exports
