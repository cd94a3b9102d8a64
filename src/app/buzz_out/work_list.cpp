/*
 * Builds the buzz-out work list from the document and writes results back into it. Starting a
 * check walks every assigned slot of every SDI channel, groups the slots by source key, drops
 * muted sources, and turns each group into one entry whose status and notes sum up its slots.
 * Saving a verdict goes the other way: every slot whose source has the entry's kind and label
 * takes the result, the notes and a fresh time, and then the caller's auto-save runs. Resetting
 * clears all slots and, while a buzz-out window is open, rebuilds the list to match.
 */
#include "app/buzz_out/work_list.hpp"

#include <map>
#include <utility>
#include <vector>

#include "audio_routing_model/source_lookup.hpp"
#include "edit/routing_check.hpp"
#include "icon/icon.hpp"
#include "platform/core/utc_time.hpp"

namespace app::buzz_out {

using edit::Icon;
using edit::icon_text;
using edit::MutedSourceIndex;

namespace {

// All slots of one source key, gathered in channel order then slot order.
struct Group {
    AudioSource source;
    std::vector<SdiDestination> destinations;
    std::string notes;  // the first non-empty notes
    // Starts true and stays true only while every added slot is Verified; a group always has at
    // least one slot, since it is created just before its first add.
    bool all_verified = true;
    bool any_failed = false;
    bool any_skipped = false;

    // Verified wins only when all slots are Verified, then Failed over Skipped over Pending: slots
    // Verified and Skipped give Skipped; Verified, Failed and Skipped give Failed.
    VerificationStatus status() const {
        if (all_verified) return VerificationStatus::Verified;
        if (any_failed) return VerificationStatus::Failed;
        if (any_skipped) return VerificationStatus::Skipped;
        return VerificationStatus::Pending;
    }

