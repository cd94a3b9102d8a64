// Feeds arbitrary bytes to the release feed reader. An accepted release must name an https
// package, keep a version that reads again the same, and have a date that renders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sorlet/updater/endpoints.hpp"
#include "sorlet/updater/feed.hpp"
#include "sorlet/updater/release_date.hpp"
#include "sorlet/updater/semver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorlet::updater;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto release = parse_feed(text, "linux-x86_64", "appimage");
    if (!release) return 0;

    if (!is_https_url(release->url)) std::abort();
    const auto again = parse_version(release->version_text);
    if (!again || compare_versions(again.value(), release->version) != 0) std::abort();
    if (release->pub_date && release_date_text(*release->pub_date).empty()) std::abort();
    return 0;
}
