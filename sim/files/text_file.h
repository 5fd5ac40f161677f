// Text files the host and the program take in: scenarios, class configurations, the preferences
// file, Orbiter.cfg, scripts. Each is read whole, within limits no such file comes near: a file
// without line ends (a device such as /dev/zero) or of endless lines would otherwise fill the
// memory before anything could say what is wrong.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

inline constexpr std::size_t kMaxLineLength = 64 * 1024;            // [bytes]
inline constexpr std::size_t kMaxTextFileSize = 256 * 1024 * 1024;  // [bytes]

// The file's text. Throws sim::Error "<path>: cannot read the <what>: <cause>", the cause being
// the system's or a line or a size beyond the limits.
std::string readTextFile(const std::filesystem::path& path, std::string_view what);

}  // namespace sim
