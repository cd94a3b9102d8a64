/*
 * Drives exports::export_pdf_to_file with shell-script fakes of PDF converters and headless
 * browsers, placed in a private PATH. Each fake logs its name and arguments to a file. The fixture
 * also records the save dialog, console error lines, the desktop opener, the fallback ("legacy")
 * writer and notifications. Together the tests pin the order of fallbacks: converters, then
 * browsers with --headless=new before --headless, then opening the HTML in the desktop browser,
 * and finally the legacy writer. They also cover the size rule for a produced PDF, the single time
 * limit, replacement with kept mode and owner, cancel, and temporary file names.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "exports/pdf_export.hpp"
#include "support/desktop_fakes.hpp"
#include "support/scratch_dir.hpp"
#include "support/temp_home.hpp"
#include "support/unprivileged.hpp"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Each fake converter or browser appends "name|arg|arg..." to the log, finds its output
// file (the last argument, or the one given with --print-to-pdf=) and then does `body`.
constexpr const char* kScriptHead = R"(#!/bin/sh
{ printf '%s' "${0##*/}"; for a in "$@"; do printf '|%s' "$a"; done; echo; } >> "$LOG"
out=""
for a in "$@"; do out="$a"; done
for a in "$@"; do case "$a" in --print-to-pdf=*) out="${a#--print-to-pdf=}";; esac; done
)";

// Uses an absolute path for head because PATH holds only the fake bin folder. The zero bytes go to
// the script's $out.
std::string writes(int bytes) { return "/usr/bin/head -c " + std::to_string(bytes) + " /dev/zero > \"$out\"\n"; }

// Members initialise in declaration order: the paths derive from dir, and the environment
// overrides come after the paths they use.
struct PdfExportFixture : ::testing::Test {
    ScratchDir dir;
    fs::path bin = dir.path() / "bin";
    fs::path tmp = dir.path() / "tmp";
    fs::path out_dir = dir.path() / "out";
    fs::path target = out_dir / "Show_routing.pdf";
    fs::path log = dir.path() / "calls.log";
    // With only bin on PATH, a bare program name resolves to a fake or fails to spawn.
    ScopedEnv path{"PATH", bin.string()};
    ScopedEnv log_env{"LOG", log.string()};

    FakeDialogs dialogs;
    FakeConsole console;
    FakeOpener opener;
    std::vector<std::string> notes;
    std::vector<fs::path> legacy_calls;
    // What the legacy writer callback reports; it never writes anything itself.
    bool legacy_result = true;
    // Counts calls of the HTML builder, so the tests can see that a cancelled dialog builds
    // nothing.
    int html_builds = 0;
    exports::PdfConverters programs;

    PdfExportFixture() {
        fs::create_directories(bin);
        fs::create_directories(tmp);
        fs::create_directories(out_dir);
        // Each run consumes one dialog answer, so tests that run again refill the answers.
        dialogs.answers.push_back(target);
        // A short limit keeps hanging fakes from slowing the suite.
        programs.time_limit = std::chrono::seconds(1);
    }

    // A fake program in the private PATH.
    std::string program(const std::string& name, const std::string& body) {
        const fs::path p = bin / name;
        // The temporary stream closes at the end of the statement, so the script is complete
        // before chmod makes it executable.
        std::ofstream(p) << kScriptHead << body;
        ::chmod(p.c_str(), 0755);
        // Returns the bare name, so the exporter must find the fake through PATH.
        return name;
    }
    std::string absolute(const std::string& name, const std::string& body) {
        return (bin / program(name, body)).string();
    }

    // Each callback captures the fixture by reference, so counters, legacy calls and notes survive
    // the export.
    void run(const std::string& name = "Show") {
        exports::PdfExportContext ctx{
            name,
            [&] {
                ++html_builds;
                return std::string("<html>report</html>");
            },
            [&](const fs::path& p) {
                legacy_calls.push_back(p);
                return legacy_result;
            },
            [&](std::string_view text) { notes.emplace_back(text); },
            dialogs,
            console,
            opener,
            tmp,
            programs,
        };
        exports::export_pdf_to_file(ctx);
    }

