/*
 * Runs the update check and the install on background threads and hands each result back through a
 * channel. Updater::check validates endpoints and the current version, calls check_for_update, and
 * turns a found update into an UpdateInfo with display text. spawn_check and spawn_install wrap
 * their work in spawn_worker. An install may carry an InstallStop: its flag can end the download,
 * and it is marked finished when the work is destroyed, so a caller can wait_finished with a
 * bound. global_init must succeed first.
 */
#include "sorlet/updater/updater.hpp"

#include <curl/curl.h>
#include <fmt/format.h>
#include <sodium.h>

#include <exception>
#include <memory>
#include <thread>

#include "sorlet/updater/endpoints.hpp"
#include "sorlet/updater/release_date.hpp"

namespace sorlet::updater {
namespace {

// Starts `work` on a detached thread that always sends exactly one result: the work's, an
// error for an exception, or an error when no thread can be started.
template <class T, class Work>
Receiver<T> spawn_worker(Work work, ResultSent on_sent) {
    auto [tx, rx] = make_channel<T>();
    // The sender is shared so that, if starting the thread throws after the job was moved away,
    // the outer copy can still send the error.
    auto sender = std::make_shared<Sender<T>>(std::move(tx));
    auto job = [sender, work = std::move(work), on_sent = std::move(on_sent)]() mutable {
        std::optional<T> result;
        try {
            result.emplace(work());
        } catch (const std::exception& e) {
            result.emplace(platform::make_error(fmt::format("Update worker failed: {}", e.what())));
        } catch (...) {}
        if (!result) result.emplace(platform::make_error("Update worker ended without a result"));
        const bool sent = sender->send(std::move(*result));
        // on_sent runs on the worker thread only when send reported success, and its exceptions
        // are swallowed for the same reason.
        if (sent && on_sent) {
            try {
                on_sent();
            } catch (...) {}
        }
    };
    try {
        // If construction throws, the work is destroyed without having run, and for an install
        // that destruction runs FinishOnDestruction and marks the stop finished.
        std::thread(std::move(job)).detach();
    } catch (const std::exception& e) {
        sender->send(platform::make_error(fmt::format("Could not start the update worker: {}", e.what())));
    }
    // rx is a structured binding, which is not moved implicitly on return, hence the explicit
    // move.
    return std::move(rx);
}

// Tells the caller that the worker is done with its files once the work is destroyed: after
// it ran, or when no thread could be started for it.
class FinishOnDestruction {
public:
    explicit FinishOnDestruction(std::shared_ptr<InstallStop> stop) : stop_(std::move(stop)) {}
    // A moved-from instance holds a null pointer, so only the last owner marks the stop finished.
    FinishOnDestruction(FinishOnDestruction&&) noexcept = default;
    FinishOnDestruction& operator=(FinishOnDestruction&&) = delete;
    ~FinishOnDestruction() {
        if (stop_) stop_->set_finished();
    }
    // Without an InstallStop the download gets a null flag and cannot be stopped.
    const StopFlag* flag() const { return stop_ ? &stop_->flag() : nullptr; }

private:
    std::shared_ptr<InstallStop> stop_;
};

}  // namespace

void InstallStop::set_finished() {
    {
        // finished_ changes under the mutex so a waiter cannot miss it between its check and its
        // wait; the notification follows the lock's release.
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finished_cv_.notify_all();
}

bool InstallStop::wait_finished(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    // True once finished, at once if it already was; false when bound elapses first. The predicate
    // also absorbs spurious wakeups.
    return finished_cv_.wait_for(lock, bound, [this] { return finished_; });
}

CheckResult Updater::check(const HttpOptions& http) const {
    // An empty endpoint list or a bad current version is an error before any request, not "no
    // update".
    std::vector<std::string> urls = parse_endpoints(config.endpoints);
    if (urls.empty()) return platform::make_error("No valid update endpoints configured.");
    auto current = parse_version(config.current_version);
    if (!current) return platform::make_error(fmt::format("Invalid version: {}", current.error().message));

    auto found = check_for_update(current.value(), ClientConfig{std::move(urls), config.pubkey, http});
    if (!found) return found.error();
    // A successful check without an update is an empty optional, distinct from an error.
    if (!found.value()) return std::optional<UpdateInfo>{};
    Update& update = *found.value();
    UpdateInfo info;
    info.version = update.release.version_text;
    info.notes = update.release.notes;
    // pub_date is filled only when the release has a date, written at the feed's own offset.
    if (update.release.pub_date) info.pub_date = release_date_text(*update.release.pub_date);
    info.download_url = update.release.url;
    info.signature = update.release.signature;
    info.update = std::move(update);
    return std::optional<UpdateInfo>(std::move(info));
}

CheckReceiver Updater::spawn_check(ResultSent on_sent, HttpOptions http) const {
    // The worker holds its own Updater built from config, so it never refers to this object after
    // spawn_check returns.
    return spawn_worker<CheckResult>([copy = Updater{config}, http = std::move(http)] { return copy.check(http); },
                                     std::move(on_sent));
}

InstallReceiver Updater::spawn_install(UpdateInfo info, platform::Result<std::filesystem::path> target,
                                       ResultSent on_sent, std::shared_ptr<InstallStop> stop) const {
    return spawn_worker<InstallResult>(
        [update = std::move(info.update), target = std::move(target),
         finish = FinishOnDestruction(std::move(stop))]() -> InstallResult {
            // A target that could not be determined is reported through the channel like any other
            // install error, from the started worker.
            if (!target) return target.error();
            return download_and_install(update, target.value(), platform::open_temporary, finish.flag());
        },
        std::move(on_sent));
}

// http_get needs libcurl and the signature checks need libsodium. libcurl is set up first, so a
// libsodium failure leaves it initialised; sodium_init returns 1 when already initialised, which
// counts as success.
platform::Result<void> global_init() {
    if (const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
        return platform::make_error(fmt::format("Could not initialise libcurl: {}", curl_easy_strerror(rc)));
    if (sodium_init() < 0) return platform::make_error("Could not initialise libsodium");
    return {};
}

}  // namespace sorlet::updater
