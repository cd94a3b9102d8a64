/*
 * Implements the identity-keyed slot index. The constructor files every assigned slot under the
 * Key its copy's kind produces, and lookups hash that same Key.
 */
#include "exports/source_destinations.hpp"

#include <functional>

namespace exports {

std::size_t SourceDestinations::KeyHash::operator()(const Key& k) const noexcept {
    std::uint64_t h = static_cast<std::uint64_t>(k.kind);
    // Each numeric field is xored in and then multiplied by a constant, so the order of the fields
    // changes the hash. The string hash of side is xored in last.
    for (std::uint64_t v : {std::uint64_t{k.a}, std::uint64_t{k.b}, std::uint64_t{k.c}}) h = (h ^ v) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ std::hash<std::string_view>{}(k.side));
}

SourceDestinations::SourceDestinations(const std::vector<SdiChannel>& channels) {
    for (const SdiChannel& channel : channels)
        for (const SdiAssignment& slot : channel.assignments)
            if (slot.assigned)
                slots_[std::visit([](const auto& c) { return key_of(c); }, slot.assigned->value)].push_back(
                    {&channel, &slot});
}

std::span<const SlotRef> SourceDestinations::find(const Key& key) const {
    const auto it = slots_.find(key);
    if (it == slots_.end()) return {};
    return it->second;
}

}  // namespace exports
