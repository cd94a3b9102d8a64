/*
 * Drives the update check and the installation between frames. The two start functions move
 * update_status to Checking or Installing and start a worker through update_workers.
 * poll_update_channels runs once per frame: it takes a finished result off its receiver and turns
 * it into the next status and, where fitting, a notification. stop_update_install asks a running
 * installation to stop and waits for a bounded time. The receivers and the stop handle are set
 * only while their worker runs and are reset when its result is taken.
 */
#include "app/app.hpp"
#include "app/updater/update_workers.hpp"
#include "app/updater/updater.hpp"

namespace app {

using updater::UpdateInfo;
using updater::UpdateStatus;

namespace {

// Run on the worker thread once its result is sent, so the loop draws it at once. The
// worker shares the handle: it may finish after the loop, and the handle, are closed.
sorlet::updater::ResultSent wake_loop(const std::shared_ptr<platform::WakeHandle>& waker) {
    return [waker] {
        if (waker) waker->wake();
    };
}

}  // namespace

void KorvoTumletApp::start_update_check(bool manual) {
    // A new check is refused while either worker runs, so the existing receiver is never replaced
    // while it is still waiting.
    if (update.update_status.is<UpdateStatus::Checking>() || update.update_status.is<UpdateStatus::Installing>())
        return;
    update.update_status = UpdateStatus::Checking{};
    update.update_check_manual = manual;
    update.update_check_rx = update_workers.spawn_check(updater::updater(), wake_loop(services.waker));
}

void KorvoTumletApp::start_update_install() {
    const auto* available = update.update_status.get_if<UpdateStatus::Available>();
    if (!available) return;
    // Copied before the assignment below, because `available` points into the variant that the
    // assignment replaces.
    UpdateInfo info = available->info;
    update.update_status = UpdateStatus::Installing{};
    // Each installation gets a new stop, which the worker and this state share.
    update.update_install_stop = std::make_shared<sorlet::updater::InstallStop>();
    update.update_install_rx = update_workers.spawn_install(updater::updater(), std::move(info),
                                                            wake_loop(services.waker), update.update_install_stop);
}

void KorvoTumletApp::stop_update_install() {
    if (!update.update_install_stop) return;
    // Bounded: a worker that has not finished by then is left to the end of the process.
    update.update_install_stop->request();
    update.update_install_stop->wait_finished(sorlet::updater::kInstallStopTime);
}

void KorvoTumletApp::poll_update_channels() {
    if (update.update_check_rx) {
        if (auto result = update.update_check_rx->try_take()) {
            // Reset first, so later frames do not poll a receiver that has been used up.
            update.update_check_rx.reset();
            if (!result->ok()) {
                update.update_status = UpdateStatus::CheckFailed{result->error().message};
                // A manual check only sets the status, which the window shows. The automatic
                // start-up check also notifies.
                if (!update.update_check_manual) notify("Update check failed.");
            } else if (!result->value()) {
                update.update_status = UpdateStatus::UpToDate{};
                if (!update.update_check_manual) notify("No updates available.");
            } else {
                update.update_status = UpdateStatus::Available{std::move(*result->value())};
                // A manual check that finds a release opens the window so the user can install it.
                // The start-up check only points to the menu.
                if (update.update_check_manual)
                    update.update_window_open = true;
                else
                    notify("Update available. Use Help -> Check for Updates...");
            }
        }
    }
    if (update.update_install_rx) {
        if (auto result = update.update_install_rx->try_take()) {
            update.update_install_rx.reset();
            // The stop is dropped with the receiver, so stop_update_install does nothing once the
            // installation has ended.
            update.update_install_stop.reset();
            if (result->ok()) {
                update.update_status = UpdateStatus::Installed{};
                notify("Update installed. Restart to finish.");
            } else {
                update.update_status = UpdateStatus::InstallFailed{result->error().message};
            }
        }
    }
    // Cleared before starting, so the start-up check is started once, on the first frame. If a
    // check is already running, start_update_check refuses, and the flag still stays cleared.
    if (update.startup_update_check_pending) {
        update.startup_update_check_pending = false;
        start_update_check(false);
    }
}

}  // namespace app
