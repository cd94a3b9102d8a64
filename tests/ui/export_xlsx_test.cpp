/*
 * Drives the Excel export through the shell's menus and keyboard chord, using fake dialogs and
 * console and a temporary documents folder, and checks what each path writes and reports. SetUp
 * gives every test a one-camera document named Show with one assigned channel, so the export has
 * content and a name from which to propose a file name. Failures come in two kinds with distinct
 * prefixes. Building the workbook can fail before any Save dialog opens. Writing it can fail after
 * a path is chosen, and that message adds a hint about closing the file in Excel. Each failure
 * gives one console line and one error box with the same reason.
 */
#include <cstdlib>

#include "shell_fixture.hpp"
#include "support/file_size_limit.hpp"

namespace {

// Binary mode keeps the bytes unchanged, so callers can check the zip signature or compare two
// workbooks byte for byte.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testing_support::ScopedEnv;

// Appended only to the box text of save-time failures; neither the console line nor build-time
// errors carry it.
const std::string kOpenInExcel = "\n\nIf the file is open in Excel, please close it and try again.";

class ExcelExportTest : public ShellTest {
protected:
    // The document is edited in place through doc() after start(), then flagged with mark_changed.
    // The name Show yields the proposed file name Show_routing.xlsx.
    void SetUp() override {
        ShellTest::SetUp();
        start();
        app->doc().config.name = "Show";
        SdiChannel cam = SdiChannel::create(1, 2);
        cam.assignments[0].assigned = AudioSource(MadiChannel{1, 1, "L", false, "Presenter"});
        app->doc().sdi_channels.push_back(cam);
        app->mark_changed();
    }
};

// No answer is queued, so the fake Save dialog comes back cancelled. The test checks the two
// filters in order, that no starting folder is given, and the proposed name built as the document
// name plus _routing.xlsx. It then checks that nothing was written or reported.
TEST_F(ExcelExportTest, CancelWritesNothingAndSaysNothing) {
    menu({"File", "Export to Excel"});
    ASSERT_EQ(ui->dialogs.calls.size(), 1u);
    const auto& call = ui->dialogs.calls[0];
    EXPECT_EQ(call.kind, testing_support::FakeDialogs::Call::Save);
    ASSERT_EQ(call.filters.size(), 2u);
    EXPECT_EQ(call.filters[0].name, "Excel files");
    EXPECT_EQ(call.filters[0].extensions, std::vector<std::string>{"xlsx"});
    EXPECT_EQ(call.filters[1].name, "All files");
    EXPECT_EQ(call.filters[1].extensions, std::vector<std::string>{"*"});
    EXPECT_EQ(call.folder, std::nullopt);
    EXPECT_EQ(call.proposed_name, "Show_routing.xlsx");
    EXPECT_TRUE(std::filesystem::is_empty(docs()));
    EXPECT_TRUE(ui->dialogs.boxes.empty());
    EXPECT_TRUE(ui->console.err_lines.empty());
}

// The chord takes the same path as the menu item and uses the queued answer. Success shows no box,
// logs no error and leaves no notification.
TEST_F(ExcelExportTest, CtrlShiftESavesTheWorkbookSilently) {
    app->doc().config.name.clear();  // the proposed name keeps the empty name
    const auto path = docs() / "out.xlsx";
    ui->dialogs.answers.push_back(path);
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_E);
    ASSERT_EQ(ui->dialogs.calls.size(), 1u);
    EXPECT_EQ(ui->dialogs.calls[0].proposed_name, "_routing.xlsx");
    // Every xlsx file is a zip archive, and zip archives start with the two bytes PK.
    EXPECT_EQ(slurp(path).substr(0, 2), "PK");
    EXPECT_TRUE(ui->dialogs.boxes.empty());
    EXPECT_TRUE(ui->console.err_lines.empty());
    EXPECT_FALSE(app->notification.text);
}

// 32768 characters is one more than the limit named in the message, so building fails and the Save
// dialog never opens. The message names the sheet and the cell that hold the string.
TEST_F(ExcelExportTest, BuildErrorOpensNoDialogAndShowsItsBox) {
    app->doc().sdi_channels[0].assignments[0].notes = std::string(32768, 'n');
    menu({"File", "Export to Excel"});
    EXPECT_TRUE(ui->dialogs.calls.empty());
    const std::string e = "Detailed View!L6: String exceeds Excel's limit of 32,767 characters.";
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{"Failed to generate Excel file: " + e});
    ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
    EXPECT_EQ(ui->dialogs.boxes[0].level, platform::MessageLevel::Error);
    EXPECT_EQ(ui->dialogs.boxes[0].title, "Export Error");
    EXPECT_EQ(ui->dialogs.boxes[0].text, "Failed to generate Excel file:\n\n" + e);
}

