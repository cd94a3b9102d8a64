/*
 * Checks platform::XdgOpener against shell scripts put first on PATH under the name xdg-open. Each
 * script writes what it was given to an args file, and the staying kind also writes its own pid
 * and then sleeps. The plain tests check that a path reaches the opener as one argument, that exit
 * statuses and signals become readable messages, and that open() returns once the bound given to
 * XdgOpener has passed while the opener keeps running. StayingOpenerTest repeats that last check
 * through the app's HTML report, the PDF export's browser fall-back and an About link, each ending
 * in expect_left_running_then_reaped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "exports/pdf_export.hpp"
#include "platform/gui/desktop_services.hpp"
#include "shell_fixture.hpp"
#include "sorlet/about_page/about_page.hpp"
#include "support/child_watch.hpp"
#include "support/fakes.hpp"
#include "support/scratch_dir.hpp"
#include "support/temp_home.hpp"

namespace fs = std::filesystem;
using testing_support::read_whole;
using testing_support::reaped_within;
using testing_support::ScopedEnv;
using testing_support::ScratchDir;

namespace {

// A stand-in xdg-open on a private PATH: records its arguments, one a line, then ends with
// the given shell command ("exit 3").
void fake_xdg_open(const fs::path& bin, const std::string& end) {
    fs::create_directories(bin);
    // The loop over "$@" writes each argument on its own line, so a path counts as one argument
    // only when it shows up as exactly one line. The args path is written into the script inside
    // double quotes, so the scratch path must not itself hold a double quote.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \""
                                    << (bin / "args").string() << "\"\n"
                                    << end << "\n";
    ::chmod((bin / "xdg-open").c_str(), 0755);
}

// A stand-in xdg-open as it behaves on a desktop it does not recognise: it runs the
// browser in the foreground and stays until the browser is closed.
void staying_xdg_open(const fs::path& bin) {
    fs::create_directories(bin);
    // "exec sleep 60" turns the shell into sleep, so the pid that "echo $$" wrote is the process
    // that goes on running. Signalling that pid later ends the opener itself and leaves no child
    // behind. Only the first argument is recorded.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (bin / "args").string()
                                    << "\"\necho $$ >> \"" << (bin / "pids").string() << "\"\nexec sleep 60\n";
    ::chmod((bin / "xdg-open").c_str(), 0755);
}

std::vector<pid_t> pids_in(const fs::path& file) {
    std::vector<pid_t> out;
    std::ifstream in(file);
    // Reads whitespace-separated pids until a read fails, so a missing or empty file gives an
    // empty vector.
    for (pid_t pid = 0; in >> pid;) out.push_back(pid);
    return out;
}

// The wait handed to XdgOpener. Each timing check allows this plus one second for scheduling.
constexpr std::chrono::milliseconds kTestBound{400};

// Each opener the test started is still running (it was never killed); then it is closed,
// as the user closes the browser, and must be reaped without anybody waiting for it.
void expect_left_running_then_reaped(const fs::path& pid_file, size_t count) {
    const auto pids = pids_in(pid_file);
    // A failed ASSERT returns from this helper only, so no pid is signalled when the count is
    // wrong.
    ASSERT_EQ(pids.size(), count);
    for (pid_t pid : pids) {
        // Signal 0 sends nothing and returns 0 while the process still exists. This shows that
        // open() did not end the opener when its bound ran out.
        EXPECT_EQ(::kill(pid, 0), 0) << "opener " << pid << " was ended";
        ::kill(pid, SIGTERM);
        EXPECT_TRUE(reaped_within(pid, std::chrono::seconds(5))) << "opener " << pid << " left a zombie";
    }
}

}  // namespace

TEST(DesktopOpener, HandsThePathOverAsOneArgument) {
    ScratchDir dir;
    fake_xdg_open(dir.path() / "bin", "exit 0");
    ScopedEnv path("PATH", (dir.path() / "bin").string() + ":/usr/bin:/bin");
    // The name mixes spaces, double and single quotes and a $(...) substitution. If the path went
    // through a shell, the substitution would create a file called pwned.
    const std::string odd = (dir.path() / "My \"Show\" $(touch pwned) 'x'.html").string();
    platform::XdgOpener opener;
    const auto opened = opener.open(odd);
    EXPECT_TRUE(opened) << opened.error().message;
    // A single line holding the whole name, quotes included, means it arrived as one argument.
    EXPECT_EQ(read_whole(dir.path() / "bin" / "args"), odd + "\n");
    // Both the working directory and the scratch directory are checked, since a shell could have
    // run in either.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(DesktopOpener, ReportsAFailingOrMissingOpener) {
    struct Case {
        std::string end, message;
    };
    // Statuses 1 to 5 each carry a reason in brackets, while 7 is shown with its bare number.
    // "kill -TERM $$" makes the script end itself by signal 15, which is reported as a signal and
    // not as an exit status.
    const Case cases[] = {
        {"exit 1", "xdg-open exited with status 1 (the command line was not understood)"},
        {"exit 2", "xdg-open exited with status 2 (the file does not exist)"},
        {"exit 3", "xdg-open exited with status 3 (a tool it needs was not found)"},
        {"exit 4", "xdg-open exited with status 4 (the action failed)"},
        {"exit 5", "xdg-open exited with status 5 (the file may not be read)"},
        {"exit 7", "xdg-open exited with status 7"},
        {"kill -TERM $$", "xdg-open was ended by signal 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        ScratchDir dir;
        fake_xdg_open(dir.path() / "bin", c.end);
        // PATH holds only the scratch bin, so the xdg-open that runs is the script just written.
        ScopedEnv path("PATH", (dir.path() / "bin").string());
        const auto failed = platform::XdgOpener().open("/tmp/x.html");
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().message, c.message);
    }
    ScratchDir dir;
    // The empty folder is never created, so nothing is found on PATH and the spawn error comes
    // back as OS error 2.
    ScopedEnv path("PATH", (dir.path() / "empty").string());
    const auto missing = platform::XdgOpener().open("/tmp/x.html");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
}

TEST(DesktopOpener, AnOpenerThatStaysHasOpenedTheFileWithinTheBound) {
    ScratchDir dir;
    staying_xdg_open(dir.path() / "bin");
    ScopedEnv path("PATH", (dir.path() / "bin").string() + ":/usr/bin:/bin");
    platform::XdgOpener opener(kTestBound);
    const auto start = std::chrono::steady_clock::now();
    const auto opened = opener.open("/tmp/report.html");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(opened) << opened.error().message;
    // open() must return near the bound and not after the script's 60-second sleep.
    EXPECT_LT(took, kTestBound + std::chrono::seconds(1));
    EXPECT_EQ(read_whole(dir.path() / "bin" / "args"), "/tmp/report.html\n");
    // One pid shows the opener was started exactly once.
    expect_left_running_then_reaped(dir.path() / "bin" / "pids", 1);
}

// Every command that hands something to the desktop's opener: the HTML report, the PDF
// export's fall-back to the browser and the About window's links.
class StayingOpenerTest : public ShellTest {
protected:
    ScratchDir bin_dir;
    // Members are built in the order they are declared: bin_dir before bin, which uses it, and
    // PATH before the opener.
    fs::path bin = bin_dir.path() / "bin";
    ScopedEnv path{"PATH", bin.string() + ":/usr/bin:/bin"};
    platform::XdgOpener opener{kTestBound};

    void SetUp() override {
        ShellTest::SetUp();
        // The script is written after the base SetUp, into the bin that PATH already names.
        staying_xdg_open(bin);
    }

    // How long the window was held by `command`.
    std::chrono::steady_clock::duration held_by(const std::function<void()>& command) {
        const auto start = std::chrono::steady_clock::now();
        command();
        return std::chrono::steady_clock::now() - start;
    }
};

TEST_F(StayingOpenerTest, TheHtmlReportOpensWithoutHoldingTheWindow) {
    start();
    // Points the app at this bounded opener in place of the one the fixture's ui records.
    app->services.opener = &opener;
    const fs::path target = docs() / "report.html";
    ui->dialogs.answers = {target};
    // The save dialog answers with target, so the report is written there and then handed to the
    // opener.
    EXPECT_LT(held_by([&] { app->export_html_report_to_file(); }), kTestBound + std::chrono::seconds(1));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(ui->console.err_lines.empty()) << ui->console.err_lines.front();
    expect_left_running_then_reaped(bin / "pids", 1);
}

TEST_F(StayingOpenerTest, ThePdfExportsBrowserFallbackDoesNotHoldTheWindow) {
    testing_support::FakeDialogs dialogs;
    testing_support::FakeConsole console;
    dialogs.answers = {docs() / "Show_routing.pdf"};
    std::vector<std::string> notes;
    // With no converter given, export_pdf_to_file takes the browser fall-back, as the note checked
    // below confirms.
    const exports::PdfConverters none{{}, {}, std::chrono::seconds(1)};
    const exports::PdfExportContext ctx{"Show",
                                        [] { return std::string("<html>report</html>"); },
                                        [](const fs::path&) { return true; },
                                        [&](std::string_view text) { notes.emplace_back(text); },
                                        dialogs,
                                        console,
                                        opener,
                                        bin_dir.path(),
                                        none};
    EXPECT_LT(held_by([&] { exports::export_pdf_to_file(ctx); }), kTestBound + std::chrono::seconds(1));
    // The single note names the route that was taken.
    EXPECT_EQ(notes, std::vector<std::string>{"Opened HTML report in browser \u2014 use Print \u2192 Save as PDF."});
    expect_left_running_then_reaped(bin / "pids", 1);
}

TEST_F(StayingOpenerTest, AnAboutLinkOpensWithoutHoldingTheWindow) {
    start();
    app->services.opener = &opener;
    app->about_state.open = true;
    // The About window has to be drawn for a few frames before its links exist to be clicked.
    ui->frames(3);
    const auto held = held_by([&] {
        // "##link_0" is the id of the window's first link.
        ui->click("About Korvo | Tumlet", "##link_0");
        ui->frames(1);
    });
    EXPECT_LT(held, kTestBound + std::chrono::seconds(1));
    // Without the args file the click missed, and the timing check above would have passed for
    // nothing.
    ASSERT_TRUE(fs::exists(bin / "args")) << "the link was not clicked";
    expect_left_running_then_reaped(bin / "pids", 1);
}
