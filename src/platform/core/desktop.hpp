#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.hpp"

// The desktop as the program's logic sees it: file dialogs, message boxes, the console and
// the default-application opener. No GUI type appears here, so GUI-free code can take them;
// the real ones live in platform/gui, the tests hand in fakes.
namespace platform {

struct FileFilter {
    std::string name;                     // "Tumlet Configuration"
    std::vector<std::string> extensions;  // without the dot: {"tmlc", "json"}
};

enum class MessageLevel { Info, Warning, Error };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // nullopt: the user cancelled.
    virtual std::optional<std::filesystem::path> pick_open_file(const std::vector<FileFilter>& filters,
                                                                const std::optional<std::filesystem::path>& folder) = 0;
    virtual std::optional<std::filesystem::path> pick_save_file(const std::vector<FileFilter>& filters,
                                                                const std::optional<std::filesystem::path>& folder,
                                                                const std::string& proposed_name) = 0;
    virtual void message_box(MessageLevel level, const std::string& title, const std::string& text) = 0;
};

// Standard output and standard error, one line per call (the line feed is added).
class Console {
public:
    virtual ~Console() = default;
    virtual void out(std::string_view line) = 0;
    virtual void err(std::string_view line) = 0;
};

// Hands a path or link to the desktop's default application.
class Opener {
public:
    virtual ~Opener() = default;
    virtual Result<void> open(const std::string& path_or_url) = 0;
};

}  // namespace platform
