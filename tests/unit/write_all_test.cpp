#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/file_io.hpp"
#include "support/file_size_limit.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Bytes that differ along the way, so a piece written twice or skipped shows.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The disk fills up part way: the first write is cut short at the limit, the next one fails
// with the system's reason, and what fitted is in its place, with or without an offset.
TEST(WriteAll, FullDiskGivesTheReasonAfterWhatFitted) {
    testing_support::ScratchDir dir;
    const auto path = dir.path() / "out";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string head = pattern(10000);
    const std::string over(10000, 'Z');
    int at_position = 0;
    int at_offset = 0;
    {
        testing_support::FileSizeLimit full(4096);
        ASSERT_TRUE(full.active());
        at_position = platform::write_all(fd, head);
        at_offset = platform::write_all(fd, over, 1000);
    }
    ::close(fd);
    EXPECT_EQ(at_position, EFBIG);
    EXPECT_EQ(at_offset, EFBIG);
    EXPECT_EQ(slurp(path), head.substr(0, 1000) + over.substr(0, 3096));
}

// A signal while the pipe is full ends a write early (short, or EINTR before any byte): every
// byte still arrives, once and in order.
TEST(WriteAll, GoesOnAfterSignalsCutWritesShort) {
    struct sigaction wake {};
    struct sigaction old {};
    wake.sa_handler = [](int) {};
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = 0;  // no SA_RESTART: the write returns instead of restarting
    ASSERT_EQ(::sigaction(SIGUSR1, &wake, &old), 0);

    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const std::string bytes = pattern(4 << 20);
    const pthread_t writer = ::pthread_self();
    std::string got;
    std::thread reader([&] {
        char buf[4096];
        for (;;) {
            ::pthread_kill(writer, SIGUSR1);
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
    });
    const int err = platform::write_all(fds[1], bytes);
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    ::sigaction(SIGUSR1, &old, nullptr);

    EXPECT_EQ(err, 0);
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_TRUE(got == bytes);
}

}  // namespace
