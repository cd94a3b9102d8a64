#include "platform/core/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/fd_guard.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/utf8.hpp"

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Without a pidfd (old kernels) the exit is noticed on a short tick instead.
constexpr int kExitTickMs = 20;

Error os_failure(int code) { return Error{os_error_text(code), code}; }

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Reads what the pipe holds now; closes it at end-of-file or on a read error.
void read_available(int& fd, std::string& into) {
    char buf[65536];
    while (fd >= 0) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        close_fd(fd);
    }
}

// Only for a child that has exited or was sent SIGKILL: the wait is then short.
void reap(pid_t pid, int& status) {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

void kill_group(pid_t pid) {
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
}

// Starts argv[0] with standard input at end-of-file, standard output on `out_fd` (-1: on
// /dev/null) and standard error on `err_fd` (-1: this program's own), in a process group of
// its own with the default signal handling and nothing else inherited; the posix_spawn
// error, 0 when started.
int spawn(const std::vector<std::string>& argv, int out_fd, int err_fd, pid_t& pid) {
    SpawnSetup s;
    posix_spawn_file_actions_addopen(&s.actions, 0, "/dev/null", O_RDONLY, 0);
    if (out_fd >= 0) {
        posix_spawn_file_actions_adddup2(&s.actions, out_fd, 1);
    } else {
        posix_spawn_file_actions_addopen(&s.actions, 1, "/dev/null", O_WRONLY, 0);
    }
    if (err_fd >= 0) posix_spawn_file_actions_adddup2(&s.actions, err_fd, 2);
    // The GUI libraries open descriptors we do not control; none reaches the child.
    posix_spawn_file_actions_addclosefrom_np(&s.actions, 3);

    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&s.attr, &none);
    posix_spawnattr_setsigdefault(&s.attr, &all);
    posix_spawnattr_setpgroup(&s.attr, 0);
    posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return ::posix_spawnp(&pid, args[0], &s.actions, &s.attr, args.data(), environ);
}

// The exit as waitpid reported it.
void read_status(int status, ProcessExit& into) {
    if (WIFEXITED(status)) {
        into.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        into.signal = WTERMSIG(status);
    }
}

}  // namespace

std::optional<std::filesystem::path> program_file(const std::string& program) {
    namespace fs = std::filesystem;
    auto runnable = [](const fs::path& p) -> std::optional<fs::path> {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(p.c_str(), X_OK) != 0) return std::nullopt;
        // The folder's links resolved, the file's own name kept: a multi-call launcher picks
        // what it runs by the name it was started under.
        std::error_code ec;
        const fs::path dir = fs::canonical(p.has_parent_path() ? p.parent_path() : fs::path("."), ec);
        if (ec) return std::nullopt;
        return dir / p.filename();
    };
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) return runnable(program);
    // The launcher's search: PATH in order, an empty entry for the working folder, and the
    // system's default path when PATH is unset.
    std::string search;
    if (const char* path = std::getenv("PATH")) {
        search = path;
    } else {
        search.resize(::confstr(_CS_PATH, nullptr, 0));
        if (!search.empty()) ::confstr(_CS_PATH, search.data(), search.size());
        search.resize(std::strlen(search.c_str()));
    }
    for (std::size_t at = 0;;) {
        const std::size_t end = search.find(':', at);
        const std::string dir = search.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (auto found = runnable(fs::path(dir.empty() ? "." : dir) / program)) return found;
        if (end == std::string::npos) return std::nullopt;
        at = end + 1;
    }
}

