#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* content) {
    content->clear();
    // O_NONBLOCK: a named pipe without a writer opens at once, as does a
    // device; on a regular file it changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    struct stat about {};
    FileRead result = FileRead::Read;
    if (::fstat(fd, &about) != 0) {
        result = FileRead::Failed;
    } else if (!S_ISREG(about.st_mode)) {
        result = FileRead::NotRegular;
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) result = FileRead::Failed;
                break;
            }
            content->append(buffer, static_cast<size_t>(n));
            if (content->size() > maxBytes) {
                result = FileRead::TooBig;
                break;
            }
        }
    }
    ::close(fd);
    if (result != FileRead::Read) content->clear();
    return result;
}

}  // namespace engine
