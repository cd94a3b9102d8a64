#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "models/document.hpp"

namespace exports {

// The four status words; the reports compare them as exact texts.
inline constexpr std::string_view kStatusCompleted = "Completed";
inline constexpr std::string_view kStatusErrors = "Errors/Incomplete";
inline constexpr std::string_view kStatusIncomplete = "Incomplete";
inline constexpr std::string_view kStatusNoMadi = "No MADI Assignments";

struct BuzzOutStatus {
    std::string word;
    std::optional<std::string> time;  // only for "Completed": "YYYY-MM-DD HH:MM UTC"

    friend bool operator==(const BuzzOutStatus&, const BuzzOutStatus&) = default;
};

// How far the buzz-out test has come, from the results stored in the slots. Only slots that
// hold a MADI source count, muted slots and disabled channels included. The time of a
// completed test is the header's `modified_at` in UTC, or `now` when that is empty or not
// RFC 3339.
BuzzOutStatus analyze_buzz_out_status(const Document& doc, std::chrono::system_clock::time_point now);

}  // namespace exports
