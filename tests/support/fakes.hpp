#pragma once
#include <atomic>
#include <utility>
#include <vector>

#include "app/updater/update_workers.hpp"
#include "platform/gui/services.hpp"
#include "support/desktop_fakes.hpp"

// The GUI services' fakes; the desktop ones come with desktop_fakes.hpp.
namespace testing_support {

class FakeTextures final : public platform::Textures {
public:
    int next = 1;
    int live = 0;
    std::pair<int, int> last_size;  // width, height of the last texture made
    void* create_rgba(const unsigned char*, int width, int height) override {
        ++live;
        last_size = {width, height};
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(next++));
    }
    void destroy(void*) override { --live; }
};

// Counts wakes; any thread may call it, as with the real one.
class FakeWaker final : public platform::Waker {
public:
    std::atomic<int> wakes{0};
    void wake() override { ++wakes; }
};

// Starts no thread: each spawn hands back a receiver whose sending end the test keeps, with
// the updater settings and the callback it was given.
class FakeUpdateWorkers final : public app::updater::UpdateWorkers {
public:
    struct Check {
        sorlet::updater::UpdaterConfig config;
        sorlet::updater::ResultSent on_sent;
        sorlet::updater::Sender<sorlet::updater::CheckResult> tx;
    };
    struct Install {
        sorlet::updater::UpdaterConfig config;
        sorlet::updater::UpdateInfo info;
        sorlet::updater::ResultSent on_sent;
        sorlet::updater::Sender<sorlet::updater::InstallResult> tx;
        std::shared_ptr<sorlet::updater::InstallStop> stop;
    };
    std::vector<Check> checks;
    std::vector<Install> installs;

    sorlet::updater::CheckReceiver spawn_check(const sorlet::updater::Updater& updater,
                                               sorlet::updater::ResultSent on_sent) override {
        auto [tx, rx] = sorlet::updater::make_channel<sorlet::updater::CheckResult>();
        checks.push_back(Check{updater.config, std::move(on_sent), std::move(tx)});
        return std::move(rx);
    }
    sorlet::updater::InstallReceiver spawn_install(const sorlet::updater::Updater& updater,
                                                   sorlet::updater::UpdateInfo info,
                                                   sorlet::updater::ResultSent on_sent,
                                                   std::shared_ptr<sorlet::updater::InstallStop> stop) override {
        auto [tx, rx] = sorlet::updater::make_channel<sorlet::updater::InstallResult>();
        // No thread, no file: there is nothing a stop would wait for.
        if (stop) stop->set_finished();
        installs.push_back(
            Install{updater.config, std::move(info), std::move(on_sent), std::move(tx), std::move(stop)});
        return std::move(rx);
    }
};

// The deferred close of the real loop: a close sent in one frame is seen by the next.
class FakeViewport final : public platform::Viewport {
public:
    bool os_close = false;  // the window's close button was pressed
    bool exited = false;    // the loop would have ended after the last frame

    void begin_frame() {
        requested_ = os_close || pending_;
        os_close = pending_ = cancelled_ = false;
    }
    void end_frame() {
        if (requested_ && !cancelled_) exited = true;
    }
    bool close_requested() const override { return requested_; }
    void send_close() override { pending_ = true; }
    void cancel_close() override { cancelled_ = true; }
    bool close_pending() const { return pending_; }

private:
    bool requested_ = false, pending_ = false, cancelled_ = false;
};

}  // namespace testing_support
