// The known name nearest to a mistyped one, so that a message can say what was probably meant
// ("buton" → "button").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace app {

// The known name within a few typing slips of `typed` (a letter missing, added, changed or two
// swapped; case does not count), the closest first; nothing when none is that close.
std::optional<std::string_view> nearestName(std::string_view typed,
                                            const std::vector<std::string_view>& known);

}  // namespace app
