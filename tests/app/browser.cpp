/*
 * Runs a headless Chromium from the test process and returns the document it reports for a local
 * page. FindChromium looks at two fixed paths. DumpDom builds one shell command with each path
 * single-quoted and wrapped in `timeout`, reads the browser's standard output through popen until
 * end of file, and returns that text. A caller finds the browser first, then passes its path and
 * an empty profile folder for each page.
 */
#include "browser.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fs = std::filesystem;

namespace apptest {

namespace {

// Only the width varies per call; this height fills the second half of --window-size.
constexpr int kWindowHeight = 900;    // [px]; the page's own height does not matter
// After this many seconds `timeout` ends the browser, the pipe reaches end of file, and DumpDom
// returns whatever had arrived.
constexpr int kBrowserSeconds = 120;  // a hung browser ends the test instead of the suite

// Quiet and offline: no first-run pages, no updates, no network beyond the file.
constexpr const char* kFlags =
    "--headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
    "--disable-background-networking --disable-component-update --disable-sync "
    "--hide-scrollbars";

// Single-quotes a word for the shell; an inner quote becomes '\'' (close, escaped quote, reopen),
// so it's turns into 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// The first existing path wins, /usr/bin/chromium before /usr/bin/chromium-browser; with neither,
// the caller gets no value.
std::optional<fs::path> FindChromium() {
    for (const fs::path& candidate :
         {fs::path("/usr/bin/chromium"), fs::path("/usr/bin/chromium-browser")}) {
        if (fs::exists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::string DumpDom(const fs::path& chromium, const fs::path& page, int width,
                    const fs::path& profile) {
    const std::string command =
        "timeout " + std::to_string(kBrowserSeconds) + " " + quoted(chromium.string()) + " " +
        kFlags + " --user-data-dir=" + quoted(profile.string()) +
        " --window-size=" + std::to_string(width) + "," + std::to_string(kWindowHeight) +
        " --dump-dom " + quoted("file://" + fs::absolute(page).string()) + " 2>/dev/null";
    // pclose as the deleter closes the pipe and waits for the shell on every way out of this
    // function.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // A null pipe means the shell could not be started; a browser that fails after starting yields
    // an empty or partial document instead.
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << chromium;
        return "";
    }
    std::string dom;
    std::array<char, 65536> buffer;
    // fread returns 0 at end of file or on error, which ends the loop; text arrives in chunks of
    // up to 64 KiB.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        dom.append(buffer.data(), n);
    }
    return dom;
}

}  // namespace apptest
