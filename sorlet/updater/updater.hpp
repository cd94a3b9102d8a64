#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.hpp"
#include "sorlet/updater/channel.hpp"
#include "sorlet/updater/client.hpp"
#include "sorlet/updater/http_client.hpp"

// Asks a release feed for a newer version and installs an offered one, each on a worker
// thread of its own that reports one result through a channel. Knows nothing of the program.
namespace sorlet::updater {

struct UpdaterConfig {
    std::vector<std::string> endpoints;  // feed URLs; may hold {{current_version}}, {{target}}, {{arch}}
    std::string pubkey;                  // base64 text of a minisign public-key file
    std::string current_version;         // semantic-version text of the running program

    friend bool operator==(const UpdaterConfig&, const UpdaterConfig&) = default;
};

// One offered release. The texts are for display; only `update` installs.
struct UpdateInfo {
    std::string version;
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;  // "2025-01-31 9:05:00.0 +00:00:00"
    std::string download_url;
    std::string signature;
    Update update;
};

// Error, no update (nullopt) or an offered release.
using CheckResult = platform::Result<std::optional<UpdateInfo>>;
using InstallResult = platform::Result<void>;
using CheckReceiver = Receiver<CheckResult>;
using InstallReceiver = Receiver<InstallResult>;

// Run on the worker thread after its result was sent; the caller's way to be woken.
using ResultSent = std::function<void()>;

struct Updater {
    UpdaterConfig config;

    // Blocks on the network. `http` is the transport; its defaults are the program's.
    CheckResult check(const HttpOptions& http = {}) const;
    // Returns at once; a detached worker copies the settings, checks and sends one result.
    CheckReceiver spawn_check(ResultSent on_sent = {}, HttpOptions http = {}) const;
    // Returns at once; a detached worker installs `info.update` over `target` (the program
    // file as installation_target() found it at start-up; its error is the result) and sends
    // one result. The updater's own settings are not used.
    InstallReceiver spawn_install(UpdateInfo info, platform::Result<std::filesystem::path> target,
                                  ResultSent on_sent = {}) const;
};

// libcurl and libsodium, once, before any thread starts. Never undone.
platform::Result<void> global_init();

}  // namespace sorlet::updater
