/*
 * Recognises scenario lines that begin with the payload key, splits what follows into a class name
 * and a payload name, and writes an entry back in that same form.
 */
#include "payload/payload_line.h"

#include "files/text.h"

namespace sim::payload {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

bool isPayloadLine(std::string_view line) {
    // The key is matched regardless of case and must end the line or be followed by a space or
    // tab, so a longer keyword that merely starts with the key is not taken.
    return text::startsWithNoCase(line, kPayloadKey) &&
           (line.size() == kPayloadKey.size() || isBlank(line[kPayloadKey.size()]));
}

std::optional<PayloadEntry> parsePayloadLine(std::string_view line) {
    if (!isPayloadLine(line)) return std::nullopt;
    const std::string_view rest = text::trim(line.substr(kPayloadKey.size()));
    std::size_t classEnd = 0;
    while (classEnd < rest.size() && !isBlank(rest[classEnd])) ++classEnd;
    const std::string_view className = rest.substr(0, classEnd);
    // The class ends at the first blank and the name is the trimmed rest, so a name may contain
    // blanks: after the key, "Cls  My Sat" gives class "Cls" and name "My Sat".
    const std::string_view name = text::trim(rest.substr(classEnd));
    if (className.empty() || name.empty()) return std::nullopt;
    return PayloadEntry{std::string(className), std::string(name)};
}

std::string payloadLineValue(const PayloadEntry& entry) {
    return entry.className + " " + entry.name;
}

}  // namespace sim::payload
