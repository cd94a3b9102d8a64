/*
 * Turns the HTML report into a PDF at a path the user picks. export_pdf_to_file writes the HTML to
 * a uniquely named temp file, then tries each wkhtmltopdf candidate and then each browser in
 * headless mode, with both flag spellings, all through one Runner. The first run that leaves a
 * large enough PDF ends the export. Runner has each run write a fresh hidden file beside the
 * target and renames it over the target only on success. When every converter fails, the HTML
 * opens in the browser for manual printing; if even that fails, the status-picture PDF is written
 * instead.
 */
#include "app/exports/pdf_export.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/core/file_io.hpp"
#include "platform/core/process.hpp"
#include "platform/core/utf8.hpp"
#include "platform/core/uuid.hpp"

namespace fs = std::filesystem;

namespace exports {
namespace {

// The most bytes of the configuration name that go into the temp file name; temp_html_name_part
// cuts there.
constexpr std::size_t kMaxNamePartBytes = 100;
// A smaller file is an error page or nothing at all, not the report.
constexpr off_t kMinPdfBytes = 501;

// Converter arguments and messages are strings, so native paths pass through a lossy UTF-8
// conversion.
std::string path_text(const fs::path& p) { return platform::lossy_utf8(p.native()); }
std::string quoted(const std::string& program) { return "\"" + program + "\""; }
// Exit code 1 gives "Some(1)"; an exit with no code gives "None".
std::string status_text(const platform::ProcessExit& e) {
    return e.code ? "Some(" + std::to_string(*e.code) + ")" : "None";
}

// A path of two or more components names one place: nothing there, nothing to run. A
// bare name is left to the search of PATH.
bool missing_candidate(const std::string& program) {
    // "chromium" returns false and is left to the process search; an absent "/usr/bin/chromium"
    // returns true and is skipped without a spawn.
    if (program.find('/') == std::string::npos) return false;
    struct stat st {};
    return ::stat(program.c_str(), &st) != 0;
}

platform::Result<fs::path> write_temp_html(const fs::path& temp_dir, std::string_view name, const std::string& html) {
    std::error_code ec;
    fs::path dir = fs::absolute(temp_dir, ec);
    if (ec) dir = temp_dir;
    const fs::path path =
        dir / ("tumlet_report_" + temp_html_name_part(name) + platform::Uuid::new_v4().to_string() + ".html");
    // O_EXCL and O_NOFOLLOW make the open fail rather than reuse an existing file or follow a link
    // at that name; 0600 limits reading to the owner.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return platform::Error{platform::os_error_text(errno), errno};
    int err = 0;
    // A short write resumes from done, EINTR is retried, and any other error ends the loop with
    // err set.
    for (std::size_t done = 0; done < html.size() && err == 0;) {
        const ssize_t n = ::write(fd, html.data() + done, html.size() - done);
        if (n >= 0) done += static_cast<std::size_t>(n);
        else if (errno != EINTR) err = errno;
    }
    // A close error counts only when no write error came first; on any error the partial file is
    // unlinked.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(path.c_str());
        return platform::Error{platform::os_error_text(err), err};
    }
    return path;
}

// Where a run's PDF lands: a new file in the target's folder, so neither a stale PDF at
// the target nor a short one left by a failed run is taken for the result.
std::optional<fs::path> new_output_file(const fs::path& target) {
    // A bare target such as "report.pdf" puts the new file in the current folder.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Only a name collision (EEXIST) retries, up to 10 times; any other error returns nothing, and
    // the caller then writes to the target directly.
    for (int attempt = 0; attempt < 10; ++attempt) {
        fs::path p = dir / (".tumlet-" + platform::Uuid::new_v4().to_string() + ".pdf");
        // The file is created empty and closed at once; the converter overwrites it. Mode 0666 is
        // still reduced by the umask.
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return p;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// The texts of one kind of run.
struct RunWords {
    std::string failed;     // before " (status ...): stderr"
    std::string not_made;   // exit 0 without a usable file
    std::string timed_out;  // the time limit passed
};

class Runner {
public:
    // The target is resolved once here, so every run writes through a link at the target rather
    // than replacing the link.
    Runner(const fs::path& target, std::chrono::milliseconds limit) : target_(write_target(target)), limit_(limit) {}

    // One run of the program with the arguments made for its output file; succeeds when it
    // left a PDF of at least 501 bytes at the target.
    template <class MakeArgs>
    platform::Result<void> run(const std::string& program, MakeArgs make_args, const RunWords& words) {
        const std::optional<fs::path> fresh = new_output_file(target_);
        const fs::path out = fresh ? *fresh : target_;  // a folder that refuses new files: write directly
        // On each failure only the fresh file is removed; a run that wrote the target directly
        // leaves it as it is.
        auto drop = [&] {
            if (fresh) ::unlink(fresh->c_str());
        };

        // argv[0] is the program itself; make_args gets the output path as text and returns the
        // remaining arguments.
        std::vector<std::string> argv{program};
        for (auto& a : make_args(path_text(out))) argv.push_back(std::move(a));
        auto r = platform::run_process(argv, limit_);
        if (!r) {
            drop();
            return platform::make_error("Failed to spawn " + quoted(program) + ": " + r.error().message);
        }
        const platform::ProcessExit& exit = r.value();
        // The time limit is checked before the exit status, so a run stopped for time reports the
        // timeout rather than a failure status.
        if (exit.timed_out) {
            drop();
            return platform::make_error(words.timed_out);
        }
        if (!exit.success()) {
            drop();
            return platform::make_error(words.failed + " (status " + status_text(exit) + "): " + exit.stderr_text);
        }
        struct stat st {};
        // Anything under 501 bytes counts as not made, for example an exit 0 that left the fresh
        // file empty.
        if (::stat(out.c_str(), &st) != 0 || st.st_size < kMinPdfBytes) {
            drop();
            return platform::make_error(words.not_made);
        }
        // With no fresh file the run already wrote the target, so there is nothing to move.
        if (!fresh) return {};
        struct stat old {};
        // The permission bits of an existing target are copied to the new file, so replacing it
        // keeps its mode; a new target keeps 0666 minus the umask.
        if (::stat(target_.c_str(), &old) == 0) ::chmod(out.c_str(), old.st_mode & 07777);
        // Both files are in the same folder, so the rename replaces the target in one step.
        if (::rename(out.c_str(), target_.c_str()) != 0) {
            const int e = errno;
            drop();
            return platform::make_error(
                "Failed to replace " + quoted(path_text(target_)) + ": " + platform::os_error_text(e), e);
        }
        return {};
    }

    // Truncated to whole seconds: 120000 ms gives "120", 1500 ms gives "1".
    std::string seconds() const {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit_).count());
    }

private:
    // A link at the target is written through to the file it names.
    static fs::path write_target(const fs::path& target) {
        std::error_code ec;
        // A target that is not a link, or cannot be checked, is used as it stands; if resolving
        // fails the link path itself is kept.
        if (!fs::is_symlink(target, ec)) return target;
        fs::path resolved = fs::weakly_canonical(target, ec);
        return ec ? target : resolved;
    }

    fs::path target_;
    std::chrono::milliseconds limit_;
};

}  // namespace

