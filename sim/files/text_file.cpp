/*
 * Reads a whole file into one string in chunks of kChunk bytes. It fails as soon as the total
 * passes kMaxTextFileSize, or the part after the last line end passes kMaxLineLength. An endless
 * source is therefore stopped within one chunk of a limit. Every failure is thrown as sim::Error
 * naming the path and what was read.
 */
#include "files/text_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/read_only_file.h"
#include "runtime/error.h"

namespace sim {

namespace {

constexpr std::size_t kChunk = 64 * 1024;  // [bytes] read at once

}  // namespace

std::string readTextFile(const std::filesystem::path& path, std::string_view what) {
    const auto fail = [&](const std::string& cause) {
        throw Error(path.string() + ": cannot read the " + std::string(what) + ": " + cause);
    };
    const ReadOnlyFile file(path);
    if (file.fd() < 0) fail(std::strerror(errno));
    std::string text;
    std::size_t lineStart = 0;  // of the line read last
    for (;;) {
        const std::size_t before = text.size();
        text.resize(before + kChunk);
        const ssize_t n = read(file.fd(), text.data() + before, kChunk);
        // An interrupted read is retried after the unused room is dropped.
        if (n < 0 && errno == EINTR) {
            text.resize(before);
            continue;
        }
        if (n < 0) fail(std::strerror(errno));
        text.resize(before + static_cast<std::size_t>(n));
        // lineStart is the byte after the newest '\n'. Everything after it is the line still being
        // read.
        if (const void* end = memrchr(text.data() + before, '\n', text.size() - before))
            lineStart = static_cast<const char*>(end) - text.data() + 1;
        if (text.size() - lineStart > kMaxLineLength) {
            // The line number is the count of line ends before lineStart plus one.
            const auto line = std::count(text.begin(), text.begin() + lineStart, '\n') + 1;
            fail("line " + std::to_string(line) + " is longer than " +
                 std::to_string(kMaxLineLength) + " bytes");
        }
        if (text.size() > kMaxTextFileSize)
            fail("it is larger than " + std::to_string(kMaxTextFileSize / (1024 * 1024)) + " MB");
        // A read of zero bytes is the end of the file, reached only after the checks above have
        // passed.
        if (n == 0) return text;
    }
}

}  // namespace sim
