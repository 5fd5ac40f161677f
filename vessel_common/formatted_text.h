// printf into a string sized to what it holds. A text cut to a fixed length would lose what
// follows an absurdly large number (a typed target of 1e300 m, for instance): a scenario line
// would read back as other values, a display would show a wrong figure.
#pragma once

#include <cstdarg>
#include <string>

// A function that takes a printf format (parameter `formatAt`, its values from `valuesFrom` on):
// compilers that know printf formats check the calls.
#ifdef __GNUC__
#define PRINTF_LIKE(formatAt, valuesFrom) __attribute__((format(printf, formatAt, valuesFrom)))
#else
#define PRINTF_LIKE(formatAt, valuesFrom)
#endif

PRINTF_LIKE(1, 2) std::string FormattedText(const char* format, ...);

// The same, for the arguments of a variadic caller.
std::string FormattedTextV(const char* format, std::va_list args);
