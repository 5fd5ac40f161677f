// The tokens of a resource script as its preprocessor leaves them: comments removed, the
// definitions of the system headers the host knows (<windows.h>, <commctrl.h>) and of the
// headers included from beside the script (#define lines only, as resource compilers read
// headers) put in place of their names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sim::dialog {

struct ScriptToken {
    enum class Kind { Number, Name, String, Symbol, End };
    Kind kind = Kind::End;
    std::string text;   // a name, the contents of a string, or the symbol
    long number = 0;    // a number's value
    std::string where;  // "<file>:<line>"
};

// All tokens of `script`, ending in one of kind End. Throws sim::Error "<file>:<line>: <what>"
// for a file that cannot be read, a directive or header the host does not take, or text that is
// no token.
std::vector<ScriptToken> tokenizeScript(const std::filesystem::path& script);

}  // namespace sim::dialog
