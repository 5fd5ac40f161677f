#include "files/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace sim {

namespace {

constexpr std::size_t kMaxNameLength = NAME_MAX;  // [bytes], of one file name
constexpr std::size_t kPatternSuffixLength = 7;   // ".XXXXXX"
// Report folders hold a folder or two below them; a deeper tree is not one the program made.
constexpr int kMaxFolderDepth = 16;

}  // namespace

// A registered temporary. Slots are linked once and never freed: a signal handler may walk the
// list at any moment, so it only ever sees slots whose path is complete (`live` is set last).
struct TemporarySlot {
    std::atomic<bool> claimed{false};
    std::atomic<bool> live{false};
    Temporary::Kind kind = Temporary::Kind::file;
    char path[PATH_MAX] = {};
    TemporarySlot* next = nullptr;
};

namespace {

std::atomic<TemporarySlot*> slots{nullptr};

// Removes a folder's contents and then the folder, with calls a signal handler may make. An
// entry removed while the folder is read may move others; the folder is read again until
// nothing is left in it.
void removeFolderNow(int parent, const char* name, int depth) {
    if (depth > kMaxFolderDepth) return;
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    alignas(dirent64) char entries[4096];
    for (bool removedAny = true; removedAny;) {
        removedAny = false;
        lseek(folder, 0, SEEK_SET);
        for (ssize_t n; (n = getdents64(folder, entries, sizeof entries)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                at += entry->d_reclen;
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                    continue;
                if (unlinkat(folder, entry->d_name, 0) != 0 && errno == EISDIR)
                    removeFolderNow(folder, entry->d_name, depth + 1);
                removedAny = true;
            }
        }
    }
    close(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
}

TemporarySlot* claimSlot() {
    for (TemporarySlot* s = slots.load(std::memory_order_acquire); s != nullptr; s = s->next) {
        bool free = false;
        if (s->claimed.compare_exchange_strong(free, true)) return s;
    }
    auto* fresh = new TemporarySlot;  // never freed: see TemporarySlot
    fresh->claimed.store(true);
    fresh->next = slots.load(std::memory_order_acquire);
    while (!slots.compare_exchange_weak(fresh->next, fresh, std::memory_order_acq_rel)) {
    }
    return fresh;
}

void publish(TemporarySlot& slot, const std::filesystem::path& path) {
    slot.live.store(false, std::memory_order_release);
    const std::string& text = path.native();
    const std::size_t length = std::min(text.size(), sizeof slot.path - 1);
    std::memcpy(slot.path, text.data(), length);
    slot.path[length] = '\0';
    // A path too long to hold is not one a signal could remove by name.
    slot.live.store(text.size() < sizeof slot.path, std::memory_order_release);
}

}  // namespace

Temporary::Temporary(std::filesystem::path path, Kind kind)
    : path_(std::move(path)), slot_(claimSlot()) {
    slot_->kind = kind;
    publish(*slot_, path_);
}

Temporary::~Temporary() {
    if (slot_ == nullptr) return;
    slot_->live.store(false, std::memory_order_release);
    std::error_code ignored;
    if (slot_->kind == Kind::folder) {
        std::filesystem::remove_all(path_, ignored);
    } else {
        std::filesystem::remove(path_, ignored);
    }
    slot_->claimed.store(false, std::memory_order_release);
}

void Temporary::keep() {
    if (slot_ == nullptr) return;
    slot_->live.store(false, std::memory_order_release);
    slot_->claimed.store(false, std::memory_order_release);
    slot_ = nullptr;
}

void Temporary::moved(const std::filesystem::path& path) {
    path_ = path;
    if (slot_ != nullptr) publish(*slot_, path_);
}

void removeTemporariesNow() noexcept {
    const int savedErrno = errno;
    for (TemporarySlot* s = slots.load(std::memory_order_acquire); s != nullptr; s = s->next) {
        if (!s->live.load(std::memory_order_acquire)) continue;
        if (s->kind == Temporary::Kind::folder) {
            removeFolderNow(AT_FDCWD, s->path, 0);
        } else {
            unlink(s->path);
        }
    }
    errno = savedErrno;
}

std::string temporaryPattern(const std::filesystem::path& target) {
    std::string name = target.filename().string();
    const std::size_t room = kMaxNameLength - kPatternSuffixLength - 1;  // the leading '.'
    if (name.size() > room) name.resize(room);
    return (target.parent_path() / ("." + name + ".XXXXXX")).string();
}

}  // namespace sim
