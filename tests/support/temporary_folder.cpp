/*
 * Creates a uniquely named folder below the system temp folder; mkdtemp replaces the XXXXXX in
 * place with the suffix. The destructor removes the folder and everything in it, ignoring errors.
 */
#include "support/temporary_folder.h"

#include <unistd.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace support {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    // The buffer must be writable because mkdtemp rewrites it.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace support
