/*
 * Tests the glue between the application and its updater. Most tests use fake workers that record
 * each spawned check or install with its result sender, on_sent wake callback, config and stop
 * handle. A test pushes a result through that sender and draws frames so the application takes it,
 * then checks the status alternative, notifications, the "Check for Updates" window and whether
 * its buttons act. Two tests quit the application while an installation runs. One uses a worker
 * that never ends and the other uses real thread workers against a local HTTPS server, and both
 * check how long the quit takes and what it leaves behind.
 */
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "app/updater/update_workers.hpp"
#include "app/updater/updater.hpp"
#include "app/version.hpp"
#include "shell_fixture.hpp"
#include "sorlet/updater/local_https_server.hpp"
#include "sorlet/updater/minisign.hpp"
#include "sorlet/updater/minisign_maker.hpp"

using app::KorvoTumletApp;
using app::updater::UpdateInfo;
using app::updater::UpdateStatus;

namespace {

using sorlet::updater::CheckResult;
using sorlet::updater::InstallResult;

// Only the version varies between the releases the tests build; the URL and signature are fixed.
UpdateInfo release(const std::string& version) {
    UpdateInfo info;
    info.version = version;
    info.download_url = "https://updates.example/tumlet.AppImage";
    info.signature = "sig";
    return info;
}

class UpdateGlueTest : public ShellTest {
protected:
    // The driver hands this fake to the application, so each spawned check or install is appended
    // to checks or installs.
    testing_support::FakeUpdateWorkers& workers() { return ui->updates; }
    // Sends the result of the latest check and draws the frame that takes it.
    void finish_check(CheckResult result) {
        ASSERT_FALSE(workers().checks.empty());
        // A false return from send fails the test at this point.
        ASSERT_TRUE(workers().checks.back().tx.send(std::move(result)));
        ui->frames(2);
    }
    // Same as finish_check, but for the latest installation.
    void finish_install(InstallResult result) {
        ASSERT_FALSE(workers().installs.empty());
        ASSERT_TRUE(workers().installs.back().tx.send(std::move(result)));
        ui->frames(2);
    }
    // An absent notification reads as "", so the tests can compare plain strings.
    std::string notification() const { return app->notification.text.value_or(""); }
    // Reports whether clicking the label did anything: a new check, a new install, or a move to
    // another status alternative. The status is compared by variant index, so going from Available
    // to Available counts as nothing. A disabled button gives false, and so does one whose action
    // refuses to run.
    bool button_works(const char* label) {
        const std::size_t checks = workers().checks.size(), installs = workers().installs.size();
        const UpdateStatus::State before = app->update.update_status.state;
        ui->click("Check for Updates", label);
        ui->frames(2);
        return workers().checks.size() != checks || workers().installs.size() != installs ||
               before.index() != app->update.update_status.state.index();
    }
};

TEST_F(UpdateGlueTest, TheProgramsUpdaterSettings) {
    // An empty host gives no endpoints at all, and a host gives exactly one feed URL under it.
    EXPECT_TRUE(app::updater::update_endpoints("").empty()) << "no host, no feed";
    EXPECT_EQ(
        app::updater::update_endpoints("updates.example"),
        std::vector<std::string>{"https://updates.example/api/packages/public/generic/tumlet/latest/update.json"});
    const auto config = app::updater::updater().config;
    EXPECT_EQ(config.current_version, app::kProgramVersion);
    EXPECT_EQ(config.pubkey.size(), 152u);
    EXPECT_TRUE(sorlet::updater::parse_public_key(config.pubkey).ok());
}

TEST_F(UpdateGlueTest, AWorkerFinishingAfterTheLoopEndedWakesNothing) {
    start();
    ASSERT_EQ(workers().checks.size(), 1u);
    // The callback is copied out before the teardown, so it can still be called once the
    // application and driver are gone. One call wakes the loop once.
    const sorlet::updater::ResultSent on_sent = workers().checks[0].on_sent;
    ASSERT_TRUE(static_cast<bool>(on_sent));
    on_sent();
    EXPECT_EQ(ui->waker.wakes, 1);

    // The loop ends: the application and the services go, the handle is closed.
    const std::weak_ptr<platform::WakeHandle> handle = ui->wake_handle;
    app.reset();
    ui.reset();
    ASSERT_FALSE(handle.expired()) << "the worker's callback holds the handle, not the services";
    EXPECT_TRUE(handle.lock()->closed());
    on_sent();  // reaches nothing that is gone
}

TEST_F(UpdateGlueTest, StartUpCheckRunsOnTheFirstFrameOnly) {
    // The application is built by hand here rather than with start(), so the state before the
    // first frame can be seen.
    ui = std::make_unique<testing_support::UiDriver>();
    platform::CreationContext cc = ui->creation_context();
    app = KorvoTumletApp::create(cc, ui->updates);
    ui->set_app(app.get());
    EXPECT_TRUE(workers().checks.empty()) << "nothing before the first frame";
    ui->frame();
    ASSERT_EQ(workers().checks.size(), 1u);
    EXPECT_EQ(workers().checks[0].config, app::updater::updater().config);
    EXPECT_TRUE(app->update.update_status.is<UpdateStatus::Checking>());
    EXPECT_FALSE(app->update.update_check_manual);
    EXPECT_FALSE(app->update.startup_update_check_pending);
    EXPECT_FALSE(app->update.update_window_open);
    // The extra frames, before and after the result, show that no second check is started.
    ui->frames(3);
    finish_check(std::optional<UpdateInfo>{});
    ui->frames(3);
    EXPECT_EQ(workers().checks.size(), 1u) << "never again";
    EXPECT_FALSE(app->update.update_check_rx) << "dropped once its result arrived";
}

TEST_F(UpdateGlueTest, AutomaticChecksNotifyAndLeaveTheWindowClosed) {
    struct Case {
        const char* name;
        CheckResult result;
        // The expected variant index of the status: 2, 3 and 4 here go with the release, no-update
        // and error outcomes.
        std::size_t state;
        const char* notification;
    };
    Case cases[] = {
        {"no update", std::optional<UpdateInfo>{}, 3, "No updates available."},
        {"error", platform::make_error("No valid update endpoints configured."), 4, "Update check failed."},
        {"release", std::optional<UpdateInfo>{release("1.0.40")}, 2,
         "Update available. Use Help -> Check for Updates..."},
    };
    // Each case restarts the application. The release case comes last, so the checks after the
    // loop read its Available status.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        finish_check(std::move(c.result));
        EXPECT_EQ(app->update.update_status.state.index(), c.state);
        EXPECT_EQ(notification(), c.notification);
        EXPECT_FALSE(app->update.update_window_open);
        EXPECT_FALSE(ui->window_shown("Check for Updates"));
    }
    const auto* available = app->update.update_status.get_if<UpdateStatus::Available>();
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(available->info.version, "1.0.40");
}

