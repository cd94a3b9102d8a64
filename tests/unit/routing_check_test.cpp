/*
 * Checks the routing report against hand-built documents. Each case lists the channel inventories,
 * the SDI slots and the exact lines routing_check must return, in order, and routing_is_clean must
 * be true exactly when that list is empty. A randomized test then compares the quick predicate
 * with the full check over thousands of small documents. A last test drives RoutingStatusCache
 * through document revisions. Doc keeps owned lists and builds a new Document on every lists()
 * call, so each check gets its own copy. Small helpers keep each case to a few lines by defaulting
 * mute and description.
 */
#include "edit/routing_check.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "edit/icon_glyphs.hpp"

using edit::Icon;
using edit::icon_text;
using edit::routing_check;
using edit::routing_is_clean;
using edit::RoutingStatusCache;

namespace {

// A document's lists, owned, for building cases.
struct Doc {
    std::vector<MadiChannel> madi;
    std::vector<DanteChannel> dante;
    std::vector<WavesChannel> waves;
    std::vector<MilanChannel> milan;
    std::vector<AesChannel> aes;
    std::vector<EmbeddedChannel> embedded;
    std::vector<SdiChannel> sdi;

    // Copies the six source vectors into SourceInventory in MADI, Dante, Waves, Milan, AES,
    // Embedded order, and the SDI channels into sdi_channels. Because the method is const, each
    // call copies, and checks cannot affect one another.
    Document lists() const {
        Document d;
        d.sources = SourceInventory{madi, dante, waves, milan, aes, embedded};
        d.sdi_channels = sdi;
        return d;
    }
};

// An empty description is replaced in the report by one generated from kind and numbers, e.g.
// madi(1, 5, "L") is reported as "MADI 1.05 L". A side of "" drops out of both the label and the
// generated text.
MadiChannel madi(std::uint32_t major, std::uint32_t minor, std::string side, bool muted = false,
                 std::string description = {}) {
    return MadiChannel{major, minor, std::move(side), muted, std::move(description)};
}
DanteChannel dante(std::uint32_t major, std::uint32_t index, bool muted = false, std::string description = {}) {
    return DanteChannel{major, index, muted, std::move(description)};
}
// The third argument is the group size; both trailing string fields stay empty.
EmbeddedChannel embedded(std::uint32_t group, std::uint32_t index, std::uint32_t size, bool muted = false) {
    return EmbeddedChannel{group, index, size, muted, {}, {}};
}

// The name "slot" never shows in a report. The expected warning lines name a slot CHn by its
// position in the channel, e.g. the first slot of "Cam 1" is "Cam 1 CH1".
SdiAssignment held(AudioSource source, bool slot_muted = false) {
    SdiAssignment s;
    s.name = "slot";
    s.assigned = std::move(source);
    s.muted = slot_muted;
    return s;
}
// An empty slot's own name appears in parentheses after its position name, e.g. "Cam 1 CH3
// (Embedded 3)", so names here can differ from CHn.
SdiAssignment empty_slot(std::string name, bool slot_muted = false) {
    SdiAssignment s;
    s.name = std::move(name);
    s.muted = slot_muted;
    return s;
}
// embedded_audio_count is set from the number of slots passed, so every channel declares exactly
// the slots it has.
SdiChannel video(std::string name, std::vector<SdiAssignment> slots, bool enabled = true) {
    SdiChannel ch;
    ch.name = std::move(name);
    ch.embedded_audio_count = slots.size();
    ch.assignments = std::move(slots);
    ch.enabled = enabled;
    return ch;
}

// Built once from icon_text, so the expected warning lines are concatenated rather than spelled
// out.
const std::string kWarn = icon_text(Icon::Warning);

struct Case {
    const char* name;
    Doc doc;
    std::vector<std::string> lines;
};

std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back({"empty document", {}, {}});
    {
        Doc d;
        // A muted source is not reported as unassigned, even when no slot holds it.
        d.madi = {madi(1, 1, "L", true)};
        c.push_back({"muted source held by no slot", d, {}});
    }
    {
        Doc d;
        // The first MADI channel gets a generated description; the second keeps "Presenter", and
        // its empty side leaves no trailing side in "M 2.12".
        d.madi = {madi(1, 5, "L"), madi(2, 12, "", false, "Presenter")};
        c.push_back({"unassigned sources with generated and own descriptions",
                     d,
                     {"🔍 MADI M 1.05 L (MADI 1.05 L) is available but unassigned",
                      "🔍 MADI M 2.12 (Presenter) is available but unassigned"}});
    }
    {
        Doc d;
        d.madi = {madi(1, 1, "L")};
        // A muted slot still counts as carrying its source, so MADI 1.01 L is not reported
        // unassigned. The copy itself is unmuted, so there is no warning either.
        d.sdi = {video("Cam 1", {held(madi(1, 1, "L"), true)})};
        c.push_back({"a muted slot still carries its source", d, {}});
    }
    {
        Doc d;
        d.dante = {dante(3, 7)};
        // Disabling the channel neither hides its held source from the unassigned check nor
        // silences its empty CH2 slot.
        d.sdi = {video("Cam 2", {held(dante(3, 7)), empty_slot("CH2")}, false)};
        c.push_back({"a disabled channel carries sources and reports empty slots",
                     d,
                     {"📡 Cam 2 CH2 (CH2) has no audio assignment"}});
    }
    {
        Doc d;
        // An empty slot that is muted produces no "has no audio assignment" line.
        d.sdi = {video("Cam 1", {empty_slot("CH1", true)})};
        c.push_back({"a muted empty slot", d, {}});
    }
    {
        Doc d;
        d.madi = {madi(1, 1, "L", true, "Crowd")};
        // The inventory entry is muted and the slot copy is not, yet the warning appears. The mute
        // comes from the inventory, and muting the slot does not suppress it.
        d.sdi = {video("Cam 1", {held(madi(1, 1, "L", false, "Crowd"), true)})};
        c.push_back({"a muted slot holding a source muted in the inventory",
                     d,
                     {kWarn + " Cam 1 CH1 is assigned to muted MADI M 1.01 L (Crowd)"}});
    }
    {
        Doc d;
        d.madi = {madi(1, 1, "L", true)};
        // The inventory entry and the slot copy match by numbering, whatever their descriptions.
        // The line prints the slot copy's "old text", not the inventory's generated description.
        d.sdi = {video("Cam 1", {held(madi(1, 1, "L", false, "old text"))})};
        c.push_back({"the muted state ignores descriptions; the line shows the slot's copy",
                     d,
                     {kWarn + " Cam 1 CH1 is assigned to muted MADI M 1.01 L (old text)"}});
    }
    {
        Doc d;
        // With an empty inventory both slots hold copies of deleted channels. Only the copy's own
        // mute flag is then available, so only CH1 warns, with the generated description "Dante
        // 9.01".
        d.sdi = {video("Cam 1", {held(dante(9, 1, true)), held(dante(9, 2, false))})};
        c.push_back({"deleted sources: only a muted copy reports",
                     d,
                     {kWarn + " Cam 1 CH1 is assigned to muted Dante D 9.01 (Dante 9.01)"}});
    }
    {
        Doc d;
        // Two inventory entries share D 1.01. The first is unmuted, so the muted slot copy gives
        // no warning, and the muted second entry is not reported as unassigned.
        d.dante = {dante(1, 1, false, "first"), dante(1, 1, true, "second")};
        d.sdi = {video("Cam 1", {held(dante(1, 1, true))})};
        c.push_back({"the first channel with the numbering decides the muted state", d, {}});
    }
    {
        Doc d;
        // Here the first entry with D 1.01 is muted, so the unmuted slot copy still warns.
        d.dante = {dante(1, 1, true, "first"), dante(1, 1, false, "second")};
        d.sdi = {video("Cam 1", {held(dante(1, 1, false))})};
        c.push_back({"the first channel with the numbering decides, muted",
                     d,
                     {kWarn + " Cam 1 CH1 is assigned to muted Dante D 1.01 (Dante 1.01)"}});
    }
    {
        Doc d;
        // One slot holding D 4.02 counts as carrying both inventory entries with that label.
        d.dante = {dante(4, 2, false, "a"), dante(4, 2, false, "b")};
        d.sdi = {video("Cam 1", {held(dante(4, 2))})};
        c.push_back({"equal labels are all carried by one slot", d, {}});
    }
    {
        Doc d;
        // With nobody holding them, each inventory entry is reported on its own, giving identical
        // lines.
        d.dante = {dante(4, 2, false, "a"), dante(4, 2, false, "a")};
        c.push_back(
            {"equal labels held by none give two lines",
             d,
             {"🔍 Dante D 4.02 (a) is available but unassigned", "🔍 Dante D 4.02 (a) is available but unassigned"}});
    }
    {
        Doc d;
        // For the mute lookup the group size is part of the identity. The size-4 copy does not
        // find the muted size-8 entry, and being unmuted itself it gives no warning.
        d.embedded = {embedded(2, 5, 8, true)};
        d.sdi = {video("Cam 1", {held(embedded(2, 5, 4, false))})};
        c.push_back({"an embedded copy of another group size is another channel for the muted state", d, {}});
    }
    {
        Doc d;
        // The label "E 2.5" carries no group size, so the size-4 copy counts as carrying the
        // size-8 entry and nothing is reported.
        d.embedded = {embedded(2, 5, 8)};
        d.sdi = {video("Cam 1", {held(embedded(2, 5, 4))})};
        c.push_back({"an embedded label has no group size, so it is carried", d, {}});
    }
    {
        Doc d;
        // "M 1.05 L" and "M 1.05" are different labels, so the inventory channel without a side
        // stays unassigned.
        d.madi = {madi(1, 5, "")};
        d.sdi = {video("Cam 1", {held(madi(1, 5, "L"))})};
        c.push_back({"a side makes another label", d, {"🔍 MADI M 1.05 (MADI 1.05) is available but unassigned"}});
    }
    {
        Doc d;
        d.madi = {madi(1, 1, "L")};
        // Positions count every slot, held, muted or empty. The empty slots are CH3, CH4 and CH5;
        // CH4 is muted and silent, so only CH3 and CH5 are reported.
        d.sdi = {video("Cam 1", {held(madi(1, 1, "L")), held(madi(1, 1, "L")), empty_slot("Embedded 3"),
                                 empty_slot("CH4", true), empty_slot("CH5")})};
        c.push_back(
            {"slot numbers count every slot",
             d,
             {"📡 Cam 1 CH3 (Embedded 3) has no audio assignment", "📡 Cam 1 CH5 (CH5) has no audio assignment"}});
    }
    {
        Doc d;
        d.madi = {madi(1, 2, "R")};
        d.dante = {dante(1, 1)};
        d.waves = {WavesChannel{3, 7, false, {}}};
        d.milan = {MilanChannel{3, 7, false, {}}};
        d.aes = {AesChannel{4, "R", false, {}}, AesChannel{4, "", false, {}}};
        d.embedded = {embedded(10, 12, 16)};
        // The expected order is: unassigned lines in inventory kind order (MADI, Waves, Milan,
        // AES, Embedded; Dante 1.01 is held by A), then warnings, then empty-slot lines. So
        // channel B's line comes last even though B precedes A. AES pair 4 prints as "1.04", and
        // an empty side leaves a trailing space.
        d.sdi = {video("B", {empty_slot("x")}), video("A", {held(dante(8, 8, true)), held(dante(1, 1))})};
        c.push_back(
            {"every kind, and the order of the three kinds of line",
             d,
             {"🔍 MADI M 1.02 R (MADI 1.02 R) is available but unassigned",
              "🔍 Waves W 3.07 (Waves 3.07) is available but unassigned",
              "🔍 Milan Mi 3.07 (Milan 3.07) is available but unassigned",
              "🔍 AES A 1.04 R (AES 1.04 R) is available but unassigned",
              "🔍 AES A 1.04  (AES 1.04 ) is available but unassigned",
              "🔍 Embedded E 10.12 (Embedded 10.12) is available but unassigned",
              kWarn + " A CH1 is assigned to muted Dante D 8.08 (Dante 8.08)", "📡 B CH1 (x) has no audio assignment"}});
    }
    return c;
}