    void add(const SdiChannel& channel, const SdiAssignment& slot) {
        destinations.push_back({channel.name, slot.name, display_name(channel.source_type)});
        all_verified = all_verified && slot.buzz_result == BuzzResult::Verified;
        any_failed = any_failed || slot.buzz_result == BuzzResult::Failed;
        any_skipped = any_skipped || slot.buzz_result == BuzzResult::Skipped;
        // Copied while still empty, so a slot with empty notes leaves the next slot's notes a
        // chance.
        if (notes.empty()) notes = slot.notes;
    }
};

BuzzResult result_of(VerificationStatus status) {
    switch (status) {
        case VerificationStatus::Pending: return BuzzResult::Pending;
        case VerificationStatus::Verified: return BuzzResult::Verified;
        case VerificationStatus::Failed: return BuzzResult::Failed;
        case VerificationStatus::Skipped: return BuzzResult::Skipped;
    }
    return BuzzResult::Pending;
}

}  // namespace

std::string display_text(VerificationStatus status) {
    switch (status) {
        case VerificationStatus::Pending: return "Pending";
        case VerificationStatus::Verified: return icon_text(Icon::CheckCircle) + " Verified";
        case VerificationStatus::Failed: return icon_text(Icon::Cancel) + " Failed";
        case VerificationStatus::Skipped: return icon_text(Icon::ArrowForward) + " Skipped";
    }
    return "Pending";
}

const char* status_word(VerificationStatus status) {
    switch (status) {
        case VerificationStatus::Pending: return "Pending";
        case VerificationStatus::Verified: return "Verified";
        case VerificationStatus::Failed: return "Failed";
        case VerificationStatus::Skipped: return "Skipped";
    }
    return "Pending";
}

void start_buzz_out_check(const Document& doc, BuzzOutSession& session) {
    session.buzz_out_assignments.clear();

    // std::string orders by unsigned bytes, which is the order the check walks.
    std::map<std::string, Group> groups;
    for (const SdiChannel& channel : doc.sdi_channels) {
        for (const SdiAssignment& slot : channel.assignments) {
            if (!slot.assigned) continue;
            std::string key = source_key(*slot.assigned);
            auto it = groups.find(key);
            // The first slot of a key sets the group's source; later slots with the same key only
            // add destinations and results.
            if (it == groups.end()) it = groups.emplace(std::move(key), Group{*slot.assigned, {}, {}}).first;
            it->second.add(channel, slot);
        }
    }

    const MutedSourceIndex muted(doc.sources);
    session.buzz_out_assignments.reserve(groups.size());
    for (auto& [key, group] : groups) {
        // Muted sources are left out of the list, and the document's slots are not touched.
        if (muted.is_muted(group.source)) continue;
        const VerificationStatus status = group.status();
        session.buzz_out_assignments.push_back(
            {std::move(group.source), std::move(group.destinations), std::move(group.notes), status});
    }

    if (session.buzz_out_assignments.empty()) {
        session.buzz_out_summary_open = true;
        return;
    }
    // Finds the first entry not yet Verified: statuses Verified, Verified, Failed give index 2,
    // and an all-Verified list falls back to 0.
    std::size_t first_open = 0;
    while (first_open < session.buzz_out_assignments.size() &&
           session.buzz_out_assignments[first_open].status == VerificationStatus::Verified)
        ++first_open;
    session.buzz_out_index = first_open == session.buzz_out_assignments.size() ? 0 : first_open;
    session.buzz_out_in_progress = true;
    session.buzz_out_window_open = true;
}

void save_buzz_out_verification_to_config(Document& doc, BuzzOutAssignment entry, const platform::Clock& clock,
                                          const AutoSave& auto_save) {
    const AudioSource::Kind kind = entry.source.kind();
    const std::string label = entry.source.label();
    for (SdiChannel& channel : doc.sdi_channels) {
        for (SdiAssignment& slot : channel.assignments) {
            // Slots match on kind and label, not on the source key used to build the list.
            if (!slot.assigned || slot.assigned->kind() != kind || slot.assigned->label() != label) continue;
            // A Pending result leaves confirmed as it was; any other result sets it true only for
            // Verified.
            if (entry.status != VerificationStatus::Pending)
                slot.confirmed = entry.status == VerificationStatus::Verified;
            slot.buzz_result = result_of(entry.status);
            slot.notes = entry.notes;
            // Each matched slot is stamped with the clock's current UTC time in RFC 3339 form.
            slot.buzz_updated_at = platform::format_rfc3339_utc(clock.now_utc());
        }
    }
    // An empty AutoSave is skipped.
    if (auto_save) auto_save();
}

void reset_buzz_out_results(Document& doc, BuzzOutSession& session, const platform::Clock& clock,
                            const AutoSave& auto_save) {
    for (SdiChannel& channel : doc.sdi_channels) {
        for (SdiAssignment& slot : channel.assignments) {
            slot.confirmed = false;
            slot.buzz_result = BuzzResult::Pending;
            slot.notes.clear();
            slot.buzz_updated_at = platform::format_rfc3339_utc(clock.now_utc());
        }
    }
    for (BuzzOutAssignment& entry : session.buzz_out_assignments) entry.notes.clear();
    if (auto_save) auto_save();
    // Rebuilding keeps an open window from showing results that were just cleared; when neither
    // window is open, the list keeps its old statuses with cleared notes.
    if (session.buzz_out_window_open || session.buzz_out_summary_open) start_buzz_out_check(doc, session);
}

Counts count(const BuzzOutSession& session) {
    Counts c;
    c.total = session.buzz_out_assignments.size();
    for (const BuzzOutAssignment& entry : session.buzz_out_assignments) {
        // Each comparison adds 1 when true and 0 otherwise.
        c.verified += entry.status == VerificationStatus::Verified;
        c.failed += entry.status == VerificationStatus::Failed;
        c.skipped += entry.status == VerificationStatus::Skipped;
    }
    return c;
}

Picture status_picture(const Counts& counts) {
    // The order matters: any failure shows Worry even when other entries are verified. With 5
    // entries and no failures, 5 verified give Happy, 0 verified give Normal and 2 verified give
    // Listen; an empty list gives Normal.
    if (counts.failed > 0) return Picture::Worry;
    if (counts.total > 0 && counts.verified == counts.total) return Picture::Happy;
    if (counts.verified == 0) return Picture::Normal;
    return Picture::Listen;
}

}  // namespace app::buzz_out
