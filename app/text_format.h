// printf into a std::string, for the program's short texts: log lines, summary lines, file
// names and captions. A text is cut at 255 characters.
#pragma once

#include <cstdio>
#include <string>

namespace app {

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace app
