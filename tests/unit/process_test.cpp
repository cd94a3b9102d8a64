/*
 * Runs real shell commands through platform::run_process, run_at_most and program_file, and checks
 * what each reports. run_sh wraps a script in "sh -c" so that extra arguments arrive as $1, $2 and
 * so on. run_at_most_into points this process's descriptor 2 at a file for one call, so a child's
 * standard error can be read back even after the call returns. The tests cover exit codes and
 * signals, argument passing, launch errors, draining both pipes, time limits, descriptor leaks, a
 * failing waitpid, and children left running past a bound. Several tests poll with short sleeps,
 * so their time limits are generous.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/process.hpp"
#include "support/child_watch.hpp"
#include "support/scratch_dir.hpp"
#include "support/temp_home.hpp"

namespace fs = std::filesystem;
using platform::run_process;
using testing_support::read_whole;
using testing_support::reaped_within;
using testing_support::ScratchDir;

namespace {

// The literal "sh" after the script becomes $0, so the extra args are the script's $1 onward. On a
// launch failure the test is marked failed and a default ProcessExit is returned, so the caller's
// expectations fail instead of reading an error as a value.
platform::ProcessExit run_sh(const std::string& script, std::vector<std::string> args = {}) {
    std::vector<std::string> argv{"sh", "-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    auto r = run_process(argv);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? std::move(r).value() : platform::ProcessExit{};
}

// Counts the entries of /proc/self/fd. The iterator's own directory descriptor is counted on every
// call, so before-and-after comparisons still match.
size_t open_descriptors() {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Signal 0 only probes whether the process exists. A zombie that has not yet been reaped still
// counts as alive.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// run_at_most with this process's standard error pointed at `file` for the time of the call,
// so what the child writes there can be read back; the child keeps the file afterwards.
platform::Result<std::optional<platform::ProcessExit>> run_at_most_into(const fs::path& file,
                                                                        const std::vector<std::string>& argv,
                                                                        std::chrono::milliseconds bound) {
    // The saved copy lands at 3 or higher with close-on-exec, so the child never inherits it.
    // Descriptor 2 is restored from it once the call returns.
    const int saved = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    // Appending: a reopening by name ("> /dev/stderr") writes through a description of its
    // own, which must not overwrite what came through descriptor 2.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_GE(fd, 0);
    ::dup2(fd, 2);
    ::close(fd);
    // The child takes its own copy of descriptor 2, which still points at the file. Restoring ours
    // afterwards does not touch that copy, so a child still running keeps writing into the file.
    auto r = platform::run_at_most(argv, bound);
    ::dup2(saved, 2);
    ::close(saved);
    return r;
}

// Polls every 50 ms until the file appears or the limit passes. The final check still counts a
// file that shows up right at the deadline.
bool wait_for_file(const fs::path& file, std::chrono::seconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file) && std::chrono::steady_clock::now() < give_up) ::usleep(50000);
    return fs::exists(file);
}

}  // namespace

TEST(ProcessRunner, ExitStatusSignalAndOutput) {
    struct Case {
        std::string script;
        std::optional<int> code;
        int signal;
        std::string out, err;
    };
    // "kill -TERM $$" ends with no code and SIGTERM. The byte 0377 is not valid UTF-8, so it comes
    // back as U+FFFD, encoded EF BF BD. "cat" finishing at once shows the child's standard input
    // is already at its end, not the test's input.
    const Case cases[] = {
        {"exit 0", 0, 0, "", ""},
        {"echo hi; echo there >&2; exit 3", 3, 0, "hi\n", "there\n"},
        {"exit 255", 255, 0, "", ""},
        {"kill -TERM $$", std::nullopt, SIGTERM, "", ""},
        {"printf 'a\\377b' >&2", 0, 0, "",
         "a\xEF\xBF\xBD"
         "b"},                                   // standard error made valid UTF-8
        {"cat; echo done", 0, 0, "done\n", ""},  // standard input is at its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto r = run_sh(c.script);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.signal, c.signal);
        EXPECT_EQ(r.stdout_bytes, c.out);
        EXPECT_EQ(r.stderr_text, c.err);
        EXPECT_FALSE(r.timed_out);
        // Success requires exactly code 0. A signalled run has no code, and an empty optional does
        // not equal 0.
        EXPECT_EQ(r.success(), c.code == 0);
    }
}

TEST(ProcessRunner, ArgumentsReachTheChildUntouched) {
    ScratchDir dir;
    // If any shell evaluated the argument, the command substitution would create "ran". The empty
    // second argument must arrive too, which leaves a trailing "|" in the output.
    const std::string tricky = "a b \"c\" 'd' $(touch " + (dir.path() / "ran").string() + ") `x` ; | *";
    const auto r = run_sh("printf '%s|%s' \"$1\" \"$2\"", {tricky, ""});
    EXPECT_EQ(r.stdout_bytes, tricky + "|");
    EXPECT_FALSE(fs::exists(dir.path() / "ran"));
}

// Covers a bare name searched on PATH, a missing absolute path, and an existing script without the
// execute bit. The message is the system text followed by "(os error N)".
TEST(ProcessRunner, LaunchFailuresCarryTheSystemText) {
    ScratchDir dir;
    const fs::path plain = dir.path() / "not-executable";
    std::ofstream(plain) << "#!/bin/sh\nexit 0\n";
    ::chmod(plain.c_str(), 0644);
    struct Case {
        std::string program;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"tumlet-no-such-program", ENOENT, "No such file or directory (os error 2)"},
        {(dir.path() / "missing").string(), ENOENT, "No such file or directory (os error 2)"},
        {plain.string(), EACCES, "Permission denied (os error 13)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto r = run_process({c.program});
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().code, c.code);
        EXPECT_EQ(r.error().message, c.message);
    }
}

// The background head fills standard error while the foreground one fills standard output. A
// runner that read one pipe to its end before the other would stall once the other pipe's buffer
// filled.
TEST(ProcessRunner, ChattyChildOnBothPipesDoesNotBlock) {
    // Both streams are written at once, well past a pipe's buffer.
    const auto r = run_sh("head -c 3000000 /dev/zero >&2 & head -c 5000000 /dev/zero; wait");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.stdout_bytes.size(), 5000000u);
    EXPECT_EQ(r.stderr_text.size(), 3000000u);
}

// The shell starts a background sleep, writes that sleep's pid to the file and then sleeps itself.
// The 300 ms limit must kill both with SIGKILL and report no exit code.
TEST(ProcessRunner, TimeLimitKillsTheWholeGroup) {
    ScratchDir dir;
    const fs::path pid_file = dir.path() / "pid";
    const auto start = std::chrono::steady_clock::now();
    auto r = run_process({"sh", "-c", "sleep 30 & echo $! > \"$1\"; sleep 30", "sh", pid_file.string()},
                         std::chrono::milliseconds(300));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value().timed_out);
    EXPECT_EQ(r.value().code, std::nullopt);
    EXPECT_EQ(r.value().signal, SIGKILL);
    EXPECT_LT(took, std::chrono::seconds(5));

    // The grandchild belongs to the killed shell, not to the test. Its death is checked by polling
    // up to 100 times 20 ms, so 2 seconds in all.
    pid_t grandchild = 0;
    std::ifstream(pid_file) >> grandchild;
    ASSERT_GT(grandchild, 0);
    for (int i = 0; i < 100 && alive(grandchild); ++i) ::usleep(20000);
    EXPECT_FALSE(alive(grandchild));
}

// The background sleep inherits the output pipes. If the runner waited for the pipes to close, the
// call would take about 3 seconds, so the 2500 ms limit shows it returns when the shell itself
// exits.
TEST(ProcessRunner, ExitIsNotHeldUpByADescendantKeepingThePipes) {
    const auto start = std::chrono::steady_clock::now();
    const auto r = run_sh("sleep 3 & echo quick");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.stdout_bytes, "quick\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

// The descriptor at 57 is a duplicate made by dup2 without close-on-exec. The script tests
// /proc/$$/fd for each number, and only 0, 1 and 2 may exist in the child.
TEST(ProcessRunner, NoDescriptorLeaksIntoTheChildOrStaysOpenHere) {
    // Descriptors opened without close-on-exec, as a library might.
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 3);
    ASSERT_EQ(::dup2(stray, 57), 57);
    const size_t before = open_descriptors();
    const auto r = run_sh("for n in \"$@\"; do [ -e /proc/$$/fd/$n ] && echo $n; done; exit 0",
                          {"0", "1", "2", std::to_string(stray), "57"});
    EXPECT_EQ(r.stdout_bytes, "0\n1\n2\n");
    // Several successful runs and one failed launch must leave the descriptor count where it was,
    // so no pipe end stays open here.
    for (int i = 0; i < 3; ++i) (void)run_process({"true"});
    (void)run_process({"tumlet-no-such-program"});
    EXPECT_EQ(open_descriptors(), before);
    ::close(57);
    ::close(stray);
}

TEST(ProcessRunner, AFailedWaitIsAnErrorNotACleanExit) {
    // With SIGCHLD ignored the system reaps the child itself and waitpid fails with ECHILD:
    // the exit status is lost and must not read as code 0.
    auto old_handler = std::signal(SIGCHLD, SIG_IGN);
    const auto failing = run_process({"sh", "-c", "exit 3"});
    const auto start = std::chrono::steady_clock::now();
    const auto limited = run_process({"sh", "-c", "exit 0"}, std::chrono::seconds(30));
    // The handler is restored before any ASSERT can end the test early, so later tests run with
    // SIGCHLD handled normally.
    std::signal(SIGCHLD, old_handler);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    for (const auto* r : {&failing, &limited}) {
        ASSERT_FALSE(r->ok()) << "code " << (r->value().code ? *r->value().code : -1);
        EXPECT_EQ(r->error().code, ECHILD);
        EXPECT_EQ(r->error().message, "No child processes (os error 10)");
    }
}

// A 20-second bound that the child's exit ends early. The echoed "out" is not collected, since
// stdout_bytes stays empty, while standard error lands in the file.
TEST(ProcessRunner, ABriefRunReportsAQuickExitAndWritesToOurStandardError) {
    ScratchDir dir;
    const auto start = std::chrono::steady_clock::now();
    const auto r = run_at_most_into(dir.path() / "stderr", {"sh", "-c", "echo out; echo 'no handler' >&2; exit 4"},
                                    std::chrono::seconds(20));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "an exit ends the wait";
    ASSERT_TRUE(r.ok()) << r.error().message;
    ASSERT_TRUE(r.value().has_value());
    EXPECT_EQ(r.value()->code, 4);
    EXPECT_EQ(r.value()->stdout_bytes, "");
    EXPECT_EQ(read_whole(dir.path() / "stderr"), "no handler\n");

    // A program that cannot be started is an error, not an empty optional meaning "still running".
    const auto missing = platform::run_at_most({"tumlet-no-such-program"}, std::chrono::seconds(1));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
}

// Launcher scripts reopen their standard error by name, and stop at the first failure.
TEST(ProcessRunner, ABriefRunsProgramMayReopenItsStandardError) {
    ScratchDir dir;
    const fs::path mark = dir.path() / "mark";
    // With set -e the script stops if reopening /dev/stderr fails. The mark file therefore exists
    // only if both the truncating write and the appending write went through.
    const auto r =
        run_at_most_into(dir.path() / "stderr",
                         {"sh", "-c", "set -e; echo one > /dev/stderr; echo two >> /dev/stderr; echo done > \"$1\"",
                          "sh", mark.string()},
                         std::chrono::seconds(20));
    ASSERT_TRUE(r.ok()) << r.error().message;
    ASSERT_TRUE(r.value().has_value());
    EXPECT_EQ(r.value()->code, 0);
    EXPECT_TRUE(fs::exists(mark)) << "the script stopped at a write to its standard error";
    EXPECT_EQ(read_whole(dir.path() / "stderr"), "one\ntwo\n");
}

// The script records its pid, sleeps past the 300 ms bound, writes 200000 bytes to standard error,
// then execs sleep. The call must return an empty optional between 300 and 1500 ms, with no
// descriptor left open here.
TEST(ProcessRunner, ABriefRunLeavesAStayingProgramRunningAndReapsItLater) {
    ScratchDir dir;
    const fs::path pid_file = dir.path() / "pid";
    const size_t before = open_descriptors();
    const auto start = std::chrono::steady_clock::now();
    // Writes to standard error after the wait, as a browser does: nothing blocks or breaks.
    const auto r = run_at_most_into(
        dir.path() / "stderr",
        {"sh", "-c", "echo $$ > \"$1\"; sleep 1; head -c 200000 /dev/zero >&2; exec sleep 30", "sh", pid_file.string()},
        std::chrono::milliseconds(300));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_FALSE(r.value().has_value()) << "still running after the bound";
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    EXPECT_EQ(open_descriptors(), before);

    pid_t pid = 0;
    std::ifstream(pid_file) >> pid;
    ASSERT_GT(pid, 0);
    ::usleep(1500000);
    ASSERT_TRUE(alive(pid)) << "never killed";
    // Past its large write to standard error: that write neither blocked nor ended it.
    std::string program;
    std::ifstream(fs::path("/proc") / std::to_string(pid) / "comm") >> program;
    EXPECT_EQ(program, "sleep");

    ::kill(pid, SIGTERM);
    // After SIGTERM the exited child must be reaped within 5 seconds, without the test calling
    // waitpid itself.
    EXPECT_TRUE(reaped_within(pid, std::chrono::seconds(5))) << "left a zombie";
}

// Writes after the bound through a reopen by name, through a pipe from tr, and by appending. The
// ".done" file appears only if every step succeeds under set -e.
TEST(ProcessRunner, AStayingProgramWritesToOurStandardErrorAfterTheWait) {
    // A browser left running logs to its standard error for as long as it lives, by any
    // of the shell's ways.
    ScratchDir dir;
    const fs::path pid_file = dir.path() / "pid";
    const auto r = run_at_most_into(dir.path() / "stderr",
                                    {"sh", "-c",
                                     "set -e; echo $$ > \"$1\"; sleep 1; echo one > /dev/stderr; "
                                     "head -c 300000 /dev/zero | tr '\\0' x >&2; echo two >> /dev/stderr; "
                                     "echo wrote > \"$1.done\"; exec sleep 30",
                                     "sh", pid_file.string()},
                                    std::chrono::milliseconds(300));
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_FALSE(r.value().has_value());
    pid_t pid = 0;
    std::ifstream(pid_file) >> pid;
    ASSERT_GT(pid, 0);

    EXPECT_TRUE(wait_for_file(pid_file.string() + ".done", std::chrono::seconds(20)))
        << "the writes after the wait failed or blocked";
    ASSERT_TRUE(alive(pid)) << "never killed";
    // Compared with == so that a mismatch prints only the file size, not 300000 characters.
    EXPECT_TRUE(read_whole(dir.path() / "stderr") == "one\n" + std::string(300000, 'x') + "two\n")
        << "not what the program wrote (" << fs::file_size(dir.path() / "stderr") << " bytes)";

    ::kill(pid, SIGTERM);
    EXPECT_TRUE(reaped_within(pid, std::chrono::seconds(5))) << "left a zombie";
}

// program_file must return the path as started under its own name. A link in the final place stays
// the link, a linked folder resolves to the real folder, and a file that cannot be executed, a
// folder, a missing name or an empty name all give nullopt.
TEST(ProcessRunner, ProgramFileIsTheFileStartedUnderItsOwnName) {
    // A multi-call launcher picks what it runs by the name it was started under: a link to it
    // under another name is another program, while a linked folder changes nothing.
    ScratchDir dir;
    // Canonical, so the scratch path itself has no links and the expected paths compare exactly.
    const fs::path real = fs::canonical(dir.path());
    const fs::path bin = real / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "launcher") << "#!/bin/sh\nexit 0\n";
    ::chmod((bin / "launcher").c_str(), 0755);
    std::ofstream(bin / "plain") << "#!/bin/sh\nexit 0\n";
    ::chmod((bin / "plain").c_str(), 0644);
    fs::create_symlink(bin / "launcher", bin / "brave");
    fs::create_symlink("launcher", bin / "chromium");
    fs::create_symlink(bin, real / "linked-bin");
    // The first PATH entry does not exist, so a lookup has to skip it and find bare names in bin.
    const testing_support::ScopedEnv path{"PATH", (real / "empty").string() + ":" + bin.string()};
    struct Case {
        std::string program;
        std::optional<fs::path> file;
    };
    const Case cases[] = {
        {(bin / "launcher").string(), bin / "launcher"},
        {"launcher", bin / "launcher"},
        {(bin / "brave").string(), bin / "brave"},
        {"chromium", bin / "chromium"},
        {(real / "linked-bin" / "brave").string(), bin / "brave"},
        {"plain", std::nullopt},
        {(bin / "plain").string(), std::nullopt},
        {bin.string(), std::nullopt},
        {"tumlet-no-such-program", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(platform::program_file(c.program), c.file);
    }
}
