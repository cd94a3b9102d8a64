/*
 * Formats a MADI channel for reports as major.minor and side; for example 1, 5 and "B" give "1.5
 * B".
 */
#include "exports/madi_report_label.hpp"

#include <fmt/format.h>

namespace exports {

std::string madi_report_label(const MadiChannel& channel) {
    return fmt::format("{}.{} {}", channel.major, channel.minor, channel.side);
}

}  // namespace exports
