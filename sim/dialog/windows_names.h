// The names a resource script takes from the system headers it includes: the window, dialog and
// control styles and the command identifiers of <windows.h>, the up-down styles of <commctrl.h>.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sim::dialog {

// The names `header` ("windows.h", "commctrl.h", without regard to case) defines, with their
// values; null for a header the host does not know.
const std::map<std::string, long, std::less<>>* systemHeaderNames(std::string_view header);

}  // namespace sim::dialog
