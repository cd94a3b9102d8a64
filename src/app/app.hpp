#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/buzz_out/status_textures.hpp"
#include "app/document_session.hpp"
#include "app/notification.hpp"
#include "app/theme.hpp"
#include "app/ui/routing_results_window.hpp"
#include "app/updater/update_state.hpp"
#include "app/updater/update_workers.hpp"
#include "audio_routing_model/audio_channels.hpp"
#include "audio_routing_model/video_channel.hpp"
#include "edit/document_edits.hpp"
#include "edit/matrix_view_cache.hpp"
#include "edit/routing_check.hpp"
#include "edit/source_view.hpp"
#include "exports/status_pictures.hpp"
#include "imgui.h"
#include "models/app_settings.hpp"
#include "models/buzz_out.hpp"
#include "models/document.hpp"
#include "models/new_audio_configuration.hpp"
#include "models/routing_configuration.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/result.hpp"
#include "platform/core/uuid.hpp"
#include "platform/gui/app_host.hpp"
#include "sorlet/about_page/about_page.hpp"

namespace app {

// The one application object of a run: it owns every piece of state of the program.
// Its methods are spread over one source file per concern.
class KorvoTumletApp final : public platform::App {
public:
    // Sets every field to its starting value; reads nothing. Use create(). The update workers
    // are the caller's and outlive the object: the program's own threads, or the tests' fakes.
    KorvoTumletApp(platform::CreationContext& cc, updater::UpdateWorkers& updates);
    ~KorvoTumletApp() override;

    // Construction ("new"): reads the settings, auto-loads the last file, applies the theme.
    static std::unique_ptr<KorvoTumletApp> create(platform::CreationContext& cc, updater::UpdateWorkers& updates);

    // Draws one frame of every window (ui/frame.cpp), called by the run loop on the GUI thread.
    void draw_frame(platform::FrameContext& frame) override;

    // ---- document changes ----
    // Every edit of the open document goes through here: it counts as unsaved and caches
    // keyed on document_revision rebuild.
    void mark_changed() { edits().mark(); }
    // The handle views take to report their edits as they make them.
    edit::DocumentEdits edits() { return edit::DocumentEdits(has_unsaved_changes, document_revision); }
    // The one way to put another document in place (load, New, Clear Recent Files): assigns
    // the document and starts a fresh session, so nothing of the old document acts on the new
    // one. The unsaved flag and the current file are the caller's.
    void replace_document(Document document);

    // The open document; edits through the mutable one call mark_changed().
    Document& doc() { return document_; }
    const Document& doc() const { return document_; }
    // What belongs to the open document without being stored in it.
    DocumentSession& session() { return session_; }
    const DocumentSession& session() const { return session_; }

    // ---- settings file and recent files (config/settings.cpp) ----
    // The settings file's path; fails when its folder cannot be created.
    static platform::Result<std::filesystem::path> get_settings_path();
    // Writes the settings from this object; failures go to standard error.
    void save_app_settings();
    // Puts the path at the front of the recent files, makes it current, saves the settings.
    void add_to_recent_files(const std::filesystem::path& path);

    // ---- configuration files (config/file_operations.cpp) ----
    void load_configuration();
    // True when the file was read and is now the open configuration.
    bool load_configuration_from_path(const std::filesystem::path& path);
    void save_configuration();
    void save_configuration_as(std::optional<std::filesystem::path> path);
    void auto_save_config();
    // The record a save writes: the document with the current time as its modification time.
    NewAudioConfiguration build_document() const;
    // Makes a legacy record the open configuration; false (nothing changed) when memory ran out.
    bool convert_legacy_configuration(RoutingConfiguration record);

    // ---- routing check (app.cpp, over edit/routing_check) ----
    // One line per routing problem; empty when the routing is complete.
    std::vector<std::string> routing_check() const;
    // Whether routing_check would find nothing; kept per document revision, so the status
    // bar can ask every frame.
    bool routing_is_complete();

    // ---- buzz-out check (buzz_out/app_buzz_out.cpp) ----
    // Rebuilds the work list from the slots and opens the verification window, or the
    // summary when nothing is routed.
    void start_buzz_out_check();
    // Writes the entry's result into every slot of its source, then auto-saves.
    void save_buzz_out_verification_to_config(BuzzOutAssignment entry);
    // Every slot back to Pending, then an auto-save; rebuilds an open check.
    void reset_buzz_out_results();
    // The verdict buttons: record the current entry and move on.
    void record_buzz_out_verdict(VerificationStatus status);
    // The summary's "Start New Check" and "Restart Failed/Pending".
    void start_new_buzz_out_check();
    void restart_failed_pending_buzz_out();
    // Loads every status picture not loaded yet.
    void ensure_buzz_out_textures();

