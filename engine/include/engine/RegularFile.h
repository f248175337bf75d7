// Reads a small file the program keeps (a setting, a record, a name) without
// ever blocking: whatever stands at the path is opened without waiting, and
// read only when it is a regular file. A named pipe, a device or a folder is
// refused at once, so that a start never hangs on one.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class FileRead {
    Read,        // the whole file is in content
    Missing,     // nothing stands at the path
    NotRegular,  // a pipe, a device, a folder, ...
    TooBig,      // more than maxBytes
    Failed,      // it could not be opened or read (permissions, I/O)
};

// Reads the file at path into content (left empty unless Read).
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* content);

}  // namespace engine
