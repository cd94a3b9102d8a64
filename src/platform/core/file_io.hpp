#pragma once
#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_replacement.hpp"
#include "platform/core/result.hpp"

namespace platform {

// "{system description} (os error N)"; the error carries `code` as well.
std::string os_error_text(int code);
Error os_error(int code);

// Every byte of `bytes` written to `fd`, at the file offset `at` (pwrite) when given, else
// at the descriptor's position; a write cut short or interrupted by a signal goes on where it
// stopped. 0, or the errno of the write that failed. Neither allocates nor throws, for
// callers that may not (libcurl's write callback).
int write_all(int fd, std::string_view bytes, std::optional<off_t> at = std::nullopt) noexcept;

// The whole file, as bytes. Only a regular file is read ("Not a regular file" otherwise):
// a FIFO or device would block or never end. A path holding a NUL byte names nothing.
Result<std::string> read_file(const std::filesystem::path& path);

// The whole file, which must be UTF-8 ("stream did not contain valid UTF-8" otherwise).
Result<std::string> read_text_file(const std::filesystem::path& path);

// Replaces the file's contents in one step (a FileReplacement): a temporary file in the same folder, every
// write and the close checked, fsync, then rename over the target. A failure leaves the
// old file as it was. The old file's permission bits are kept; a symbolic link is
// written through to its target and stays a link; owner and group are kept where the
// process may set them.
//
// Where the folder refuses the temporary file or its rename (no write permission on the
// folder, a sticky folder) but the file itself is writable, the file is written in place
// instead: its space reserved first, every write, the truncation and the close checked.
Result<void> write_file_atomic(const std::filesystem::path& path, std::string_view contents);

// `create` makes the temporary file (see FileReplacement).
Result<void> write_file_atomic(const std::filesystem::path& path, std::string_view contents, CreateTemporary create);

// The system sees a path only up to its first NUL byte: such a path would name another file.
bool path_holds_nul(const std::filesystem::path& path);

// Whether the path names nothing: only ENOENT and ENOTDIR count as missing, and a path
// holding a NUL byte, which no file can have. Any other failure to read the metadata (a
// share not mounted, no permission) does not.
bool path_is_missing(const std::filesystem::path& path);

// Paths compared by their components: repeated separators, a trailing separator and "."
// components (other than a leading one) do not count; no case folding, no "..", no link
// resolution; a relative path never equals an absolute one.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// The per-user configuration directory of the application `app_dir` ("tumlet"):
// $XDG_CONFIG_HOME when it is absolute, else $HOME/.config (HOME from the environment
// or the password database). nullopt when no home directory can be determined.
std::optional<std::filesystem::path> user_config_dir(std::string_view app_dir);

}  // namespace platform
