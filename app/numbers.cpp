#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "files/text.h"
#include "runtime/error.h"

namespace app {

namespace {

// The largest whole number printed digit by digit; beyond it a figure is written with %g.
constexpr double kLargestPlainFigure = 1e15;

// 60 → "60", 0.1 → "0.1", 1000000 → "1000000".
std::string plain(double value) {
    char text[64];
    const bool whole = std::fabs(value) <= kLargestPlainFigure && value == std::floor(value);
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%g", value);
    return text;
}

struct Reading {
    bool isNumber = false;        // spelled as a number, perhaps beyond any double ("1e400")
    std::optional<double> value;  // when it is a number a double holds
};

Reading readNumber(std::string_view word) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error == std::errc::invalid_argument || end != word.data() + word.size())
        return {};
    if (error == std::errc::result_out_of_range) return {true, std::nullopt};
    if (!std::isfinite(value)) return {};  // "nan", "inf"
    return {true, value};
}

// "\"x\" is not a number; the frame length is a number above 0 and at most 60 s".
[[noreturn]] void refuse(std::string_view word, std::string_view problem, std::string_view what,
                         const std::string& expected) {
    throw sim::Error(sim::text::quoted(word) + " " + std::string(problem) + "; " +
                     std::string(what) + " is " + expected);
}

// "above 0 and at most 60 s", "from 0.1 to 100000".
std::string describeRange(const NumberRange& r) {
    const std::string unit = r.unit.empty() ? "" : " " + std::string(r.unit);
    if (r.lowIncluded) return "from " + plain(r.low) + " to " + plain(r.high) + unit;
    return "above " + plain(r.low) + " and at most " + plain(r.high) + unit;
}

}  // namespace

double checkedNumber(std::string_view word, const NumberRange& range, std::string_view what) {
    const auto [isNumber, value] = readNumber(word);
    const bool inRange = value && (range.lowIncluded ? *value >= range.low : *value > range.low) &&
                         *value <= range.high;
    if (!inRange) {
        refuse(word, isNumber ? "is out of range" : "is not a number", what,
               "a number " + describeRange(range));
    }
    return *value;
}

std::int64_t checkedWholeNumber(std::string_view word, std::int64_t low, std::int64_t high,
                                std::string_view what) {
    const std::string range = high == std::numeric_limits<std::int64_t>::max()
                                  ? "of " + std::to_string(low) + " or more"
                                  : "from " + std::to_string(low) + " to " + std::to_string(high);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    const bool whole =
        !word.empty() && error != std::errc::invalid_argument && end == word.data() + word.size();
    if (!whole) {
        refuse(word, readNumber(word).isNumber ? "is not a whole number" : "is not a number", what,
               "a whole number " + range);
    }
    if (error != std::errc() || value < low || value > high)
        refuse(word, "is out of range", what, "a whole number " + range);
    return value;
}

}  // namespace app
