// Numbers the user types: options on the command line and the values of script actions. A
// number is spelled out whole ("12", "-0.5", "1e3"); "nan" and "inf" are not numbers any option
// or action takes. A value that is no number, or out of its range, is refused with a message
// that names the accepted range in plain figures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

struct NumberRange {
    double low;
    bool lowIncluded;
    double high;            // always included
    std::string_view unit;  // "s", "Hz", or empty
};

// The number `word` spells, within `range`. Throws sim::Error "\"<word>\" is not a number;
// <what> is a number <range>" (or "is out of range; ...").
double checkedNumber(std::string_view word, const NumberRange& range, std::string_view what);

// A whole number from `low` to `high`; throws as checkedNumber.
std::int64_t checkedWholeNumber(std::string_view word, std::int64_t low, std::int64_t high,
                                std::string_view what);

}  // namespace app
