#pragma once
#include <unistd.h>

#include <utility>

namespace platform {

// Closes the descriptor on scope exit unless released; for error paths, where the close's
// result no longer matters.
struct FdGuard {
    int fd = -1;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

}  // namespace platform
