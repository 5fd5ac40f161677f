// What tells one state of a file from another without reading it: the file's identity, size
// and time stamps. The host reads some files again and again (a class configuration for each
// vessel of the class, the preferences file for each fairing a dialog lists); it keeps what it
// read while the stamp is unchanged and settled.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <optional>

namespace sim {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& other) const;
};

// The stamp of the file at `path`, or nothing when there is none.
std::optional<FileStamp> stampOf(const std::filesystem::path& path);

// The clock that stamps files ticks coarsely: two writes of the same size within one tick share
// a stamp. A file whose last change is a few seconds old has no second write hiding behind it,
// so what was read under its stamp is still its content.
bool settled(const FileStamp& stamp);

}  // namespace sim
