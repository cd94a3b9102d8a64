#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "models/buzz_out.hpp"
#include "models/document.hpp"
#include "platform/core/clock.hpp"

// The buzz-out work list: built from the open document's slots, written back into them one
// source at a time. No GUI; the windows call these.
namespace app::buzz_out {

// Writes the open document to its current file (nothing without one); the caller's.
using AutoSave = std::function<void()>;

// "Pending", or the status's icon followed by " Verified", " Failed", " Skipped".
std::string display_text(VerificationStatus status);
// The plain word: "Pending", "Verified", "Failed", "Skipped".
const char* status_word(VerificationStatus status);

// Rebuilds the list from every slot that holds a source: one entry per source key, in byte
// order of the key, sources muted in their list left out, status and notes gathered over all
// slots of the source. Opens the verification window at the first entry not verified (0 when
// all are); an empty list opens only the summary and leaves index and window flag alone.
void start_buzz_out_check(const Document& doc, BuzzOutSession& session);

// Writes the entry's result, notes and a fresh time into every slot holding its source, then
// auto-saves. `confirmed` changes only for Verified, Failed and Skipped.
void save_buzz_out_verification_to_config(Document& doc, BuzzOutAssignment entry, const platform::Clock& clock,
                                          const AutoSave& auto_save);

// Every slot back to Pending with empty notes and a fresh time, the list's notes emptied, an
// auto-save; the list is rebuilt when the verification window or the summary is open.
void reset_buzz_out_results(Document& doc, BuzzOutSession& session, const platform::Clock& clock,
                            const AutoSave& auto_save);

// Counted over the whole list.
struct Counts {
    std::size_t total = 0;
    std::size_t verified = 0;
    std::size_t failed = 0;
    std::size_t skipped = 0;

    // Failed and skipped entries count as remaining.
    std::size_t remaining() const { return total - verified; }
};
Counts count(const BuzzOutSession& session);

enum class Picture { Happy, Listen, Worry, Normal };
// Worry on any failure; happy when all of a non-empty list are verified; normal when none is.
Picture status_picture(const Counts& counts);

}  // namespace app::buzz_out
