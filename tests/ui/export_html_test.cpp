/*
 * Tests the HTML report export through HtmlExportTest, which gives the document a name with an
 * ampersand, one MADI source and a status-picture hook, so the report can be built without assets
 * on disk. Each test queues save dialog answers and calls export_html_report_to_file or uses the
 * menu and shortcut. It then checks the dialog request, the file on disk, console errors, the
 * notification and the paths passed to ui->opener. Failed writes must open nothing and leave an
 * earlier file untouched.
 */
#include "exports/status_pictures.hpp"
#include "shell_fixture.hpp"
#include "support/file_size_limit.hpp"

namespace {

// Reads the file as raw bytes so the comparison with export_to_html is exact.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HtmlExportTest : public ShellTest {
protected:
    void start_with_document() {
        start();
        app->doc().config.name = "Show & Tell";
        app->doc().sources.madi_channels = {MadiChannel{1, 1, "L", false, "Kick"}};
        // The hook returns the same bytes for any picture name, so the report never has to look
        // for asset files.
        app->status_pictures = [](std::string_view) { return std::optional<std::string>("PNG"); };
        // Clears any errors start() logged, so each test sees only its own.
        ui->console.err_lines.clear();
    }
};

TEST_F(HtmlExportTest, CancelWritesNothingAndSaysNothing) {
    // Plain start() leaves the default name, which gives the "New Configuration" proposal checked
    // below.
    start();
    ui->dialogs.answers = {std::nullopt};
    app->export_html_report_to_file();
    ASSERT_EQ(ui->dialogs.calls.size(), 1u);
    const auto& call = ui->dialogs.calls[0];
    EXPECT_EQ(call.kind, testing_support::FakeDialogs::Call::Save);
    ASSERT_EQ(call.filters.size(), 2u);
    EXPECT_EQ(call.filters[0].name, "HTML files");
    EXPECT_EQ(call.filters[0].extensions, (std::vector<std::string>{"html", "htm"}));
    EXPECT_EQ(call.filters[1].name, "All files");
    EXPECT_EQ(call.filters[1].extensions, (std::vector<std::string>{"*"}));
    EXPECT_EQ(call.folder, std::nullopt);
    EXPECT_EQ(call.proposed_name, "New Configuration_routing_report.html");
    EXPECT_TRUE(std::filesystem::is_empty(docs()));
    EXPECT_TRUE(ui->console.err_lines.empty());
    EXPECT_TRUE(ui->opener.opened.empty());
    EXPECT_FALSE(app->notification.text);
}

TEST_F(HtmlExportTest, WritesTheReportToTheChosenPathAndOpensIt) {
    start_with_document();
    // An older file at the path is replaced; no extension is added to the chosen path.
    const auto target = docs() / "report";
    // The old text is longer than nothing, so bytes left over from an untruncated write would show
    // in the file.
    std::ofstream(target) << "old text that is longer than nothing";
    ui->dialogs.answers = {target};
    app->has_unsaved_changes = false;
    app->export_html_report_to_file();

    // The proposed name keeps the ampersand, while the report text below escapes it.
    EXPECT_EQ(ui->dialogs.calls.at(0).proposed_name, "Show & Tell_routing_report.html") << "the name as it is";
    EXPECT_EQ(read_file(target), app->export_to_html());
    EXPECT_NE(read_file(target).find("Show &amp; Tell"), std::string::npos);
    // The picture hook's bytes must appear embedded as a base64 PNG data URL.
    EXPECT_NE(read_file(target).find("data:image/png;base64,UE5H"), std::string::npos);
    EXPECT_EQ(ui->opener.opened, std::vector<std::string>{target.string()});
    EXPECT_TRUE(ui->console.err_lines.empty());
    EXPECT_FALSE(app->notification.text);
    EXPECT_FALSE(app->has_unsaved_changes);
    // Exporting a report does not make it the document's current file.
    EXPECT_EQ(app->current_file, std::nullopt);
}