const PdfConverters& default_pdf_converters() {
    // Built once on first use. Absolute candidates come before bare names searched on PATH; each
    // run gets 120 seconds.
    static const PdfConverters programs{
        {"/usr/local/bin/wkhtmltopdf", "/opt/homebrew/bin/wkhtmltopdf", "/usr/bin/wkhtmltopdf",
         "/opt/local/bin/wkhtmltopdf", "/usr/local/opt/wkhtmltopdf/bin/wkhtmltopdf", "wkhtmltopdf"},
        {"/usr/bin/google-chrome", "/usr/bin/google-chrome-stable", "/usr/bin/chromium", "/usr/bin/chromium-browser",
         "/snap/bin/chromium", "/usr/bin/brave-browser", "google-chrome", "chrome", "chromium", "chromium-browser",
         "msedge", "microsoft-edge", "brave", "brave-browser"},
        std::chrono::seconds(120),
    };
    return programs;
}

std::string temp_html_name_part(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '#' || c == '?' || c == '%') c = '_';
    }
    // The cut steps back while the first dropped byte is a UTF-8 continuation byte (10xxxxxx), so
    // no character is split: if byte 100 continues a character that starts at 99, the cut is at
    // 99.
    if (out.size() > kMaxNamePartBytes) {
        std::size_t cut = kMaxNamePartBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

// The save dialog comes first, so cancelling builds nothing; the HTML is built only after a path
// is chosen.
void export_pdf_to_file(const PdfExportContext& ctx) {
    const auto chosen = ctx.dialogs.pick_save_file({{"PDF files", {"pdf"}}, {"All files", {"*"}}}, std::nullopt,
                                                   ctx.name + "_routing.pdf");
    if (!chosen) return;
    const fs::path target = *chosen;
    const std::string html = ctx.build_html();

    auto fall_back = [&] {
        // The notice appears only when the status-picture PDF was actually written.
        if (ctx.write_legacy(target)) ctx.notify("No PDF converter worked: the PDF holds only the status picture.");
    };

    const auto html_file = write_temp_html(ctx.temp_dir, ctx.name, html);
    if (!html_file) {
        ctx.console.err("Failed to write temp HTML (falling back to legacy PDF): " + html_file.error().message);
        fall_back();
        return;
    }
    const std::string html_text = path_text(html_file.value());
    Runner runner(target, ctx.programs.time_limit);

    // The seed matters when every candidate is skipped: the "not found" check below then prints no
    // wkhtmltopdf failure before the browsers are tried.
    std::string last_error = "wkhtmltopdf not found";
    for (const auto& program : ctx.programs.converters) {
        if (missing_candidate(program)) continue;
        const RunWords words{"wkhtmltopdf " + quoted(program) + " failed",
                             "Ran " + quoted(program) + " but PDF not created or too small",
                             "wkhtmltopdf " + quoted(program) + " timed out after " + runner.seconds() + " s"};
        auto made = runner.run(
            program,
            [&](const std::string& out) {
                return std::vector<std::string>{"--quiet", "--enable-local-file-access", "--print-media-type",
                                                html_text, out};
            },
            words);
        if (made) return;
        last_error = made.error().message;
    }
    if (last_error.find("not found") == std::string::npos) {
        ctx.console.err("wkhtmltopdf HTML\u2192PDF conversion failed: " + last_error + ". Trying headless Chromium...");
    }

    const std::string url = "file://" + html_text;
    // Cleared so the final message names only a browser error.
    last_error.clear();
    for (const auto& program : ctx.programs.browsers) {
        if (missing_candidate(program)) continue;
        const RunWords words{"Headless run failed for " + quoted(program),
                             "Executed " + quoted(program) + " but PDF not created or too small",
                             "Headless run for " + quoted(program) + " timed out after " + runner.seconds() + " s"};
        // Each browser is run first with "--headless=new" and then with the plain "--headless"
        // flag.
        for (const char* headless : {"--headless=new", "--headless"}) {
            auto made = runner.run(
                program,
                [&](const std::string& out) {
                    return std::vector<std::string>{headless, "--disable-gpu", "--print-to-pdf=" + out, url};
                },
                words);
            if (made) return;
            last_error = made.error().message;
        }
    }
    ctx.console.err(
        "Headless HTML\u2192PDF conversion failed: No working headless browser found for HTML\u2192PDF conversion. "
        "Last error: " +
        last_error + ". Opening HTML in browser instead for manual Print\u2192PDF.");

    // After all converters fail, the HTML file itself is opened; only when that also fails does
    // the status-picture PDF get written.
    if (auto opened = ctx.opener.open(html_text); !opened) {
        ctx.console.err("Also failed to open HTML in browser: " + opened.error().message);
        fall_back();
        return;
    }
    ctx.notify("Opened HTML report in browser \u2014 use Print \u2192 Save as PDF.");
}

}  // namespace exports
