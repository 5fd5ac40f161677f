/*
 * Finds, among known names, the one fewest typing slips from a typed name. slips counts the edits
 * in a table, closeEnough bounds how many are allowed, and nearestName keeps the first name with
 * the lowest count.
 */
#include "nearest_name.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace app {

namespace {

char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits turning one text into the other, a swap of neighbours counting as one.
std::size_t slips(std::string_view a, std::string_view b) {
    // A row-major table of (a+1)×(b+1) cells; cell (i, j) holds the slips between the first i
    // letters of a and the first j of b.
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * columns);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
        return d[i * columns + j];
    };
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + changed});
            // A swapped pair costs one, so "teh" against "the" ends at 1, not 2.
            if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
                folded(a[i - 2]) == folded(b[j - 1])) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

// A third of the name may be mistyped, but never the whole of what was typed.
bool closeEnough(std::size_t count, std::string_view typed, std::string_view name) {
    // A six-letter name allows two slips and shorter names one. Typed "x" against "y" is one slip
    // but the whole typed text, so it is refused.
    return count <= std::max<std::size_t>(1, name.size() / 3) && count < typed.size();
}

}  // namespace

std::optional<std::string_view> nearestName(std::string_view typed,
                                            const std::vector<std::string_view>& known) {
    std::optional<std::string_view> best;
    std::size_t fewest = 0;
    for (std::string_view name : known) {
        const std::size_t count = slips(typed, name);
        // The strict less-than keeps the earlier of two equally close names; an empty list or
        // empty typed text gives nothing.
        if (closeEnough(count, typed, name) && (!best || count < fewest)) {
            best = name;
            fewest = count;
        }
    }
    return best;
}

}  // namespace app
