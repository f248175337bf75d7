#include "RadioIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/RegularFile.h"
#include "engine/Utf8.h"

namespace radio {

namespace {
constexpr const char* kNameFileInConfig = "/zanbeck/bluetooth-name";
// A name file is read only up to this size: a name and a line break fit
// many times over.
constexpr size_t kMaxNameFileBytes = 4096;
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// Lower-case digits are refused, so an address has a single spelling and can be compared as plain
// text.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool isControl(uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Makes the folders above the last slash, outermost first; the part after it is the file and is
// left alone. For "/a/b/name" it makes "/a", then "/a/b". The search starts at 1 to skip the root,
// and a folder that already exists keeps its mode.
bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return false;
    }
    return true;
}
}  // namespace

bool isDeviceAddress(const std::string& text) {
    if (text.size() != kAddressLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // In 17 characters, the places 2, 5, 8, 11 and 14 must hold colons.
        const bool colonPlace = i % 3 == 2;
        if (colonPlace ? text[i] != ':' : !isHexDigit(text[i])) return false;
    }
    return true;
}

std::string makeDeviceAddress() {
    std::random_device entropy;
    unsigned char bytes[6];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(entropy() & 0xFF);
    // The mask clears the two lowest bits and the OR sets the second: 0xFF becomes 0xFE, and 0x01
    // becomes 0x02.
    bytes[0] = static_cast<unsigned char>((bytes[0] & 0xFC) | 0x02);  // local, unicast
    char text[kAddressLength + 1];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5]);
    return text;
}

// An empty text passes, since sanitising leaves it empty.
bool isDeviceName(const std::string& text) {
    return sanitizeDeviceName(text) == text;
}

std::string sanitizeDeviceName(const std::string& text) {
    std::string name;
    std::string character;
    for (size_t pos = 0; pos < text.size();) {
        const uint32_t codePoint = engine::utf8::nextMended(text, &pos);
        character.clear();
        engine::utf8::append(&character,
                             isControl(codePoint) ? engine::utf8::kMendedByte : codePoint);
        // Checked before appending, so a character is kept whole or dropped: with 247 bytes taken,
        // a two-byte character ends the name at 247.
        if (name.size() + character.size() > kMaxNameBytes) break;
        name += character;
    }
    return name;
}

std::string defaultNameFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative path is ignored like an unset one, and HOME is tried next.
    if (config && config[0] == '/') return std::string(config) + kNameFileInConfig;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config" + kNameFileInConfig;
    return std::string();
}

std::string loadDeviceName(const std::string& file) {
    if (file.empty()) return std::string();
    std::string content;
    const engine::FileRead read = engine::readRegularFile(file, kMaxNameFileBytes, &content);
    if (read == engine::FileRead::Missing) return std::string();  // no name kept yet
    if (read != engine::FileRead::Read) {
        std::fprintf(stderr,
                     "zanbeck: %s is not a readable file of at most %zu bytes; the device name "
                     "is the default one\n",
                     file.c_str(), kMaxNameFileBytes);
        return std::string();
    }
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
        content.pop_back();
    return sanitizeDeviceName(content);
}

bool saveDeviceName(const std::string& file, const std::string& name) {
    if (file.empty() || !makeFolders(file)) return false;
    // Written beside and renamed over, so a reader never sees half a name.
    // Made afresh, so that whatever stood there (a pipe, a link) is not
    // opened and cannot hold the write up.
    const std::string temporary = file + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if something has appeared at this path since the unlink, a
    // symbolic link included.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd < 0) return false;
    const std::string content = name + "\n";
    // A short write counts as a failure, so a cut name is never renamed into place.
    const bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // Closed whether or not the write succeeded, so the descriptor does not leak; an error first
    // reported by close also stops the rename.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string hostDeviceName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is held back from gethostname and stays zero, so a truncated name is still
    // terminated.
    if (::gethostname(name, sizeof(name) - 1) != 0) return std::string();
    return sanitizeDeviceName(name);
}

std::string defaultDeviceName(const std::string& address) {
    std::string host = hostDeviceName();
    if (host.empty()) host = "Zanbeck";
    return nameWithAddress(host, address);
}

std::string nameWithAddress(const std::string& name, const std::string& address) {
    if (!isDeviceAddress(address)) return name;
    // The last two bytes: "...:3F:2A" gives "3F2A".
    const std::string suffix = "-" + address.substr(12, 2) + address.substr(15, 2);
    return sanitizeDeviceName(name.substr(0, kMaxNameBytes - suffix.size())) + suffix;
}

}  // namespace radio
