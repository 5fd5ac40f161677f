#include "files/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "runtime/error.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// Written out in pieces of this size, so a long stream does not grow in memory.
constexpr std::size_t kBufferSize = 64 * 1024;  // [bytes]
constexpr int kMaxLinks = 40;                   // links followed, as the system does
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as a file made by open()

// Signals held back while a temporary is made and registered: one arriving in between would
// end the process with a file nobody knows to remove.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return kNewFileMode & ~mask;
}

// Where a file not there yet goes: the file a dangling link names, else the path itself.
fs::path placeOfNewFile(fs::path path) {
    std::error_code ec;
    for (int i = 0; i < kMaxLinks && fs::is_symlink(path, ec); ++i) {
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

void writeAll(int fd, std::string_view data, const std::function<void(int)>& fail) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The folder's entry of a renamed file reaches the disk too; a file system that cannot sync
// a folder has nothing more to do.
void syncFolder(const fs::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::string systemError(const fs::path& path, std::string_view what, int error) {
    return path.string() + ": " + std::string(what) + ": " + std::strerror(error);
}

OutputFile::OutputFile(const fs::path& target) : target_(target) {
    struct stat info {};
    const bool exists = stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) fail("cannot write the file", errno);
    if (exists && S_ISDIR(info.st_mode)) fail("cannot write the file", EISDIR);
    if (exists && !S_ISREG(info.st_mode)) {
        // A pipe, a device, a terminal: written as it is, never replaced.
        fd_ = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) fail("cannot open it for writing", errno);
        return;
    }
    if (exists) {
        char real[PATH_MAX];
        if (realpath(target.c_str(), real) == nullptr) fail("cannot write the file", errno);
        replaced_ = real;
    } else {
        replaced_ = placeOfNewFile(target);
    }
    std::string pattern = temporaryPattern(replaced_);
    {
        const SignalsHeld held;
        fd_ = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) fail("cannot create a file in its folder", errno);
        temporary_ = std::make_unique<Temporary>(pattern, Temporary::Kind::file);
    }
    // An existing file keeps its permissions; a new one gets those any new file would.
    const mode_t mode = exists ? (info.st_mode & kPermissionBits) : newFileMode();
    if (fchmod(fd_, mode) != 0) fail("cannot set the file's permissions", errno);
}

OutputFile::OutputFile(int fd, fs::path name) : target_(std::move(name)), fd_(fd), ownsFd_(false) {}

OutputFile OutputFile::standardOutput(std::string name) {
    return OutputFile(STDOUT_FILENO, std::move(name));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      replaced_(std::move(other.replaced_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)),
      ownsFd_(other.ownsFd_),
      buffer_(std::move(other.buffer_)) {}

OutputFile::~OutputFile() {
    if (fd_ >= 0 && ownsFd_) close(fd_);
    // The temporary, unless committed, goes with temporary_.
}

void OutputFile::fail(const char* what, int error) const {
    throw Error(systemError(target_, what, error));
}

void OutputFile::write(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kBufferSize) flush();
}

void OutputFile::flush() {
    if (buffer_.empty()) return;
    std::string pending;
    pending.swap(buffer_);  // a failed write leaves nothing to write again
    writeAll(fd_, pending, [this](int error) { fail("cannot write the file", error); });
}

void OutputFile::commit() {
    flush();
    if (!temporary_) return;
    if (fsync(fd_) != 0) fail("cannot write the file to the disk", errno);
    const int fd = std::exchange(fd_, -1);
    if (close(fd) != 0) fail("cannot write the file", errno);
    if (std::rename(temporary_->path().c_str(), replaced_.c_str()) != 0)
        fail("cannot put the file in place", errno);
    temporary_->keep();
    syncFolder(replaced_.parent_path());
}

void writeFileAtomically(const fs::path& path, std::string_view content) {
    OutputFile out(path);
    out.write(content);
    out.commit();
}

}  // namespace sim
