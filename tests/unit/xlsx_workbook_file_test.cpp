#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "exports/xlsx/cell_formats.hpp"
#include "exports/xlsx/workbook_file.hpp"
#include "support/file_size_limit.hpp"
#include "support/unprivileged.hpp"
#include "xlsx_oracle.hpp"

namespace fs = std::filesystem;
using namespace exports::xlsx;
using testing_support::read_workbook;
using testing_support::ScopedEnv;
using testing_support::ScratchDir;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::size_t entries(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// A small workbook that uses every kind of write the sheets make.
Workbook sample_book() {
    Workbook book;
    Worksheet& first = book.add_worksheet("Summary");
    Worksheet& second = book.add_worksheet("Grouped View");
    const CellFormat black_heading = CellFormat::named("channel heading")
                                         .with_bold()
                                         .with_fill(0x000000)
                                         .with_font(kWhite)
                                         .with_border(Border::Medium)
                                         .with_align(HAlign::Center);
    const CellFormat wrapped =
        CellFormat::named("slot text").with_wrap().with_align(HAlign::Left).with_border(Border::Thin);

    first.merge_text(0, 0, 5, "Korvo | Tumlet", book.format(formats::summary_title()));
    first.write_number(9, 5, 7);
    first.set_column_width(1, 30);
    second.write_text(4, 0, "SDI - Cam 1", book.format(black_heading));
    second.write_text(5, 1, "Presenter", book.format(formats::kind_fill(AudioSource::Kind::Madi)));
    second.write_text(6, 2, "", book.format(wrapped));
    second.write_text(7, 2, "M 1.01 L\nPresenter", book.format(wrapped));
    second.freeze_panes(5, 0);
    second.write_url(9, 1, "https://korvo.example/tumlet");
    EXPECT_TRUE(first.status().ok());
    EXPECT_TRUE(second.status().ok());
    return book;
}

// A save's outcome as a child process reports it: "ok", or the error's code and text.
std::string outcome(const platform::Result<void>& r) {
    return r.ok() ? "ok" : std::to_string(r.error().code) + " " + r.error().message;
}

// Runs `body` in a child with a mount namespace of its own, after `prepare` has mounted what
// the case needs there; kNoMounts where the system refuses either.
constexpr int kNoMounts = 77;
int with_private_mounts(const std::function<bool()>& prepare, const std::function<int()>& body) {
    return testing_support::in_child([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            !prepare())
            return kNoMounts;
        return body();
    });
}

TEST(XlsxWorkbookFile, SavedWorkbookReadsBackInOpenpyxl) {
    ScratchDir dir;
    const fs::path path = dir.path() / "show_routing.xlsx";
    ASSERT_TRUE(save_workbook(sample_book(), path).ok());

    const auto book = read_workbook(path);
    ASSERT_EQ(book["sheets"].size(), 2u);
    const auto& summary = book["sheets"][0];
    const auto& grouped = book["sheets"][1];
    EXPECT_EQ(summary["name"], "Summary");
    EXPECT_EQ(grouped["name"], "Grouped View");

    EXPECT_EQ(summary["merged"], nlohmann::json::array({"A1:F1"}));
    EXPECT_EQ(summary["cells"]["A1"]["value"], "Korvo | Tumlet");
    EXPECT_EQ(summary["cells"]["A1"]["size"], 24);
    EXPECT_EQ(summary["cells"]["A1"]["font_color"], "1F4E78");
    EXPECT_EQ(summary["cells"]["F10"]["value"], 7);
    EXPECT_EQ(summary["cells"]["F10"]["type"], "n");
    // The file holds the width with the font's padding (30.71); spreadsheet programs show 30.
    EXPECT_EQ(static_cast<int>(summary["widths"]["B"].get<double>()), 30);

    // Black is the writer's "no colour" unless written as its explicit black.
    EXPECT_EQ(grouped["cells"]["A5"]["fill"], "000000");
    EXPECT_EQ(grouped["cells"]["A5"]["font_color"], "FFFFFF");
    EXPECT_EQ(grouped["cells"]["A5"]["border"], "medium");
    EXPECT_EQ(grouped["cells"]["A5"]["align"], "center");
    EXPECT_EQ(grouped["cells"]["B6"]["fill"], "B4C7DC");
    EXPECT_EQ(grouped["cells"]["B6"]["border"], "thin");
    EXPECT_TRUE(grouped["cells"]["C7"]["value"].is_null());
    EXPECT_TRUE(grouped["cells"]["C7"]["wrap"].get<bool>());
    EXPECT_EQ(grouped["cells"]["C8"]["value"], "M 1.01 L\nPresenter");
    EXPECT_EQ(grouped["freeze"], "A6");
    EXPECT_EQ(grouped["cells"]["B10"]["link"], "https://korvo.example/tumlet");
    EXPECT_EQ(grouped["cells"]["B10"]["value"], "https://korvo.example/tumlet");
    EXPECT_EQ(grouped["cells"]["B10"]["style"], "Hyperlink");
}

