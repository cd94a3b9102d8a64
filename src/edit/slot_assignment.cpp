/*
 * Copies a source into an SDI slot and unmutes it, resetting confirmation and buzz-out state only
 * when the held source key changes.
 */
#include "edit/slot_assignment.hpp"

#include "audio_routing_model/source_lookup.hpp"

namespace edit {

void assign_source_to_slot(SdiAssignment& slot, const AudioSource& source) {
    // Sources are compared by source key, so the buzz record is kept if only a description or
    // muted flag differs.
    const bool same_source = slot.assigned && source_key(*slot.assigned) == source_key(source);
    if (!same_source) {
        slot.confirmed = false;
        slot.buzz_result = BuzzResult::Pending;
        slot.buzz_updated_at.clear();
    }
    slot.assigned = source;
    slot.muted = false;
}

}  // namespace edit
