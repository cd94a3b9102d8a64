#include "models/routing_configuration.hpp"

#include "platform/core/utc_time.hpp"

RoutingConfiguration RoutingConfiguration::make_default(const platform::Clock& clock) {
    RoutingConfiguration c;
    c.name = kDefaultConfigurationName;
    c.created_at = platform::format_rfc3339_utc(clock.now_utc());
    c.modified_at = platform::format_rfc3339_utc(clock.now_utc());
    return c;
}
