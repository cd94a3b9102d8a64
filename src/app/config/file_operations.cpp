/*
 * Loads and saves configuration files. Loading reads the file as text and tries the current format
 * first, then the legacy format, which is converted; on success the document is replaced, the path
 * joins the recent files and the document counts as saved. Saving serialises the document with a
 * fresh time, writes it with an atomic write and remembers the path. Auto-save does the same to
 * the current file without a dialog and marks the document unsaved whenever it cannot write.
 * Failures go to the console and also to a message box or the status bar.
 */
#include <fmt/format.h>

#include "app/app.hpp"
#include "models/configuration_document.hpp"
#include "models/legacy_conversion.hpp"
#include "platform/core/utc_time.hpp"
#include "platform/core/utf8.hpp"

namespace fs = std::filesystem;

namespace app {

namespace {

std::vector<platform::FileFilter> configuration_filters() {
    // The same filters serve both the open and the save dialogs.
    return {{"Tumlet Configuration", {"tmlc"}}, {"JSON files", {"json"}}, {"All files", {"*"}}};
}

}  // namespace

void KorvoTumletApp::load_configuration() {
    // No starting folder is proposed when opening.
    auto path = services.dialogs->pick_open_file(configuration_filters(), std::nullopt);
    if (!path) return;
    load_configuration_from_path(*path);
}

bool KorvoTumletApp::load_configuration_from_path(const fs::path& path) {
    const std::string shown = platform::display_path(path);
    auto text = platform::read_text_file(path);
    if (!text) {
        const std::string message = fmt::format("Failed to read file: {}\n\nError: {}", shown, text.error().message);
        services.console->err(message);
        services.dialogs->message_box(platform::MessageLevel::Error, "File Read Error", message);
        return false;
    }

    if (auto record = read_configuration_document(text.value())) {
        Document loaded = document_of(std::move(*record));
        // The modified time is overwritten with the current time on every load.
        loaded.config.modified_at = platform::format_rfc3339_utc(services.clock->now_utc());
        replace_document(std::move(loaded));
        add_to_recent_files(path);
        has_unsaved_changes = false;
        services.console->out(fmt::format("Loaded new format configuration: {}", document_.config.name));
        return true;
    }

    // A record that could not be converted counts as unreadable, with the same message.
    if (auto legacy = read_legacy_document(text.value()); legacy && convert_legacy_configuration(std::move(*legacy))) {
        add_to_recent_files(path);
        has_unsaved_changes = false;
        services.console->out(
            fmt::format("Loaded and converted legacy format configuration: {}", document_.config.name));
        return true;
    }

    // A text containing "report_version" gets the message about report files instead of the
    // generic one.
    const std::string message =
        text.value().find("\"report_version\"") != std::string::npos
            ? fmt::format(
                  "Cannot load file: {}\n\nThis appears to be an exported report file, not a configuration "
                  "file.\n\nTo load a configuration, please select a .tmlc file or a configuration .json file.",
                  shown)
            : fmt::format(
                  "Failed to load configuration: {}\n\nThe file does not appear to be a valid Tumlet "
                  "configuration file.\n\nPlease ensure the file was created by Korvo | Tumlet.",
                  shown);
    services.console->err(message);
    services.dialogs->message_box(platform::MessageLevel::Error, "Configuration Load Error", message);
    return false;
}

bool KorvoTumletApp::convert_legacy_configuration(RoutingConfiguration record) {
    // The conversion receives the current time; a failed conversion leaves the open document
    // untouched.
    auto converted = convert_legacy(std::move(record), platform::format_rfc3339_utc(services.clock->now_utc()));
    if (!converted) return false;
    replace_document(std::move(*converted));
    return true;
}

NewAudioConfiguration KorvoTumletApp::build_document() const {
    return record_of(document_, platform::format_rfc3339_utc(services.clock->now_utc()));
}

void KorvoTumletApp::save_configuration() {
    if (document_.config.name == kDefaultConfigurationName) {
        // The default name is no name: ask for one first.
        session_.rename = widgets::TextPrompt{true, document_.config.name};
        return;
    }
    // With no current file, the empty path makes the save dialog open.
    save_configuration_as(current_file);
}

void KorvoTumletApp::save_configuration_as(std::optional<fs::path> path) {
    const NewAudioConfiguration record = build_document();
    if (!path) {
        std::optional<fs::path> folder;
        std::string proposed;
        if (current_file) {
            // A path with no parent part proposes no folder, only its file name.
            if (current_file->has_parent_path()) folder = current_file->parent_path();
            proposed = platform::lossy_utf8(current_file->filename().native());
        } else {
            // A document not yet saved proposes its name plus ".tmlc", so "Studio" becomes
            // "Studio.tmlc".
            proposed = record.name + ".tmlc";
        }
        path = services.dialogs->pick_save_file(configuration_filters(), folder, proposed);
        // Cancelling the dialog saves nothing.
        if (!path) return;
    }

    // A window user never sees standard error, so failures also show in the status bar.
    auto report = [&](const std::string& message) {
        services.console->err(message);
        notify(message);
    };
    auto text = write_configuration_document(record);
    if (!text) {
        report(fmt::format("Failed to serialize configuration: {}", text.error().message));
        return;
    }
    if (auto written = platform::write_file_atomic(*path, *text); !written) {
        report(fmt::format("Failed to save configuration: {}", written.error().message));
        return;
    }
    // The path, the saved state and the recent files change only after a successful write, so a
    // failed save leaves the document marked as before.
    current_file = *path;
    has_unsaved_changes = false;
    add_to_recent_files(*path);
    services.console->out("Configuration saved successfully");
}

void KorvoTumletApp::auto_save_config() {
    // Auto-save runs after each recorded test result. A result no file holds keeps the
    // document unsaved, so closing the program asks first instead of losing it.
    if (!current_file) {
        has_unsaved_changes = true;
        return;
    }
    auto text = write_configuration_document(build_document());
    if (!text) {
        services.console->err(fmt::format("Auto-save failed: {}", text.error().message));
        // A serialisation or write failure also leaves the document unsaved, and is reported only
        // to the console.
        has_unsaved_changes = true;
        return;
    }
    if (auto written = platform::write_file_atomic(*current_file, *text); !written) {
        services.console->err(fmt::format("Auto-save failed: {}", written.error().message));
        has_unsaved_changes = true;
    }
}

}  // namespace app
