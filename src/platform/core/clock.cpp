/*
 * One shared SystemClock, built on first call, serves every caller.
 */
#include "platform/core/clock.hpp"

namespace platform {

const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace platform
