#include "app/updater/updater.hpp"

#include "app/version.hpp"

#ifndef TUMLET_UPDATE_HOST
#define TUMLET_UPDATE_HOST ""
#endif

namespace app::updater {
namespace {

// The base64 text of the maker's minisign public-key file, key id 2C37428A3B546129.
constexpr const char* kUpdatePublicKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgMkMzNzQyOEEzQjU0NjEyOQpSV1FwWVZRN2lrSTNMTFF2RWtCL3hoTU1sZ1hTV0"
    "VHSGpTSThvSjQ3Q2VkQlNnQ2JMRlpTbG5Lago=";

}  // namespace

std::vector<std::string> update_endpoints(std::string_view host) {
    // Never "https:///...": without a host there is no feed to ask.
    if (host.empty()) return {};
    return {"https://" + std::string(host) + "/api/packages/public/generic/tumlet/latest/update.json"};
}

sorlet::updater::Updater updater() {
    return sorlet::updater::Updater{
        sorlet::updater::UpdaterConfig{update_endpoints(TUMLET_UPDATE_HOST), kUpdatePublicKey, kProgramVersion}};
}

}  // namespace app::updater
