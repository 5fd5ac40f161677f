/*
 * Reads profile files into ordered sections of key/value entries and caches each parsed file by
 * path. load parses again only when the file's stamp differs from the last read or has not yet
 * settled. On a read error it hands back an empty file rather than throwing. Lookups find a
 * section by its lowercased name, then scan that section for the first key that matches without
 * regard to case.
 */
#include "files/ini_file.h"

#include "files/file_stamp.h"
#include "files/text.h"
#include "files/text_file.h"
#include "runtime/error.h"

namespace sim {

namespace {

// The profile reader drops one pair of matching quotes around a value.
std::string_view unquote(std::string_view v) {
    // Both ends must be the same quote character. "'abc'" gives abc, while a value opening with
    // one kind of quote and closing with the other keeps both. A lone quote has size 1 and is
    // kept.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

}  // namespace

std::shared_ptr<const IniFile> IniFile::load(const std::string& path) {
    struct Read {
        FileStamp stamp;
        std::shared_ptr<const IniFile> file;
    };
    // Keyed by the exact path text, so two spellings of one file are cached separately.
    static std::unordered_map<std::string, Read> lastRead;  // by path
    const std::optional<FileStamp> stamp = stampOf(path);
    Read& last = lastRead[path];
    // A missing file has no stamp and is always read again.
    if (stamp && last.file && *stamp == last.stamp && settled(*stamp)) return last.file;
    try {
        last.file = std::make_shared<const IniFile>(parse(readTextFile(path, "profile")));
        last.stamp = stamp.value_or(FileStamp{});
    } catch (const Error&) {
        // A file that cannot be read yields an empty IniFile instead of an exception, so every
        // lookup in it comes back missing.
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
            // try_emplace keeps the first index, so for duplicate section names every lookup
            // reaches the first one. Later duplicates are still stored in sections_.
            file.sectionIndex_.try_emplace(text::toLower(name), file.sections_.size() - 1);
            // Taken after push_back, because the push may move the earlier sections.
            current = &file.sections_.back();
            return;
        }
        // Entries that appear before any section header are dropped.
        if (current == nullptr) return;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return;
        current->entries.emplace_back(std::string(text::trim(line.substr(0, eq))),
                                      std::string(unquote(text::trim(line.substr(eq + 1)))));
    });
    return file;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    // Lowercased the same way as the keys stored by parse.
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
