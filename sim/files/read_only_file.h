// A file opened for reading by its descriptor, closed when it goes: what the readers use that
// check or read a file in parts (pread, read) rather than through a stream.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace sim {

class ReadOnlyFile {
  public:
    // fd() < 0 when the file cannot be opened (errno says why).
    explicit ReadOnlyFile(const std::filesystem::path& path)
        : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace sim
