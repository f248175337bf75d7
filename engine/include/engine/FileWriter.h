// Writes one file whole, or says why it could not: every failure on the way
// (opening, a short write, a full disk found only when the buffer is flushed,
// a failed close) ends in finish()'s answer with the system's reason. A
// regular file that was not written whole is removed, so no half picture is
// left to be taken for a whole one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace engine {

class FileWriter {
  public:
    // Opens path for writing, replacing what it holds.
    explicit FileWriter(std::string path);
    // Finishes the file if finish() was not called.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The open stream for encoders that write to a FILE; null when the file
    // could not be opened. Owned by the writer.
    FILE* stream() const { return file_; }
    // Appends bytes; false once anything has failed.
    bool write(const void* data, size_t size);
    // Flushes and closes. True when every byte reached the file; otherwise
    // false with the reason in *reason (when given).
    bool finish(std::string* reason = nullptr);
    // Marks the file as failed for a reason of the caller's (an encoder
    // that gave up), which finish() reports unless the system gave one.
    void fail(const std::string& reason);

    // Writes bytes as the whole file at path, as above.
    static bool writeAll(const std::string& path, const std::string& bytes,
                         std::string* reason = nullptr);

  private:
    std::string path_;
    FILE* file_;
    int error_ = 0;       // the first errno of a failure
    std::string reason_;  // the caller's reason, when it failed first
};

}  // namespace engine
