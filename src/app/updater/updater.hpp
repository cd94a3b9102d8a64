#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sorlet/updater/updater.hpp"

namespace app::updater {

// The release feed on the update server `host`; none when no host is configured.
std::vector<std::string> update_endpoints(std::string_view host);

// A new updater with the program's settings: the configured feed, the built-in
// signature key and the program's version.
sorlet::updater::Updater updater();

}  // namespace app::updater