    // One line per fake run, plus any extra lines a script writes to $LOG itself.
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::vector<fs::path> files_in(const fs::path& d) const {
        std::vector<fs::path> v;
        for (auto& e : fs::directory_iterator(d)) v.push_back(e.path());
        std::sort(v.begin(), v.end());
        return v;
    }
    // Expects exactly one file in tmp: the HTML report, which stays after the export.
    fs::path temp_html() const {
        auto v = files_in(tmp);
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? fs::path() : v.front();
    }
    // An absolute path that does not exist.
    std::string missing() const { return (dir.path() / "nowhere" / "wkhtmltopdf").string(); }
};

// Field 0 is the program's name; the rest are its arguments in order.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream ss(line);
    for (std::string p; std::getline(ss, p, '|');) parts.push_back(p);
    return parts;
}

}  // namespace

TEST_F(PdfExportFixture, ConverterSuccessMovesItsFileOntoTheTarget) {
    // The first candidate does not exist and is passed over without an error line or a log entry.
    programs.converters = {missing(), absolute("conv", writes(700) + "exit 0\n")};
    run();

    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].proposed_name, "Show_routing.pdf");
    ASSERT_EQ(dialogs.calls[0].filters.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].filters[0].name, "PDF files");
    EXPECT_EQ(dialogs.calls[0].filters[0].extensions, std::vector<std::string>{"pdf"});
    EXPECT_EQ(dialogs.calls[0].filters[1].name, "All files");
    EXPECT_EQ(dialogs.calls[0].filters[1].extensions, std::vector<std::string>{"*"});

    EXPECT_EQ(fs::file_size(target), 700u);
    EXPECT_EQ(files_in(out_dir), std::vector<fs::path>{target});
    EXPECT_TRUE(console.err_lines.empty());
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(legacy_calls.empty());

    const fs::path html = temp_html();
    EXPECT_EQ(html.filename().string().rfind("tumlet_report_Show", 0), 0u);
    EXPECT_EQ(html.extension(), ".html");
    // The HTML report is readable and writable by its owner only (0600).
    EXPECT_EQ(fs::status(html).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_whole(html), "<html>report</html>");

    const auto c = calls();
    ASSERT_EQ(c.size(), 1u);
    const auto args = split(c[0]);
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[1], "--quiet");
    EXPECT_EQ(args[2], "--enable-local-file-access");
    EXPECT_EQ(args[3], "--print-media-type");
    EXPECT_EQ(args[4], html.string());
    // The converter writes a separate .pdf in the target's folder, which is then moved onto the
    // target, so only the target remains in out_dir.
    const fs::path written(args[5]);
    EXPECT_EQ(written.parent_path(), out_dir);
    EXPECT_EQ(written.extension(), ".pdf");
    EXPECT_NE(written, target);
}

TEST_F(PdfExportFixture, SizeRuleAndStaleTargets) {
    struct Case {
        int bytes;  // written before the exit; -1: nothing
        int status;
        bool old_target;
        bool converted;
    };
    // The size rule: 500 bytes is rejected and 501 accepted, so a PDF must be larger than 500
    // bytes.
    const Case cases[] = {
        {500, 0, false, false}, {501, 0, false, true},
        {-1, 0, true, false},   // nothing written: the old PDF is not the new one
        {100, 0, true, false},  // a short file never reaches the target
        {900, 3, true, false},  // a failing status counts, whatever was written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // For example, {100, 0} gives a body that writes 100 zero bytes and then runs "exit 0".
        const std::string body = (c.bytes >= 0 ? writes(c.bytes) : "") + "exit " + std::to_string(c.status) + "\n";
        fs::remove_all(out_dir);
        fs::create_directories(out_dir);
        // Clears the log so that calls() counts only this case's runs.
        fs::remove(log);
        const std::string old(2000, 'o');
        if (c.old_target) write_whole(target, old);
        dialogs.answers = {target};
        // The second candidate always succeeds with 800 bytes, which shows whether the first one
        // was accepted.
        programs.converters = {absolute("conv", body), absolute("next", writes(800) + "exit 0\n")};
        run();
        // A failed run hands over to the next candidate, whose PDF then replaces the target.
        EXPECT_EQ(calls().size(), c.converted ? 1u : 2u);
        EXPECT_EQ(fs::file_size(target), c.converted ? static_cast<std::uintmax_t>(c.bytes) : 800u);
        EXPECT_EQ(files_in(out_dir), std::vector<fs::path>{target});

        // With no other candidate, the old file stays as it was and nothing short is left.
        if (!c.converted) {
            fs::remove(target);
            if (c.old_target) write_whole(target, old);
            dialogs.answers = {target};
            programs.converters = {absolute("conv", body)};
            // With the opener and the legacy writer both failing, nothing else writes the target.
            opener.fail_with = "no opener";
            legacy_result = false;
            run();
            opener.fail_with.reset();
            EXPECT_EQ(fs::exists(target), c.old_target);
            if (c.old_target) {
                EXPECT_EQ(read_whole(target), old);
            }
            EXPECT_EQ(files_in(out_dir).size(), c.old_target ? 1u : 0u);
        }
    }
}

