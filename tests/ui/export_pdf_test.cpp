/*
 * Tests the PDF export. Two tests run the installed wkhtmltopdf and inspect the result with the
 * poppler tools through pdf_oracle. Another checks the menu item's save request and that
 * cancelling leaves no temporary report. The last checks that the fall-back PDF, built by
 * export_pdf_legacy_to_path, embeds the picture chosen by the buzz-out status. Tests that need the
 * converter skip when it is missing, and every change of working directory is undone before the
 * assertions run.
 */
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "shell_fixture.hpp"
#include "support/pdf_oracle.hpp"
#include "support/scratch_dir.hpp"

namespace fs = std::filesystem;
using app::KorvoTumletApp;
using testing_support::ScopedEnv;

namespace {

void routed_show(KorvoTumletApp& app) {
    // A name with an ampersand and non-ASCII bytes tests escaping and encoding all the way into
    // the PDF text.
    app.doc().config.name = "Studio \xCE\xA9 & Co";
    app.doc().sources.madi_channels.push_back(MadiChannel{2, 3, "L", false, "Crowd mic"});
    app.doc().sources.dante_channels.push_back(DanteChannel{1, 5, false, {}});
    SdiChannel cam = SdiChannel::create(1, 2);
    cam.name = "Cam 1";
    // The camera's first assignment carries MADI 2.3 L, which the PDF text must show as "2.3 L".
    // Dante 1/5 is shown as "D 1.05".
    cam.assignments[0].assigned = AudioSource(app.doc().sources.madi_channels[0]);
    app.doc().sdi_channels.push_back(cam);
}

}  // namespace

// The real converter: the report comes out as a PDF a reader can search.
TEST_F(ShellTest, CtrlShiftPConvertsTheReportWithTheInstalledConverter) {
    if (!fs::exists("/usr/bin/wkhtmltopdf")) GTEST_SKIP() << "wkhtmltopdf is not installed";
    testing_support::ScratchDir tmp;
    // A scratch TMPDIR keeps the temporary HTML out of the shared temporary folder.
    ScopedEnv tmpdir("TMPDIR", tmp.path().string());
    ScopedEnv qt("QT_QPA_PLATFORM", "offscreen");  // no display needed
    start();
    routed_show(*app);
    const fs::path target = docs() / "Studio report.pdf";
    ui->dialogs.answers.push_back(target);

    // From the source folder, whose assets/ holds the status pictures the report embeds.
    const fs::path old = fs::current_path();
    // The export runs from the source tree so the converter finds assets/. The old directory is
    // restored right after.
    fs::current_path(fs::path(TUMLET_TEST_DATA) / ".." / "..");
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_P);
    fs::current_path(old);

    ASSERT_EQ(ui->dialogs.calls.size(), 1u);
    EXPECT_EQ(ui->dialogs.calls[0].proposed_name, "Studio \xCE\xA9 & Co_routing.pdf");
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{});
    EXPECT_FALSE(app->notification.text);
    ASSERT_TRUE(fs::exists(target));
    const std::string info = testing_support::pdfinfo(target);
    // The whole report must fit on exactly one page.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // The converter's own PDF, not the picture-only one (whose title names the configuration);
    // this converter build leaves the title empty.
    EXPECT_NE(info.find("Creator:         wkhtmltopdf"), std::string::npos) << info;
    // The fall-back PDF's title names the configuration, so that title being absent shows the
    // converter made this file.
    EXPECT_EQ(info.find("Title:           Korvo | Tumlet \xE2\x80\x93 Studio"), std::string::npos) << info;
    const std::string text = testing_support::run_for_output({"pdftotext", "-layout", target.string(), "-"});
    for (const char* expected : {"Studio \xCE\xA9 & Co", "MADI Sources", "2.3 L", "D 1.05", "Cam 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    const std::string images = testing_support::run_for_output({"pdfimages", "-list", target.string()});
    // At least one image row shows the status picture was embedded.
    EXPECT_NE(images.find(" image "), std::string::npos) << "the status picture\n" << images;
    EXPECT_FALSE(app->has_unsaved_changes);

    // A picture of the first page, to look at.
    const fs::path shots = fs::path(TUMLET_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    testing_support::run_for_output(
        {"pdftoppm", "-png", "-r", "60", "-singlefile", target.string(), (shots / "pdf_export_report").string()});
    EXPECT_TRUE(fs::exists(shots / "pdf_export_report.png"));
}

// TMPDIR naming a folder that is gone: the report still goes through the system's folder.
TEST_F(ShellTest, ExportConvertsWhenTmpdirIsMissing) {
    if (!fs::exists("/usr/bin/wkhtmltopdf")) GTEST_SKIP() << "wkhtmltopdf is not installed";
    start();
    testing_support::ScratchDir gone;
    // TMPDIR names a folder that does not exist. The report must still convert, with the HTML
    // going to /tmp.
    ScopedEnv tmpdir("TMPDIR", (gone.path() / "missing").string());
    ScopedEnv qt("QT_QPA_PLATFORM", "offscreen");
    // The pid in the name keeps this run's temporary file apart from other runs in /tmp.
    const std::string name = "tmpdir-gone-" + std::to_string(::getpid());
    app->doc().config.name = name;
    const fs::path target = docs() / "report.pdf";
    ui->dialogs.answers.push_back(target);
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_P);

    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{});
    EXPECT_FALSE(app->notification.text);
    ASSERT_TRUE(fs::exists(target));
    EXPECT_NE(testing_support::pdfinfo(target).find("Creator:         wkhtmltopdf"), std::string::npos);
    // The temporary HTML is kept by design; this test's own is not.
    int html_files = 0;
    // Counts and deletes this run's files in /tmp: exactly one shows the temporary HTML went there
    // once.
    for (const auto& e : fs::directory_iterator("/tmp")) {
        if (e.path().filename().string().rfind("tumlet_report_" + name, 0) == 0) {
            ++html_files;
            fs::remove(e.path());
        }
    }
    EXPECT_EQ(html_files, 1);
}

