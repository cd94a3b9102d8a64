#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.hpp"
#include "sorlet/updater/release_date.hpp"
#include "sorlet/updater/semver.hpp"

namespace sorlet::updater {

// One release as the feed describes it for this platform.
struct FeedRelease {
    Version version;
    std::string version_text;  // as given, without leading "v"s
    std::optional<std::string> notes;
    std::optional<ReleaseDate> pub_date;
    std::string url;
    std::string signature;
};

// A release document: `version`, optional `notes` and `pub_date`, and `url`, `signature`
// and `format` either at the top level or in `platforms` under `platform_key`. `format` must
// be `format` ("appimage" here). The errors say what is wrong.
platform::Result<FeedRelease> parse_feed(std::string_view json, std::string_view platform_key, std::string_view format);

}  // namespace sorlet::updater
