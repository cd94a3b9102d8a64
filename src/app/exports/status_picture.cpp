/*
 * Reads a status picture from the working directory. A relative path that fails there is tried
 * again in the running program's folder, found through /proc/self/exe. When both fail, the working
 * directory's failure is returned.
 */
#include "app/exports/status_picture.hpp"

#include <system_error>

namespace exports {

platform::IoResult<std::string> read_status_picture(const std::filesystem::path& relative) {
    auto here = platform::read_file(relative);
    if (here || relative.is_absolute()) return here;
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return here;
    auto beside = platform::read_file(program.parent_path() / relative);
    if (beside) return beside;
    return here;
}

}  // namespace exports