TEST_F(ExcelExportTest, OversizedWorkbookIsRefusedBeforeTheDialog) {
    // Few bytes in the document, 80 million cells in the Alternative View.
    app->doc().sdi_channels.assign(5000, SdiChannel{});
    // 5000 channels times 16000 gives 80,000,000 cells; the expected count is higher because the
    // sheet holds other cells too. The count is checked against the cap before any dialog, so
    // nothing is written.
    for (SdiChannel& ch : app->doc().sdi_channels) ch.embedded_audio_count = 16000;
    app->mark_changed();
    menu({"File", "Export to Excel"});
    EXPECT_TRUE(ui->dialogs.calls.empty());
    const std::string e = "Alternative View: the workbook would hold 80147211 cells, more than 4000000";
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{"Failed to generate Excel file: " + e});
    ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
    EXPECT_EQ(ui->dialogs.boxes[0].level, platform::MessageLevel::Error);
    EXPECT_EQ(ui->dialogs.boxes[0].title, "Export Error");
    EXPECT_EQ(ui->dialogs.boxes[0].text, "Failed to generate Excel file:\n\n" + e);
    EXPECT_TRUE(std::filesystem::is_empty(docs()));
}

// The chosen path's parent folder does not exist, so the failure comes after the dialog. It takes
// the save-error form with the Excel hint, and no file is created.
TEST_F(ExcelExportTest, MissingFolderGivesTheSaveBoxAndNoFile) {
    ui->dialogs.answers.push_back(docs() / "gone" / "out.xlsx");
    menu({"File", "Export to Excel"});
    const std::string e = "No such file or directory (os error 2)";
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{"Failed to save Excel file: " + e});
    ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
    EXPECT_EQ(ui->dialogs.boxes[0].title, "Export Error");
    EXPECT_EQ(ui->dialogs.boxes[0].text, "Failed to save Excel file:\n\n" + e + kOpenInExcel);
    EXPECT_TRUE(std::filesystem::is_empty(docs()));
}

// Exports once to get a valid workbook, then exports again under a 4096-byte file-size limit so
// the second write fails part way. The earlier file must keep its exact bytes, and no partial file
// may be left beside it.
TEST_F(ExcelExportTest, EarlierWorkbookSurvivesAFailedSave) {
    const auto path = docs() / "out.xlsx";
    ui->dialogs.answers.push_back(path);
    menu({"File", "Export to Excel"});
    const std::string before = slurp(path);
    ASSERT_FALSE(before.empty());

    // The disk fills up while the new workbook is written.
    app->doc().config.name = "Changed";
    ui->dialogs.answers.push_back(path);
    {
        // The limit holds only inside this block. active() is asserted so the test cannot pass
        // without the limit in force.
        testing_support::FileSizeLimit full(4096);
        ASSERT_TRUE(full.active());
        // The writer's own lines go to a fresh file, which the limit lets them reach.
        testing::internal::CaptureStderr();
        menu({"File", "Export to Excel"});
        testing::internal::GetCapturedStderr();
    }
    const std::string e = "Zip generic error ZIP_ERRNO while creating the xlsx file. File too large (os error 27)";
    EXPECT_EQ(ui->console.err_lines, std::vector<std::string>{"Failed to save Excel file: " + e});
    ASSERT_EQ(ui->dialogs.boxes.size(), 1u);
    EXPECT_EQ(ui->dialogs.boxes[0].text, "Failed to save Excel file:\n\n" + e + kOpenInExcel);
    EXPECT_EQ(slurp(path), before);
    // A default-constructed directory_iterator is the end iterator, so the distance is the number
    // of entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(docs()), {}), 1) << "no work file is left";
}

// TMPDIR points at a folder that does not exist, yet the export must still succeed with no box, no
// error and a zip file at the chosen path.
TEST_F(ExcelExportTest, MissingSystemTemporaryFolderStillSaves) {
    const auto path = docs() / "out.xlsx";
    ScopedEnv tmp("TMPDIR", (docs() / "no such folder").c_str());
    ui->dialogs.answers.push_back(path);
    menu({"File", "Export to Excel"});
    EXPECT_TRUE(ui->dialogs.boxes.empty());
    EXPECT_TRUE(ui->console.err_lines.empty());
    EXPECT_EQ(slurp(path).substr(0, 2), "PK");
}

}  // namespace
