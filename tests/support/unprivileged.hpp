#pragma once
#include <sys/types.h>

#include <functional>

namespace testing_support {

// The user a test runs as without privileges: nobody when the test runs as root, so the
// system's refusals are real; the test's own user otherwise.
uid_t unprivileged_uid();
gid_t unprivileged_gid();

// Runs `body` in a child process; the child's exit status (200: the child did not exit
// normally).
int in_child(const std::function<int()>& body);

// Runs `body` in a child process as that user; the child's exit status (100: the user could
// not be taken on, 200: the child did not exit normally).
int as_unprivileged(const std::function<int()>& body);

}  // namespace testing_support