TEST_F(UpdateGlueTest, ManualChecksShowTheirOutcomeInTheWindowOnly) {
    start();
    finish_check(std::optional<UpdateInfo>{});
    // This clears the start-up check's notification, so the later checks see only what the manual
    // check produced.
    app->notification.text.reset();

    // Opening the window from the menu starts a second check, flagged as manual.
    menu({"Help", "Check for Updates..."});
    EXPECT_TRUE(app->update.update_window_open);
    EXPECT_TRUE(ui->window_shown("Check for Updates"));
    ASSERT_EQ(workers().checks.size(), 2u);
    EXPECT_TRUE(app->update.update_check_manual);
    EXPECT_NE(ui->find("Check for Updates", "Checking for updates..."), nullptr);

    finish_check(platform::make_error("Request to https://updates.example failed"));
    EXPECT_FALSE(app->notification.text);
    // The failure line is drawn in pure red, and the error message appears under it.
    EXPECT_EQ(colour_of("Check for Updates", "Update check failed."), "FF0000");
    EXPECT_NE(ui->find("Check for Updates", "Request to https://updates.example failed"), nullptr);

    // A manual check that finds a release opens the window even when it was closed meanwhile.
    ui->click("Check for Updates", "Check Now");
    ui->frames(2);
    // The window is closed between the click and the result, to show that a found release opens it
    // again.
    app->update.update_window_open = false;
    finish_check(std::optional<UpdateInfo>{release("1.0.40")});
    EXPECT_TRUE(app->update.update_window_open);
    EXPECT_FALSE(app->notification.text);
}

