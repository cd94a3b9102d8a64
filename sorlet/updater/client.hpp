#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.hpp"
#include "sorlet/updater/feed.hpp"
#include "sorlet/updater/http_client.hpp"
#include "sorlet/updater/semver.hpp"

// The self-update client: reads the feed, downloads, verifies and replaces the program file.
namespace sorlet::updater {

inline constexpr std::uint64_t kMaxFeedBytes = 16ull << 20;
inline constexpr std::uint64_t kMaxPackageBytes = 2ull << 30;

struct ClientConfig {
    std::vector<std::string> endpoints;  // parsed absolute URLs, consulted in order
    std::string pubkey;                  // base64 text of a minisign public-key file
    HttpOptions http;
};

// An offered release with what installing it needs: the key and transport it was found with.
struct Update {
    FeedRelease release;
    ClientConfig config;
};

// Asks each endpoint in turn (placeholders filled in): 204 is no update; a 2xx release
// document newer than `current` is an update, an equal or older one is none. The first
// endpoint that answers so decides; when none does, the last failure is the error.
platform::Result<std::optional<Update>> check_for_update(const Version& current, const ClientConfig& config);

// Downloads the package, checks its signature against the configured key in full, then
// replaces `target` atomically, keeping its mode. Nothing is written unless every check passed.
platform::Result<void> download_and_install(const Update& update, const std::filesystem::path& target);

// The program file to replace: "APPIMAGE" when set, else the running executable with its
// symbolic links resolved.
platform::Result<std::filesystem::path> installation_target();

}  // namespace sorlet::updater
