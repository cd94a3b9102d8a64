/*
 * Fills each closed descriptor among 0, 1 and 2 with /dev/null, read-only for 0 and write-only
 * otherwise; lower numbers are filled first, and open takes the lowest free number, so it usually
 * lands on fd itself.
 */
#include "platform/core/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void open_missing_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Inherited by children on purpose: no O_CLOEXEC.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0 || opened == fd) continue;
        ::dup2(opened, fd);
        ::close(opened);
    }
}

}  // namespace platform
