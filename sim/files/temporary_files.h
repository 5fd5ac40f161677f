// Files and folders the process is still building beside their final place: a save's temporary
// file, a report folder being filled. Each is removed when its owner goes without keeping it,
// and a signal that ends the process at once can remove all of them (removeTemporariesNow), so
// no exit path leaves one behind.
#pragma once

#include <filesystem>
#include <string>

namespace sim {

struct TemporarySlot;

class Temporary {
  public:
    enum class Kind { file, folder };

    // Registers an existing file or folder the caller has just made.
    Temporary(std::filesystem::path path, Kind kind);
    ~Temporary();  // removes it (a folder with all it holds) unless kept
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // It has been moved into place (renamed): there is nothing left to remove.
    void keep();
    // It now lives at `path` (renamed, still to be removed if not kept).
    void moved(const std::filesystem::path& path);

  private:
    std::filesystem::path path_;
    TemporarySlot* slot_ = nullptr;
};

// Removes every registered temporary that has not been kept. Async-signal-safe: for a handler
// that ends the process at once.
void removeTemporariesNow() noexcept;

// A file or folder name beside `target` that no other run picks: "<dir>/.<name>.XXXXXX" as
// mkstemp and mkdtemp take it (the name cut so that the whole stays within a file name's
// length).
std::string temporaryPattern(const std::filesystem::path& target);

}  // namespace sim
