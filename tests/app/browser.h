// Pages opened in a real browser: Debian's Chromium, headless, with a profile of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace apptest {

// The browser's program, if the machine has one.
std::optional<std::filesystem::path> FindChromium();

// The page's document after it loaded and its scripts ran, in a window `width` pixels wide.
// `profile` is an empty folder the browser may fill. Fails the test and returns "" when the
// browser cannot run.
std::string DumpDom(const std::filesystem::path& chromium, const std::filesystem::path& page,
                    int width, const std::filesystem::path& profile);

}  // namespace apptest
