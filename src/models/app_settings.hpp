#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.hpp"

enum class ThemeMode { System, Light, Dark };

// The per-user settings file "settings.json", in field order.
struct AppSettings {
    std::vector<std::filesystem::path> recent_files;  // most recent first
    std::optional<std::filesystem::path> last_opened_file;
    std::uint64_t max_recent_files = 0;  // read and ignored; the program always writes kMaxRecentFiles
    ThemeMode theme_mode = ThemeMode::System;
    std::string default_author;

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

inline constexpr std::size_t kMaxRecentFiles = 10;

// Reads "settings.json"; nullopt when the text is not a valid settings record (one bad
// value refuses the whole file).
std::optional<AppSettings> read_app_settings(std::string_view text);

// Pretty-printed with two spaces, in field order. Fails (with the encoder's text) when a
// path is not valid UTF-8.
platform::Result<std::string> write_app_settings(const AppSettings& settings);

// "System", "Light" or "Dark".
const char* theme_mode_name(ThemeMode mode);

// Removes every entry equal to `path` (compared by components); the rest keep their order.
void remove_recent_file(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path);
// Moves `path` to the front (no duplicates) and keeps at most kMaxRecentFiles entries.
void push_recent_file(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path);
