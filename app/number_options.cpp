/*
 * Turns the checks of numbers.h into CLI11 validators. Each one runs a check on the option's text
 * and hands back the sim::Error message when the text is refused, or an empty string, which CLI11
 * takes as valid.
 */
#include "number_options.h"

#include "runtime/error.h"

namespace app {

namespace {

template <typename Check>
CLI::Validator validator(Check check) {
    return CLI::Validator(
        [check](std::string& text) -> std::string {
            try {
                check(text);
            } catch (const sim::Error& e) {
                return e.what();
            }
            return "";
        },
        "");
}

}  // namespace

CLI::Validator numberIn(const NumberRange& range, std::string what) {
    // The range and name are captured by value, so the validator does not depend on the caller's
    // arguments once this returns.
    return validator([range, what](const std::string& text) { checkedNumber(text, range, what); });
}

CLI::Validator wholeNumberIn(std::int64_t low, std::int64_t high, std::string what) {
    return validator(
        [low, high, what](const std::string& text) { checkedWholeNumber(text, low, high, what); });
}

}  // namespace app
