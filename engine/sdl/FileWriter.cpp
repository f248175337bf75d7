/*
 * Writes a file and remembers the first failure, whether from the system in error_ or from the
 * caller in reason_, so callers may check only finish. After a failure further writes are refused,
 * and finish removes the incomplete file.
 */
#include "engine/FileWriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileWriter::FileWriter(std::string path)
    : path_(std::move(path)), file_(std::fopen(path_.c_str(), "wb")) {
    if (!file_) error_ = errno ? errno : EIO;
}

FileWriter::~FileWriter() {
    // Closes a file the caller did not finish; any failure goes unreported here.
    if (file_) finish();
}

bool FileWriter::write(const void* data, size_t size) {
    if (!file_ || error_ || !reason_.empty()) return false;
    if (size == 0 || std::fwrite(data, 1, size, file_) == size) return true;
    error_ = errno ? errno : EIO;
    return false;
}

void FileWriter::fail(const std::string& reason) {
    // The first reason is kept. An empty one is replaced, since an empty reason_ means no failure.
    if (reason_.empty()) reason_ = reason.empty() ? "failed" : reason;
}

bool FileWriter::finish(std::string* reason) {
    if (file_) {
        // An error may show only now, when the buffered bytes meet the disk.
        errno = 0;
        if ((std::fflush(file_) != 0 || std::ferror(file_)) && !error_)
            error_ = errno ? errno : EIO;
        struct stat about {};
        // Asked while the descriptor is still open. Only a regular file is removed on failure, so
        // a device or pipe given as the path stays.
        const bool regular = ::fstat(fileno(file_), &about) == 0 && S_ISREG(about.st_mode);
        errno = 0;
        if (std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
        file_ = nullptr;
        if ((error_ || !reason_.empty()) && regular) std::remove(path_.c_str());
    }
    if (!error_ && reason_.empty()) return true;
    // The system's reason first: an encoder gives up when its writes fail.
    if (reason) *reason = error_ ? std::strerror(error_) : reason_;
    return false;
}

bool FileWriter::writeAll(const std::string& path, const std::string& bytes, std::string* reason) {
    FileWriter writer(path);
    writer.write(bytes.data(), bytes.size());
    return writer.finish(reason);
}

}  // namespace engine
