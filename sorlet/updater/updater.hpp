#pragma once
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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

// How long a stopped installation takes at most to end and remove its new file: its download
// notices the stop within about a second, stalled or not.
inline constexpr std::chrono::milliseconds kInstallStopTime{2000};

// Shared by one installation worker and its caller, who may ask it to stop and then wait, a
// bounded time, until the worker is done with its files.
class InstallStop {
public:
    // Returns at once: the download ends and the program file is left as it is.
    void request() noexcept { flag_.store(true); }
    bool requested() const noexcept { return flag_.load(); }
    const StopFlag& flag() const noexcept { return flag_; }

    // The worker's: the installation has ended; its new file is renamed into place or gone.
    void set_finished();
    // Whether the worker finished within `bound`.
    bool wait_finished(std::chrono::milliseconds bound);

private:
    StopFlag flag_{false};
    std::mutex mutex_;
    std::condition_variable finished_cv_;
    bool finished_ = false;
};

struct Updater {
    UpdaterConfig config;

    // Blocks on the network. `http` is the transport; its defaults are the program's.
    CheckResult check(const HttpOptions& http = {}) const;
    // Returns at once; a detached worker copies the settings, checks and sends one result.
    CheckReceiver spawn_check(ResultSent on_sent = {}, HttpOptions http = {}) const;
    // Returns at once; a detached worker installs `info.update` over `target` (the program
    // file as installation_target() found it at start-up; its error is the result) and sends
    // one result. The updater's own settings are not used. `stop`, when given, may end it
    // early (the result is then an error) and learns when the worker is done with its files.
    InstallReceiver spawn_install(UpdateInfo info, platform::Result<std::filesystem::path> target,
                                  ResultSent on_sent = {}, std::shared_ptr<InstallStop> stop = {}) const;
};

// libcurl and libsodium, once, before any thread starts. Never undone.
platform::Result<void> global_init();

}  // namespace sorlet::updater
