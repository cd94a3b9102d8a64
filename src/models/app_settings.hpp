#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class ThemeMode { System, Light, Dark };

// The per-user settings file "settings.json", in field order.
struct AppSettings {
    std::vector<std::filesystem::path> recent_files;  // most recent first
    std::optional<std::filesystem::path> last_opened_file;
    std::uint64_t max_recent_files = 0;  // read and ignored; always written as kMaxRecentFiles
    ThemeMode theme_mode = ThemeMode::System;
    std::string default_author;

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

inline constexpr std::size_t kMaxRecentFiles = 10;
