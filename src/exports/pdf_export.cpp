#include "exports/pdf_export.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/core/file_io.hpp"
#include "platform/core/file_replacement.hpp"
#include "platform/core/process.hpp"
#include "platform/core/scratch_file.hpp"
#include "platform/core/utf8.hpp"
#include "platform/core/uuid.hpp"

namespace fs = std::filesystem;

namespace exports {
namespace {

constexpr std::size_t kMaxNamePartBytes = 100;
// A smaller file is an error page or nothing at all, not the report.
constexpr off_t kMinPdfBytes = 501;

std::string path_text(const fs::path& p) { return platform::lossy_utf8(p.native()); }
std::string quoted(const std::string& program) { return "\"" + program + "\""; }
std::string status_text(const platform::ProcessExit& e) {
    return e.code ? "Some(" + std::to_string(*e.code) + ")" : "None";
}

// A path of two or more components names one place: nothing there, nothing to run. A
// bare name is left to the search of PATH.
bool missing_candidate(const std::string& program) {
    if (program.find('/') == std::string::npos) return false;
    struct stat st {};
    return ::stat(program.c_str(), &st) != 0;
}

// The programs are handed absolute paths: they may resolve a relative one elsewhere.
fs::path absolute_dir(const fs::path& dir) {
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    return ec ? dir : abs;
}

platform::Result<fs::path> write_temp_html(const fs::path& temp_dir, std::string_view name, const std::string& html) {
    const fs::path dir = absolute_dir(temp_dir);
    const fs::path path =
        dir / ("tumlet_report_" + temp_html_name_part(name) + platform::Uuid::new_v4().to_string() + ".html");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return platform::os_error(errno);
    int err = platform::write_all(fd, html);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(path.c_str());
        return platform::os_error(err);
    }
    return path;
}

using Clock = std::chrono::steady_clock;

// The texts of one kind of run.
struct RunWords {
    std::string failed;    // before " (status ...): stderr"
    std::string not_made;  // exit 0 without a usable file
    std::string who;       // before " timed out after N s" or " not started: ..."
};

// Whole seconds, rounded up: a run cut short by the deadline still had some time.
std::string whole_seconds(std::chrono::milliseconds limit) {
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(limit).count());
}

class Runner {
public:
    Runner(const fs::path& target, const fs::path& temp_dir) : target_(target), temp_dir_(absolute_dir(temp_dir)) {}

    // One run of the program with the arguments made for its output file, stopped at
    // `until`; succeeds when it left a PDF of at least 501 bytes, which then replaces the
    // target as every save does. The output is never the target itself, so neither a stale
    // PDF there nor a short one left by a failed run is taken for the result: a new file
    // beside the target, or, where the folder takes no new file, one in the temporary folder
    // whose bytes then go into the old file in place.
    template <class MakeArgs>
    platform::Result<void> run(const std::string& program, MakeArgs make_args, const RunWords& words,
                               Clock::time_point until) {
        std::optional<platform::FileReplacement> fresh;
        std::optional<platform::ScratchFile> work;
        fs::path in_place;
        fs::path out;
        if (auto begun = platform::FileReplacement::begin(target_, ".pdf")) {
            fresh.emplace(std::move(begun).value());
            // The converter writes the file by name.
            if (auto closed = fresh->close_descriptor(); !closed) return replace_failure(closed.error());
            out = fresh->temporary_path();
        } else if (auto direct = platform::writable_in_place(begun.error(), target_)) {
            // Converters look at the extension.
            auto made = platform::ScratchFile::create(temp_dir_, "tumlet-pdf-", ".pdf");
            if (!made) return replace_failure(made.error());
            work.emplace(std::move(made).value());
            in_place = *direct;
            out = work->path();
        } else {
            return replace_failure(begun.error());
        }

        const auto limit = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        std::vector<std::string> argv{program};
        for (auto& a : make_args(path_text(out))) argv.push_back(std::move(a));
        auto r = platform::run_process(argv, limit);
        if (!r) return platform::make_error("Failed to spawn " + quoted(program) + ": " + r.error().message);
        const platform::ProcessExit& exit = r.value();
        if (exit.timed_out) return platform::make_error(words.who + " timed out after " + whole_seconds(limit) + " s");
        if (!exit.success()) {
            return platform::make_error(words.failed + " (status " + status_text(exit) + "): " + exit.stderr_text);
        }
        struct stat st {};
        if (::stat(out.c_str(), &st) != 0 || st.st_size < kMinPdfBytes) return platform::make_error(words.not_made);
        if (work) {
            auto bytes = platform::read_file(out);
            if (!bytes) return replace_failure(bytes.error());
            if (auto done = platform::write_in_place(in_place, bytes.value()); !done)
                return replace_failure(done.error());
            return {};
        }
        if (auto done = fresh->commit(platform::InPlace::allowed); !done) return replace_failure(done.error());
        return {};
    }

private:
    platform::Error replace_failure(const platform::Error& e) const {
        return platform::make_error("Failed to replace " + quoted(path_text(target_)) + ": " + e.message, e.code);
    }

