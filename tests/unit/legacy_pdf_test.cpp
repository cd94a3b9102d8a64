/*
 * Tests the legacy PDF export from start to finish. Each case gives export_pdf_legacy_to_path a
 * picture reader that serves PNG bytes built in memory. It then inspects the written file through
 * the PDF helper functions and the pdfimages listing, or checks the console line and error box on
 * failure. A test's scratch directory, fake console and fake dialogs are shared by every call in
 * that test, so the failure test clears the fakes before each call. The last test checks where
 * read_status_picture_file looks by changing the working directory and writing beside the running
 * program, then restores both before asserting.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "exports/legacy_pdf.hpp"
#include "exports/status_pictures.hpp"
#include "support/desktop_fakes.hpp"
#include "support/pdf_oracle.hpp"
#include "support/scratch_dir.hpp"
#include "support/temp_home.hpp"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A square PNG, half of it transparent unless `opaque`.
std::string png_bytes(int side, bool opaque = false) {
    // Four bytes per pixel (RGBA), with the size computed in size_t before the second multiply.
    std::vector<unsigned char> px(static_cast<size_t>(side) * side * 4);
    for (int i = 0; i < side * side; ++i) {
        px[i * 4] = 200;
        // Green cycles through 0..250 with the pixel index, so neighbouring pixels differ rather
        // than forming one flat colour.
        px[i * 4 + 1] = static_cast<unsigned char>(i % 251);
        px[i * 4 + 2] = 40;
        // Alpha is 255 for columns 0..side/2-1 and 0 for the rest. For example, side 6 gives
        // columns 0-2 opaque and 3-5 transparent. With opaque set, every pixel is 255.
        px[i * 4 + 3] = opaque || (i % side) < side / 2 ? 255 : 0;
    }
    std::string out;
    // The writer hands the encoded PNG to this callback chunk by chunk, and each chunk is appended
    // to out, so no file or stdio is involved.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, side, side, 4, px.data(), side * 4);
    return out;
}

// Returns the same bytes for any requested path. When asked is given, each requested path is
// recorded, so a test can see which picture the export read.
exports::PictureReader serving(std::string bytes, std::vector<std::string>* asked = nullptr) {
    return [bytes = std::move(bytes), asked](std::string_view p) -> platform::Result<std::string> {
        if (asked) asked->emplace_back(p);
        return bytes;
    };
}

// Each test gets a fresh scratch directory and fakes that collect console error lines and message
// boxes instead of showing them.
struct LegacyFixture : ::testing::Test {
    ScratchDir dir;
    FakeConsole console;
    FakeDialogs dialogs;
};

}  // namespace

// Each status word must cause exactly one picture read, and the path read must be the one paired
// with that word below.
TEST_F(LegacyFixture, PicturePerStatusWordNeverTheListenOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"Completed", "assets/tumlet-happy.png"},
        {"Errors/Incomplete", "assets/tumlet-worry.png"},
        {"Incomplete", "assets/tumlet-normal.png"},
        {"No MADI Assignments", "assets/tumlet-normal.png"},
    };
    for (const auto& [word, picture] : cases) {
        std::vector<std::string> asked;
        EXPECT_TRUE(exports::export_pdf_legacy_to_path("x", word, dir.path() / "out.pdf", serving(png_bytes(8), &asked),
                                                       console, dialogs));
        // A second read, of any path, would fail this check.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], picture) << word;
    }
}

TEST_F(LegacyFixture, OnePageA4WithTitleMarkAndPicture) {
    const fs::path out = dir.path() / "report.pdf";
    const std::string name = "Studio \xC3\x9C\xC3\xB1\xC3\xAF \xE2\x80\x93 \xCE\xA9 \xF0\x9F\x8E\xA7";  // Ü ñ ï – Ω 🎧
    ASSERT_TRUE(exports::export_pdf_legacy_to_path(name, "Completed", out, serving(png_bytes(500)), console, dialogs));
    EXPECT_TRUE(console.err_lines.empty());
    EXPECT_TRUE(dialogs.boxes.empty());

    const std::string info = pdfinfo(out);
    // The title is a fixed prefix followed by the name passed in, so the multi-byte name must
    // reach the info dictionary byte for byte.
    EXPECT_NE(info.find("Title:           Korvo | Tumlet \xE2\x80\x93 " + name + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // All three boxes must run from 0,0 to 595.28 x 841.89 points, the A4 page size.
    for (const char* box : {"MediaBox:", "CropBox:", "TrimBox:"}) {
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string(box) + R"( +0\.00 +0\.00 +595\.28 +841\.89)")))
            << box << "\n"
            << info;
    }

    // 500 pixels at 300 per inch: 120 pt, at the lower-left corner, after the mark.
    const auto pages = pdf_page_contents(out);
    ASSERT_EQ(pages.size(), 1u);
    const auto mark = pages[0].find("/korvo-tumlet-report MP");
    ASSERT_NE(mark, std::string::npos) << pages[0];
    std::smatch m;
    const std::string after = pages[0].substr(mark);
    // Finds the first cm matrix that is followed by an image Do after the mark. Its six numbers
    // are a b c d e f: a and d scale the unit image square, and e and f place it at the lower-left
    // corner.
    ASSERT_TRUE(std::regex_search(
        after, m, std::regex(R"(([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+) cm\s*/\w+ Do)")));
    const double expected[] = {120, 0, 0, 120, 0, 0};
    // The values are parsed from decimal text, so they are compared within 1e-6 rather than
    // exactly.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(std::stod(m[i + 1].str()), expected[i], 1e-6) << i;

    // The picture keeps its transparency as a soft mask.
    const std::string images = run_for_output({"pdfimages", "-list", out.string()});
    // The 500x500 colour image must be listed together with a separate gray soft mask of the same
    // size.
    EXPECT_TRUE(std::regex_search(images, std::regex(R"(image +500 +500 +rgb)"))) << images;
    EXPECT_TRUE(std::regex_search(images, std::regex(R"(smask +500 +500 +gray)"))) << images;
}

