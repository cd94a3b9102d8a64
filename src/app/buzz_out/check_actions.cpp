/*
 * Carries out the buzz-out check's button actions on the session's work list: an index walks the
 * entries, a verdict writes a status and hands a copy to a save callback, and reaching the end
 * chooses between the completion dialog and the summary. The session's window flags, switched
 * here, decide which window shows next.
 */
#include "app/buzz_out/check_actions.hpp"

#include <vector>

#include "platform/core/utc_time.hpp"

namespace app::buzz_out {
namespace {

// Any status other than Verified counts as unverified.
bool unverified(const BuzzOutSession& session, std::size_t i) {
    return session.buzz_out_assignments[i].status != VerificationStatus::Verified;
}

}  // namespace

std::optional<BuzzOutAssignment> current_entry(const BuzzOutSession& session) {
    // The index may lie past the end, for example on an empty list.
    if (session.buzz_out_index >= session.buzz_out_assignments.size()) return std::nullopt;
    return session.buzz_out_assignments[session.buzz_out_index];
}

void record_verdict(BuzzOutSession& session, const DocumentHeader& header, VerificationStatus status,
                    const SaveEntry& save) {
    // The index is held in a local because the save may change the session.
    const std::size_t index = session.buzz_out_index;
    if (index < session.buzz_out_assignments.size()) {
        session.buzz_out_assignments[index].status = status;
        save(session.buzz_out_assignments[index]);  // a copy: the list may change meanwhile
    }
    // Read again through the index: nothing is kept into the list across the save.
    if (index + 1 < session.buzz_out_assignments.size())
        session.buzz_out_index = index + 1;
    else
        apply_end_of_list(session, header);
}

void apply_end_of_list(BuzzOutSession& session, const DocumentHeader& header) {
    bool all_verified = true;
    for (const BuzzOutAssignment& entry : session.buzz_out_assignments)
        all_verified = all_verified && entry.status == VerificationStatus::Verified;
    session.buzz_out_window_open = false;
    // Example: three entries all Verified and no tester stored give the completion dialog; one
    // Failed entry, or a name already stored, gives the summary. An empty list leaves all_verified
    // true.
    if (all_verified && header.buzz_out_completed_by.empty()) {
        session.buzz_out_complete_dialog_open = true;
        session.completed_by_input.clear();
    } else {
        session.buzz_out_summary_open = true;
    }
    session.buzz_out_in_progress = false;
}

void go_previous(BuzzOutSession& session) {
    // Stops at the first entry; there is no wrap to the end.
    if (session.buzz_out_index > 0) --session.buzz_out_index;
}

void go_next(BuzzOutSession& session, const DocumentHeader& header) {
    // On an empty list 0 + 1 < 0 is false, so the end-of-list rule applies.
    if (session.buzz_out_index + 1 < session.buzz_out_assignments.size())
        ++session.buzz_out_index;
    else
        apply_end_of_list(session, header);
}

void go_next_unverified(BuzzOutSession& session) {
    const std::size_t size = session.buzz_out_assignments.size();
    const std::size_t current = session.buzz_out_index;
    // Example: five entries, index 2, entries 1 and 3 unverified: this loop picks 3; with only
    // entry 1 unverified the next loop picks it. The current entry itself is never chosen.
    for (std::size_t i = current + 1; i < size; ++i) {
        if (unverified(session, i)) {
            session.buzz_out_index = i;
            return;
        }
    }
    // The bound on size keeps the loop inside the list when the index lies beyond it.
    for (std::size_t i = 0; i < current && i < size; ++i) {
        if (unverified(session, i)) {
            session.buzz_out_index = i;
            return;
        }
    }
    // Reached when no other entry is unverified, whatever the current entry's status.
    session.buzz_out_window_open = false;
    session.buzz_out_in_progress = false;
    session.buzz_out_summary_open = true;
}

void exit_check(BuzzOutSession& session) {
    session.buzz_out_window_open = false;
    session.buzz_out_in_progress = false;
}

void restart_failed_pending(BuzzOutSession& session) {
    std::vector<BuzzOutAssignment> queued;
    for (const BuzzOutAssignment& entry : session.buzz_out_assignments) {
        // Verified entries are dropped; the rest keep their notes and go back to Pending.
        if (entry.status == VerificationStatus::Verified) continue;
        queued.push_back(entry);
        queued.back().status = VerificationStatus::Pending;
    }
    // With everything verified the list, index and window flags stay as they were.
    if (queued.empty()) return;
    session.buzz_out_assignments = std::move(queued);
    session.buzz_out_index = 0;
    session.buzz_out_in_progress = true;
    session.buzz_out_window_open = true;
    session.buzz_out_summary_open = false;
}

void start_new_check(const Document& doc, BuzzOutSession& session) {
    session.buzz_out_summary_open = false;
    start_buzz_out_check(doc, session);
}

bool complete_with_tester(DocumentHeader& header, BuzzOutSession& session, const platform::Clock& clock) {
    // A name of only blanks is not empty, so it is stored.
    const bool store = !session.completed_by_input.empty();
    if (store) {
        header.buzz_out_completed_by = session.completed_by_input;
        // The completion time is the clock's current UTC time as RFC 3339 text.
        header.buzz_out_completed_at = platform::format_rfc3339_utc(clock.now_utc());
    }
    // Both paths end on the summary, stored or not.
    skip_completion(session);
    return store;
}

void skip_completion(BuzzOutSession& session) {
    session.buzz_out_complete_dialog_open = false;
    session.buzz_out_summary_open = true;
}

}  // namespace app::buzz_out
