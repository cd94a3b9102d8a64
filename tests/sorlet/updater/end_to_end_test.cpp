/*
 * Runs the updater against a local HTTPS server that serves fixed feeds and a signed package,
 * covering update checks, downloads to a file and the replacement of a program file.
 * SetUpTestSuite makes one signing key and one server for the whole suite and writes every feed
 * and package into the server's root before any test runs. Each test then works in its own
 * temporary target folder, which TearDown removes. Feed URLs carry a {PORT} token that must come
 * back as the server's own port, as the expected download URL shows. Installation tests check the
 * target's bytes and mode, and that the folder holds no leftover file afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "local_https_server.hpp"
#include "minisign_maker.hpp"
#include "platform/core/file_replacement.hpp"
#include "sorlet/updater/client.hpp"
#include "sorlet/updater/http_client.hpp"
#include "sorlet/updater/updater.hpp"
#include "support/unprivileged.hpp"

// Handed to posix_spawn so the spawned program gets this test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace sorlet::updater;
using sorlet_test::LocalHttpsServer;
using sorlet_test::MinisignKey;

// Every signed feed points at these 18 + 70000 = 70018 bytes; that size is the download cap in the
// passing cases, and one byte less makes the announced-size case fail.
const std::string kPackage = "new program bytes\n" + std::string(70000, 'p');

// chmod runs after the write so the file ends with exactly this mode, whatever the umask or the
// mode it had before.
void write(const fs::path& p, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(p, std::ios::binary) << bytes;
    ::chmod(p.c_str(), mode);
}
// Reads the whole file as bytes; a file that can't be opened reads as an empty string.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Keeps the permission, setuid, setgid and sticky bits and drops the file type; if stat fails the
// zeroed struct gives 0.
mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Builds the platforms-shaped feed with fixed notes and a pub date that has a fractional second
// and a +02:00 offset, which ChecksAnswerAsTheFeedSays expects back in rendered form.
std::string feed(const std::string& version, const std::string& file, const std::string& signature) {
    return R"({"version":")" + version +
           R"(","notes":"Faster checks","pub_date":"2025-01-31T11:05:00.250+02:00",)"
           R"("platforms":{"linux-x86_64":{"url":"https://127.0.0.1:{PORT}/files/)" +
           file + R"(","signature":")" + signature + R"(","format":"appimage"}}})";
}

// The installation worker's one result, or none after 10 s.
std::optional<InstallResult> wait_for(InstallReceiver& rx) {
    std::optional<InstallResult> result;
    // 1000 polls 10 ms apart make the 10 s bound; the loop stops at the first result, so a quick
    // worker costs little.
    for (int i = 0; i < 1000 && !result; ++i) {
        result = rx.try_take();
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return result;
}

// The replacement's new files beside the program: ".tumlet-" and 16 characters, then ".tmp".
std::vector<fs::path> new_files_in(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Only the prefix and suffix are matched, not the 16 characters between them.
        if (name.starts_with(".tumlet-") && name.ends_with(".tmp")) found.push_back(entry.path());
    }
    return found;
}

// Shares one server and one key across all tests through static pointers; a server that failed to
// start makes every test fail in SetUp rather than in the suite setup.
class UpdaterEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        key = new MinisignKey(sorlet_test::make_minisign_key());
        server = new LocalHttpsServer();
        // Without a server there is no root to write into; SetUp's assertion then reports the
        // failure in each test.
        if (!server->running()) return;
        const fs::path root = server->root();
        // One signature over kPackage serves every feed, so tampered.json carries a valid
        // signature for other bytes.
        const std::string signature = key->sign(kPackage);
        write(root / "package.bin", kPackage);
        // Same length as the package, with byte 100 (a 'p', past the 18-byte first line) changed
        // to 'X'.
        write(root / "tampered.bin", kPackage.substr(0, 100) + "X" + kPackage.substr(101));
        // The leading "v" must be dropped: the expected version is "1.0.40".
        write(root / "newer.json", feed("v1.0.40", "package.bin", signature));
        // Equal to the updater's default current version, so no update is offered; older.json is
        // one below it.
        write(root / "equal.json", feed("1.0.39", "package.bin", signature));
        write(root / "older.json", feed("1.0.38", "package.bin", signature));
        write(root / "tampered.json", feed("1.0.40", "tampered.bin", signature));
        // Top-level shape with a plain http package URL, which the feed reader refuses.
        write(root / "http-package.json",
              R"({"version":"1.0.40","url":"http://127.0.0.1:1/files/package.bin","signature":")" + signature +
                  R"(","format":"appimage"})");
        // An https URL that passes the feed reader but redirects to http at download time.
        write(root / "http-redirect.json",
              R"({"version":"1.0.40","url":"https://127.0.0.1:{PORT}/redirect/http/package.bin","signature":")" +
                  signature + R"(","format":"appimage"})");
        write(root / "stalled.json", R"({"version":"1.0.40","url":"https://127.0.0.1:{PORT}/stall","signature":")" +
                                         signature + R"(","format":"appimage"})");
        // Cut off mid-object, so the body is not valid JSON.
        write(root / "bad.json", R"({"version":"1.0.40",)");
        write(root / "redirected.json",
              R"({"version":"1.0.40","url":"https://127.0.0.1:{PORT}/redirect/https/package.bin","signature":")" +
                  signature + R"(","format":"appimage"})");
    }
    static void TearDownTestSuite() {
        delete server;
        delete key;
    }
    // The folder name depends only on the process id, so tests in one run reuse the same path;
    // TearDown empties it between them.
    void SetUp() override {
        ASSERT_TRUE(server->running()) << "the local HTTPS server did not start";
        target_dir = fs::temp_directory_path() / ("sorlet_target_" + std::to_string(::getpid()));
        fs::create_directories(target_dir);
    }
    void TearDown() override { fs::remove_all(target_dir); }

    // Trusts only the test server's CA file; default HttpOptions lack it, which
    // OnlyTheGivenAuthorityIsTrusted relies on.
    HttpOptions trusted() const {
        HttpOptions o;
        o.ca_file = server->ca_file().string();
        return o;
    }
    // The default version 1.0.39 decides which of the feeds count as newer.
    Updater updater(std::vector<std::string> endpoints, std::string version = "1.0.39") const {
        return Updater{UpdaterConfig{std::move(endpoints), key->pubkey(), std::move(version)}};
    }
    // Uses EXPECT rather than ASSERT, so on failure it records the error and returns an empty
    // UpdateInfo for the caller to carry on with.
    UpdateInfo available(const std::string& feed_file) const {
        auto r = updater({server->url("/files/" + feed_file)}).check(trusted());
        EXPECT_TRUE(r.ok() && r.value()) << (r.ok() ? "no update" : r.error().message);
        return r.ok() && r.value() ? *r.value() : UpdateInfo{};
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; every test reads them.
    static inline LocalHttpsServer* server = nullptr;
    static inline MinisignKey* key = nullptr;
    fs::path target_dir;
};

TEST_F(UpdaterEndToEnd, ChecksAnswerAsTheFeedSays) {
    // Nothing listens on port 1, so getting the non-HTTPS error rather than a connection failure
    // shows the scheme is refused first.
    const std::string port_free_http = "http://127.0.0.1:1/feed.json";
    struct Case {
        const char* name;
        std::vector<std::string> endpoints;
        const char* outcome;  // "available", "none", or a part of the error
    };
    // A 500 moves on to the next endpoint, while a 204 from the first one ends the check with no
    // update even though the next endpoint offers one.
    const Case cases[] = {
        {"newer release", {server->url("/files/newer.json")}, "available"},
        {"204", {server->url("/status/204")}, "none"},
        {"equal version", {server->url("/files/equal.json")}, "none"},
        {"older version", {server->url("/files/older.json")}, "none"},
        {"500", {server->url("/status/500")}, "HTTP status 500"},
        {"bad JSON", {server->url("/files/bad.json")}, "not valid JSON"},
        {"https redirect followed", {server->url("/redirect/https/newer.json")}, "available"},
        {"http redirect refused", {server->url("/redirect/http/newer.json")}, "non-HTTPS URL: http://127.0.0.1:"},
        {"http endpoint refused", {port_free_http}, "non-HTTPS URL: http://127.0.0.1:1/feed.json"},
        {"endpoints in order", {server->url("/status/500"), server->url("/files/newer.json")}, "available"},
        {"first answer decides", {server->url("/status/204"), server->url("/files/newer.json")}, "none"},
        {"unparsable entry skipped", {"::nonsense::", server->url("/files/newer.json")}, "available"},
        {"http package refused",
         {server->url("/files/http-package.json")},
         "The field `url` is not an absolute https URL (from https://127.0.0.1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = updater(c.endpoints).check(trusted());
        const std::string outcome = c.outcome;
        // Every "available" case reads newer.json, directly or through a redirect, so all share
        // these expected fields.
        if (outcome == "available") {
            ASSERT_TRUE(r.ok()) << r.error().message;
            ASSERT_TRUE(r.value().has_value());
            const UpdateInfo& info = *r.value();
            EXPECT_EQ(info.version, "1.0.40");
            EXPECT_EQ(info.notes, "Faster checks");
            // The fraction is rendered with two digits and the offset with seconds.
            EXPECT_EQ(info.pub_date, "2025-01-31 11:05:00.25 +02:00:00");
            EXPECT_EQ(info.download_url, server->url("/files/package.bin"));
            EXPECT_EQ(info.signature, key->sign(kPackage));
        } else if (outcome == "none") {
            ASSERT_TRUE(r.ok()) << r.error().message;
            EXPECT_FALSE(r.value().has_value());
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_NE(r.error().message.find(outcome), std::string::npos) << r.error().message;
        }
    }
}

// The /echo route's answer carries the request path it saw as its notes, so the notes show how the
// placeholders were filled.
TEST_F(UpdaterEndToEnd, PlaceholdersReachTheServerFilledIn) {
    for (const char* path : {"/echo/{{current_version}}/{{target}}/{{arch}}",
                             "/echo/%7B%7Bcurrent_version%7D%7D/%7b%7btarget%7d%7d/{{arch}}"}) {
        SCOPED_TRACE(path);
        // The "+local" suffix must reach the server as it is.
        auto r = updater({server->url(path)}, "1.0.39+local").check(trusted());
        ASSERT_TRUE(r.ok() && r.value()) << (r.ok() ? "no update" : r.error().message);
        EXPECT_EQ(r.value()->notes, "/echo/1.0.39+local/linux-x86_64/x86_64");
    }
}

TEST_F(UpdaterEndToEnd, OnlyTheGivenAuthorityIsTrusted) {
    // Default options lack the test CA, so the server's certificate is refused and the error must
    // name the URL.
    auto r = updater({server->url("/files/newer.json")}).check(HttpOptions{});
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(server->url("/files/newer.json")), std::string::npos) << r.error().message;
}

TEST_F(UpdaterEndToEnd, AStalledAnswerEndsAtTheLowSpeedLimit) {
    HttpOptions options = trusted();
    // Two seconds without data ends the transfer; the 10 s bound leaves room for that against the
    // server's 20 s stall.
    options.low_speed_seconds = 2;
    const auto start = std::chrono::steady_clock::now();
    auto r = updater({server->url("/stall")}).check(options);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("/stall"), std::string::npos) << r.error().message;
    EXPECT_LT(took, std::chrono::seconds(10)) << "the server stalls for 20 s";
}

TEST_F(UpdaterEndToEnd, InstallsASignedPackageAndKeepsTheMode) {
    const fs::path target = target_dir / "Tumlet.AppImage";
    // Through a redirect whose own body must not end up in front of the package.
    for (const char* feed_file : {"newer.json", "redirected.json"}) {
        SCOPED_TRACE(feed_file);
        write(target, "old program", 0755);
        // The feed is checked afresh each round, and the old program is rewritten first, so each
        // round replaces a file.
        const UpdateInfo info = available(feed_file);
        auto r = download_and_install(info.update, target);
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(read(target), kPackage);
        EXPECT_EQ(mode_of(target), 0755u);
        // Exactly one entry left in the folder means the temporary new file was renamed or
        // removed.
        EXPECT_EQ(std::distance(fs::directory_iterator(target_dir), fs::directory_iterator()), 1)
            << "no temporary left";
    }
}

TEST_F(UpdaterEndToEnd, ThePackageGoesToDiskAsItArrivesWithinTheCap) {
    const fs::path file = target_dir / "package.part";
    const std::vector<std::string> accept = {"Accept: application/octet-stream"};
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t cap;
        const char* error;  // nullptr: the whole package arrives
    };
    // The announced-size case fails on the Content-Length alone; the unsized case can only fail
    // once more than 1000 bytes have been written.
    const Case cases[] = {
        {"whole package", "/files/package.bin", kPackage.size(), nullptr},
        {"redirected, its own body dropped", "/redirect/https/package.bin", kPackage.size(), nullptr},
        {"announced size above the cap", "/files/package.bin", kPackage.size() - 1, "is larger than"},
        // Without a Content-Length only the bytes written count.
        {"unannounced size above the cap", "/unsized/package.bin", 1000, "is larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // O_TRUNC empties the file each round, so the size check afterwards sees only this case's
        // bytes.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        auto r = http_get_to_file(server->url(c.path), accept, c.cap, trusted(), fd);
        ::close(fd);
        if (!c.error) {
            ASSERT_TRUE(r.ok()) << r.error().message;
            EXPECT_EQ(r.value(), 200);
            EXPECT_EQ(read(file), kPackage);
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
            // A refused transfer may have written part of the package, but never more than the
            // cap.
            EXPECT_LE(fs::file_size(file), c.cap);
        }
    }
    // A disk that takes nothing ends the transfer with the system's reason.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    auto r = http_get_to_file(server->url("/files/package.bin"), accept, kPackage.size(), trusted(), full);
    ::close(full);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("No space left on device"), std::string::npos) << r.error().message;
}

// As a folder the user may not write to refuses the new file.
int refusing_folder(const char*, int, mode_t) {
    // Has the (path, flags, mode) shape of open and fails as open does, with errno set and -1
    // returned.
    errno = EACCES;
    return -1;
}

TEST_F(UpdaterEndToEnd, AFolderThatTakesNoNewFileFailsBeforeTheDownload) {
    const fs::path target = target_dir / "Tumlet.AppImage";
    UpdateInfo info = available("newer.json");
    // Nothing listens there: an attempted download would fail with another reason.
    UpdateInfo unreachable = info;
    // Port 1 has nothing listening, so reaching the download would give a different error than the
    // expected permission one.
    unreachable.update.release.url = "https://127.0.0.1:1/package.bin";
    for (const UpdateInfo* i : {&info, &unreachable}) {
        SCOPED_TRACE(i->update.release.url);
        write(target, "old program", 0755);
        auto r = download_and_install(i->update, target, refusing_folder);
        ASSERT_FALSE(r.ok());
        // rfind at position 0 checks that the message starts with this text.
        EXPECT_EQ(r.error().message.rfind("Could not replace " + target.string() + ": Permission denied", 0), 0u)
            << r.error().message;
        EXPECT_EQ(r.error().code, EACCES);
        EXPECT_EQ(read(target), "old program") << "never written in place";
        EXPECT_EQ(std::distance(fs::directory_iterator(target_dir), fs::directory_iterator()), 1);
    }
}

TEST_F(UpdaterEndToEnd, AProgramFileThatCannotBeReplacedIsNeverWrittenInPlace) {
    // Root must own the shared folder and the program file so that the unprivileged run cannot
    // replace them.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to own the shared folder and the program file";
    // A shared folder (sticky, anyone may add files) holding root's program file, which anyone
    // may write but only root may replace: the new file is made, then giving it root's
    // ownership is refused (the rename over root's file would be too).
    const fs::path shared = target_dir / "shared";
    fs::create_directory(shared);
    // Sticky and writable by all: anyone may add a file, but only the owner may rename over or
    // remove root's file.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path target = shared / "Tumlet.AppImage";
    write(target, "old program", 0666);
    const UpdateInfo info = available("newer.json");

    // as_unprivileged returns the lambda's code: 0 for the expected refusal, 1 if the install went
    // through, 2 for any other error.
    const int outcome = testing_support::as_unprivileged([&] {
        auto r = download_and_install(info.update, target);
        if (r.ok()) return 1;
        const std::string expected = "Could not replace " + target.string() + ": Operation not permitted (os error 1)";
        if (r.error().message != expected || r.error().code != EPERM) {
            fprintf(stderr, "%s\n", r.error().message.c_str());
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(outcome, 0) << "1: installed anyway, 2: another error (printed above)";
    EXPECT_EQ(read(target), "old program");
    EXPECT_EQ(mode_of(target), 0666u);
    // The new file was made and then refused root's ownership, so it must have been removed.
    EXPECT_TRUE(new_files_in(shared).empty());
}

TEST_F(UpdaterEndToEnd, ASecondInstallationInOneRunReplacesTheSameProgramFile) {
    // A running program of its own, started from the file the installations replace.
    const fs::path target = target_dir / "Tumlet.AppImage";
    // A copy of sleep serves as the running program, spawned from the very file the installations
    // replace.
    fs::copy_file("/bin/sleep", target);
    ::chmod(target.c_str(), 0755);
    const char* argv[] = {target.c_str(), "30", nullptr};
    struct Child {
        pid_t pid = -1;
        // Kills and reaps the child on every exit path, including a failed assertion.
        ~Child() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } child;
    ASSERT_EQ(::posix_spawn(&child.pid, target.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    const fs::path running = "/proc/" + std::to_string(child.pid) + "/exe";
    // Waits up to 1 s for /proc to show the child running from the target; if it never does, the
    // check on program_file below reports it.
    for (int i = 0; i < 100 && fs::read_symlink(running) != target; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    ASSERT_EQ(std::getenv("APPIMAGE"), nullptr) << "the running executable is the program file here";
    // With APPIMAGE unset, the program file is resolved from the running executable's link.
    const auto program_file = installation_target(running);
    ASSERT_TRUE(program_file.ok()) << program_file.error().message;
    EXPECT_EQ(program_file.value(), target);

    const UpdateInfo info = available("newer.json");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Both rounds use the path resolved once above, not a fresh look-up.
        InstallReceiver rx = Updater{}.spawn_install(info, program_file);
        const std::optional<InstallResult> result = wait_for(rx);
        ASSERT_TRUE(result.has_value()) << "no result within 10 s";
        EXPECT_TRUE(result->ok()) << result->error().message;
        EXPECT_EQ(read(target), kPackage);
        EXPECT_EQ(mode_of(target), 0755u);
        // Rewritten after round 1 so round 2 must replace the file a second time.
        if (round == 1) write(target, "the program again", 0755);
    }
    // Looked up again now, the running program's file is gone: hence the one look-up at start.
    const auto again = installation_target(running);
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().message.find("Cannot locate the running program"), std::string::npos);
}

TEST_F(UpdaterEndToEnd, ARefusedPackageLeavesTheTargetAsItWas) {
    const fs::path target = target_dir / "Tumlet.AppImage";
    struct Case {
        const char* feed;
        const char* error;
    };
    // The tampered package fails the signature check; the http redirect is refused during the
    // download.
    for (const Case& c : {Case{"tampered.json", "does not match"}, Case{"http-redirect.json", "non-HTTPS URL"}}) {
        SCOPED_TRACE(c.feed);
        // Mode 0750 is used so a replacement that reset the mode would show.
        write(target, "old program", 0750);
        const UpdateInfo info = available(c.feed);
        auto r = download_and_install(info.update, target);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
        EXPECT_EQ(read(target), "old program");
        EXPECT_EQ(mode_of(target), 0750u);
        EXPECT_EQ(std::distance(fs::directory_iterator(target_dir), fs::directory_iterator()), 1);
    }
    // A missing target is not created.
    const UpdateInfo info = available("newer.json");
    // A target that does not exist makes the install fail, and nothing may be created at that
    // path.
    EXPECT_FALSE(download_and_install(info.update, target_dir / "missing").ok());
    EXPECT_FALSE(fs::exists(target_dir / "missing"));
}

TEST_F(UpdaterEndToEnd, AStoppedInstallationRemovesItsNewFileAndKeepsTheProgram) {
    const fs::path target = target_dir / "Tumlet.AppImage";
    struct Case {
        const char* name;
        const char* feed;
        // The stalled server sends one byte and then nothing.
        bool stop_at_start;  // else once the stalled download has written its first byte
    };
    for (const Case& c :
         {Case{"stalled download", "stalled.json", false}, Case{"stopped before it began", "newer.json", true}}) {
        SCOPED_TRACE(c.name);
        write(target, "old program", 0755);
        const UpdateInfo info = available(c.feed);
        auto stop = std::make_shared<InstallStop>();
        // Stopping before the spawn must still end the worker with a "stopped" result.
        if (c.stop_at_start) stop->request();
        InstallReceiver rx = Updater{}.spawn_install(info, target, {}, stop);
        if (!c.stop_at_start) {
            bool stalled = false;
            // Waits up to 10 s until the single new file holds the stalled download's one byte.
            for (int i = 0; i < 1000 && !stalled; ++i) {
                const auto files = new_files_in(target_dir);
                std::error_code ec;
                // The error_code overload keeps a file that vanishes between listing and sizing
                // from throwing.
                stalled = files.size() == 1 && fs::file_size(files[0], ec) == 1;
                if (!stalled) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ASSERT_TRUE(stalled) << "the download did not begin within 10 s";
        }
        const auto start = std::chrono::steady_clock::now();
        stop->request();
        // The wait must end within kInstallStopTime, and the 100 ms margin below allows for
        // scheduling.
        const bool finished = stop->wait_finished(kInstallStopTime);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(finished) << "the server stalls for 20 s";
        EXPECT_LE(took, kInstallStopTime + std::chrono::milliseconds(100));
        // Stopping removes the new file and leaves the old program, with its mode, in place.
        EXPECT_TRUE(new_files_in(target_dir).empty());
        EXPECT_EQ(read(target), "old program");
        EXPECT_EQ(mode_of(target), 0755u);
        const std::optional<InstallResult> result = wait_for(rx);
        ASSERT_TRUE(result.has_value());
        ASSERT_FALSE(result->ok());
        EXPECT_NE(result->error().message.find("stopped"), std::string::npos) << result->error().message;
    }
}

TEST_F(UpdaterEndToEnd, InstallWorkerReplacesTheAppImageAndWakesTheCaller) {
    const fs::path target = target_dir / "Tumlet.AppImage";
    write(target, "old program", 0755);
    const UpdateInfo info = available("newer.json");
    ::setenv("APPIMAGE", target.c_str(), 1);
    std::atomic<int> woken{0};
    // The callback counts how often the worker wakes the caller; it must run exactly once.
    InstallReceiver rx = Updater{}.spawn_install(info, installation_target(), [&] { ++woken; });
    ::unsetenv("APPIMAGE");
    std::optional<InstallResult> result = wait_for(rx);
    ASSERT_TRUE(result.has_value()) << "no result within 10 s";
    EXPECT_TRUE(result->ok()) << result->error().message;
    EXPECT_EQ(read(target), kPackage);
    // Waits up to 1 s for the wake-up, which may come after the result is taken.
    for (int i = 0; i < 100 && woken == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(woken, 1);
    // After the one result, the receiver must stay empty.
    EXPECT_FALSE(rx.try_take().has_value()) << "one message only";
}

}  // namespace