TEST_F(PdfExportFixture, BrowsersAfterConvertersSecondRunAfterFirst) {
    // The converter's stderr ends up in the error line along with its exit status.
    programs.converters = {missing(), absolute("conv", "echo 'cannot print' >&2\nexit 2\n")};
    // The missing chrome path is skipped. The chrome fake fails in both headless modes. Chromium
    // fails with --headless=new and succeeds with --headless. "never" is not run, because the
    // search stops at the first success.
    programs.browsers = {
        (dir.path() / "none" / "chrome").string(), absolute("chrome", "exit 5\n"),
        program("chromium", "case \"$1\" in --headless=new) exit 1;; esac\n" + writes(600) + "exit 0\n"),
        program("never", writes(600) + "exit 0\n")};
    run();

    EXPECT_EQ(fs::file_size(target), 600u);
    const std::string conv = (bin / "conv").string();
    // A successful browser adds no error line; only the converter failure is reported.
    ASSERT_EQ(console.err_lines.size(), 1u);
    EXPECT_EQ(console.err_lines[0], "wkhtmltopdf HTML\u2192PDF conversion failed: wkhtmltopdf \"" + conv +
                                        "\" failed (status Some(2)): cannot print\n. Trying headless Chromium...");

    const auto c = calls();
    // One converter run plus four browser runs.
    ASSERT_EQ(c.size(), 5u);
    const std::string url = "file://" + temp_html().string();
    const std::pair<std::string, std::string> runs[] = {{"chrome", "--headless=new"},
                                                        {"chrome", "--headless"},
                                                        {"chromium", "--headless=new"},
                                                        {"chromium", "--headless"}};
    for (size_t i = 0; i < 4; ++i) {
        const auto args = split(c[i + 1]);
        ASSERT_EQ(args.size(), 5u);
        EXPECT_EQ(args[0], runs[i].first);
        EXPECT_EQ(args[1], runs[i].second);
        EXPECT_EQ(args[2], "--disable-gpu");
        // The browser also writes into the target's folder, under a fresh name.
        EXPECT_EQ(args[3].rfind("--print-to-pdf=" + out_dir.string() + "/", 0), 0u);
        EXPECT_EQ(args[4], url);
    }
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(PdfExportFixture, OpenerAndFallbackWriterLast) {
    // No converter and no browser: the bare names are launched and fail.
    programs.converters = {missing(), "wkhtmltopdf"};
    programs.browsers = {(dir.path() / "none" / "chrome").string(), "chromium", "brave-browser"};
    const std::string enoent = "No such file or directory (os error 2)";
    // Bare names that cannot be found fail to spawn with ENOENT. The browser line reports only the
    // last candidate's error.
    const std::vector<std::string> failed_lines = {
        "wkhtmltopdf HTML\u2192PDF conversion failed: Failed to spawn \"wkhtmltopdf\": " + enoent +
            ". Trying headless Chromium...",
        "Headless HTML\u2192PDF conversion failed: No working headless browser found for HTML\u2192PDF conversion. "
        "Last error: Failed to spawn \"brave-browser\": " +
            enoent + ". Opening HTML in browser instead for manual Print\u2192PDF.",
    };

    run();
    EXPECT_EQ(console.err_lines, failed_lines);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], temp_html().string());
    EXPECT_EQ(notes, std::vector<std::string>{"Opened HTML report in browser \u2014 use Print \u2192 Save as PDF."});
    // A working opener ends the export: the legacy writer is not called and no PDF is created.
    EXPECT_TRUE(legacy_calls.empty());
    EXPECT_FALSE(fs::exists(target));

    struct Case {
        bool legacy_writes;
        std::vector<std::string> notes;
    };
    // When the opener fails too, the legacy writer gets the target. A note follows only if it
    // reports success.
    const Case cases[] = {{true, {"No PDF converter worked: the PDF holds only the status picture."}}, {false, {}}};
    for (const auto& c : cases) {
        console.err_lines.clear();
        notes.clear();
        legacy_calls.clear();
        dialogs.answers = {target};
        opener.fail_with = "xdg-open exited with status 3";
        legacy_result = c.legacy_writes;
        run();
        auto lines = failed_lines;
        lines.push_back("Also failed to open HTML in browser: xdg-open exited with status 3");
        EXPECT_EQ(console.err_lines, lines);
        EXPECT_EQ(legacy_calls, std::vector<fs::path>{target});
        EXPECT_EQ(notes, c.notes);
    }
}

