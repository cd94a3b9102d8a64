/*
 * Checks analyze_buzz_out_status, which turns the buzz results of slots holding MADI sources into
 * a status word and, when all are verified, a UTC time. Slots of other kinds, or without a source,
 * play no part. Each case puts its slots into the second SDI channel of a fresh document and
 * passes a fixed clock, which supplies the time when modified_at is empty or unreadable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "exports/buzz_out_status.hpp"

namespace {

using namespace std::chrono;

// Builds a numbered slot with the given source, buzz result and mute flag.
SdiAssignment slot(std::optional<AudioSource> source, BuzzResult result, bool muted = false) {
    SdiAssignment s = SdiAssignment::numbered(1);
    s.assigned = std::move(source);
    s.buzz_result = result;
    s.muted = muted;
    return s;
}

const AudioSource m1{MadiChannel{1, 1, "L", false, ""}};
const AudioSource m2{MadiChannel{1, 2, "", false, ""}};
const AudioSource dante{DanteChannel{1, 1, false, ""}};
const AudioSource aes{AesChannel{1, "L", false, ""}};

TEST(BuzzOutStatus, WordAndTimeFromTheSlots) {
    // A fixed clock of 09:05:59 on 2025-01-31 makes the fallback time known; seconds are dropped
    // in the output.
    const auto now = sys_days{2025y / January / 31} + hours{9} + minutes{5} + seconds{59};
    struct Case {
        const char* what;
        std::vector<SdiAssignment> slots;
        bool disabled;
        const char* modified_at;
        exports::BuzzOutStatus expected;
    };
    // No MADI slots gives "No MADI Assignments"; any failure gives "Errors/Incomplete"; otherwise
    // any slot not verified gives "Incomplete"; all verified gives "Completed". An offset time is
    // shifted to UTC, so 23:30+02:00 shows as 21:30.
    const Case cases[] = {
        {"no slots", {}, false, "", {"No MADI Assignments", std::nullopt}},
        {"only other kinds",
         {slot(dante, BuzzResult::Failed), slot(std::nullopt, BuzzResult::Verified)},
         false,
         "",
         {"No MADI Assignments", std::nullopt}},
        {"all MADI verified, others failed, offset shown in UTC",
         {slot(m1, BuzzResult::Verified), slot(dante, BuzzResult::Failed), slot(aes, BuzzResult::Pending),
          slot(m2, BuzzResult::Verified)},
         false,
         "2024-05-01T23:30:00+02:00",
         {"Completed", "2024-05-01 21:30 UTC"}},
        {"completed, empty modified_at takes the clock",
         {slot(m1, BuzzResult::Verified)},
         false,
         "",
         {"Completed", "2025-01-31 09:05 UTC"}},
        {"completed, invalid modified_at takes the clock",
         {slot(m1, BuzzResult::Verified)},
         false,
         "yesterday",
         {"Completed", "2025-01-31 09:05 UTC"}},
        {"muted slot of a disabled channel still counts",
         {slot(m1, BuzzResult::Verified, true)},
         true,
         "2024-01-01T00:00:00Z",
         {"Completed", "2024-01-01 00:00 UTC"}},
        {"same channel twice, one pending",
         {slot(m1, BuzzResult::Verified), slot(m1, BuzzResult::Pending)},
         false,
         "",
         {"Incomplete", std::nullopt}},
        {"all skipped",
         {slot(m1, BuzzResult::Skipped), slot(m2, BuzzResult::Skipped)},
         false,
         "",
         {"Incomplete", std::nullopt}},
        {"failed and skipped",
         {slot(m1, BuzzResult::Failed), slot(m2, BuzzResult::Skipped)},
         false,
         "",
         {"Errors/Incomplete", std::nullopt}},
        {"failed among verified",
         {slot(m1, BuzzResult::Verified), slot(m2, BuzzResult::Failed, true)},
         false,
         "",
         {"Errors/Incomplete", std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        doc.config.modified_at = c.modified_at;
        // The completion record plays no part.
        doc.config.buzz_out_completed_by = "";
        SdiChannel channel = SdiChannel::create(1, 0);
        channel.enabled = !c.disabled;
        channel.assignments = c.slots;
        // The first channel's two slots hold no source, so they never change the outcome.
        doc.sdi_channels.push_back(SdiChannel::create(2, 2));
        doc.sdi_channels.push_back(channel);
        // The clock value is cast to system_clock's own duration to match the function's
        // parameter.
        EXPECT_EQ(exports::analyze_buzz_out_status(doc, time_point_cast<system_clock::duration>(now)), c.expected);
    }
}

}  // namespace