TEST_F(ShellTest, MenuItemAsksForAPdfAndCancelWritesNothing) {
    testing_support::ScratchDir tmp;
    ScopedEnv tmpdir("TMPDIR", tmp.path().string());
    start();
    app->doc().config.name = "Show";
    menu({"File", "Export to PDF"});
    ASSERT_EQ(ui->dialogs.calls.size(), 1u);
    EXPECT_EQ(ui->dialogs.calls[0].kind, testing_support::FakeDialogs::Call::Save);
    EXPECT_EQ(ui->dialogs.calls[0].proposed_name, "Show_routing.pdf");
    EXPECT_EQ(ui->dialogs.calls[0].filters[0].name, "PDF files");
    // No temporary report may exist in TMPDIR after the dialog is cancelled.
    for (const auto& e : fs::directory_iterator(tmp.path()))
        EXPECT_NE(e.path().filename().string().rfind("tumlet_report_", 0), 0u) << e.path();
    EXPECT_TRUE(ui->console.err_lines.empty());
}

TEST_F(ShellTest, FallbackPdfShowsThePictureOfTheBuzzOutStatus) {
    // The app icon serves as a 64 by 64 picture under each status's file name.
    const fs::path icon = fs::path(TUMLET_TEST_DATA) / ".." / ".." / "resources" / "icon" / "icon-64.png";
    struct Case {
        BuzzResult result;
        const char* picture;
    };
    const Case cases[] = {
        {BuzzResult::Pending, "tumlet-normal.png"},
        {BuzzResult::Verified, "tumlet-happy.png"},
        {BuzzResult::Failed, "tumlet-worry.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        start();
        routed_show(*app);
        app->doc().sdi_channels[0].assignments[0].buzz_result = c.result;
        // Only the status's picture is at hand, as a 64-pixel square.
        testing_support::ScratchDir cwd;
        fs::create_directories(cwd.path() / "assets");
        // Only the picture for this status is present, so an embedded 64 by 64 image proves the
        // right one was picked.
        fs::copy_file(icon, cwd.path() / "assets" / c.picture);
        const fs::path target = docs() / "fallback.pdf";
        const fs::path old = fs::current_path();
        fs::current_path(cwd.path());
        // The fall-back is called directly. The working directory is restored before any assertion
        // can stop the test.
        const bool written = app->export_pdf_legacy_to_path(target);
        fs::current_path(old);
        ASSERT_TRUE(written);
        EXPECT_TRUE(ui->dialogs.boxes.empty());
        EXPECT_NE(testing_support::pdfinfo(target).find(
                      "Title:           Korvo | Tumlet \xE2\x80\x93 Studio \xCE\xA9 & Co\n"),
                  std::string::npos);
        const std::string images = testing_support::run_for_output({"pdfimages", "-list", target.string()});
        // Matches a pdfimages row for an image 64 wide and 64 high.
        EXPECT_TRUE(std::regex_search(images, std::regex("image +64 +64 "))) << images;
        EXPECT_FALSE(app->has_unsaved_changes);
    }
}
