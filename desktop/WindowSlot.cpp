#include "WindowSlot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "StateFile.h"

WindowSlot::WindowSlot() {
    if (!StateFile::makeFolder()) return;
    const std::string folder = StateFile::folder();
    for (int i = 0; i < kSlots; ++i) {
        const std::string path = folder + "/window-" + std::to_string(i) + ".lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            index_ = i;
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
    index_ = kSlots - 1;
}

WindowSlot::~WindowSlot() {
    if (fd_ >= 0) ::close(fd_);
}
