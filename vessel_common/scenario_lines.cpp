#include "scenario_lines.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

const char* ValuesAfterKey(const char* line, const char* key) {
    for (; *key != '\0'; ++line, ++key) {
        if (std::tolower(static_cast<unsigned char>(*line)) !=
            std::tolower(static_cast<unsigned char>(*key)))
            return nullptr;
    }
    return line;
}

std::string FormatValues(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}