TEST_F(UpdateGlueTest, AStartWhileCheckingChangesNothing) {
    start();  // the start-up check is running
    ASSERT_EQ(workers().checks.size(), 1u);
    menu({"Help", "Check for Updates..."});
    EXPECT_TRUE(app->update.update_window_open) << "the window opens all the same";
    EXPECT_EQ(workers().checks.size(), 1u);
    EXPECT_FALSE(app->update.update_check_manual) << "still the automatic check";
    // Neither the check count nor the status changes, so the click reads as doing nothing.
    EXPECT_FALSE(button_works("Check Now")) << "disabled while checking";

    // Its outcome is announced as an automatic one, and the open window shows it.
    finish_check(std::optional<UpdateInfo>{release("1.0.40")});
    EXPECT_EQ(notification(), "Update available. Use Help -> Check for Updates...");
    EXPECT_NE(ui->find("Check for Updates", "Update available: 1.0.40"), nullptr);
}

TEST_F(UpdateGlueTest, EachStateHasItsTextAndButtons) {
    UpdateInfo full = release("1.0.40");
    // The notes and the date hold "##" and a format directive, so each case checks that they are
    // drawn word for word.
    full.notes = "Faster ##checks %s";
    full.pub_date = "2025-01-31 9:05:00.0 +00:00:00";
    struct Case {
        UpdateStatus status;
        std::vector<std::string> texts;
        std::string red;  // the label drawn in red, if any
        bool check_now, install;
    };
    const Case cases[] = {
        {UpdateStatus::Idle{}, {"Ready to check for updates."}, "", true, false},
        {UpdateStatus::Checking{}, {"Checking for updates..."}, "", false, false},
        {UpdateStatus::Available{full},
         {"Update available: 1.0.40", "Published: 2025-01-31 9:05:00.0 +00:00:00",
          "Release notes:", "Faster ##checks %s"},
         "",
         true,
         true},
        {UpdateStatus::Available{release("1.0.41")}, {"Update available: 1.0.41"}, "", true, true},
        {UpdateStatus::UpToDate{}, {"You're up to date."}, "", true, false},
        {UpdateStatus::CheckFailed{"boom %n"},
         {"Update check failed.", "boom %n"},
         "Update check failed.",
         true,
         false},
        {UpdateStatus::Installing{}, {"Installing update..."}, "", false, false},
        {UpdateStatus::Installed{}, {"Update installed. Restart the app to finish."}, "", true, false},
        {UpdateStatus::InstallFailed{"disk full"},
         {"Update install failed.", "disk full"},
         "Update install failed.",
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0]);
        start();
        // With the start-up check flag, the check receiver and any result cleared, nothing
        // replaces the status set above while these frames are drawn.
        app->update.startup_update_check_pending = false;
        app->update.update_status = c.status;
        app->update.update_check_rx.reset();
        app->update.update_window_open = true;
        ui->frames(2);
        for (const std::string& text : c.texts) EXPECT_NE(ui->find("Check for Updates", text), nullptr) << text;
        if (!c.red.empty()) {
            EXPECT_EQ(colour_of("Check for Updates", c.red), "FF0000");
        }
        // Only the full Available case has more than two texts and no red label. The failure cases
        // have exactly two texts and a red one, and all the others have one text.
        const bool has_notes = c.texts.size() > 2 && c.red.empty();
        EXPECT_EQ(ui->find("Check for Updates", "Release notes:") != nullptr, has_notes);
        // Clicking Install can move the status, so it is set back before Check Now is tried.
        EXPECT_EQ(button_works("Install Update"), c.install);
        app->update.update_status = c.status;
        ui->frames(2);
        // While installing the button is enabled but refused by the check itself.
        EXPECT_EQ(button_works("Check Now"), c.check_now && !c.status.is<UpdateStatus::Installing>());
    }
}

