/*
 * Tests the slot editing path. resolve_dropped_payload turns a drag payload into an inventory
 * source; cell_action merges that drop with a click on one grid cell into at most one SlotAction;
 * apply_slot_actions applies a list of such actions to one SDI channel. The Inventory fixture
 * holds equal labels, a muted Dante channel and an AES side containing the separator, to reach the
 * lookup's edge cases. The apply tests pin down the click cycle, drops, discarding of actions for
 * other channels or slots, order of application, and when the buzz-out record is reset.
 */
#include <gtest/gtest.h>

#include "audio_routing_model/source_lookup.hpp"
#include "edit/slot_actions.hpp"

using edit::apply_slot_actions;
using edit::cell_action;
using edit::resolve_dropped_payload;
using edit::SlotAction;

namespace {

// A small inventory: paired and sequential MADI, a muted Dante channel, a label with the separator.
struct Inventory : SourceInventory {
    // Lists in SourceInventory order: MADI (two entries share "M 2.12", told apart by
    // description), Dante (muted), Waves, Milan, AES (side "R|Z" puts the separator inside a
    // label), Embedded group 2 index 5 of size 8.
    Inventory()
        : SourceInventory{{{1, 1, "L", false, ""}, {2, 12, "", false, "Kick"}, {2, 12, "", false, "Second"}},
                          {{1, 1, true, "muted dante"}},
                          {{1, 1, false, ""}},
                          {{3, 7, false, ""}},
                          {{4, "R", false, ""}, {1, "R|Z", false, ""}},
                          {{2, 5, 8, false, "", ""}}} {}
    const SourceInventory& lists() const { return *this; }
};

// Joins key and description, so one string shows both which label matched and which of two
// equal-label records was picked; "none" stands for no match.
std::string key_or_none(const std::optional<AudioSource>& s) {
    return s ? source_key(*s) + "/" + s->description() : "none";
}

TEST(DroppedPayload, ResolvesKeysAndFallsBackToLabelsOnlyWithoutSeparator) {
    const Inventory inv;
    const struct {
        const char* payload;
        const char* expected;
    } cases[] = {
        {"MADI|M 1.01 L", "MADI|M 1.01 L/MADI 1.01 L"},
        {"madi|M 1.01 L", "MADI|M 1.01 L/MADI 1.01 L"},
        {"MADI|M 2.12", "MADI|M 2.12/Kick"},           // the first of two equal labels
        {"Dante|D 1.01", "Dante|D 1.01/muted dante"},  // muted channels take part
        {"Embedded|E 2.5", "Embedded|E 2.5/Embedded 2.05"},
        {"MADI|", "none"},  // empty label
        {"MADI|M 9.01 L", "none"},
        {"SDI|M 1.01 L", "none"},                   // unknown kind
        {"A 1.01 R|Z", "none"},                     // a label with "|" is read as a key, no fallback
        {"M 1.01 L", "MADI|M 1.01 L/MADI 1.01 L"},  // label only
        {"M 2.12", "MADI|M 2.12/Kick"},
        {"W 1.01", "Waves|W 1.01/Waves 1.01"},
        {"Mi 3.07", "Milan|Mi 3.07/Milan 3.07"},
        {"A 1.04 R", "AES|A 1.04 R/AES 1.04 R"},
        {"E 2.5", "Embedded|E 2.5/Embedded 2.05"},
        {"E 2.05", "none"},
        {"", "none"},
    };
    // The kind before "|" matches regardless of case ("madi"). A payload without "|" is tried as a
    // bare label across all kinds. The embedded label "E 2.5" is unpadded while its generated
    // description "Embedded 2.05" is padded, so "E 2.05" finds nothing.
    for (const auto& c : cases)
        EXPECT_EQ(key_or_none(resolve_dropped_payload(c.payload, inv.lists())), c.expected) << c.payload;
}

TEST(CellAction, ADropThatResolvesWinsOverAClickInTheSameFrame) {
    const Inventory inv;
    const struct {
        std::optional<std::string_view> payload;
        bool clicked;
        const char* expected;  // "drop", "click" or "none"
    } cases[] = {
        {"MADI|M 1.01 L", true, "drop"}, {"MADI|M 1.01 L", false, "drop"}, {"MADI|nothing", true, "click"},
        {"MADI|nothing", false, "none"}, {std::nullopt, true, "click"},    {std::nullopt, false, "none"},
    };
    for (const auto& c : cases) {
        // A drop that resolves gives an action carrying the source. A drop that does not resolve
        // falls back to the click if there was one. With neither, the result is empty. Both
        // indices pass through unchanged.
        const auto action = cell_action(3, 5, c.payload, c.clicked, inv.lists());
        const std::string got = !action ? "none" : action->source ? "drop" : "click";
        EXPECT_EQ(got, c.expected) << (c.payload ? *c.payload : "(no drop)") << " clicked=" << c.clicked;
        if (action) {
            EXPECT_EQ(action->sdi_index, 3u);
            EXPECT_EQ(action->slot_index, 5u);
        }
    }
}

// The test relies on SdiChannel::create giving at least one assignment, since it writes slot 0.
SdiChannel channel_with_one_slot(std::optional<AudioSource> assigned, bool muted) {
    SdiChannel c = SdiChannel::create(1, 1);
    c.assignments[0].assigned = std::move(assigned);
    c.assignments[0].muted = muted;
    return c;
}

// The cycle in the table: empty and unmuted becomes muted; empty and muted becomes unmuted;
// holding and unmuted becomes empty and muted; holding and muted becomes unmuted and keeps its
// source.
TEST(ApplySlotActions, AClickStepsThroughTheCycle) {
    const AudioSource src = MadiChannel{1, 1, "L", false, ""};
    const struct {
        bool assigned, muted;
        bool assigned_after, muted_after;
    } cases[] = {
        {false, false, false, true},
        {false, true, false, false},
        {true, false, false, true},
        {true, true, true, false},  // muted with a source, as read from a file: unmute keeps it
    };
    for (const auto& c : cases) {
        SdiChannel ch = channel_with_one_slot(c.assigned ? std::optional(src) : std::nullopt, c.muted);
        // A SlotAction without a source is a click; its first field must equal the channel index
        // passed, here 0.
        const bool changed = apply_slot_actions(ch, 0, {SlotAction{0, 0, std::nullopt}});
        EXPECT_TRUE(changed);
        EXPECT_EQ(ch.assignments[0].assigned.has_value(), c.assigned_after) << c.assigned << c.muted;
        EXPECT_EQ(ch.assignments[0].muted, c.muted_after) << c.assigned << c.muted;
        if (c.assigned_after) {
            EXPECT_EQ(*ch.assignments[0].assigned, src);
        }
    }
}

TEST(ApplySlotActions, ADropAssignsACopyAndUnmutes) {
    SdiChannel ch = channel_with_one_slot(std::nullopt, true);
    const AudioSource src = DanteChannel{2, 5, false, "x"};
    // The drop also clears the slot's mute, which was set before.
    const bool changed = apply_slot_actions(ch, 4, {SlotAction{4, 0, src}});
    EXPECT_TRUE(changed);
    EXPECT_EQ(ch.assignments[0].assigned, src);
    EXPECT_FALSE(ch.assignments[0].muted);
}

TEST(ApplySlotActions, ActionsForAnotherChannelOrAMissingSlotAreDiscarded) {
    SdiChannel ch = SdiChannel::create(1, 2);
    const SdiChannel before = ch;
    // The channel is applied as index 1. The first action targets channel 0 and the third channel
    // 2; the second names slot 2, which the test treats as missing. All three are dropped, so
    // nothing changes and false is returned.
    const bool changed = apply_slot_actions(ch, 1,
                                            {SlotAction{0, 0, std::nullopt}, SlotAction{1, 2, std::nullopt},
                                             SlotAction{2, 1, AudioSource(WavesChannel{1, 1, false, ""})}});
    EXPECT_FALSE(changed);
    EXPECT_EQ(ch, before);
}

TEST(ApplySlotActions, ActionsApplyInOrderAndTwoClicksOnAnAssignedSlotClearIt) {
    SdiChannel ch = channel_with_one_slot(AudioSource(MadiChannel{1, 1, "L", false, ""}), false);
    // Only the final slot state matters here. The first click clears the source and mutes the
    // slot; the second unmutes it.
    static_cast<void>(apply_slot_actions(ch, 0, {SlotAction{0, 0, std::nullopt}, SlotAction{0, 0, std::nullopt}}));
    EXPECT_FALSE(ch.assignments[0].assigned.has_value());
    EXPECT_FALSE(ch.assignments[0].muted);
}

// The buzz-out record belongs to the source it was taken with.
TEST(ApplySlotActions, ADifferentSourceResetsTheBuzzOutRecordButKeepsNotes) {
    const AudioSource tested = MadiChannel{1, 1, "L", false, ""};
    const AudioSource tested_new_text = MadiChannel{1, 1, "L", true, "renamed"};  // same key
    const AudioSource other = MadiChannel{1, 1, "R", false, ""};
    enum Step { DropTested, DropTestedNewText, DropOther, ClickTwice, UnmuteHeld };
    const struct {
        const char* name;
        bool starts_assigned, starts_muted;
        Step step;
        bool reset;
    } cases[] = {
        {"same source again", true, false, DropTested, false},
        {"same key, other description", true, false, DropTestedNewText, false},
        {"another source", true, false, DropOther, true},
        {"another source onto a muted holder", true, true, DropOther, true},
        {"a source onto an empty slot", false, false, DropTested, true},
        {"mute and unmute", true, false, ClickTwice, false},
        {"unmute a muted holder", true, true, UnmuteHeld, false},
    };
    for (const auto& c : cases) {
        // Every case starts with a confirmed, Verified, time-stamped record and notes, so a reset
        // is visible in each field.
        SdiChannel ch = channel_with_one_slot(c.starts_assigned ? std::optional(tested) : std::nullopt, c.starts_muted);
        SdiAssignment& s = ch.assignments[0];
        s.confirmed = true;
        s.buzz_result = BuzzResult::Verified;
        s.buzz_updated_at = "2024-05-01T10:00:00+00:00";
        s.notes = "checked on desk 2";
        std::vector<SlotAction> actions;
        switch (c.step) {
            case DropTested: actions = {SlotAction{0, 0, tested}}; break;
            case DropTestedNewText: actions = {SlotAction{0, 0, tested_new_text}}; break;
            case DropOther: actions = {SlotAction{0, 0, other}}; break;
            case ClickTwice: actions = {SlotAction{0, 0, std::nullopt}, SlotAction{0, 0, std::nullopt}}; break;
            case UnmuteHeld: actions = {SlotAction{0, 0, std::nullopt}}; break;
        }
        const bool changed = apply_slot_actions(ch, 0, actions);
        EXPECT_TRUE(changed) << c.name;
        // A reset clears confirmed, sets the result back to Pending and empties the time stamp.
        EXPECT_EQ(s.confirmed, !c.reset) << c.name;
        EXPECT_EQ(s.buzz_result, c.reset ? BuzzResult::Pending : BuzzResult::Verified) << c.name;
        EXPECT_EQ(s.buzz_updated_at, c.reset ? "" : "2024-05-01T10:00:00+00:00") << c.name;
        EXPECT_EQ(s.notes, "checked on desk 2") << c.name;
    }
}

}  // namespace
