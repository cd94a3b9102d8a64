/*
 * Makes a uniquely named empty work file with mkostemps, keeps only its path, and unlinks that
 * path when the object is destroyed; a moved-from object holds an empty path and removes nothing.
 */
#include "platform/core/scratch_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/core/file_io.hpp"

namespace platform {

Result<ScratchFile> ScratchFile::create(const std::filesystem::path& dir, std::string_view prefix,
                                        std::string_view suffix) {
    std::string name = (dir / prefix).string() + "XXXXXX" + std::string(suffix);
    // The suffix length tells mkostemps how many trailing characters to keep, so only the six X's
    // before the suffix are replaced.
    const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) return os_error(errno);
    ::close(fd);
    return ScratchFile(std::move(name));
}

ScratchFile::ScratchFile(ScratchFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

}  // namespace platform
