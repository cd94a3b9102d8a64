/*
 * Builds the label-keyed index once in the constructor and answers each lookup from it.
 */
#include "exports/slots_by_label.hpp"

#include "audio_routing_model/source_lookup.hpp"

namespace exports {

SlotsByLabel::SlotsByLabel(const std::vector<SdiChannel>& channels) {
    // Empty slots are skipped, and each assigned copy is filed under its source_key string.
    for (const SdiChannel& channel : channels)
        for (const SdiAssignment& slot : channel.assignments)
            if (slot.assigned) slots_[source_key(*slot.assigned)].push_back(SlotRef{&channel, &slot});
}

std::span<const SlotRef> SlotsByLabel::find(const AudioSource& source) const {
    const auto it = slots_.find(source_key(source));
    if (it == slots_.end()) return {};
    return it->second;
}

}  // namespace exports
