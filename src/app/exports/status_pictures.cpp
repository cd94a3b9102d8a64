/*
 * Tries a list of folders in order and returns the first status picture file that reads, or
 * nothing. read_status_picture builds the list from the working directory and then, when
 * /proc/self/exe can be read, the running program's folder.
 */
#include "app/exports/status_pictures.hpp"

#include <system_error>

#include "platform/core/file_io.hpp"

namespace exports {

std::optional<std::string> read_picture_in(std::string_view relative_path,
                                           const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        auto bytes = platform::read_file(folder / std::filesystem::path(relative_path));
        if (bytes) return std::move(bytes.value());
    }
    return std::nullopt;
}

std::optional<std::string> read_status_picture(std::string_view relative_path) {
    // An empty path joined with the relative path gives that path unchanged, so the first try
    // resolves against the working directory.
    std::vector<std::filesystem::path> folders{std::filesystem::path()};
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) folders.push_back(program.parent_path());
    return read_picture_in(relative_path, folders);
}

}  // namespace exports
