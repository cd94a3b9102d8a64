#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/core/standard_descriptors.hpp"

namespace {

bool is_dev_null(int fd, int access) {
    struct stat st {
    }, null{};
    if (::fstat(fd, &st) != 0 || ::stat("/dev/null", &null) != 0) return false;
    return S_ISCHR(st.st_mode) && st.st_rdev == null.st_rdev && (::fcntl(fd, F_GETFL) & O_ACCMODE) == access &&
           (::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0;
}

}  // namespace

// In a child started with some of 0, 1 and 2 closed: each closed one is /dev/null afterwards
// (inherited by what it starts), the open ones are untouched, and the next file opened gets
// a number above 2. The exit status names the first check that failed.
TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNull) {
    const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {0, 2}, {0, 1, 2}, {}};
    for (const auto& closed : cases) {
        SCOPED_TRACE(::testing::Message() << closed.size() << " closed, first " << (closed.empty() ? -1 : closed[0]));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            struct stat before[3]{};
            for (int fd = 0; fd <= 2; ++fd) ::fstat(fd, &before[fd]);
            for (int fd : closed) ::close(fd);
            platform::open_missing_standard_descriptors();
            for (int fd = 0; fd <= 2; ++fd) {
                bool was_closed = false;
                for (int c : closed) was_closed = was_closed || c == fd;
                struct stat now {};
                if (::fstat(fd, &now) != 0) ::_exit(10 + fd);
                if (was_closed && !is_dev_null(fd, fd == 0 ? O_RDONLY : O_WRONLY)) ::_exit(20 + fd);
                if (!was_closed && (now.st_ino != before[fd].st_ino || now.st_dev != before[fd].st_dev))
                    ::_exit(30 + fd);
            }
            const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            ::_exit(next > 2 ? 0 : 40);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}
