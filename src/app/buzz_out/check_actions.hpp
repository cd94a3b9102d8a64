#pragma once
#include <functional>
#include <optional>

#include "app/buzz_out/work_list.hpp"

// What the buttons of the three buzz-out windows do, without the windows. Each reads the
// current entry through the index, checked on every read, and keeps nothing into the list.
namespace app::buzz_out {

// A copy of the entry at the index; none when the index lies beyond the list.
std::optional<BuzzOutAssignment> current_entry(const BuzzOutSession& session);

// Writes one entry's result into the open document (the application's recording).
using SaveEntry = std::function<void(BuzzOutAssignment)>;

// A verdict button: sets the current entry's status and hands a copy of it to `save` (when
// the index lies inside the list), then moves to the next entry or applies the end-of-list
// rule.
void record_verdict(BuzzOutSession& session, const DocumentHeader& header, VerificationStatus status,
                    const SaveEntry& save);

// All entries verified and nobody recorded: the completion dialog with an empty name;
// otherwise the summary. The verification window closes; the index stays.
void apply_end_of_list(BuzzOutSession& session, const DocumentHeader& header);

void go_previous(BuzzOutSession& session);
// To the next entry, or the end-of-list rule on the last one. Records nothing.
void go_next(BuzzOutSession& session, const DocumentHeader& header);
// To the first unverified entry after the current one, else from the start up to it; with
// none, closes the window and opens the summary (never the completion dialog).
void go_next_unverified(BuzzOutSession& session);
// "Exit Check" and Escape: the verification window closes, nothing else opens.
void exit_check(BuzzOutSession& session);

// Re-queues every entry not verified, as Pending with its notes, and opens the verification
// window on the first; nothing changes when all are verified. The slots are not touched.
void restart_failed_pending(BuzzOutSession& session);

// "Start New Check": the summary closes and the list is rebuilt from the slots.
void start_new_check(const Document& doc, BuzzOutSession& session);

// "Continue": stores the name and the time when the name is not empty (blanks count); true
// when it stored them, so the caller marks the document changed. Opens the summary.
bool complete_with_tester(DocumentHeader& header, BuzzOutSession& session, const platform::Clock& clock);
// "Skip": opens the summary; stores nothing.
void skip_completion(BuzzOutSession& session);

}  // namespace app::buzz_out
