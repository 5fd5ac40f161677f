// A vessel's own lines in a scenario: a line is the key's when it starts with the key, compared
// without regard to case over the key's length, and its values follow right after the key. The
// savers write the values whole (formatted_text.h).
#pragma once

// The values after `key` when `line` is the key's, else null.
const char* ValuesAfterKey(const char* line, const char* key);