TEST(XlsxWorkbookFile, MissingFolderGivesTheSystemReasonAndNoFile) {
    ScratchDir dir;
    const fs::path path = dir.path() / "missing" / "show_routing.xlsx";
    const auto r = save_workbook(sample_book(), path);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message, "No such file or directory (os error 2)");
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(XlsxWorkbookFile, FailedSaveLeavesTheEarlierWorkbookWhole) {
    ScratchDir dir;
    const fs::path path = dir.path() / "show_routing.xlsx";
    ASSERT_TRUE(save_workbook(sample_book(), path).ok());
    const std::string before = slurp(path);

    // A sheet name the writer refuses fails inside the writer, after the package was begun.
    Workbook bad = sample_book();
    bad.add_worksheet("Bad[Name]");
    const auto failed = save_workbook(bad, path);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "Bad[Name]: Worksheet name cannot contain invalid characters: '[ ] : * ? / \\'");
    EXPECT_EQ(slurp(path), before);

    // A new save replaces the whole file.
    Workbook other;
    Worksheet& only = other.add_worksheet("Only");
    only.write_text(0, 0, "x");
    ASSERT_TRUE(only.status().ok());
    ASSERT_TRUE(save_workbook(other, path).ok());
    EXPECT_EQ(read_workbook(path)["sheets"].size(), 1u);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u) << "no work file is left beside the workbook";
}

TEST(XlsxWorkbookFile, MissingSystemTemporaryFolderDoesNotMatter) {
    for (const bool replaces : {false, true}) {
        ScratchDir dir;
        const fs::path path = dir.path() / "show_routing.xlsx";
        if (replaces) std::ofstream(path) << "an older workbook";
        {
            ScopedEnv tmpdir("TMPDIR", (dir.path() / "missing").string());
            testing::internal::CaptureStderr();
            const auto saved = save_workbook(sample_book(), path);
            const std::string printed = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(saved.ok()) << saved.error().message;
            EXPECT_EQ(printed, "") << "the writer prints nothing of its own";
        }
        EXPECT_EQ(entries(dir.path()), 1u) << "no work file is left beside the workbook";
        const auto book = read_workbook(path);
        ASSERT_EQ(book["sheets"].size(), 2u);
        EXPECT_EQ(book["sheets"][1]["cells"]["C8"]["value"], "M 1.01 L\nPresenter");
    }
}

TEST(XlsxWorkbookFile, FolderRefusingNewFilesGetsTheWorkbookWrittenInPlace) {
    const bool root = ::geteuid() == 0;
    ScratchDir base;
    ::chmod(base.path().c_str(), 0755);
    // The work file then goes to the system temporary folder, here one the user may write.
    const fs::path tmp = base.path() / "tmp";
    fs::create_directory(tmp);
    ::chmod(tmp.c_str(), 0777);
    ScopedEnv tmpdir("TMPDIR", tmp.string());

    const fs::path locked = base.path() / "locked";
    fs::create_directory(locked);
    const fs::path path = locked / "show_routing.xlsx";
    std::ofstream(path) << "an older workbook, to be overwritten";
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    ::chmod(locked.c_str(), 0555);
    const int saved = testing_support::as_unprivileged([&] {
        const auto r = save_workbook(sample_book(), path);
        return r.ok() ? 0 : (r.error().code ? r.error().code : 99);
    });
    // With no file to write in place, the folder's refusal stands.
    const int created = testing_support::as_unprivileged([&] {
        const auto r = save_workbook(sample_book(), locked / "new.xlsx");
        return r.ok() ? 0 : r.error().code;
    });
    ::chmod(locked.c_str(), 0755);

    EXPECT_EQ(saved, 0);
    EXPECT_EQ(created, EACCES);
    EXPECT_EQ(entries(locked), 1u);
    EXPECT_EQ(entries(tmp), 0u) << "the work file is removed";
    const auto book = read_workbook(path);
    ASSERT_EQ(book["sheets"].size(), 2u);
    EXPECT_EQ(book["sheets"][0]["cells"]["A1"]["value"], "Korvo | Tumlet");
}