TEST_F(PdfExportFixture, HangingProgramsShareOneDeadline) {
    // One program under its path and its bare name on PATH runs once; a link to it under another
    // name would run as well, but the hanging program has used up the time.
    programs.time_limit = std::chrono::seconds(2);
    // exec replaces the shell with sleep, so the fake itself hangs.
    const std::string hang = absolute("hang", "exec /bin/sleep 30\n");
    fs::create_symlink(hang, bin / "wkhtmltopdf");
    // The first two entries resolve to the same file and count once. The third is the symlink
    // under another name.
    programs.converters = {hang, "hang", (bin / "wkhtmltopdf").string()};
    programs.browsers = {};
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto took = std::chrono::steady_clock::now() - start;
    // With a 2 s limit, a run between 1.9 s and 3 s means the limit applied once, not once per
    // candidate.
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
    ASSERT_GE(console.err_lines.size(), 1u);
    EXPECT_EQ(console.err_lines[0], "wkhtmltopdf HTML\u2192PDF conversion failed: wkhtmltopdf \"" + hang +
                                        "\" timed out after 2 s. Trying headless Chromium...");
    const auto c = calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(split(c[0])[0], "hang");
    // The hang leaves no partial output in the target's folder.
    EXPECT_EQ(files_in(out_dir).size(), 0u);
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(PdfExportFixture, AHangingConverterLeavesNoTimeBeyondTheOneDeadline) {
    // Each run gets what is left of the one limit: a browser after a hanging converter is not
    // started, and the report goes to the desktop's browser within the limit.
    programs.time_limit = std::chrono::seconds(2);
    programs.converters = {absolute("hang", "exec /bin/sleep 30\n")};
    programs.browsers = {program("chrome", writes(600) + "exit 0\n")};
    const auto start = std::chrono::steady_clock::now();
    run();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
    EXPECT_EQ(calls().size(), 1u);
    // The first line is the converter's timeout; the second reports that the browser was not
    // started.
    ASSERT_EQ(console.err_lines.size(), 2u);
    EXPECT_EQ(console.err_lines[1],
              "Headless HTML\u2192PDF conversion failed: No working headless browser found for HTML\u2192PDF "
              "conversion. Last error: Headless run for \"chrome\" not started: the export's time was used up. Opening "
              "HTML in browser instead for manual Print\u2192PDF.");
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(files_in(out_dir).size(), 0u);

    // With time left, the working browser after a failing converter makes the PDF.
    programs.converters = {absolute("broken", "exit 1\n")};
    console.err_lines.clear();
    opener.opened.clear();
    dialogs.answers = {target};
    run();
    EXPECT_EQ(fs::file_size(target), 600u);
    // The browser's success keeps the desktop opener from running.
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(PdfExportFixture, TheConvertedFileReplacesTheTargetAsASaveDoes) {
    // Only root can set up another user's file, which the last part needs.
    const bool root = ::geteuid() == 0;
    ::chmod(dir.path().c_str(), 0755);
    // The unprivileged user must be able to write into the output and temporary folders and the
    // log.
    for (const fs::path& p : {out_dir, tmp}) ::chown(p.c_str(), unprivileged_uid(), unprivileged_gid());
    write_whole(log, "");
    ::chown(log.c_str(), unprivileged_uid(), unprivileged_gid());
    // The converter notes the mode of the file it writes.
    programs.converters = {
        absolute("conv", "/usr/bin/stat -c 'mode %a' \"$out\" >> \"$LOG\"\n" + writes(700) + "exit 0\n")};
    programs.browsers = {};
    struct Case {
        mode_t mode;
        bool replaced;
    };
    // A read-only target (0444) refuses replacement; 0600 and 0640 accept it and keep their mode.
    const Case cases[] = {{0444, false}, {0600, true}, {0640, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        write_whole(target, "old");
        ::chmod(target.c_str(), c.mode);
        ::chown(target.c_str(), unprivileged_uid(), unprivileged_gid());
        write_whole(log, "");
        dialogs.answers = {target};
        const std::string refused = "wkhtmltopdf HTML\u2192PDF conversion failed: Failed to replace \"" +
                                    target.string() +
                                    "\": Permission denied (os error 13). Trying headless Chromium...";
        // The checks run inside the unprivileged call and come back as a code: 0 is the expected
        // outcome, 1 an unexpected error line, 2 a missing or different refusal line.
        EXPECT_EQ(as_unprivileged([&] {
                      run();
                      if (c.replaced) return console.err_lines.empty() ? 0 : 1;
                      return !console.err_lines.empty() && console.err_lines[0] == refused ? 0 : 2;
                  }),
                  0);
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, unprivileged_uid());
        // The 3 bytes are the untouched "old".
        EXPECT_EQ(read_whole(target).size(), c.replaced ? 700u : 3u);
        const auto lines = calls();
        if (c.replaced) {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1], "mode 600");  // never readable by others while it is written
        } else {
            // A refused target is detected before any converter runs.
            EXPECT_TRUE(lines.empty());  // nothing to convert into
        }
        EXPECT_EQ(files_in(out_dir), std::vector<fs::path>{target});
        fs::remove(target);
    }

    // Ownership checks for another user's file need root; without it the rest is skipped.
    if (!root) GTEST_SKIP() << "another user's file needs root to set up";
    // Root exporting over a user's file keeps its owner and group.
    write_whole(target, "old");
    ::chmod(target.c_str(), 0644);
    ::chown(target.c_str(), 65534, 65534);
    dialogs.answers = {target};
    run();
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(fs::file_size(target), 700u);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(PdfExportFixture, CancelAndTemporaryFileFailures) {
    programs.converters = {absolute("conv", writes(700) + "exit 0\n")};
    // A cancelled dialog stops everything before the HTML is built or any program runs.
    dialogs.answers = {std::nullopt};
    run();
    EXPECT_EQ(html_builds, 0);
    EXPECT_TRUE(files_in(tmp).empty());
    EXPECT_TRUE(console.err_lines.empty());
    EXPECT_TRUE(calls().empty());

    // The temporary folder is gone: straight to the fallback writer.
    fs::remove_all(tmp);
    dialogs.answers = {target};
    run();
    // A failure to write the HTML skips every converter, browser and opener and goes straight to
    // the legacy writer.
    EXPECT_EQ(console.err_lines, std::vector<std::string>{"Failed to write temp HTML (falling back to legacy PDF): "
                                                          "No such file or directory (os error 2)"});
    EXPECT_EQ(legacy_calls, std::vector<fs::path>{target});
    // No converter ran: the notification says what did go wrong.
    EXPECT_EQ(notes, std::vector<std::string>{"Failed to write temp HTML (falling back to legacy PDF): "
                                              "No such file or directory (os error 2)"});
    EXPECT_TRUE(calls().empty());
}

TEST_F(PdfExportFixture, AwkwardNamesStillConvert) {
    programs.converters = {absolute("conv", writes(700) + "exit 0\n")};
    const struct {
        std::string name, part;
    } cases[] = {
        {"Studio A/B", "Studio A_B"},
        {"Show #2 ?50% \x01\x7f", "Show _2 _50_ __"},
        {"", ""},
        {std::string(99, 'x') + "\xC3\xA9", std::string(99, 'x')},  // é would end past 100 bytes
        {std::string(98, 'x') + "\xC3\xA9", std::string(98, 'x') + "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exports::temp_html_name_part(c.name), c.part);
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        dialogs.calls.clear();
        dialogs.answers = {target};
        run(c.name);
        ASSERT_EQ(dialogs.calls.size(), 1u);
        // The dialog's proposal uses the raw name, not the cleaned part.
        EXPECT_EQ(dialogs.calls[0].proposed_name, c.name + "_routing.pdf");
        const std::string file = temp_html().filename().string();
        // 14 is the length of "tumlet_report_".
        EXPECT_EQ(file.substr(0, 14 + c.part.size()), "tumlet_report_" + c.part);
        EXPECT_EQ(file.size(), 14 + c.part.size() + 36 + 5);  // the UUID and ".html"
        EXPECT_TRUE(console.err_lines.empty());
    }
}

TEST_F(PdfExportFixture, AFolderTakingNoNewFileGetsOnlyAJudgedPdfWrittenInPlace) {
    // The folder refuses new files, the old PDF may be written: the program writes a private
    // file in the temporary folder, and only a good one reaches the old PDF.
    ::chmod(dir.path().c_str(), 0755);
    programs.browsers = {};
    // A 500 ms limit is reported as "1 s" in the timeout text.
    programs.time_limit = std::chrono::milliseconds(500);
    const std::string old(2000, 'o');
    struct Case {
        std::string body;
        std::string failure;  // the converter's error; empty: converted
    };
    const std::string conv = (bin / "conv").string();
    const Case cases[] = {
        {"exit 0\n", "Ran \"" + conv + "\" but PDF not created or too small"},
        {writes(100) + "exit 1\n", "wkhtmltopdf \"" + conv + "\" failed (status Some(1)): "},
        {writes(100) + "exec /bin/sleep 30\n", "wkhtmltopdf \"" + conv + "\" timed out after 1 s"},
        {writes(700) + "exit 0\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        ::chown(tmp.c_str(), unprivileged_uid(), unprivileged_gid());
        ::chmod(out_dir.c_str(), 0755);
        write_whole(target, old);
        ::chmod(target.c_str(), 0640);
        ::chown(target.c_str(), unprivileged_uid(), unprivileged_gid());
        ::chmod(out_dir.c_str(), 0555);
        write_whole(log, "");
        ::chown(log.c_str(), unprivileged_uid(), unprivileged_gid());
        programs.converters = {absolute("conv", c.body)};
        dialogs.answers = {target};
        EXPECT_EQ(
            as_unprivileged([&] {
                // Returns 3 if the folder still accepts a new file, so a wrong setup is not
                // mistaken for an export result.
                if (::creat((out_dir / "probe").c_str(), 0600) >= 0) return 3;  // the folder must refuse
                run();
                if (c.failure.empty()) return console.err_lines.empty() && opener.opened.empty() ? 0 : 1;
                const std::string line =
                    "wkhtmltopdf HTML\u2192PDF conversion failed: " + c.failure + ". Trying headless Chromium...";
                return !console.err_lines.empty() && console.err_lines[0] == line && opener.opened.size() == 1 ? 0 : 2;
            }),
            0);
        // A good PDF overwrites the old file in place with its 700 zero bytes. Every failure
        // leaves the old content.
        EXPECT_EQ(read_whole(target), c.failure.empty() ? std::string(700, '\0') : old);
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_uid, unprivileged_uid());
        EXPECT_EQ(files_in(out_dir), std::vector<fs::path>{target});

        // The program was handed a ".pdf" file in the temporary folder, which is gone again:
        // only the HTML report stays there.
        const auto lines = calls();
        ASSERT_EQ(lines.size(), 1u);
        const fs::path written(split(lines[0]).back());
        EXPECT_EQ(written.parent_path(), tmp);
        EXPECT_EQ(written.extension(), ".pdf");
        EXPECT_EQ(files_in(tmp), std::vector<fs::path>{temp_html()});
    }
    ::chmod(out_dir.c_str(), 0755);
}

TEST_F(PdfExportFixture, TwoNamesOfOneMultiCallLauncherBothRun) {
    // A launcher that starts the application named by the name it was started under, as
    // /snap/bin/<name> -> /usr/bin/snap does: the first name's application fails.
    const std::string launcher =
        absolute("launcher", "case \"${0##*/}\" in chromium) exit 1;; esac\n" + writes(600) + "exit 0\n");
    fs::create_symlink(launcher, bin / "chromium");
    fs::create_symlink(launcher, bin / "brave");
    programs.converters = {};
    // The bare name found at the path already tried is that same file: it runs once.
    programs.browsers = {(bin / "chromium").string(), "chromium", "brave"};
    run();

    std::vector<std::string> names;
    for (const auto& line : calls()) names.push_back(split(line)[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"chromium", "chromium", "brave"}));
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 600u);
    EXPECT_TRUE(opener.opened.empty());
}