TEST_F(UpdateGlueTest, InstallingTakesTheOfferedReleaseOnce) {
    start();
    finish_check(std::optional<UpdateInfo>{release("1.0.40")});
    app->update.update_window_open = true;
    ui->frames(2);
    ui->click("Check for Updates", "Install Update");
    ui->frames(2);
    ASSERT_EQ(workers().installs.size(), 1u);
    EXPECT_EQ(workers().installs[0].info.version, "1.0.40");
    // The installation gets the wake callback, and calling it once adds exactly one wake.
    ASSERT_TRUE(static_cast<bool>(workers().installs[0].on_sent)) << "the loop is woken by the result";
    const int wakes = ui->waker.wakes;
    workers().installs[0].on_sent();
    EXPECT_EQ(ui->waker.wakes, wakes + 1);
    EXPECT_TRUE(app->update.update_status.is<UpdateStatus::Installing>());
    EXPECT_FALSE(button_works("Install Update")) << "a second click starts nothing";

    app->notification.text.reset();
    finish_install(platform::make_error("The update signature does not match the downloaded package"));
    EXPECT_TRUE(app->update.update_status.is<UpdateStatus::InstallFailed>());
    EXPECT_FALSE(app->notification.text) << "a failed installation only shows in the window";
    // The install receiver is dropped once its result has arrived.
    EXPECT_FALSE(app->update.update_install_rx);

    // After a check offers the release again, a successful installation is announced.
    ui->click("Check for Updates", "Check Now");
    ui->frames(2);
    finish_check(std::optional<UpdateInfo>{release("1.0.40")});
    ui->click("Check for Updates", "Install Update");
    ui->frames(2);
    finish_install(InstallResult{});
    EXPECT_TRUE(app->update.update_status.is<UpdateStatus::Installed>());
    // The announcement is worded differently from the window's "Restart the app" text.
    EXPECT_EQ(notification(), "Update installed. Restart to finish.");
}

// An installation whose worker never ends, as one stuck where no stop reaches it.
class NeverEndingInstalls final : public app::updater::UpdateWorkers {
public:
    std::shared_ptr<sorlet::updater::InstallStop> stop;
    // Nothing ever sends on the returned channel, so no check result arrives.
    sorlet::updater::CheckReceiver spawn_check(const sorlet::updater::Updater&, sorlet::updater::ResultSent) override {
        return sorlet::updater::make_channel<CheckResult>().second;
    }
    sorlet::updater::InstallReceiver spawn_install(const sorlet::updater::Updater&, UpdateInfo,
                                                   sorlet::updater::ResultSent,
                                                   std::shared_ptr<sorlet::updater::InstallStop> s) override {
        // The stop handle is kept, so the test can see that quitting requested it.
        stop = std::move(s);
        return sorlet::updater::make_channel<InstallResult>().second;
    }
};

TEST_F(UpdateGlueTest, QuittingDuringAnInstallationStopsItAndWaitsABoundedTime) {
    start();
    finish_check(std::optional<UpdateInfo>{release("1.0.40")});
    app->start_update_install();
    ASSERT_EQ(workers().installs.size(), 1u);
    // The copied shared_ptr keeps the stop handle alive after the application is reset.
    const auto stop = workers().installs[0].stop;
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->requested());
    // Resetting the application is the quit, and it must request the stop.
    app.reset();
    EXPECT_TRUE(stop->requested());

    // A worker that never finishes holds the quit up for the bound and no longer.
    NeverEndingInstalls never;
    ui = std::make_unique<testing_support::UiDriver>();
    platform::CreationContext cc = ui->creation_context();
    app = KorvoTumletApp::create(cc, never);
    // The status is set directly to an offered release, which gives start_update_install a release
    // to take without drawing a frame.
    app->update.update_status = UpdateStatus::Available{release("1.0.40")};
    app->start_update_install();
    ASSERT_NE(never.stop, nullptr);
    const auto begin = std::chrono::steady_clock::now();
    app.reset();
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_TRUE(never.stop->requested());
    EXPECT_GE(took, sorlet::updater::kInstallStopTime);
    // The quit waits at least the stop bound and ends within half a second after it.
    EXPECT_LT(took, sorlet::updater::kInstallStopTime + std::chrono::milliseconds(500));
}

