/*
 * Walks the path's relative part and keeps its last component that is neither empty nor ".".
 */
#include "app/ui/path_names.hpp"

namespace app::ui {

std::optional<std::string> last_component(const std::filesystem::path& path) {
    std::optional<std::string> last;
    const std::filesystem::path relative = path.relative_path();
    for (const std::filesystem::path& part : relative) {
        const std::string& text = part.native();
        // A trailing separator leaves an empty part, as in "a/b/".
        if (text.empty() || text == ".") continue;
        last = text;
    }
    if (last && *last == "..") return std::nullopt;
    return last;
}

}  // namespace app::ui
