/*
 * Matches a scenario line against a key without regard to case.
 */
#include "scenario_lines.h"

#include <cctype>

const char* ValuesAfterKey(const char* line, const char* key) {
    // A line shorter than the key fails at its terminating zero.
    for (; *key != '\0'; ++line, ++key) {
        if (std::tolower(static_cast<unsigned char>(*line)) !=
            std::tolower(static_cast<unsigned char>(*key)))
            return nullptr;
    }
    return line;
}
