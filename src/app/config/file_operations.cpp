#include <fmt/format.h>

#include "app/app.hpp"
#include "models/configuration_document.hpp"
#include "models/legacy_conversion.hpp"
#include "platform/core/utc_time.hpp"
#include "platform/core/utf8.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<platform::FileFilter> configuration_filters() {
    return {{"Tumlet Configuration", {"tmlc"}}, {"JSON files", {"json"}}, {"All files", {"*"}}};
}

}  // namespace

void KorvoTumletApp::load_configuration() {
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

    if (auto doc = read_configuration_document(text.value())) {
        RoutingConfiguration header = config;  // the legacy lists stay as they are
        header.name = std::move(doc->name);
        header.author = std::move(doc->author);
        header.buzz_out_completed_by = std::move(doc->buzz_out_completed_by);
        header.buzz_out_completed_at = std::move(doc->buzz_out_completed_at);
        header.created_at = std::move(doc->created_at);
        header.modified_at = platform::format_rfc3339_utc(services.clock->now_utc());
        replace_document(std::move(header),
                         DocumentLists{std::move(doc->madi_channels), std::move(doc->dante_channels),
                                       std::move(doc->waves_channels), std::move(doc->milan_channels),
                                       std::move(doc->aes_channels), std::move(doc->embedded_channels),
                                       std::move(doc->sdi_channels), std::move(doc->video_groups)});
        add_to_recent_files(path);
        has_unsaved_changes = false;
        services.console->out(fmt::format("Loaded new format configuration: {}", config.name));
        return true;
    }

    // A record that could not be converted counts as unreadable, with the same message.
    if (auto legacy = read_legacy_document(text.value()); legacy && convert_legacy_configuration(std::move(*legacy))) {
        add_to_recent_files(path);
        has_unsaved_changes = false;
        services.console->out(fmt::format("Loaded and converted legacy format configuration: {}", config.name));
        return true;
    }

    const std::string message =
        text.value().find("\"report_version\"") != std::string::npos
            ? fmt::format("Cannot load file: {}\n\nThis appears to be an exported report file, not a configuration "
                          "file.\n\nTo load a configuration, please select a .tmlc file or a configuration .json file.",
                          shown)
            : fmt::format("Failed to load configuration: {}\n\nThe file does not appear to be a valid Tumlet "
                          "configuration file.\n\nPlease ensure the file was created by Korvo | Tumlet.",
                          shown);
    services.console->err(message);
    services.dialogs->message_box(platform::MessageLevel::Error, "Configuration Load Error", message);
    return false;
}

bool KorvoTumletApp::convert_legacy_configuration(RoutingConfiguration record) {
    auto converted = convert_legacy(std::move(record), platform::format_rfc3339_utc(services.clock->now_utc()));
    if (!converted) return false;
    replace_document(std::move(converted->header), std::move(converted->lists));
    return true;
}

NewAudioConfiguration KorvoTumletApp::build_document() const {
    NewAudioConfiguration d;
    d.name = config.name.empty() ? "Audio Configuration" : config.name;
    d.version = kConfigurationFormatVersion;
    d.author = config.author;
    d.buzz_out_completed_by = config.buzz_out_completed_by;
    d.buzz_out_completed_at = config.buzz_out_completed_at;
    d.madi_channels = madi_channels;
    d.dante_channels = dante_channels;
    d.waves_channels = waves_channels;
    d.milan_channels = milan_channels;
    d.aes_channels = aes_channels;
    d.embedded_channels = embedded_channels;
    d.sdi_channels = sdi_channels;
    d.video_groups = video_groups;
    d.created_at = config.created_at;
    d.modified_at = platform::format_rfc3339_utc(services.clock->now_utc());
    return d;
}

void KorvoTumletApp::save_configuration() {
    if (config.name == kDefaultConfigurationName) {
        // The default name is no name: ask for one first.
        config_name_input = config.name;
        rename_dialog_open = true;
        return;
    }
    save_configuration_as(current_file);
}

void KorvoTumletApp::save_configuration_as(std::optional<fs::path> path) {
    const NewAudioConfiguration doc = build_document();
    if (!path) {
        std::optional<fs::path> folder;
        std::string proposed;
        if (current_file) {
            if (current_file->has_parent_path()) folder = current_file->parent_path();
            proposed = platform::lossy_utf8(current_file->filename().native());
        } else {
            proposed = doc.name + ".tmlc";
        }
        path = services.dialogs->pick_save_file(configuration_filters(), folder, proposed);
        if (!path) return;
    }

    // A window user never sees standard error, so failures also show in the status bar.
    auto report = [&](const std::string& message) {
        services.console->err(message);
        notify(message);
    };
    std::string encode_error;
    auto text = write_configuration_document(doc, &encode_error);
    if (!text) {
        report(fmt::format("Failed to serialize configuration: {}", encode_error));
        return;
    }
    if (auto err = platform::write_file_atomic(*path, *text)) {
        report(fmt::format("Failed to save configuration: {}", err->message));
        return;
    }
    current_file = *path;
    has_unsaved_changes = false;
    add_to_recent_files(*path);
    services.console->out("Configuration saved successfully");
}

void KorvoTumletApp::auto_save_config() {
    if (!current_file) return;
    auto text = write_configuration_document(build_document());
    if (!text) return;
    if (auto err = platform::write_file_atomic(*current_file, *text))
        services.console->err(fmt::format("Auto-save failed: {}", err->message));
}