TEST(RoutingCheck, LinesAndCleanFlagForEachCase) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // lists() is called separately for each function, so neither sees the other's Document.
        EXPECT_EQ(routing_check(c.doc.lists()), c.lines);
        EXPECT_EQ(routing_is_clean(c.doc.lists()), c.lines.empty());
    }
}

// The quick predicate must agree with the full check on any document, including ones full
// of colliding numbers, duplicates, muted entries and copies of deleted channels.
TEST(RoutingCheck, QuickPredicateAgreesWithTheFullCheckOnRandomDocuments) {
    // A fixed seed repeats the same 3000 documents on every run, so a failing round number can be
    // reproduced. The narrow number ranges below make colliding labels and duplicates frequent.
    std::mt19937 rng(20260314);
    auto pick = [&](int n) { return static_cast<std::uint32_t>(rng() % n); };
    auto source = [&]() -> AudioSource {
        // About one source in four is muted; this draw is made before the kind is chosen.
        const bool muted = pick(4) == 0;
        switch (pick(6)) {
            case 0: return madi(1 + pick(2), 1 + pick(3), pick(2) ? "L" : "", muted);
            case 1: return dante(1, 1 + pick(3), muted);
            case 2: return WavesChannel{1, 1 + pick(3), muted, {}};
            case 3: return MilanChannel{1, 1 + pick(3), muted, {}};
            case 4: return AesChannel{1 + pick(2), pick(2) ? "L" : "R", muted, {}};
            default: return embedded(1, 1 + pick(3), 2 + pick(2), muted);
        }
    };
    int clean = 0;
    for (int round = 0; round < 3000; ++round) {
        Doc d;
        const int sources = static_cast<int>(pick(6));
        for (int i = 0; i < sources; ++i) {
            AudioSource s = source();
            // Each generated source is filed into the inventory list of its own kind. The slots
            // below draw fresh sources, which may or may not match an inventory entry.
            if (auto* m = s.get_if<MadiChannel>())
                d.madi.push_back(*m);
            else if (auto* x = s.get_if<DanteChannel>())
                d.dante.push_back(*x);
            else if (auto* w = s.get_if<WavesChannel>())
                d.waves.push_back(*w);
            else if (auto* l = s.get_if<MilanChannel>())
                d.milan.push_back(*l);
            else if (auto* a = s.get_if<AesChannel>())
                d.aes.push_back(*a);
            else
                d.embedded.push_back(*s.get_if<EmbeddedChannel>());
        }
        const int channels = static_cast<int>(pick(3));
        for (int i = 0; i < channels; ++i) {
            std::vector<SdiAssignment> slots;
            const int n = static_cast<int>(pick(4));
            for (int k = 0; k < n; ++k)
                slots.push_back(pick(5) == 0 ? empty_slot("CH", pick(2) == 0) : held(source(), pick(3) == 0));
            d.sdi.push_back(video("V", std::move(slots)));
        }
        const bool full_clean = routing_check(d.lists()).empty();
        // ASSERT stops the loop at the first disagreement, and the message names that round.
        ASSERT_EQ(routing_is_clean(d.lists()), full_clean) << "round " << round;
        clean += full_clean;
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(clean, 300);
    EXPECT_LT(clean, 2700);
}

// The cache recomputes only when the revision number changes. At revision 1 it keeps "clean" even
// after an unassigned Dante source is added. Revision 2 sees that source and returns false;
// revision 3, after clearing, is clean again.
TEST(RoutingCheck, StatusCacheFollowsTheDocumentRevision) {
    Doc d;
    RoutingStatusCache cache;
    EXPECT_TRUE(cache.is_clean(d.lists(), 1));
    d.dante = {dante(1, 1)};
    EXPECT_TRUE(cache.is_clean(d.lists(), 1)) << "unchanged revision: the kept answer";
    EXPECT_FALSE(cache.is_clean(d.lists(), 2));
    d.dante.clear();
    EXPECT_TRUE(cache.is_clean(d.lists(), 3));
}

}  // namespace
