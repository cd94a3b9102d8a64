/*
 * POSIX file helpers: whole-file reads limited to regular files, and atomic replacement through
 * FileReplacement with an in-place fallback when the folder refuses. Also component-wise path
 * comparison and lookup of the per-user configuration directory. Failures carry errno through
 * os_error, whose text joins the system's message and the code.
 */
#include "platform/core/file_io.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/fd_guard.hpp"
#include "platform/core/utf8.hpp"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Splits on runs of '/': "/a//./b/" gives {"/", "a", "b"} and "./a" gives {".", "a"}. The leading
// "/" becomes its own component, so an absolute path never matches a relative one.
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
    // An unset or empty HOME falls back to the password entry of the real user ID.
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* res = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &res) == 0 && res && res->pw_dir && *res->pw_dir)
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

int write_all(int fd, std::string_view bytes, std::optional<off_t> at) noexcept {
    size_t done = 0;
    while (done < bytes.size()) {
        const char* p = bytes.data() + done;
        const size_t left = bytes.size() - done;
        // With pwrite the offset advances by what was already written, so after a short write the
        // next call goes on at at + done.
        const ssize_t n = at ? ::pwrite(fd, p, left, *at + static_cast<off_t>(done)) : ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

Result<std::string> read_file(const fs::path& path) {
    if (path_holds_nul(path)) return os_error(ENOENT);
    // Non-blocking, so opening a FIFO does not wait for a writer; checked before any read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return os_error(errno);
    FdGuard guard{fd};
    struct stat st {};
    // fstat on the open descriptor checks the very file that was opened, not whatever the path
    // names by now.
    if (::fstat(fd, &st) != 0) return os_error(errno);
    if (!S_ISREG(st.st_mode)) return make_error("Not a regular file");
    std::string data;
    // The size is only a capacity hint: reading until read returns 0 takes the file as it is, even
    // if it grew or shrank since fstat.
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
    // Errors pass on unchanged; the UTF-8 check runs only on bytes actually read.
    if (!r) return r;
    if (!is_valid_utf8(r.value())) return make_error("stream did not contain valid UTF-8");
    return r;
}

Result<void> write_file_atomic(const fs::path& path, std::string_view contents) {
    return write_file_atomic(path, contents, open_temporary);
}

Result<void> write_file_atomic(const fs::path& path, std::string_view contents, CreateTemporary create) {
    auto replacement = FileReplacement::begin(path, ".tmp", create);
    // begin fails before any temporary file exists. writable_in_place accepts only an EACCES or
    // EPERM refusal, and only for a regular file the process may write.
    if (!replacement) {
        // Only an existing file the user may write can take the bytes in place.
        if (auto target = writable_in_place(replacement.error(), path)) return write_in_place(*target, contents);
        return replacement.error();
    }
    if (auto written = replacement.value().write(contents); !written) return written;
    // InPlace::allowed lets commit write into the old file instead when changing the owner fails
    // or the folder refuses the rename.
    return replacement.value().commit(InPlace::allowed);
}

bool path_holds_nul(const fs::path& path) { return path.native().find('\0') != std::string::npos; }

bool path_is_missing(const fs::path& path) {
    if (path_holds_nul(path)) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return false;
    // stat follows links, so a dangling symbolic link counts as missing, while EACCES or EIO does
    // not.
    return errno == ENOENT || errno == ENOTDIR;
}

bool same_path(const fs::path& a, const fs::path& b) { return components(a) == components(b); }

std::optional<fs::path> user_config_dir(std::string_view app_dir) {
    // Without a home directory there are no per-user directories at all.
    auto home = home_dir();
    if (!home) return std::nullopt;
    fs::path base = *home / ".config";
    // A relative XDG_CONFIG_HOME is ignored. With it unset, HOME=/home/u gives
    // /home/u/.config/tumlet for app_dir "tumlet".
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) base = xdg;
    return base / std::string(app_dir);
}

}  // namespace platform