TEST(XlsxWorkbookFile, ReadOnlyWorkbookIsRefusedWithItsOwnReason) {
    // Not taken for a folder's refusal: the system temporary folder is never tried.
    ScratchDir base;
    ::chmod(base.path().c_str(), 0777);
    const fs::path path = base.path() / "show_routing.xlsx";
    std::ofstream(path) << "a locked workbook";
    ::chmod(path.c_str(), 0444);
    ScopedEnv tmpdir("TMPDIR", (base.path() / "missing").string());
    const int saved = testing_support::as_unprivileged([&] {
        const auto r = save_workbook(sample_book(), path);
        return r.ok() ? 0 : r.error().code;
    });
    EXPECT_EQ(saved, EACCES);
    EXPECT_EQ(slurp(path), "a locked workbook");
    EXPECT_EQ(entries(base.path()), 1u);
}

TEST(XlsxWorkbookFile, FailedWriteNamesTheSystemsReason) {
    const std::string zip = "Zip generic error ZIP_ERRNO while creating the xlsx file.";
    struct Case {
        const char* name;
        bool small_disk;        // a tmpfs too small for the package, else a file size limit
        const char* error_out;  // where standard error goes: a file in the case's folder, or a device
        std::string expected;
    };
    const Case cases[] = {
        {"file size limit", false, "stderr.txt", "27 " + zip + " File too large (os error 27)"},
        {"full disk", true, "stderr.txt", "28 " + zip + " No space left on device (os error 28)"},
        // The writer's failed line leaves its own errno: no reason rather than a wrong one.
        {"standard error refuses the writer's lines", false, "/dev/full", "0 " + zip},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path disk = dir.path() / "disk";
        fs::create_directory(disk);
        const fs::path path = disk / "show_routing.xlsx";
        const auto save = [&] {
            // The writer prints its own lines there; a fresh file stays within the limit.
            const int err = ::open((dir.path() / c.error_out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) return 1;
            std::string result;
            if (c.small_disk) {
                result = outcome(save_workbook(sample_book(), path));
            } else {
                testing_support::FileSizeLimit full(4096);
                if (!full.active()) return 2;
                result = outcome(save_workbook(sample_book(), path));
            }
            std::ofstream(dir.path() / "outcome") << result;
            return fs::is_empty(disk) ? 0 : 3;  // 3: a work file is left
        };
        const int status =
            c.small_disk
                ? with_private_mounts([&] { return ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") == 0; }, save)
                : testing_support::in_child(save);
        if (status == kNoMounts) {
            skipped = c.name;
            continue;
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(slurp(dir.path() / "outcome"), c.expected);
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped << ": no mount namespace of its own here (unshare or mount refused)";
}

TEST(XlsxWorkbookFile, ScratchFilesStayOutOfTheSystemTemporaryFolder) {
    // Left to itself the writer puts its scratch files into $TMPDIR, /tmp or the current
    // folder: here none of them takes a file, and the workbook is saved into a folder of
    // another file system below /tmp.
    ScratchDir dir;
    const int status = with_private_mounts(
        [&] {
            // Held open across the mount over /tmp, which may hide it.
            const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            const std::string folder_link = "/proc/self/fd/" + std::to_string(folder);
            return folder >= 0 && ::mount("tmpfs", "/tmp", "tmpfs", 0, "size=64k,mode=0755") == 0 &&
                   ::mkdir("/tmp/target", 0755) == 0 &&
                   ::mount(folder_link.c_str(), "/tmp/target", nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, "/tmp", nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        },
        [] {
            ::unsetenv("TMPDIR");
            if (::chdir("/tmp") != 0 || ::access(".", W_OK) == 0 || errno != EROFS) return 1;
            const auto saved = save_workbook(sample_book(), "/tmp/target/show_routing.xlsx");
            std::ofstream("/tmp/target/outcome") << outcome(saved);
            return 0;
        });
    if (status == kNoMounts) GTEST_SKIP() << "no mount namespace of its own here (unshare or mount refused)";
    ASSERT_EQ(status, 0);
    ASSERT_EQ(slurp(dir.path() / "outcome"), "ok");
    EXPECT_EQ(entries(dir.path()), 2u) << "no work file is left beside the workbook";
    EXPECT_EQ(read_workbook(dir.path() / "show_routing.xlsx")["sheets"][1]["cells"]["C8"]["value"],
              "M 1.01 L\nPresenter");
}

}  // namespace
