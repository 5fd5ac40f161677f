// Small text helpers shared by the host's file readers and writers.
#pragma once

#include <string>
#include <string_view>

namespace sim::text {

// Removes leading and trailing blanks and tabs (and a stray carriage return).
std::string_view trim(std::string_view s);

// Everything before the first ';' (the host's comment character).
std::string_view stripComment(std::string_view s);

bool equalsNoCase(std::string_view a, std::string_view b);

// True when `s` starts with `prefix`, compared without regard to case.
bool startsWithNoCase(std::string_view s, std::string_view prefix);

std::string toLower(std::string_view s);

// Names are bytes: a scenario written on Windows holds Latin-1 or ANSI names, which are not
// UTF-8. Where text must be UTF-8 (JSON, XML), a byte that is not part of UTF-8 is read as the
// Latin-1 character of that number, so "Arv\xe9x" shows as "Arvéx" and nothing fails on it.

// The text as valid UTF-8, its other bytes read as Latin-1.
std::string validUtf8(std::string_view s);

// Text made safe for XML content and attributes (the SVG pictures, the flight report): markup
// characters as entities, bytes that are not UTF-8 as Latin-1 character references, and
// control characters, which XML cannot hold, as their pictures (U+2400 on).
std::string xmlEscaped(std::string_view s);

// Outside text in double quotes for a one-line message: control characters and bytes that are
// not UTF-8 written as \xNN, and a text longer than a line cut, with its length given:
// "Arvex…" (1048576 bytes).
std::string quoted(std::string_view s);

// The text without the byte order mark some Windows editors write before it.
std::string_view withoutByteOrderMark(std::string_view s);

// Splits `s` into lines; "\r\n" and "\n" both end a line.
template <typename Fn>
void forEachLine(std::string_view s, Fn&& fn) {
    while (!s.empty()) {
        const auto end = s.find('\n');
        std::string_view line = s.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fn(line);
        if (end == std::string_view::npos) break;
        s.remove_prefix(end + 1);
    }
}

}  // namespace sim::text
