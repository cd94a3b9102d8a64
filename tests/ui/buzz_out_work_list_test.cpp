/*
 * Tests the buzz-out check: building a work list of audio sources from a document's SDI channel
 * slots, recording verdicts back into every slot that holds a source, resetting and restarting the
 * check, storing who completed it, and the window's navigation. Small builders (madi, embedded,
 * held, video) make sources, slots and channels, started runs start_buzz_out_check on a fresh
 * session, and keys_of reads the resulting order back as source keys. The recording and navigation
 * fixtures share a fake clock and an auto-save counter, so each test can check the timestamp
 * written and that exactly one save happened per write. Navigation tests call the button functions
 * directly and then check which single view (window, summary or completion dialog) is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/buzz_out/check_actions.hpp"
#include "app/buzz_out/work_list.hpp"
#include "audio_routing_model/source_lookup.hpp"
#include "icon/icon.hpp"
#include "support/fakes.hpp"

using edit::Icon;
using edit::icon_text;

namespace {

using app::buzz_out::Counts;
using app::buzz_out::Picture;
using V = VerificationStatus;
using R = BuzzResult;

// Defaults give an unmuted channel with an empty side and description, so two calls with the same
// numbers compare equal unless a test sets those fields.
MadiChannel madi(std::uint32_t major, std::uint32_t minor, std::string side = "", bool muted = false,
                 std::string description = {}) {
    return MadiChannel{major, minor, std::move(side), muted, std::move(description)};
}
EmbeddedChannel embedded(std::uint32_t group, std::uint32_t index, bool muted = false) {
    // Every embedded channel here gets the same fixed 16 as its third field and default values for
    // the last two.
    return EmbeddedChannel{group, index, 16, muted, {}, {}};
}

// The slot name set here is only a placeholder, because video renames each slot by its position.
SdiAssignment held(AudioSource source, R result = R::Pending, std::string notes = {}, bool slot_muted = false) {
    SdiAssignment s;
    s.name = "slot";
    s.assigned = std::move(source);
    s.buzz_result = result;
    s.notes = std::move(notes);
    s.muted = slot_muted;
    return s;
}
SdiChannel video(std::string name, std::vector<SdiAssignment> slots, bool enabled = true,
                 VideoSourceType type = VideoSourceType::SDI) {
    SdiChannel ch;
    ch.name = std::move(name);
    // The embedded audio count follows the number of slots given, so each test channel is exactly
    // as wide as its slot list.
    ch.embedded_audio_count = slots.size();
    // Slots are named by one-based position, e.g. the third slot becomes "CH3"; the destination
    // checks depend on these names.
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].name = "CH" + std::to_string(i + 1);
    ch.assignments = std::move(slots);
    ch.enabled = enabled;
    ch.source_type = type;
    return ch;
}

// Reducing the list to keys lets an order check be a single vector comparison.
std::vector<std::string> keys_of(const BuzzOutSession& s) {
    std::vector<std::string> keys;
    for (const BuzzOutAssignment& e : s.buzz_out_assignments) keys.push_back(source_key(e.source));
    return keys;
}

// Starting from a default session means there is no earlier list or index to carry over.
BuzzOutSession started(const Document& doc) {
    BuzzOutSession s;
    app::buzz_out::start_buzz_out_check(doc, s);
    return s;
}

// The expected order is plain byte order of the key strings, not numeric: "E 1.10" comes before "E
// 1.2" and "M 10.01" before "M 2.01" because '1' < '2' at the first differing character, and kinds
// fall by their prefixes "AES" < "Dante" < "Embedded" < "MADI" < "Milan" < "Waves".
TEST(BuzzOutWorkList, OrdersByKeyBytesAcrossKinds) {
    Document doc;
    doc.sdi_channels = {
        video("Cam 1", {held(madi(2, 1)), held(madi(10, 1)), held(madi(1, 2)), held(embedded(1, 10))}),
        video("Cam 2", {held(embedded(1, 2)), held(WavesChannel{1, 1, false, {}}), held(MilanChannel{1, 1, false, {}}),
                        held(DanteChannel{1, 1, false, {}}), held(AesChannel{1, "L", false, {}})}),
    };
    EXPECT_EQ(keys_of(started(doc)), (std::vector<std::string>{"AES|A 1.01 L", "Dante|D 1.01", "Embedded|E 1.10",
                                                               "Embedded|E 1.2", "MADI|M 1.02", "MADI|M 10.01",
                                                               "MADI|M 2.01", "Milan|Mi 1.01", "Waves|W 1.01"}));
}

TEST(BuzzOutWorkList, DropsSourcesMutedInTheirListAndDeletedMutedCopies) {
    Document doc;
    // The document's source list mutes M 1.1 and lists M 1.2 unmuted.
    doc.sources.madi_channels = {madi(1, 1, "", true), madi(1, 2)};
    // The list decides even against the slot's copy; a channel no longer listed keeps its copy's flag.
    doc.sdi_channels = {
        video("Cam 1", {held(madi(1, 1)), held(madi(1, 2, "", true)), held(madi(7, 1, "", true)), held(madi(7, 2))})};
    // M 1.01 is dropped though its slot copy is unmuted, M 1.02 is kept though its copy is muted,
    // and the unlisted M 7.01 and M 7.02 follow their copies: muted is dropped, unmuted is kept.
    EXPECT_EQ(keys_of(started(doc)), (std::vector<std::string>{"MADI|M 1.02", "MADI|M 7.02"}));
}

TEST(BuzzOutWorkList, OneEntryPerSourceWithEveryDestination) {
    Document doc;
    // The three copies of M 1.1 differ in description, slot mute, channel enabled flag and video
    // type, and none of these splits the source into separate entries or drops it.
    doc.sdi_channels = {
        video("Cam 1", {held(madi(1, 1, "L", false, "Presenter")), held(madi(2, 1))}),
        video("Cam 2", {held(madi(1, 1, "L", false, "other text"), R::Pending, {}, true)}, false,
              VideoSourceType::ST2110),
        video("Cam 3", {held(madi(1, 1, "L"))}, true, VideoSourceType::NDI),
    };
    const BuzzOutSession s = started(doc);
    // Two entries result: M 1.1 across all three cameras, and M 2.1.
    ASSERT_EQ(s.buzz_out_assignments.size(), 2u);
    const BuzzOutAssignment& e = s.buzz_out_assignments[0];
    EXPECT_EQ(e.source, AudioSource(madi(1, 1, "L", false, "Presenter")));  // the first slot's copy
    // Destinations keep channel order, including the disabled Cam 2 whose slot is muted, and carry
    // the video type's display text, e.g. ST2110 shows as "ST 2110".
    EXPECT_EQ(e.destinations, (std::vector<SdiDestination>{
                                  {"Cam 1", "CH1", "SDI"}, {"Cam 2", "CH1", "ST 2110"}, {"Cam 3", "CH1", "NDI"}}));
}

// From the cases, Failed outranks Skipped and Verified, Pending outranks Verified, Skipped
// outranks Verified, and only all Verified gives Verified. The notes are the first non-empty ones
// in channel order, e.g. {"", "late"} gives "late".
TEST(BuzzOutWorkList, StatusAndNotesOverEverySlotOfTheSource) {
    struct Case {
        std::vector<R> results;
        std::vector<std::string> notes;
        V status;
        std::string first_notes;
    };
    const std::vector<Case> cases = {
        {{R::Verified, R::Verified, R::Verified}, {"", "", ""}, V::Verified, ""},
        {{R::Verified, R::Skipped}, {"", "late"}, V::Skipped, "late"},
        {{R::Verified, R::Failed, R::Skipped}, {"a", "b", "c"}, V::Failed, "a"},
        {{R::Skipped, R::Failed}, {"", ""}, V::Failed, ""},
        {{R::Verified, R::Pending}, {"", "x"}, V::Pending, "x"},
        {{R::Pending}, {""}, V::Pending, ""},
    };
    // Each case builds a new document with one channel per result, all holding the same source M
    // 3.4.
    for (const Case& c : cases) {
        Document doc;
        // One slot per channel, so "first" means channel order.
        for (std::size_t i = 0; i < c.results.size(); ++i)
            doc.sdi_channels.push_back(video("V" + std::to_string(i), {held(madi(3, 4), c.results[i], c.notes[i])}));
        const BuzzOutSession s = started(doc);
        ASSERT_EQ(s.buzz_out_assignments.size(), 1u);
        // Printing the results names the failing case in the output.
        EXPECT_EQ(s.buzz_out_assignments[0].status, c.status) << testing::PrintToString(c.results);
        EXPECT_EQ(s.buzz_out_assignments[0].notes, c.first_notes);
    }
}

// The index lands on the first entry that is not Verified, Skipped included, and falls back to 0
// when every entry is verified.
TEST(BuzzOutWorkList, StartsAtTheFirstEntryNotVerified) {
    struct Case {
        std::vector<R> results;  // one source each, in list order
        std::size_t index;
    };
    const std::vector<Case> cases = {
        {{R::Pending, R::Pending}, 0},
        {{R::Verified, R::Verified, R::Failed, R::Verified}, 2},
        {{R::Verified, R::Skipped}, 1},
        {{R::Verified, R::Verified}, 0},
    };
    for (const Case& c : cases) {
        Document doc;
        std::vector<SdiAssignment> slots;
        // The sources M 1.01, M 1.02, … sort in the same order the slots are added, so the list
        // order matches each case's result order.
        for (std::size_t i = 0; i < c.results.size(); ++i) slots.push_back(held(madi(1, i + 1), c.results[i]));
        doc.sdi_channels = {video("Cam", slots)};
        BuzzOutSession s;
        // A stale index shows that starting overwrites it whenever there is something to check.
        s.buzz_out_index = 9;
        app::buzz_out::start_buzz_out_check(doc, s);
        EXPECT_EQ(s.buzz_out_index, c.index) << testing::PrintToString(c.results);
        EXPECT_TRUE(s.buzz_out_window_open && s.buzz_out_in_progress);
        EXPECT_FALSE(s.buzz_out_summary_open);
    }
}

// The only source is muted in the list and the numbered slot adds no entry, so nothing is left to
// check.
TEST(BuzzOutWorkList, NothingToCheckOpensOnlyTheSummary) {
    Document doc;
    doc.sources.madi_channels = {madi(1, 1, "", true)};
    doc.sdi_channels = {video("Cam", {SdiAssignment::numbered(1), held(madi(1, 1))})};
    BuzzOutSession s;
    s.buzz_out_index = 4;
    // A stale entry shows that the old list is replaced, not appended to.
    s.buzz_out_assignments.push_back({madi(9, 9), {}, {}, V::Failed});
    app::buzz_out::start_buzz_out_check(doc, s);
    EXPECT_TRUE(s.buzz_out_assignments.empty());
    EXPECT_TRUE(s.buzz_out_summary_open);
    EXPECT_FALSE(s.buzz_out_window_open || s.buzz_out_in_progress);
    // With nothing to check, the index is left as it was.
    EXPECT_EQ(s.buzz_out_index, 4u);
}

TEST(BuzzOutWorkList, DisplayTextCountsAndPicture) {
    // Pending is shown as plain text, while the other statuses get an icon glyph in front of the
    // word.
    EXPECT_EQ(app::buzz_out::display_text(V::Pending), "Pending");
    EXPECT_EQ(app::buzz_out::display_text(V::Verified), icon_text(Icon::CheckCircle) + " Verified");
    EXPECT_EQ(app::buzz_out::display_text(V::Failed), icon_text(Icon::Cancel) + " Failed");
    EXPECT_EQ(app::buzz_out::display_text(V::Skipped), icon_text(Icon::ArrowForward) + " Skipped");

    struct Case {
        std::vector<V> statuses;
        Counts counts;
        Picture picture;
    };
    // Counts are {total, verified, failed, skipped}. Nothing verified gives Normal, some verified
    // with no failure gives Listen, all verified gives Happy, and any failure gives Worry. An
    // empty list counts as nothing verified.
    const std::vector<Case> cases = {
        {{}, {0, 0, 0, 0}, Picture::Normal},
        {{V::Pending, V::Skipped}, {2, 0, 0, 1}, Picture::Normal},
        {{V::Verified, V::Pending}, {2, 1, 0, 0}, Picture::Listen},
        {{V::Verified, V::Verified}, {2, 2, 0, 0}, Picture::Happy},
        {{V::Verified, V::Failed, V::Verified}, {3, 2, 1, 0}, Picture::Worry},
    };
    for (const Case& c : cases) {
        BuzzOutSession s;
        for (V v : c.statuses) s.buzz_out_assignments.push_back({madi(1, 1), {}, {}, v});
        const Counts n = app::buzz_out::count(s);
        // Remaining is total minus verified, so Pending and Skipped both count as remaining, e.g.
        // {Pending, Skipped} leaves 2.
        EXPECT_EQ(std::vector<std::size_t>({n.total, n.verified, n.failed, n.skipped, n.remaining()}),
                  std::vector<std::size_t>({c.counts.total, c.counts.verified, c.counts.failed, c.counts.skipped,
                                            c.counts.total - c.counts.verified}));
        EXPECT_EQ(app::buzz_out::status_picture(n), c.picture) << testing::PrintToString(c.statuses);
    }
}

// ---- recording ----

struct BuzzOutRecording : ::testing::Test {
    testing_support::FakeClock clock;
    int saves = 0;
    // The auto-save only counts its calls, which lets tests check that each write saves exactly
    // once.
    app::buzz_out::AutoSave auto_save = [this] { ++saves; };
    Document doc;

    // Cam 1 holds M 1.1 (verified, confirmed, note "old"), M 2.1 (failed, note "keep", older
    // timestamp) and a numbered slot; the disabled Cam 2 holds a muted, pending copy of M 1.1.
    // Tests call SetUp again inside their loops to get a fresh document for each case.
    void SetUp() override {
        doc.sdi_channels = {
            video("Cam 1", {held(madi(1, 1), R::Verified, "old"), held(madi(2, 1), R::Failed, "keep"),
                            SdiAssignment::numbered(3)}),
            video("Cam 2", {held(madi(1, 1), R::Pending, {}, true)}, false),
        };
        doc.sdi_channels[0].assignments[0].confirmed = true;
        doc.sdi_channels[0].assignments[1].buzz_updated_at = "2020-01-01T00:00:00+00:00";
    }
    const SdiAssignment& slot(std::size_t ch, std::size_t i) const { return doc.sdi_channels[ch].assignments[i]; }
};

TEST_F(BuzzOutRecording, WritesEverySlotOfTheSourceThenAutoSaves) {
    struct Case {
        V status;
        bool confirmed_before;
        R result;
        bool confirmed_after;
    };
    const std::vector<Case> cases = {
        {V::Verified, false, R::Verified, true}, {V::Failed, true, R::Failed, false},
        {V::Skipped, true, R::Skipped, false},   {V::Pending, true, R::Pending, true},
        {V::Pending, false, R::Pending, false},
    };
    // Adding 250 ms makes every stamp in this test carry a ".250" fraction, while tests that leave
    // the clock on a whole second get stamps with no fraction.
    clock.utc += std::chrono::milliseconds(250);
    for (const Case& c : cases) {
        SetUp();
        saves = 0;
        for (SdiChannel& ch : doc.sdi_channels) ch.assignments[0].confirmed = c.confirmed_before;
        // Confirmed is set by Verified, cleared by Failed and Skipped, and left as it was by
        // Pending.
        app::buzz_out::save_buzz_out_verification_to_config(doc, {madi(1, 1), {}, "", c.status}, clock, auto_save);
        // Both slots holding M 1.1 get the same write, including the muted slot on the disabled
        // channel.
        for (const SdiAssignment* s : {&slot(0, 0), &slot(1, 0)}) {
            EXPECT_EQ(s->buzz_result, c.result);
            EXPECT_EQ(s->confirmed, c.confirmed_after);
            EXPECT_EQ(s->notes, "");  // empty notes are written too
            EXPECT_EQ(s->buzz_updated_at, "2026-03-14T09:26:00.250+00:00");
        }
        // M 2.1 shares the channel but is a different source, so its result, notes and stamp stay
        // untouched.
        EXPECT_EQ(slot(0, 1).buzz_result, R::Failed);  // another source
        EXPECT_EQ(slot(0, 1).notes, "keep");
        EXPECT_EQ(slot(0, 1).buzz_updated_at, "2020-01-01T00:00:00+00:00");
        // There is one save per recorded entry, not one per slot written.
        EXPECT_EQ(saves, 1);
    }
}

// Reset clears and stamps every slot and saves once. It also clears the notes in the session, but
// the list is only rebuilt (statuses back to Pending, index to 0) when the window is open.
TEST_F(BuzzOutRecording, ResetClearsEverySlotAndReopensTheCheck) {
    for (bool window_open : {false, true}) {
        SetUp();
        saves = 0;
        BuzzOutSession s = started(doc);
        s.buzz_out_window_open = window_open;
        // Entry 1 is M 2.1 because "M 1.01" sorts before "M 2.01". It starts as Failed from the
        // slot's result.
        s.buzz_out_assignments[1].notes = "typed";
        s.buzz_out_index = 1;
        app::buzz_out::reset_buzz_out_results(doc, s, clock, auto_save);
        for (const SdiChannel& ch : doc.sdi_channels) {
            for (const SdiAssignment& a : ch.assignments) {
                EXPECT_FALSE(a.confirmed);
                EXPECT_EQ(a.buzz_result, R::Pending);
                EXPECT_EQ(a.notes, "");
                EXPECT_EQ(a.buzz_updated_at, "2026-03-14T09:26:00+00:00");  // the empty slot too
            }
        }
        EXPECT_EQ(saves, 1);
        ASSERT_EQ(s.buzz_out_assignments.size(), 2u);
        for (const BuzzOutAssignment& e : s.buzz_out_assignments) EXPECT_EQ(e.notes, "");
        if (window_open) {
            EXPECT_EQ(s.buzz_out_assignments[1].status, V::Pending);
            EXPECT_EQ(s.buzz_out_index, 0u);
        } else {
            EXPECT_EQ(s.buzz_out_assignments[1].status, V::Failed);  // not rebuilt
            EXPECT_EQ(s.buzz_out_index, 1u);
        }
    }
}

// Restart keeps only the entries that are not Verified, with their notes and in their order, sets
// them to Pending and reopens the window at index 0.
TEST_F(BuzzOutRecording, RestartQueuesOnlyTheUnverifiedWithTheirNotes) {
    BuzzOutSession s;
    s.buzz_out_assignments = {{madi(1, 1), {}, "a", V::Verified},
                              {madi(1, 2), {}, "b", V::Failed},
                              {madi(1, 3), {}, "", V::Pending},
                              {madi(1, 4), {}, "d", V::Skipped}};
    s.buzz_out_index = 3;
    s.buzz_out_summary_open = true;
    app::buzz_out::restart_failed_pending(s);
    EXPECT_EQ(s.buzz_out_assignments, (std::vector<BuzzOutAssignment>{{madi(1, 2), {}, "b", V::Pending},
                                                                      {madi(1, 3), {}, "", V::Pending},
                                                                      {madi(1, 4), {}, "d", V::Pending}}));
    EXPECT_EQ(s.buzz_out_index, 0u);
    EXPECT_TRUE(s.buzz_out_window_open && s.buzz_out_in_progress);
    EXPECT_FALSE(s.buzz_out_summary_open);

    BuzzOutSession all;
    all.buzz_out_assignments = {{madi(1, 1), {}, "", V::Verified}};
    all.buzz_out_summary_open = true;
    all.buzz_out_index = 5;
    // If every entry is verified, restart changes nothing: the summary stays open and the index
    // stays at 5.
    const BuzzOutSession before = all;
    app::buzz_out::restart_failed_pending(all);
    EXPECT_EQ(all.buzz_out_assignments, before.buzz_out_assignments);
    EXPECT_TRUE(all.buzz_out_summary_open);
    EXPECT_FALSE(all.buzz_out_window_open);
    EXPECT_EQ(all.buzz_out_index, 5u);
}

// Any non-empty name is stored with the current time, even a single space. An empty name stores
// nothing and returns false, and in every case the dialog closes and the summary opens.
TEST_F(BuzzOutRecording, CompletionRecordOnlyFromANonEmptyName) {
    for (std::string name : {"", " ", "Ana"}) {
        DocumentHeader header;
        BuzzOutSession s;
        s.buzz_out_complete_dialog_open = true;
        s.completed_by_input = name;
        const bool stored = app::buzz_out::complete_with_tester(header, s, clock);
        EXPECT_EQ(stored, !name.empty());
        EXPECT_EQ(header.buzz_out_completed_by, name);
        EXPECT_EQ(header.buzz_out_completed_at, name.empty() ? "" : "2026-03-14T09:26:00+00:00");
        EXPECT_FALSE(s.buzz_out_complete_dialog_open);
        EXPECT_TRUE(s.buzz_out_summary_open);
    }
}

// ---- the window's buttons without the window ----

struct BuzzOutNavigation : BuzzOutRecording {
    // Entries are M 1.1, M 1.2, … with the given statuses, and the window and in-progress flags
    // are set as they would be after a start.
    BuzzOutSession session_of(std::vector<V> statuses, std::size_t index) {
        BuzzOutSession s;
        for (std::size_t i = 0; i < statuses.size(); ++i)
            s.buzz_out_assignments.push_back({madi(1, i + 1), {}, {}, statuses[i]});
        s.buzz_out_index = index;
        s.buzz_out_window_open = s.buzz_out_in_progress = true;
        return s;
    }
    app::buzz_out::SaveEntry save_into(Document& d) {
        // The lambda captures d by reference, so the document must outlive every call of the
        // returned SaveEntry.
        return [this, &d](BuzzOutAssignment e) {
            app::buzz_out::save_buzz_out_verification_to_config(d, std::move(e), clock, auto_save);
        };
    }
    enum Open { Window, Summary, Dialog };
    static Open open_of(const BuzzOutSession& s) {
        // Adding the three bools counts the open views, so the check fails unless exactly one is
        // open.
        EXPECT_EQ(s.buzz_out_window_open + s.buzz_out_summary_open + s.buzz_out_complete_dialog_open, 1);
        return s.buzz_out_window_open ? Window : s.buzz_out_summary_open ? Summary : Dialog;
    }
};

// After setting the status and saving once, a verdict on a non-last entry moves to the next one.
// On the last entry, an all-verified list opens the completion dialog, or the summary if the
// config already names who completed it. Any other list opens the summary.
TEST_F(BuzzOutNavigation, VerdictMovesOnOrEndsTheList) {
    struct Case {
        const char* name;
        std::vector<V> statuses;
        std::size_t index;
        V verdict;
        std::string completed_by;
        Open open;
        std::size_t index_after;
    };
    const std::vector<Case> cases = {
        {"middle entry moves on", {V::Pending, V::Pending}, 0, V::Failed, "", Window, 1},
        {"all verified, nobody recorded", {V::Verified, V::Pending}, 1, V::Verified, "", Dialog, 1},
        {"all verified, a name recorded", {V::Verified, V::Pending}, 1, V::Verified, "Ana", Summary, 1},
        {"last entry failed", {V::Verified, V::Pending}, 1, V::Failed, "", Summary, 1},
        {"last entry skipped", {V::Pending}, 0, V::Skipped, "", Summary, 0},
        {"one entry verified", {V::Pending}, 0, V::Verified, "", Dialog, 0},
        {"an earlier entry still pending", {V::Pending, V::Pending}, 1, V::Verified, "", Summary, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.config.buzz_out_completed_by = c.completed_by;
        BuzzOutSession s = session_of(c.statuses, c.index);
        s.completed_by_input = "stale";
        saves = 0;
        app::buzz_out::record_verdict(s, d.config, c.verdict, save_into(d));
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(s.buzz_out_assignments[c.index].status, c.verdict);
        EXPECT_EQ(open_of(s), c.open);
        EXPECT_EQ(s.buzz_out_index, c.index_after);
        // In-progress stays set only while the window remains open.
        EXPECT_EQ(s.buzz_out_in_progress, c.open == Window);
        if (c.open == Dialog) {
            // Opening the dialog clears the stale name typed earlier.
            EXPECT_EQ(s.completed_by_input, "");
        }
    }
}

TEST_F(BuzzOutNavigation, VerdictWithTheIndexBeyondTheListRecordsNothing) {
    // Index 3 lies past the single entry, so no entry is recorded or saved and the summary opens.
    BuzzOutSession s = session_of({V::Pending}, 3);
    saves = 0;
    app::buzz_out::record_verdict(s, doc.config, V::Verified, save_into(doc));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(s.buzz_out_assignments[0].status, V::Pending);
    EXPECT_EQ(open_of(s), Summary);
    EXPECT_FALSE(app::buzz_out::current_entry(s).has_value());
}

// Previous stops at 0. Next on the last entry opens the dialog when all are verified, else the
// summary. Next-unverified searches after the current entry and wraps, never picks the current
// one, and opens the summary without moving the index if nothing else qualifies.
TEST_F(BuzzOutNavigation, PreviousNextAndNextUnverified) {
    struct Case {
        const char* name;
        std::vector<V> statuses;
        std::size_t index;
        void (*press)(BuzzOutSession&, const DocumentHeader&);
        Open open;
        std::size_t index_after;
    };
    auto previous = [](BuzzOutSession& s, const DocumentHeader&) { app::buzz_out::go_previous(s); };
    // The header is always empty in these cases, so no completion name is on record when next
    // reaches the end of an all-verified list.
    auto next = [](BuzzOutSession& s, const DocumentHeader& h) { app::buzz_out::go_next(s, h); };
    auto unverified = [](BuzzOutSession& s, const DocumentHeader&) { app::buzz_out::go_next_unverified(s); };
    auto exit = [](BuzzOutSession& s, const DocumentHeader&) { app::buzz_out::exit_check(s); };
    const std::vector<Case> cases = {
        {"previous at the first entry", {V::Pending, V::Pending}, 0, previous, Window, 0},
        {"previous", {V::Pending, V::Pending}, 1, previous, Window, 0},
        {"next", {V::Pending, V::Pending}, 0, next, Window, 1},
        {"next on the last, all verified", {V::Verified, V::Verified}, 1, next, Dialog, 1},
        {"next on the last, one pending", {V::Pending, V::Verified}, 1, next, Summary, 1},
        {"unverified after the current", {V::Pending, V::Verified, V::Failed}, 0, unverified, Window, 2},
        {"unverified wraps to the start", {V::Skipped, V::Verified, V::Pending}, 2, unverified, Window, 0},
        {"the current entry is never chosen", {V::Verified, V::Pending, V::Verified}, 1, unverified, Summary, 1},
        {"one entry, not verified", {V::Pending}, 0, unverified, Summary, 0},
        {"all verified", {V::Verified, V::Verified}, 0, unverified, Summary, 0},
        {"index beyond the list", {V::Pending, V::Pending}, 7, unverified, Window, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuzzOutSession s = session_of(c.statuses, c.index);
        c.press(s, DocumentHeader{});
        EXPECT_EQ(open_of(s), c.open);
        EXPECT_EQ(s.buzz_out_index, c.index_after);
        EXPECT_EQ(s.buzz_out_in_progress, c.open == Window);
    }
    BuzzOutSession s = session_of({V::Pending, V::Pending}, 1);
    // Exit closes every view but keeps the index.
    exit(s, DocumentHeader{});
    EXPECT_FALSE(s.buzz_out_window_open || s.buzz_out_in_progress || s.buzz_out_summary_open ||
                 s.buzz_out_complete_dialog_open);
    EXPECT_EQ(s.buzz_out_index, 1u);
}

}  // namespace
