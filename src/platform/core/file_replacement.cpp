#include "platform/core/file_replacement.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/fd_guard.hpp"
#include "platform/core/file_io.hpp"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string random_name_part() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(16, 'x');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    return s;
}

bool folder_refuses(int err) { return err == EACCES || err == EPERM; }

void fsync_folder(const fs::path& dir) {
    // Makes the rename itself durable; a failure here no longer concerns the data.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

int open_temporary(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

std::optional<fs::path> writable_in_place(const Error& refusal, const fs::path& path) {
    if (!folder_refuses(refusal.code)) return std::nullopt;
    auto target = resolve_write_target(path);
    if (!target) return std::nullopt;
    struct stat st {};
    if (::stat(target.value().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (::access(target.value().c_str(), W_OK) != 0) return std::nullopt;
    return std::move(target).value();
}

Result<fs::path> resolve_write_target(const fs::path& path) {
    if (path_holds_nul(path)) return os_error(EINVAL);
    fs::path p = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno == ENOENT) return p;
            return os_error(errno);
        }
        if (!S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
        ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
        if (n < 0) return os_error(errno);
        fs::path target(std::string(buf.data(), static_cast<size_t>(n)));
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return os_error(ELOOP);
}

Result<FileReplacement> FileReplacement::begin(const fs::path& path, std::string_view extension,
                                               CreateTemporary create) {
    auto resolved = resolve_write_target(path);
    if (!resolved) return resolved.error();
    FileReplacement r;
    r.target_ = std::move(resolved).value();
    const fs::path dir = r.target_.has_parent_path() ? r.target_.parent_path() : fs::path(".");

    r.had_old_ = ::stat(r.target_.c_str(), &r.old_) == 0;
    if (r.had_old_ && S_ISDIR(r.old_.st_mode)) return os_error(EISDIR);
    if (r.had_old_ && !S_ISREG(r.old_.st_mode)) return make_error("Not a regular file");
    // A file the user may not write stays protected, as an in-place write would.
    if (r.had_old_ && ::access(r.target_.c_str(), W_OK) != 0) return os_error(errno);

    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path tmp = dir / (".tumlet-" + random_name_part() + std::string(extension));
        const int fd = create(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, r.had_old_ ? 0600 : 0666);
        if (fd >= 0) {
            r.fd_ = fd;
            r.temporary_ = std::move(tmp);
            return r;
        }
        if (errno != EEXIST) {
            const int refused = errno;
            return os_error(refused);
        }
    }
    return os_error(EEXIST);
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::exchange(other.fd_, -1)),
      had_old_(other.had_old_),
      old_(other.old_),
      committed_(std::exchange(other.committed_, true)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        discard();
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        fd_ = std::exchange(other.fd_, -1);
        had_old_ = other.had_old_;
        old_ = other.old_;
        committed_ = std::exchange(other.committed_, true);
    }
    return *this;
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() noexcept {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

Result<void> FileReplacement::close_descriptor() {
    if (fd_ < 0) return {};
    if (::close(std::exchange(fd_, -1)) != 0) return os_error(errno);
    return {};
}

Result<void> FileReplacement::write(std::string_view bytes) {
    if (fd_ < 0) return os_error(EBADF);
    if (const int err = write_all(fd_, bytes)) return os_error(err);
    return {};
}

Result<void> FileReplacement::commit(InPlace in_place) {
    if (committed_ || temporary_.empty()) return os_error(EBADF);
    // A writer that worked by name may have left another file there: only a regular file counts.
    int fd = fd_;
    fd_ = -1;
    if (fd < 0) fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return os_error(errno);
    FdGuard guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return os_error(errno);
    if (!S_ISREG(st.st_mode)) return make_error("Not a regular file");

    // The bytes go into the old file itself: the folder refuses a replacement of it.
    auto into_old_file = [&](int err) -> Result<void> {
        if (in_place == InPlace::refused) return os_error(err);
        auto bytes = read_file(temporary_);
        if (!bytes) return bytes.error();
        ::close(guard.release());
        ::unlink(temporary_.c_str());
        committed_ = true;
        return write_in_place(target_, bytes.value());
    };

    if (had_old_) {
        // Ownership is kept where the process may (root saving a user's file); where it may
        // not (a group member saving a colleague's file), only an in-place write keeps it.
        // The new file's own owner and group count: a set-group-ID folder gives its group.
        if ((old_.st_uid != st.st_uid || old_.st_gid != st.st_gid) && ::fchown(fd, old_.st_uid, old_.st_gid) != 0)
            return into_old_file(errno);
        if (::fchmod(fd, old_.st_mode & 07777) != 0) return os_error(errno);
    }
    if (::fsync(fd) != 0) return os_error(errno);
    if (::close(guard.release()) != 0) return os_error(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        if (!(had_old_ && folder_refuses(err))) return os_error(err);
        return into_old_file(err);
    }
    committed_ = true;
    fsync_folder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
    return {};
}

Result<void> write_in_place(const fs::path& target, std::string_view contents) {
    // Read as well: where the file system has no fallocate (NFS before 4.2, FUSE), the C
    // library reserves the space by reading and writing each block itself. A file that may
    // only be written is reserved by the system call alone.
    bool readable = true;
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) return os_error(errno);
    FdGuard guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return os_error(errno);
    if (!S_ISREG(st.st_mode)) return make_error("Not a regular file");
    const off_t size = static_cast<off_t>(contents.size());
    if (size > 0) {
        const int r = readable ? ::posix_fallocate(fd, 0, size) : (::fallocate(fd, 0, 0, size) == 0 ? 0 : errno);
        // The reservation must be on storage before an old byte changes: a network file
        // system reports a full disk only when its cached writes are flushed.
        const int err = r != 0 ? r : (::fdatasync(fd) == 0 ? 0 : errno);
        if (err != 0) {
            // A reservation that ran out part way may have grown the file: the old length back.
            if (::ftruncate(fd, st.st_size) != 0) return os_error(errno);
            return os_error(err);
        }
    }
    if (const int err = write_all(fd, contents, 0)) return os_error(err);
    if (::ftruncate(fd, size) != 0) return os_error(errno);
    if (::fsync(fd) != 0) return os_error(errno);
    if (::close(guard.release()) != 0) return os_error(errno);
    return {};
}

}  // namespace platform
