#include "platform/core/file_io.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/utf8.hpp"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Closes on scope exit unless released; used on error paths only.
struct FdGuard {
    int fd = -1;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Follows symbolic links to the file a write should replace. A dangling link gives
// its (missing) target, which the write then creates.
Result<fs::path> resolve_links(const fs::path& path) {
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

std::string random_suffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(8, 'x');
    for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
    return s;
}

bool write_all(int fd, std::string_view data, int& err) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The system sees a path only up to its first NUL: such a path would name another file.
bool holds_nul(const fs::path& p) { return p.native().find('\0') != std::string::npos; }

int open_temporary(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// The folder refuses what the replacement needs, while the file itself may still be written.
bool folder_refuses(int err) { return err == EACCES || err == EPERM; }

// The in-place write: the space is reserved before the first byte changes, so a full disk
// leaves the old contents; then the new bytes over the old, the rest cut off.
Result<void> write_in_place(const fs::path& target, std::string_view contents) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return os_error(errno);
    FdGuard guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return os_error(errno);
    if (!S_ISREG(st.st_mode)) return make_error("Not a regular file");
    const off_t size = static_cast<off_t>(contents.size());
    if (size > 0) {
        const int r = ::posix_fallocate(fd, 0, size);
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL) return os_error(r);
    }
    const char* p = contents.data();
    size_t left = contents.size();
    off_t at = 0;
    while (left > 0) {
        ssize_t n = ::pwrite(fd, p, left, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return os_error(errno);
        }
        p += n;
        at += n;
        left -= static_cast<size_t>(n);
    }
    if (::ftruncate(fd, size) != 0) return os_error(errno);
    if (::fsync(fd) != 0) return os_error(errno);
    if (::close(guard.release()) != 0) return os_error(errno);
    return {};
}

std::vector<std::string> components(const fs::path& p) {
    const std::string& s = p.native();
    std::vector<std::string> out;
    if (!s.empty() && s.front() == '/') out.emplace_back("/");
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == '/') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != '/') ++j;
        if (j > i) {
            std::string part = s.substr(i, j - i);
            // A leading "." of a relative path is kept: "./a" is not "a".
            if (part != "." || (out.empty() && i == 0)) out.push_back(std::move(part));
        }
        i = j;
    }
    return out;
}

std::optional<fs::path> home_dir() {
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h);
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* res = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &res) == 0 && res && res->pw_dir &&
        *res->pw_dir)
        return fs::path(res->pw_dir);
    return std::nullopt;
}

}  // namespace

std::string os_error_text(int code) {
    char buf[256];
    // GNU strerror_r: returns the text, which may or may not be in buf.
    const char* text = ::strerror_r(code, buf, sizeof buf);
    return std::string(text) + " (os error " + std::to_string(code) + ")";
}

Error os_error(int code) { return make_error(os_error_text(code), code); }

Result<std::string> read_file(const fs::path& path) {
    if (holds_nul(path)) return os_error(ENOENT);
    // Non-blocking, so opening a FIFO does not wait for a writer; checked before any read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return os_error(errno);
    FdGuard guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return os_error(errno);
    if (!S_ISREG(st.st_mode)) return make_error("Not a regular file");
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return os_error(errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

Result<std::string> read_text_file(const fs::path& path) {
    auto r = read_file(path);
    if (!r) return r;
    if (!is_valid_utf8(r.value())) return make_error("stream did not contain valid UTF-8");
    return r;
}

Result<void> write_file_atomic(const fs::path& path, std::string_view contents) {
    return write_file_atomic(path, contents, open_temporary);
}

Result<void> write_file_atomic(const fs::path& path, std::string_view contents, CreateTemporary create) {
    if (holds_nul(path)) return os_error(EINVAL);
    auto resolved = resolve_links(path);
    if (!resolved) return resolved.error();
    const fs::path target = std::move(resolved).value();
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    struct stat old {};
    const bool had_old = ::stat(target.c_str(), &old) == 0;
    if (had_old && S_ISDIR(old.st_mode)) return os_error(EISDIR);
    if (had_old && !S_ISREG(old.st_mode)) return make_error("Not a regular file");
    // A file the user may not write stays protected, as an in-place write would.
    if (had_old && ::access(target.c_str(), W_OK) != 0) return os_error(errno);

    // The temporary file is private until it is complete; a new file then gets the
    // usual 0666-minus-umask, an existing one keeps its bits.
    const std::string base = target.filename().native();
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = dir / ("." + base + "." + random_suffix() + ".tmp");
        fd = create(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, had_old ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            const int refused = errno;
            if (had_old && folder_refuses(refused)) return write_in_place(target, contents);
            return os_error(refused);
        }
    }
    if (fd < 0) return os_error(EEXIST);

    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return Result<void>(os_error(err));
    };
    int err = 0;
    if (!write_all(fd, contents, err)) return fail(err);
    if (had_old) {
        // Ownership is kept where the process may (root saving a user's file); where it may
        // not (a group member saving a colleague's file), only an in-place write keeps it.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return write_in_place(target, contents);
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno);
    }
    if (::fsync(fd) != 0) return fail(errno);
    int c = ::close(fd);
    fd = -1;
    if (c != 0) return fail(errno);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        if (!(had_old && folder_refuses(err))) return fail(err);
        ::unlink(tmp.c_str());
        return write_in_place(target, contents);
    }

    // Makes the rename itself durable; a failure here no longer concerns the data.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

bool path_is_missing(const fs::path& path) {
    if (holds_nul(path)) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool same_path(const fs::path& a, const fs::path& b) { return components(a) == components(b); }

std::optional<fs::path> user_config_dir(std::string_view app_dir) {
    // Without a home directory there are no per-user directories at all.
    auto home = home_dir();
    if (!home) return std::nullopt;
    fs::path base = *home / ".config";
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) base = xdg;
    return base / std::string(app_dir);
}

}  // namespace platform
