#include "files/ini_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "files/text.h"
#include "files/text_file.h"
#include "runtime/error.h"

namespace sim {

namespace {

// The profile reader drops one pair of matching quotes around a value.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// What tells one state of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// The clock that stamps files ticks coarsely: two writes within one tick share a stamp. A file
// whose last change is older than a few seconds has no second write hiding behind its stamp.
constexpr time_t kSettledAfter = 2;  // [s]

bool settled(const FileStamp& stamp) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - std::max(stamp.modified.tv_sec, stamp.changed.tv_sec) > kSettledAfter;
}

}  // namespace

std::shared_ptr<const IniFile> IniFile::load(const std::string& path) {
    struct Read {
        FileStamp stamp;
        std::shared_ptr<const IniFile> file;
    };
    static std::unordered_map<std::string, Read> lastRead;  // by path
    const std::optional<FileStamp> stamp = stampOf(path);
    Read& last = lastRead[path];
    if (stamp && last.file && *stamp == last.stamp && settled(*stamp)) return last.file;
    try {
        last.file = std::make_shared<const IniFile>(parse(readTextFile(path, "profile")));
        last.stamp = stamp.value_or(FileStamp{});
    } catch (const Error&) {
        last.file = std::make_shared<const IniFile>();
    }
    return last.file;
}

IniFile IniFile::parse(std::string_view content) {
    IniFile file;
    Section* current = nullptr;
    text::forEachLine(text::withoutByteOrderMark(content), [&](std::string_view raw) {
        const std::string_view line = text::trim(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[') {
            const auto close = line.find(']');
            const std::string_view name =
                text::trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            file.sections_.push_back(Section{std::string(name), {}});
            file.sectionIndex_.try_emplace(text::toLower(name), file.sections_.size() - 1);
            current = &file.sections_.back();
            return;
        }
        if (current == nullptr) return;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return;
        current->entries.emplace_back(std::string(text::trim(line.substr(0, eq))),
                                      std::string(unquote(text::trim(line.substr(eq + 1)))));
    });
    return file;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto found = sectionIndex_.find(text::toLower(name));
    return found != sectionIndex_.end() ? &sections_[found->second] : nullptr;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr) return std::nullopt;
    for (const auto& [k, v] : s->entries) {
        if (text::equalsNoCase(k, key)) return v;
    }
    return std::nullopt;
}

}  // namespace sim
