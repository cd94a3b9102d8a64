#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/file_replacement.hpp"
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

// Streams the package into a new file beside `target` (refused at once where the folder takes
// no new file), checks its signature against the configured key from that file, then renames
// it over `target` with the old mode. Never writes into `target` itself; on any failure
// `target` is as it was and the new file is gone.
// `create` makes the new file (see FileReplacement). Once `stop` (when given) is set, the
// download ends and nothing is renamed: the result is an error and the new file is gone.
platform::Result<void> download_and_install(const Update& update, const std::filesystem::path& target,
                                            platform::CreateTemporary create = platform::open_temporary,
                                            const StopFlag* stop = nullptr);

// The program file to replace: "APPIMAGE" when set, else the running executable (named by
// the link `running_executable`) with its symbolic links resolved. Resolved once at start-up:
// once an installation has replaced the file, the link names a deleted file.
platform::Result<std::filesystem::path> installation_target(
    const std::filesystem::path& running_executable = "/proc/self/exe");

}  // namespace sorlet::updater
