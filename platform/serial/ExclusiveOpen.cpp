/*
 * Takes a terminal by a chain of checks, any of which closes the descriptor when it fails, and
 * gives it up by lifting TIOCEXCL before the close.
 */
#include "platform/serial/ExclusiveOpen.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace serial {

namespace {

constexpr int kFirstPortDescriptor = 3;

bool HeldExclusively(int fd) {
#ifdef TIOCGEXCL
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
#else
    (void)fd;
    return false;
#endif
}

} // namespace

int AboveStandardStreams(int fd) {
    if (fd < 0 || fd >= kFirstPortDescriptor) return fd;
    // Picks the lowest free number from 3 up. If that fails, the old descriptor is closed all the
    // same and -1 goes back.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstPortDescriptor);
    ::close(fd);
    return moved;
}

int OpenExclusive(const std::string& path) {
    const int fd = AboveStandardStreams(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd < 0) return -1;
    if (!::isatty(fd) || HeldExclusively(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void CloseExclusive(int fd) {
    if (fd < 0) return;
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

} // namespace serial
