#include "StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/RegularFile.h"

namespace {
constexpr mode_t kFolderMode = 0700;  // the player's own business
constexpr mode_t kFileMode = 0600;

// Makes the folder and any missing parents.
bool makeFolders(const std::string& path) {
    // The search starts at 1 to pass the root slash: for /home/p/state this makes /home, /home/p
    // and /home/p/state. With no slash left, substr takes the whole path, so the end is tested
    // only after mkdir.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        // write may take only part of the text, so each round goes on from done. Empty text skips
        // the loop and counts as written.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

StateFile::StateFile(std::string name) : name_(std::move(name)) {}

std::string StateFile::folder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Relative paths are to be ignored.
    if (state && state[0] == '/') return std::string(state) + "/" + kFolderName;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/" + kFolderName;
    return "";
}

bool StateFile::makeFolder() {
    const std::string dir = folder();
    return !dir.empty() && makeFolders(dir);
}

std::string StateFile::path() const {
    const std::string dir = folder();
    return dir.empty() ? dir : dir + "/" + name_;
}

bool StateFile::load(rapidjson::Document& document, const Check& check) const {
    const std::string file = path();
    if (file.empty()) return false;
    std::string text;
    switch (engine::readRegularFile(file, kMaxBytes, &text)) {
        case engine::FileRead::Read:
            break;
        case engine::FileRead::NotRegular:  // a named pipe would hold the start up for ever
            setAside("not a regular file");
            return false;
        case engine::FileRead::TooBig:
            setAside("longer than " + std::to_string(kMaxBytes) + " bytes");
            return false;
        default:  // missing, or not ours to read: start afresh
            return false;
    }
    if (!zbjson::parse(text, document) || !document.IsObject()) {
        setAside("not a JSON object");
        return false;
    }
    if (check && !check(document)) {
        setAside("values out of range or missing");
        return false;
    }
    return true;
}

bool StateFile::save(const std::string& text) const {
    const std::string dir = folder();
    if (dir.empty()) {
        std::fprintf(stderr, "zanbeck: cannot keep %s: neither XDG_STATE_HOME nor HOME is set\n",
                     name_.c_str());
        return false;
    }
    const std::string file = dir + "/" + name_;
    // In the same folder as the target, because rename cannot cross file systems.
    const std::string temporary = file + "." + std::to_string(getpid()) + ".tmp";
    const char* failed = nullptr;  // the step that failed
    int fd = -1;
    if (!makeFolders(dir)) {
        failed = "making its folder";
    } else {
        unlink(temporary.c_str());  // left by a crashed run with our process id
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        if (fd < 0) failed = "creating a temporary file";
    }
    // Synced before the rename, so that the new name does not reach the disk ahead of its
    // contents.
    if (!failed && (!writeAll(fd, text) || fsync(fd) != 0)) failed = "writing";
    // Closed even after a failed write; failed then keeps naming the earlier step.
    if (fd >= 0 && close(fd) != 0 && !failed) failed = "writing";
    if (!failed && std::rename(temporary.c_str(), file.c_str()) != 0) failed = "renaming";
    if (!failed) return true;
    // Taken before unlink, which may change errno. fd keeps its number after close, so it still
    // tells whether the temporary file was created here.
    const int error = errno;
    if (fd >= 0) unlink(temporary.c_str());
    std::fprintf(stderr, "zanbeck: cannot write %s: %s failed (%s)\n", file.c_str(), failed,
                 std::strerror(error));
    return false;
}

void StateFile::setAside(const std::string& why) const {
    const std::string file = path();
    const std::string aside = file + kDamagedSuffix;
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr, "zanbeck: %s is damaged (%s): set aside as %s, starting afresh\n",
                     file.c_str(), why.c_str(), aside.c_str());
    } else {
        std::fprintf(stderr, "zanbeck: %s is damaged (%s) and cannot be set aside: %s\n",
                     file.c_str(), why.c_str(), std::strerror(errno));
    }
}
