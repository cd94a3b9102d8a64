/*
 * Runs test code in a forked child and returns the child's exit status, so a crash or a refused
 * system call stays out of the test process. When running as root, as_unprivileged drops to a
 * fixed user and group first.
 */
#include "support/unprivileged.hpp"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {
// Used as both the user id and the group id that a root test switches to.
constexpr uid_t kNobody = 65534;
}

uid_t unprivileged_uid() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }
gid_t unprivileged_gid() { return ::geteuid() == 0 ? kNobody : ::getegid(); }

int in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

int as_unprivileged(const std::function<int()>& body) {
    return in_child([&] {
        // Supplementary groups and the group id are dropped before the user id, since a process
        // that has given up root can no longer change its groups.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            return 100;
        return body();
    });
}

}  // namespace testing_support
