#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/result.hpp"

namespace platform {

// The temporary file's creation, as open(2) with O_CREAT does it: a descriptor, or -1 with
// errno set. Tests hand in one that refuses, as a folder the user may not write to does.
using CreateTemporary = int (*)(const char* path, int flags, mode_t mode);
int open_temporary(const char* path, int flags, mode_t mode);

// Where the folder refused a replacement (no new file in it: EACCES or EPERM) while the file
// itself may be written: that file, links followed, for an in-place write. None otherwise
// (another failure, no such file, a file the user may not write).
std::optional<std::filesystem::path> writable_in_place(const Error& refusal, const std::filesystem::path& path);

// Where the folder refuses the replacement, the file may be written in place instead (a
// document), or the save must fail (the program file, which a half write would break).
enum class InPlace { allowed, refused };

// A new file beside the one it will replace: completed first, then moved over the target in
// one step, so a failure at any point leaves the old file as it was. Symbolic links are
// followed to the file they name. The temporary file has a fixed-length name (".tumlet-",
// 16 random characters, then `extension`), so any target name that fits the folder fits.
// It is created O_EXCL with mode 0600 where it replaces a file (that file's bits are given
// at commit), 0666 minus umask for a new one. An uncommitted temporary file is removed.
class FileReplacement {
public:
    // Refuses a folder, a non-regular file and a file the user may not write, as a plain
    // open for writing would. Where the folder refuses the new file, see writable_in_place().
    static Result<FileReplacement> begin(const std::filesystem::path& target, std::string_view extension = ".tmp",
                                         CreateTemporary create = open_temporary);

    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // Open for writing until closed; -1 after close_descriptor().
    int descriptor() const { return fd_; }
    // For writers that open the file by name themselves (a converter, a workbook writer).
    Result<void> close_descriptor();
    const std::filesystem::path& temporary_path() const { return temporary_; }
    // The file to be replaced, links resolved.
    const std::filesystem::path& target() const { return target_; }

    // Every byte written through descriptor(), checked.
    Result<void> write(std::string_view bytes);

    // The old file's mode, owner and group given, flushed, renamed over the target, the folder
    // flushed. Where the folder refuses (keeping the owner, the rename) and `in_place` allows,
    // the bytes are written into the old file instead; otherwise the system's reason.
    Result<void> commit(InPlace in_place);

private:
    FileReplacement() = default;
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool had_old_ = false;
    struct stat old_ {};
    bool committed_ = false;
};

// The file a write to `path` replaces: symbolic links followed; a dangling link gives its
// (missing) target, which the write then creates.
Result<std::filesystem::path> resolve_write_target(const std::filesystem::path& path);

// The in-place write: space reserved and flushed to storage before the first byte changes, so
// a full disk leaves the old contents (also where the file system has no fallocate, or reports
// a full disk only at flush); then the new bytes over the old, the rest cut off, flushed, the
// close checked. A file that may not be read is reserved only by the fallocate system call.
// Any reservation or flush that fails ("not supported" and "Invalid argument" included) writes
// nothing: the old file keeps its length and the reason is given.
Result<void> write_in_place(const std::filesystem::path& target, std::string_view contents);

}  // namespace platform
