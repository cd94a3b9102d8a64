#include "local_https_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace sorlet_test {
namespace {

namespace fs = std::filesystem;

// Starts argv[0] from PATH; with `out_fd` >= 0 its standard output goes there.
pid_t spawn(const std::vector<std::string>& args, int out_fd) {
    // The argv entries point into `args`, so `args` must outlive the posix_spawnp call; the
    // trailing nullptr is the terminator posix_spawnp requires.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
    pid_t pid = -1;
    // posix_spawnp searches PATH for argv[0] and reports failure through its return code, which is
    // mapped to -1 here; the child gets the parent's environment.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Succeeds only when the child was started, reaped, and exited normally with status 0; death by a
// signal or any nonzero exit counts as failure.
bool run(const std::vector<std::string>& args) {
    const pid_t pid = spawn(args, -1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

LocalHttpsServer::LocalHttpsServer() {
    // The per-process counter together with the pid gives every object in every concurrently
    // running test process its own directory; remove_all clears whatever an earlier process with
    // the same pid left behind.
    static int count = 0;
    dir_ = fs::temp_directory_path() / ("sorlet_https_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
    fs::remove_all(dir_);
    fs::create_directories(root());
    const std::string d = dir_.string();
    // A fresh P-256 key for each request; -nodes leaves the key unencrypted, so the server can
    // load it without a passphrase.
    const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    // Appends `tail` to a by-value copy of `head`, so the shared `ec` vector can be spliced into
    // several commands.
    auto with = [&](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const bool made =
        run(with(with({"openssl", "req", "-x509"}, ec),
                 {"-keyout", d + "/ca.key", "-out", d + "/ca.pem", "-days", "2", "-subj", "/CN=Updater test CA",
                  "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"})) &&
        run(with(with({"openssl", "req", "-new"}, ec),
                 {"-keyout", d + "/server.key", "-out", d + "/server.csr", "-subj", "/CN=127.0.0.1", "-addext",
                  "subjectAltName=IP:127.0.0.1"})) &&
        run({"openssl", "x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey", d + "/ca.key",
             "-CAcreateserial", "-copy_extensions", "copy", "-days", "2", "-out", d + "/server.pem"});
    if (!made) return;

    int fds[2];
    // Both pipe ends are close-on-exec so they don't leak into other children; the dup2 file
    // action installs the write end as the server's stdout, and the closing of fds[1] that follows
    // means end-of-file arrives once the child closes its stdout.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ =
        spawn({"/usr/bin/python3", TUMLET_FEED_SERVER, d + "/server.pem", d + "/server.key", root().string()}, fds[1]);
    ::close(fds[1]);
    // The port is the first line; a server that says nothing for 20 s counts as failed.
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    // Reads until a newline arrives, 20 s pass with no data, the child closes the pipe, or a read
    // fails; a failed spawn (pid_ of -1) skips the loop entirely.
    while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
        char buf[64];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    // atoi reads the leading digits and stops at the newline, so "43211\n" gives 43211; an
    // unreadable first line gives 0 and running() stays false.
    if (line.find('\n') != std::string::npos) port_ = std::atoi(line.c_str());
}

// Killing and reaping the server before remove_all means the process is gone by the time its
// certificate and root files are deleted.
LocalHttpsServer::~LocalHttpsServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    fs::remove_all(dir_);
}

}  // namespace sorlet_test
