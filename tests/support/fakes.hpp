#pragma once
#include <atomic>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/updater/update_workers.hpp"
#include "platform/gui/services.hpp"

namespace testing_support {

// Scripted answers for the native dialogs; every call and message box is recorded.
class FakeDialogs final : public platform::Dialogs {
public:
    struct Call {
        enum Kind { Open, Save } kind;
        std::vector<platform::FileFilter> filters;
        std::optional<std::filesystem::path> folder;
        std::string proposed_name;
    };
    struct Box {
        platform::MessageLevel level;
        std::string title;
        std::string text;
    };

    std::deque<std::optional<std::filesystem::path>> answers;  // nullopt = the user cancels
    std::vector<Call> calls;
    std::vector<Box> boxes;

    std::optional<std::filesystem::path> pick_open_file(const std::vector<platform::FileFilter>& filters,
                                                        const std::optional<std::filesystem::path>& folder) override;
    std::optional<std::filesystem::path> pick_save_file(const std::vector<platform::FileFilter>& filters,
                                                        const std::optional<std::filesystem::path>& folder,
                                                        const std::string& proposed_name) override;
    void message_box(platform::MessageLevel level, const std::string& title, const std::string& text) override;

private:
    std::optional<std::filesystem::path> next_answer();
};

class FakeClock final : public platform::Clock {
public:
    std::chrono::system_clock::time_point utc{std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                                              std::chrono::hours{9} + std::chrono::minutes{26}};
    std::chrono::steady_clock::time_point mono{std::chrono::hours{1000}};

    std::chrono::system_clock::time_point now_utc() const override { return utc; }
    std::chrono::steady_clock::time_point now_monotonic() const override { return mono; }
    void advance(std::chrono::milliseconds d) {
        utc += d;
        mono += d;
    }
};

class FakeConsole final : public platform::Console {
public:
    std::vector<std::string> out_lines, err_lines;
    void out(std::string_view line) override { out_lines.emplace_back(line); }
    void err(std::string_view line) override { err_lines.emplace_back(line); }
};

class FakeOpener final : public platform::Opener {
public:
    std::vector<std::string> opened;
    std::optional<std::string> fail_with;  // the error text the next opens fail with
    platform::Result<void> open(const std::string& path_or_url) override {
        opened.push_back(path_or_url);
        if (fail_with) return platform::make_error(*fail_with);
        return {};
    }
};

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
