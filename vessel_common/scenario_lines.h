// A vessel's own lines in a scenario: a line is the key's when it starts with the key, compared
// without regard to case over the key's length, and its values follow right after the key.
#pragma once

#include <string>

// The values after `key` when `line` is the key's, else null.
const char* ValuesAfterKey(const char* line, const char* key);

// The values of a line, formatted as printf formats them and whole however long: a line cut to a
// fixed length would lose the values behind an absurdly large number (a typed target of 1e300 m,
// for instance) and read back as other values.
__attribute__((format(printf, 1, 2))) std::string FormatValues(const char* format, ...);
