/*
 * Byte-level text helpers: trimming, comment stripping, case-insensitive comparison, and three
 * ways of turning arbitrary bytes into valid output. decodeUtf8 sorts each position into a
 * well-formed UTF-8 sequence or a single stray byte. forEachCharacter walks a string with it, and
 * validUtf8, xmlEscaped and quoted each decide what to emit in the two cases. A stray byte is
 * taken as the Latin-1 code point of the same number and re-encoded by appendUtf8.
 */
#include "files/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace sim::text {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest outside text a message quotes whole [bytes]: a vessel name of the simulator's
// 255 characters shows whole.
constexpr std::size_t kQuotedLength = 256;
constexpr char32_t kControlPictures = 0x2400;  // U+2400 SYMBOL FOR NULL and on
constexpr char32_t kDeletePicture = 0x2421;
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point of the UTF-8 sequence at `at` (moving `at` past it), or none when the bytes
// there are not UTF-8 (moving past one byte).
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;  // the smallest code point of that length: shorter forms are not UTF-8
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        ++at;
        return std::nullopt;
    }
    // A sequence cut off by the end of the text counts as one stray byte: a lone "\xC3" at the end
    // gives none and moves at by one.
    if (at + length > s.size()) {
        ++at;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if (!isContinuation(c)) {
            // Only the lead byte is consumed on any failure, so a valid sequence that starts at
            // the next byte is still found.
            ++at;
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, values above U+10FFFF and UTF-16 surrogates are rejected. For example,
    // "\xC0\x80" decodes to 0, which is below least 0x80; 0xC0 is then stray, and 0x80 fails as a
    // lead on the next call.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return cp;
}

// Encodes cp as one to four bytes. Callers pass decoded code points or single bytes 0 to 255, so
// the byte 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Calls `valid(code point, its bytes)` or `invalid(byte)` along the text.
template <typename Valid, typename Invalid>
void forEachCharacter(std::string_view s, Valid&& valid, Invalid&& invalid) {
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t start = at;
        if (const auto cp = decodeUtf8(s, at)) {
            valid(*cp, s.substr(start, at - start));
        } else {
            invalid(static_cast<unsigned char>(s[start]));
        }
    }
}

std::string hexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", c);
    return text;
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view stripComment(std::string_view s) {
    // Without a ';', find gives npos and substr keeps the whole line.
    return s.substr(0, s.find(';'));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Each byte is folded by std::tolower on its own, so multi-byte characters only match byte for
    // byte.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

std::string toLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

std::string validUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    forEachCharacter(
        s, [&](char32_t, std::string_view bytes) { out += bytes; },
        [&](unsigned char byte) { appendUtf8(out, byte); });
    return out;
}

std::string xmlEscaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const auto character = [&](char32_t cp, std::string_view bytes) {
        switch (cp) {
            case '&':
                out += "&amp;";
                return;
            case '<':
                out += "&lt;";
                return;
            case '>':
                out += "&gt;";
                return;
            case '"':
                out += "&quot;";
                return;
            case '\'':
                out += "&apos;";
                return;
            case '\t':
            case '\n':
            case '\r':
                out += bytes;
                return;
            // DEL's picture lies outside the run that starts at U+2400, so adding the offset would
            // not reach it; it is handled here instead.
            case 0x7F:
                appendUtf8(out, kDeletePicture);
                return;
            case 0xFFFE:
            case 0xFFFF:  // not characters XML holds
                appendUtf8(out, kReplacement);
                return;
        }
        // The other C0 controls map to their picture by offset: 0x00 becomes U+2400 and 0x1B
        // becomes U+241B.
        if (cp < 0x20) {
            appendUtf8(out, kControlPictures + cp);
        } else {
            out += bytes;
        }
    };
    // A stray byte becomes a numeric reference with the byte's value, which XML reads as that
    // Latin-1 character: 0xE9 gives "&#xE9;".
    forEachCharacter(s, character, [&](unsigned char byte) {
        char reference[16];
        std::snprintf(reference, sizeof reference, "&#x%02X;", byte);
        out += reference;
    });
    return out;
}

std::string quoted(std::string_view s) {
    std::size_t cut = std::min(s.size(), kQuotedLength);
    // Cut between characters, not inside one.
    while (cut > 0 && cut < s.size() && isContinuation(static_cast<unsigned char>(s[cut]))) --cut;
    std::string out = "\"";
    forEachCharacter(
        s.substr(0, cut),
        [&](char32_t cp, std::string_view bytes) {
            // Control characters, including DEL, are shown as "\xNN" so the message stays on one
            // line.
            if (cp < 0x20 || cp == 0x7F) {
                out += hexByte(static_cast<unsigned char>(cp));
            } else {
                out += bytes;
            }
        },
        [&](unsigned char byte) { out += hexByte(byte); });
    // A cut text ends with an ellipsis inside the quotes and the full length in bytes after them.
    if (cut < s.size()) return out + "\u2026\" (" + std::to_string(s.size()) + " bytes)";
    return out + '"';
}

std::string_view withoutByteOrderMark(std::string_view s) {
    // For text shorter than the mark, substr just compares fewer bytes, so nothing goes out of
    // range.
    if (s.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        s.remove_prefix(kByteOrderMark.size());
    return s;
}

}  // namespace sim::text
