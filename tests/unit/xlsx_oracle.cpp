/*
 * Runs the openpyxl dump script under the system Python, collects its standard output through a
 * pipe and parses it as JSON. A failed pipe, a failed spawn or a non-zero exit fails the calling
 * test and yields an empty value.
 */
#include "xlsx_oracle.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

nlohmann::json read_workbook(const std::filesystem::path& path) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and the child does not keep the
    // read end.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    // Debian's interpreter: the one on PATH may lack the openpyxl module.
    std::string python = "/usr/bin/python3", script = TUMLET_TEST_ORACLES "/xlsx_dump.py", file = path.string();
    char* argv[] = {python.data(), script.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[65536];
        // Reading reaches end of file only because the parent closed its own write end before this
        // loop.
        for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    if (rc == 0) ::waitpid(pid, &status, 0);
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "openpyxl could not read " << path;
        return {};
    }
    // nlohmann throws here if the script's output is not valid JSON.
    return nlohmann::json::parse(out);
}

}  // namespace testing_support
