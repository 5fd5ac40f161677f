// One file the host or the program writes, wherever the user points it. A regular file (or one
// not there yet) is written whole or not at all: into a temporary file of a name no other run
// picks, in the target's folder, synced and renamed over the target when committed, and removed
// on every other way out. A link is followed, so the file it names is replaced and the link
// stays. A pipe, a device or a terminal is written directly, as the data comes. Errors name the
// file and the cause the system gave.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "files/temporary_files.h"

namespace sim {

class OutputFile {
  public:
    // Throws sim::Error "<target>: <what failed>: <cause>" when the target cannot be written: a
    // folder, a missing folder, no permission.
    explicit OutputFile(const std::filesystem::path& target);
    // Standard output, written directly; `name` stands for it in messages.
    static OutputFile standardOutput(std::string name);
    ~OutputFile();  // an output not committed leaves the target as it was
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffered; throws sim::Error naming the target and the cause.
    void write(std::string_view text);
    // What was written so far goes to the system: into the pipe, or the temporary file.
    void flush();
    // Everything written reaches the target: a regular file is synced and renamed into place.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    // True when the target is written as the data comes (a pipe, a device, standard output).
    bool direct() const { return !temporary_; }

  private:
    OutputFile(int fd, std::filesystem::path name);
    [[noreturn]] void fail(const char* what, int error) const;

    std::filesystem::path target_;    // as named, for messages
    std::filesystem::path replaced_;  // the regular file that commit() replaces
    std::unique_ptr<Temporary> temporary_;
    int fd_ = -1;
    bool ownsFd_ = true;
    std::string buffer_;
};

// The whole of `content` into `path` through an OutputFile. Throws sim::Error.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

// "<path>: <what>: <cause>" for the system's error number `error`.
std::string systemError(const std::filesystem::path& path, std::string_view what, int error);

}  // namespace sim
