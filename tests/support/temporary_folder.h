// A folder of the test's own below the system's temporary folder, removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace support {

class TemporaryFolder {
  public:
    // Named "<prefix>-" and a unique suffix.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace support