    // ---- HTML report (exports/export_html.cpp) ----
    // The HTML report of the open document and the buzz-out list, generated now.
    std::string export_to_html() const;
    // Builds the report, asks where to save it, writes it and opens it in the browser.
    // Failures go to standard error and the status bar.
    void export_html_report_to_file();

    // ---- CSV export and JSON report (exports/export_csv.cpp, export_json.cpp, save_export.cpp) ----
    // The whole CSV text of the open document.
    std::string export_to_csv() const;
    // Builds the CSV, asks for the file and writes it; failures get a line and a box.
    void export_csv_to_file();
    // The JSON report of the open document, generated now; "JSON serialize error: {reason}".
    platform::Result<std::string> export_to_json() const;
    // Builds the report (a failure is shown before any dialog), asks for the file, writes it.
    void export_json_report_to_file();
    // The save dialog with the filters and the proposed name, then the text written atomically;
    // a failed write is reported as "Failed to save {file_kind} file: {error}" and in a box.
    void save_export_text(const std::string& text, std::vector<platform::FileFilter> filters,
                          const std::string& proposed_name, std::string_view file_kind);
    // A failed export command (save_export.cpp): the line on standard error, then the
    // "Export Error" box with the text.
    void report_export_error(const std::string& line, const std::string& text);

    // ---- PDF export (exports/export_pdf.cpp) ----
    // Asks for the target and converts the HTML report there, with the fallbacks.
    void export_pdf_to_file();
    // The picture-only fallback PDF at the path; reports its own failures, true when written.
    bool export_pdf_legacy_to_path(const std::filesystem::path& path) const;

    // ---- Excel workbook (exports/export_xlsx.cpp) ----
    // File "Export to Excel": the whole workbook is built before the save dialog opens; a
    // failure is reported on standard error and in an "Export Error" box.
    void export_excel_to_file();

    // ---- updates (updater/update_glue.cpp) ----
    // Starts a check unless a check or an installation is running.
    void start_update_check(bool manual);
    // Starts installing the offered release; only from Available.
    void start_update_install();
    // The start of every frame: the check result, the installation result, then the
    // start-up check on the first frame.
    void poll_update_channels();
    // At quit: a running installation is asked to stop and given a short bounded time to
    // remove its new file; the program file stays as it was.
    void stop_update_install();

    // ---- theme and notification ----
    void apply_theme(ImGuiContext* gui);
    // Shows the text in the status bar for Notification::duration; a newer one replaces it.
    void notify(std::string_view text);

    // ---- services handed in at construction ----
    platform::Services services;
    updater::UpdateWorkers& update_workers;

    // Where the reports read their status pictures; tests replace it.
    exports::StatusPictureReader status_pictures = exports::read_status_picture;

    // ---- fields that own data ----
    widgets::TextPrompt new_configuration;  // the New Configuration dialog: not bound to the open document
    // The last routing check's lines stay until the next check, whatever document is open.
    ui::RoutingResultsWindow routing_results;
    buzz_out::StatusTextures status_textures;
    sorlet::about_page::AboutPageState about_state;
    std::optional<std::filesystem::path> current_file;
    std::vector<std::filesystem::path> recent_files;
    Notification notification;
    updater::UpdateState update;
    std::string default_author;
    edit::MatrixViewCache matrix_view_cache;

    // ---- plain values ----
    Visuals startup_visuals;
    std::uint32_t embedded_group_size = 8;
    bool unsaved_dialog_open = false;
    bool show_matrix_view = false;
    bool has_unsaved_changes = false;
    bool madi_sequential = false;
    ThemeMode theme_mode = ThemeMode::System;
    edit::SourceView selected_source_view = edit::SourceView::Madi;

    // Bumped by every change and every replacement of the document (mark_changed,
    // replace_document); caches key on it.
    std::uint64_t document_revision = 0;
    edit::RoutingStatusCache routing_status_cache;
    // Whether the visuals in effect are a dark set; indicators pick their colours by it.
    bool visuals_dark = true;

private:
    Document document_;
    DocumentSession session_;
};

// The settings file's contents, or the defaults when it is missing, unreadable or invalid.
AppSettings load_app_settings();

// The application-creator step: fonts, then the application object.
std::unique_ptr<platform::App> create_app(platform::CreationContext& cc, updater::UpdateWorkers& updates);

}  // namespace app