Result<ProcessExit> run_process(const std::vector<std::string>& argv,
                                std::optional<std::chrono::milliseconds> time_limit) {
    if (argv.empty() || argv.front().empty()) return os_failure(ENOENT);

    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) return os_failure(errno);
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(out_pipe[0]);
        ::close(out_pipe[1]);
        return os_failure(e);
    }
    int out_fd = out_pipe[0], err_fd = err_pipe[0];

    pid_t pid = 0;
    const int rc = spawn(argv, out_pipe[1], err_pipe[1], pid);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    if (rc != 0) {
        close_fd(out_fd);
        close_fd(err_fd);
        return os_failure(rc);
    }
    ::fcntl(out_fd, F_SETFL, O_NONBLOCK);
    ::fcntl(err_fd, F_SETFL, O_NONBLOCK);

    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);

    ProcessExit result;
    std::string err_bytes;
    const auto deadline = time_limit ? Clock::now() + *time_limit : Clock::time_point::max();
    bool exited = false;
    int status = 0;
    int wait_error = 0;  // poll or waitpid failed: the exit status is unknown

    for (;;) {
        pollfd fds[3];
        nfds_t n = 0;
        if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
        if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
        if (pidfd >= 0) fds[n++] = {pidfd, POLLIN, 0};

        int timeout = -1;
        if (time_limit) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            timeout = left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
        }
        if (pidfd < 0 && (timeout < 0 || timeout > kExitTickMs)) timeout = kExitTickMs;

        if (::poll(fds, n, timeout) < 0 && errno != EINTR) {
            wait_error = errno;
            break;
        }

        read_available(out_fd, result.stdout_bytes);
        read_available(err_fd, err_bytes);

        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            exited = true;
            // What is left in the pipes was written before the exit. A descendant that
            // still holds them open is not waited for.
            read_available(out_fd, result.stdout_bytes);
            read_available(err_fd, err_bytes);
            break;
        }
        if (w < 0 && errno != EINTR) {
            // ECHILD where SIGCHLD is ignored: the status is gone, and a status left at zero
            // would read as a clean exit.
            wait_error = errno;
            break;
        }
        if (time_limit && Clock::now() >= deadline) {
            kill_group(pid);
            result.timed_out = true;
            break;
        }
    }
    close_fd(out_fd);
    close_fd(err_fd);
    close_fd(pidfd);
    if (wait_error != 0) {
        // Nothing more can be learnt about the child: it must not outlive the call.
        kill_group(pid);
        reap(pid, status);
        return os_failure(wait_error);
    }
    if (!exited) reap(pid, status);

    if (result.timed_out) {
        result.signal = SIGKILL;
    } else {
        read_status(status, result);
    }
    result.stderr_text = lossy_utf8(err_bytes);
    return result;
}

Result<std::optional<ProcessExit>> run_at_most(const std::vector<std::string>& argv, std::chrono::milliseconds bound) {
    if (argv.empty() || argv.front().empty()) return os_failure(ENOENT);
    // Standard error is this program's own: nothing is captured, so nothing fills or closes
    // under a child that stays after the wait, or after this program has ended.
    pid_t pid = 0;
    if (const int rc = spawn(argv, -1, -1, pid); rc != 0) return os_failure(rc);

    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
    FdGuard pid_guard{pidfd};

    // Never killed (that would close the user's window): a thread waits for it so no
    // zombie is left, and nothing here waits for that thread.
    const auto leave_running = [pid] {
        try {
            std::thread([pid] {
                int ignored = 0;
                while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {}
            }).detach();
        } catch (...) {
            // No thread: the child stays a zombie until this program ends.
        }
    };

    const auto deadline = Clock::now() + bound;
    int status = 0;
    for (;;) {
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        // ECHILD where SIGCHLD is ignored: the child reaps itself and its status is gone.
        if (w < 0 && errno != EINTR) return os_failure(errno);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            // Still running: it has handed the file to an application that stays.
            leave_running();
            return std::optional<ProcessExit>{};
        }
        const int timeout = static_cast<int>(std::min<long long>(left, pidfd >= 0 ? 1 << 30 : kExitTickMs));
        pollfd fds{pidfd, POLLIN, 0};
        if (::poll(&fds, pidfd >= 0 ? 1 : 0, timeout) < 0 && errno != EINTR) {
            const int e = errno;
            leave_running();
            return os_failure(e);
        }
    }

    ProcessExit result;
    read_status(status, result);
    return std::optional<ProcessExit>(std::move(result));
}

}  // namespace platform