TEST_F(UpdateGlueTest, QuittingDuringAStalledDownloadRemovesThePackageBesideTheProgram) {
    namespace fs = std::filesystem;
    // The updater library's global setup has to succeed before the real HTTPS request below.
    ASSERT_TRUE(sorlet::updater::global_init().ok());
    sorlet_test::LocalHttpsServer server;
    ASSERT_TRUE(server.running()) << "the local HTTPS server did not start";
    const sorlet_test::MinisignKey key = sorlet_test::make_minisign_key();
    // The package request gets its headers and one byte, then nothing for 20 s.
    std::ofstream(server.root() / "stalled.json")
        << R"({"version":"1.0.40","url":"https://127.0.0.1:{PORT}/stall","signature":")" + key.sign("package") +
               R"(","format":"appimage"})";
    sorlet::updater::HttpOptions trusted;
    trusted.ca_file = server.ca_file().string();
    // The feed, the test key and a current version of "1.0.39" make the check offer "1.0.40". The
    // CA file lets the request accept the local server's certificate.
    auto found = sorlet::updater::Updater{{{server.url("/files/stalled.json")}, key.pubkey(), "1.0.39"}}.check(trusted);
    // The result must be ok and must hold a release; otherwise the message says which of the two
    // failed.
    ASSERT_TRUE(found.ok() && found.value()) << (found.ok() ? "no update" : found.error().message);

    const testing_support::ScratchDir folder("tumlet-update-quit");
    const fs::path program = folder.path() / "Tumlet.AppImage";
    std::ofstream(program) << "old program";
    ::chmod(program.c_str(), 0755);
    // These are real thread workers aimed at that program path, not the fake ones.
    const auto workers = app::updater::make_thread_update_workers(program);
    ui = std::make_unique<testing_support::UiDriver>();
    platform::CreationContext cc = ui->creation_context();
    // No frame is drawn: the start-up check would ask the program's own update server.
    app = KorvoTumletApp::create(cc, *workers);
    app->update.update_status = UpdateStatus::Available{std::move(*found.value())};
    app->start_update_install();

    // This lists the ".tumlet-*.tmp" files in the folder, which are the partial package downloads.
    const auto new_files = [&] {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".tumlet-") && name.ends_with(".tmp")) out.push_back(entry.path());
        }
        return out;
    };
    bool stalled = false;
    // It polls every 10 ms for up to 1000 tries, 10 s in all, until exactly one temporary file of
    // exactly one byte exists: the point where the server stalls.
    for (int i = 0; i < 1000 && !stalled; ++i) {
        const auto files = new_files();
        std::error_code ec;
        stalled = files.size() == 1 && fs::file_size(files[0], ec) == 1;
        if (!stalled) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(stalled) << "the download did not begin within 10 s";

    const auto begin = std::chrono::steady_clock::now();
    app.reset();
    const auto took = std::chrono::steady_clock::now() - begin;
    // Unlike the never-ending worker above, a stalled download is stopped before the bound runs
    // out instead of being waited out.
    EXPECT_LT(took, sorlet::updater::kInstallStopTime);
    EXPECT_TRUE(new_files().empty()) << "the package is gone when the quit ends";
    std::ifstream in(program);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The quit leaves the old program byte for byte as it was.
    EXPECT_EQ(bytes.str(), "old program");
}

TEST_F(UpdateGlueTest, SeparatorsKeepTheirSpacing) {
    start();
    UpdateInfo with_notes = release("1.0.40");
    with_notes.notes = "Faster checks";
    app->update.update_status = UpdateStatus::Available{with_notes};
    app->update.update_window_open = true;
    ui->frames(3);
    // Between the items around each separator: 6 points and the item spacing after each of
    // the four items in the gap (the line above, the spaces around the separator, the line).
    const float gap = 6.0f + 4 * ImGui::GetStyle().ItemSpacing.y;
    struct Pair {
        const char* above;
        const char* below;
    };
    for (const Pair& p : {Pair{"Update available: 1.0.40", "Release notes:"}, Pair{"Faster checks", "Check Now"}}) {
        SCOPED_TRACE(p.below);
        const testing_support::RecordedItem* above = ui->find("Check for Updates", p.above);
        const testing_support::RecordedItem* below = ui->find("Check for Updates", p.below);
        ASSERT_NE(above, nullptr);
        ASSERT_NE(below, nullptr);
        // The vertical gap between each pair must equal the computed spacing.
        EXPECT_FLOAT_EQ(below->rect.Min.y - above->rect.Max.y, gap);
    }
}

TEST_F(UpdateGlueTest, OnlyCloseClosesTheWindow) {
    start();
    menu({"Help", "Check for Updates..."});
    // Escape must leave the window open; only the Close button closes it.
    ui->key(ImGuiKey_Escape);
    ui->frames(2);
    EXPECT_TRUE(app->update.update_window_open);
    ui->click("Check for Updates", "Close");
    ui->frames(2);
    EXPECT_FALSE(app->update.update_window_open);
    EXPECT_FALSE(ui->window_shown("Check for Updates"));
}

}  // namespace