// Runs once with an opaque picture and once with a half-transparent one. Each run must leave no
// object that the page does not reference.
TEST_F(LegacyFixture, OnlyTheObjectsThePageUsesWithOrWithoutAlpha) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque);
        const fs::path out = dir.path() / "picture.pdf";
        ASSERT_TRUE(exports::export_pdf_legacy_to_path("Show", "Completed", out, serving(png_bytes(6, opaque)), console,
                                                       dialogs));
        EXPECT_EQ(pdf_unreferenced_objects(out), std::vector<int>{});
        const std::string images = run_for_output({"pdfimages", "-list", out.string()});
        EXPECT_TRUE(std::regex_search(images, std::regex(R"(image +6 +6 +rgb)"))) << images;
        // The soft mask is absent exactly when the picture is opaque.
        EXPECT_EQ(images.find("smask") == std::string::npos, opaque) << images;
    }
}

// An empty name still gives the prefix and the dash, with nothing after them.
TEST_F(LegacyFixture, EmptyNameGivesTheBareTitle) {
    const fs::path out = dir.path() / "empty.pdf";
    ASSERT_TRUE(exports::export_pdf_legacy_to_path("", "Incomplete", out, serving(png_bytes(4)), console, dialogs));
    EXPECT_NE(pdfinfo(out).find("Title:           Korvo | Tumlet \xE2\x80\x93 \n"), std::string::npos);
}

// Every case must fail with exactly one console line and one Error box titled Export Error. The
// existing bytes of the target must be left unchanged.
TEST_F(LegacyFixture, FailuresGiveTheirBoxAndLeaveTheTargetAlone) {
    const fs::path out = dir.path() / "kept.pdf";
    write_whole(out, "old contents");
    // Fails with ENOENT for any path. The message names the picture used for the Incomplete status
    // passed below.
    auto missing = [](std::string_view) -> platform::Result<std::string> { return platform::os_error(ENOENT); };
    struct Case {
        exports::PictureReader reader;
        fs::path target;
        std::string line, box;
    };
    // Covers a read failure, a PNG cut to 60 bytes, bytes that are not an image, and a target
    // whose folder does not exist. The decode messages end with the decoder's own reason, so only
    // their prefix is given.
    const Case cases[] = {
        {missing, out,
         "Legacy PDF generation failure: Failed to read icon file assets/tumlet-normal.png: No such file or directory "
         "(os error 2)",
         "Failed to generate PDF:\n\nFailed to read icon file assets/tumlet-normal.png: No such file or directory (os "
         "error 2)"},
        {serving(png_bytes(16).substr(0, 60)), out, "Legacy PDF generation failure: Failed to decode icon image: ",
         "Failed to generate PDF:\n\nFailed to decode icon image: "},
        {serving("not a picture"), out, "Legacy PDF generation failure: Failed to decode icon image: ",
         "Failed to generate PDF:\n\nFailed to decode icon image: "},
        {serving(png_bytes(4)), dir.path() / "no-such-folder" / "x.pdf",
         "Failed to write legacy PDF: No such file or directory (os error 2)",
         "Failed to save PDF file:\n\nNo such file or directory (os error 2)\n\nPlease check that the file is not open "
         "in "
         "another program."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        console.err_lines.clear();
        dialogs.boxes.clear();
        EXPECT_FALSE(exports::export_pdf_legacy_to_path("Show", "Incomplete", c.target, c.reader, console, dialogs));
        ASSERT_EQ(console.err_lines.size(), 1u);
        // Only the expected prefix is compared, for the console line here and for the box text
        // below.
        EXPECT_EQ(console.err_lines[0].substr(0, c.line.size()), c.line);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].level, platform::MessageLevel::Error);
        EXPECT_EQ(dialogs.boxes[0].title, "Export Error");
        EXPECT_EQ(dialogs.boxes[0].text.substr(0, c.box.size()), c.box);
        // The original path is read every time, so even the case that writes elsewhere is checked
        // for leaving it untouched.
        EXPECT_EQ(read_whole(out), "old contents");
    }
    // The failed write must not create the missing folder.
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

// A relative picture path is found in the working directory and also in the assets folder beside
// the running program, read through /proc/self/exe. A path found in neither gives ENOENT.
TEST(StatusPicture, WorkingDirectoryFirstThenBesideTheProgram) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "assets");
    write_whole(dir.path() / "assets" / "tumlet-happy.png", "from here");
    // The working directory is process-wide, so it is restored before any ASSERT could return
    // early and leave it changed.
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    const auto here = exports::read_status_picture_file("assets/tumlet-happy.png");
    const auto absent = exports::read_status_picture_file("assets/tumlet-none.png");
    // A picture only beside the program file is found there.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    // create_directories returns true only if it created the folder, so the folder is removed
    // afterwards only when this test made it.
    const bool made = fs::create_directories(beside);
    write_whole(beside / "tumlet-beside-test.png", "beside");
    const auto there = exports::read_status_picture_file("assets/tumlet-beside-test.png");
    // Cleanup runs before the assertions, so a failed check leaves no stray file beside the test
    // binary.
    fs::remove(beside / "tumlet-beside-test.png");
    if (made) fs::remove(beside);
    fs::current_path(old);
    ASSERT_TRUE(there.ok());
    EXPECT_EQ(there.value(), "beside");
    ASSERT_TRUE(here.ok());
    EXPECT_EQ(here.value(), "from here");
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().code, ENOENT);
}