    fs::path target_;
    fs::path temp_dir_;
};

}  // namespace

const PdfConverters& default_pdf_converters() {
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
    if (out.size() > kMaxNamePartBytes) {
        std::size_t cut = kMaxNamePartBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

void export_pdf_to_file(const PdfExportContext& ctx) {
    const auto chosen = ctx.dialogs.pick_save_file({{"PDF files", {"pdf"}}, {"All files", {"*"}}}, std::nullopt,
                                                   ctx.name + "_routing.pdf");
    if (!chosen) return;
    const fs::path target = *chosen;
    const std::string html = ctx.build_html();

    // The fallback PDF holds only the picture: the notification tells why.
    auto fall_back = [&](const std::string& why) {
        if (ctx.write_legacy(target)) ctx.notify(why);
    };

    const auto html_file = write_temp_html(ctx.temp_dir, ctx.name, html);
    if (!html_file) {
        const std::string failure =
            "Failed to write temp HTML (falling back to legacy PDF): " + html_file.error().message;
        ctx.console.err(failure);
        fall_back(failure);
        return;
    }
    const std::string html_text = path_text(html_file.value());
    Runner runner(target, ctx.temp_dir);

    // One deadline for the whole export: each run gets what is left of it, so a hanging
    // program cannot hold the window longer than one limit in all.
    const auto deadline = Clock::now() + ctx.programs.time_limit;
    // A file reached twice (a path and the bare name found there on PATH) runs once; a link
    // under another name runs too, as it may start another program.
    std::set<fs::path> tried;
    auto first_try = [&](const std::string& program) {
        if (missing_candidate(program)) return false;
        const auto file = platform::program_file(program);
        return !file || tried.insert(*file).second;
    };

    std::string last_error = "wkhtmltopdf not found";
    for (const auto& program : ctx.programs.converters) {
        if (!first_try(program)) continue;
        if (Clock::now() >= deadline) break;
        const RunWords words{"wkhtmltopdf " + quoted(program) + " failed",
                             "Ran " + quoted(program) + " but PDF not created or too small",
                             "wkhtmltopdf " + quoted(program)};
        auto made = runner.run(
            program,
            [&](const std::string& out) {
                return std::vector<std::string>{"--quiet", "--enable-local-file-access", "--print-media-type",
                                                html_text, out};
            },
            words, deadline);
        if (made) return;
        last_error = made.error().message;
    }
    if (last_error.find("not found") == std::string::npos) {
        ctx.console.err("wkhtmltopdf HTML\u2192PDF conversion failed: " + last_error + ". Trying headless Chromium...");
    }

    const std::string url = "file://" + html_text;
    last_error.clear();
    for (const auto& program : ctx.programs.browsers) {
        if (!first_try(program)) continue;
        const RunWords words{"Headless run failed for " + quoted(program),
                             "Executed " + quoted(program) + " but PDF not created or too small",
                             "Headless run for " + quoted(program)};
        if (Clock::now() >= deadline) {
            // The converters used up the time: the browser is not started at all.
            if (last_error.empty()) last_error = words.who + " not started: the export's time was used up";
            break;
        }
        for (const char* headless : {"--headless=new", "--headless"}) {
            if (Clock::now() >= deadline) break;
            auto made = runner.run(
                program,
                [&](const std::string& out) {
                    return std::vector<std::string>{headless, "--disable-gpu", "--print-to-pdf=" + out, url};
                },
                words, deadline);
            if (made) return;
            last_error = made.error().message;
        }
    }
    ctx.console.err(
        "Headless HTML\u2192PDF conversion failed: No working headless browser found for HTML\u2192PDF conversion. "
        "Last error: " +
        last_error + ". Opening HTML in browser instead for manual Print\u2192PDF.");

    if (auto opened = ctx.opener.open(html_text); !opened) {
        ctx.console.err("Also failed to open HTML in browser: " + opened.error().message);
        fall_back("No PDF converter worked: the PDF holds only the status picture.");
        return;
    }
    ctx.notify("Opened HTML report in browser \u2014 use Print \u2192 Save as PDF.");
}

}  // namespace exports