TEST_F(HtmlExportTest, FailedWriteIsReportedAndNothingIsOpened) {
    start_with_document();
    ui->dialogs.answers = {docs() / "missing folder" / "report.html"};
    app->export_html_report_to_file();
    ASSERT_EQ(ui->console.err_lines.size(), 1u);
    // rfind with position 0 only matches at the start, so this is a starts-with check.
    EXPECT_EQ(ui->console.err_lines[0].rfind("Failed to save HTML file: ", 0), 0u) << ui->console.err_lines[0];
    EXPECT_GT(ui->console.err_lines[0].size(), std::string("Failed to save HTML file: ").size());
    // The notification repeats the console line word for word.
    EXPECT_EQ(app->notification.text, ui->console.err_lines[0]);
    EXPECT_TRUE(ui->opener.opened.empty());
    // The failed write must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(docs() / "missing folder"));
}

TEST_F(HtmlExportTest, FullDiskLeavesTheEarlierFileWhole) {
    start_with_document();
    const auto target = docs() / "report.html";
    std::ofstream(target) << "earlier report";
    ui->dialogs.answers = {target};
    {
        // The disk fills up part way through the write: the report is longer than the limit.
        testing_support::FileSizeLimit full_disk(2048);
        ASSERT_TRUE(full_disk.active());
        app->export_html_report_to_file();
    }

    EXPECT_EQ(read_file(target), "earlier report");
    EXPECT_EQ(ui->console.err_lines,
              std::vector<std::string>{"Failed to save HTML file: File too large (os error 27)"});
    EXPECT_EQ(app->notification.text, "Failed to save HTML file: File too large (os error 27)");
    EXPECT_TRUE(ui->opener.opened.empty());
}

TEST_F(HtmlExportTest, OpenerFailureKeepsTheFile) {
    start_with_document();
    // The opener fails, but the report stays written and the opener was still called with its
    // path.
    ui->opener.fail_with = "xdg-open exited with status 3";
    // A name with a quote and a $(...) must reach the opener verbatim.
    const auto target = docs() / "it's $(here).html";
    ui->dialogs.answers = {target};
    app->export_html_report_to_file();
    EXPECT_EQ(read_file(target), app->export_to_html());
    EXPECT_EQ(ui->opener.opened, std::vector<std::string>{target.string()});
    EXPECT_EQ(ui->console.err_lines,
              std::vector<std::string>{"Failed to open report in browser: xdg-open exited with status 3"});
    EXPECT_EQ(app->notification.text, "Failed to open report in browser: xdg-open exited with status 3");
}

TEST_F(HtmlExportTest, MenuItemAndShortcutRunTheExport) {
    start_with_document();
    // In the export group, after Edit Author and before Quit.
    ui->frame();
    ui->click("##MainMenuBar", "File");
    ui->frames(2);
    const auto* author = ui->find("", "Edit Author");
    const auto* item = ui->find("", "Export report (HTML)");
    const auto* quit = ui->find("", "Quit");
    ASSERT_TRUE(author && item && quit);
    EXPECT_LT(author->rect.Max.y, item->rect.Min.y);
    EXPECT_LT(item->rect.Max.y, quit->rect.Min.y);

    // Two cancels are queued, one for the menu item and one for Ctrl+Shift+H. The plain Ctrl+H
    // that follows must not take a third.
    ui->dialogs.answers = {std::nullopt, std::nullopt};
    ui->click("", "Export report (HTML)");
    ui->frames(2);
    ASSERT_EQ(ui->dialogs.calls.size(), 1u);
    EXPECT_EQ(ui->dialogs.calls[0].proposed_name, "Show & Tell_routing_report.html");
    ui->chord(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_H);
    EXPECT_EQ(ui->dialogs.calls.size(), 2u);
    ui->chord(ImGuiMod_Ctrl | ImGuiKey_H);
    EXPECT_EQ(ui->dialogs.calls.size(), 2u) << "Ctrl+H alone is no shortcut";
}

}  // namespace
