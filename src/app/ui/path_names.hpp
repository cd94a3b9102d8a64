#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app::ui {

// The path's last named component, as raw bytes; trailing separators and "." components do
// not count. None for a path that ends in "..", a root alone or an empty path.
std::optional<std::string> last_component(const std::filesystem::path& path);

}  // namespace app::ui
