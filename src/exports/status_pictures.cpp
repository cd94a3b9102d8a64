/*
 * Finds a status picture by trying a list of folders in turn. The empty path comes first, so the
 * relative path resolves against the working directory. Then comes the running program's folder,
 * when /proc/self/exe can be read. The Result forms keep the first folder's error, and the
 * optional forms drop it.
 */
#include "exports/status_pictures.hpp"

#include <cerrno>
#include <system_error>

#include "platform/core/file_io.hpp"

namespace exports {

namespace {

std::vector<std::filesystem::path> status_picture_folders() {
    std::vector<std::filesystem::path> folders{std::filesystem::path()};
    std::error_code ec;
    // Where /proc/self/exe cannot be read, the link read fails and only the working directory is
    // searched.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) folders.push_back(program.parent_path());
    return folders;
}

}  // namespace

platform::Result<std::string> read_picture_file_in(std::string_view relative_path,
                                                   const std::vector<std::filesystem::path>& folders) {
    std::optional<platform::Error> first;
    for (const auto& folder : folders) {
        auto bytes = platform::read_file(folder / std::filesystem::path(relative_path));
        if (bytes) return bytes;
        if (!first) first = bytes.error();
    }
    // An empty folder list reports ENOENT.
    return first ? *first : platform::os_error(ENOENT);
}

std::optional<std::string> read_picture_in(std::string_view relative_path,
                                           const std::vector<std::filesystem::path>& folders) {
    auto bytes = read_picture_file_in(relative_path, folders);
    if (!bytes) return std::nullopt;
    return std::move(bytes.value());
}

std::optional<std::string> read_status_picture(std::string_view relative_path) {
    return read_picture_in(relative_path, status_picture_folders());
}

platform::Result<std::string> read_status_picture_file(std::string_view relative_path) {
    return read_picture_file_in(relative_path, status_picture_folders());
}

}  // namespace exports
