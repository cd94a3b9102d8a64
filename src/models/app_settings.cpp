/*
 * Converts the per-user settings between JSON text and AppSettings, and keeps the recent-files
 * list. Reading goes through the strict reader's field table, so the whole record succeeds or
 * fails as one. Writing builds an ordered JSON object, so keys come out in the struct's field
 * order. A single name table serves the theme in both directions.
 */
#include "models/app_settings.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/file_io.hpp"
#include "platform/core/strict_json.hpp"

namespace sj = platform::strict_json;

namespace {

constexpr std::array<sj::EnumName<ThemeMode>, 3> kThemeNames{{
    {"System", ThemeMode::System},
    {"Light", ThemeMode::Light},
    {"Dark", ThemeMode::Dark},
}};

std::optional<std::filesystem::path> read_path(const sj::Value& v) {
    auto s = sj::read_string(v);
    if (!s) return std::nullopt;
    return std::filesystem::path(std::move(*s));
}

std::optional<ThemeMode> read_theme_mode(const sj::Parsed& doc, const sj::Value& v) {
    return sj::read_enum(doc, v, kThemeNames);
}

}  // namespace

const char* theme_mode_name(ThemeMode mode) {
    // A value outside the table falls back to "System", so the writer always emits a name the
    // reader accepts.
    for (const auto& n : kThemeNames)
        if (n.value == mode) return n.name.data();
    return "System";
}

std::optional<AppSettings> read_app_settings(std::string_view text) {
    using P = sj::Presence;
    static const sj::RecordTable<AppSettings> kFields{{
        {"recent_files", P::Required, &AppSettings::recent_files, sj::read_list_of<read_path>},
        {"last_opened_file", P::OptionalNoDefault, &AppSettings::last_opened_file, sj::read_nullable_of<read_path>},
        {"max_recent_files", P::Defaulted, &AppSettings::max_recent_files, sj::read_u64},
        {"theme_mode", P::Defaulted, &AppSettings::theme_mode, read_theme_mode},
        {"default_author", P::Defaulted, &AppSettings::default_author, sj::read_string},
    }};
    auto doc = sj::parse(text);
    if (!doc) return std::nullopt;
    return sj::read_record(*doc, doc->root(), kFields);
}

platform::Result<std::string> write_app_settings(const AppSettings& settings) {
    using nlohmann::ordered_json;
    ordered_json j = ordered_json::object();
    ordered_json recent = ordered_json::array();
    for (const auto& p : settings.recent_files) recent.push_back(p.native());
    j["recent_files"] = std::move(recent);
    // An absent path is written as JSON null rather than left out, so every key is always present.
    j["last_opened_file"] = settings.last_opened_file ? ordered_json(settings.last_opened_file->native()) : nullptr;
    j["max_recent_files"] = settings.max_recent_files;
    j["theme_mode"] = theme_mode_name(settings.theme_mode);
    j["default_author"] = settings.default_author;
    // dump throws when a string is not valid UTF-8; that exception is returned as an error instead
    // of escaping.
    try {
        return j.dump(2);
    } catch (const nlohmann::json::exception& e) {
        return platform::make_error(e.what());
    }
}

void remove_recent_file(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path) {
    std::erase_if(recent, [&](const std::filesystem::path& p) { return platform::same_path(p, path); });
}

void push_recent_file(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path) {
    // Example: [a, b, c] with b pushed becomes [b, a, c]; pushing a new path onto ten entries
    // makes eleven, and the last, oldest entry is dropped.
    remove_recent_file(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > kMaxRecentFiles) recent.resize(kMaxRecentFiles);
}
