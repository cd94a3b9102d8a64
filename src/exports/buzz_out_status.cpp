#include "exports/buzz_out_status.hpp"

#include "platform/core/utc_time.hpp"

namespace exports {

BuzzOutStatus analyze_buzz_out_status(const Document& doc, std::chrono::system_clock::time_point now) {
    // Grouping the slots by MADI channel decides nothing more than this: is there any MADI
    // slot, are all of them Verified, has any Failed.
    bool any = false, all_verified = true, any_failed = false;
    for (const SdiChannel& channel : doc.sdi_channels) {
        for (const SdiAssignment& slot : channel.assignments) {
            if (!slot.assigned || slot.assigned->get_if<MadiChannel>() == nullptr) continue;
            any = true;
            all_verified = all_verified && slot.buzz_result == BuzzResult::Verified;
            any_failed = any_failed || slot.buzz_result == BuzzResult::Failed;
        }
    }
    if (!any) return {std::string(kStatusNoMadi), std::nullopt};
    if (all_verified) {
        const auto modified = platform::parse_rfc3339(doc.config.modified_at);
        return {std::string(kStatusCompleted), platform::format_utc_minutes(modified.value_or(now))};
    }
    return {std::string(any_failed ? kStatusErrors : kStatusIncomplete), std::nullopt};
}

}  // namespace exports
