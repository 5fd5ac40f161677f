/*
 * Turns a resource script into tokens in one pass that strips comments, obeys a few preprocessor
 * directives and replaces defined names as it lexes. readFile() handles one file line by line.
 * Directive lines go to directive(), which can load definitions from a known system header or
 * recurse into a quoted header; other lines go to lex(). One definition map is shared across all
 * files, so a header's #define applies to every line read after its #include. Tokens gather in one
 * vector, closed by an End token, and each carries the file and line it came from.
 */
#include "dialog/script_tokens.h"

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "dialog/windows_names.h"
#include "files/text.h"
#include "runtime/error.h"

namespace fs = std::filesystem;

namespace sim::dialog {

namespace {

class Preprocessor {
  public:
    std::vector<ScriptToken> run(const fs::path& script) {
        readFile(script, /*headerOnly=*/false);
        // The End token names only the script, since it belongs to no line.
        tokens_.push_back({ScriptToken::Kind::End, "", 0, script.string()});
        return std::move(tokens_);
    }

  private:
    [[noreturn]] static void fail(const std::string& where, const std::string& what) {
        throw Error(where + ": " + what);
    }

    void readFile(const fs::path& file, bool headerOnly) {
        std::ifstream in(file);
        if (!in) fail(file.string(), "cannot read the file");
        std::stringstream contents;
        contents << in.rdbuf();
        int number = 0;
        bool inComment = false;
        text::forEachLine(contents.str(), [&](std::string_view line) {
            // Line numbers start at 1 and count every line, including blank and comment-only ones.
            const std::string where = file.string() + ":" + std::to_string(++number);
            const std::string code = withoutComments(line, inComment, where);
            const std::string_view trimmed = text::trim(code);
            if (trimmed.empty()) return;
            // Comments are stripped before this check, so a '#' after a block comment that closes
            // earlier on the line still starts a directive.
            if (trimmed.front() == '#') {
                directive(trimmed.substr(1), file, where);
            } else if (headerOnly) {
                // Headers brought in by a quoted #include may hold only directives, blank lines
                // and comments.
                fail(where, "a header included by a resource script may hold definitions only");
            } else {
                lex(code, where, tokens_, {});
            }
        });
    }

    // The line without its comments; `inComment` carries a block comment to the next line.
    static std::string withoutComments(std::string_view line, bool& inComment,
                                       const std::string& where) {
        std::string code;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (inComment) {
                if (line.compare(i, 2, "*/") == 0) inComment = false, ++i;
            } else if (line.compare(i, 2, "//") == 0) {
                break;
            } else if (line.compare(i, 2, "/*") == 0) {
                inComment = true, ++i, code += ' ';
            } else if (line[i] == '"') {
                const std::size_t end = stringEnd(line, i);
                if (end == std::string_view::npos) fail(where, "a string does not end on its line");
                code += line.substr(i, end - i);
                // Set to end - 1 because the loop's ++i then lands just past the closing quote.
                i = end - 1;
            } else {
                code += line[i];
            }
        }
        return code;
    }

    // Just past the closing quote of the string that starts at `start`, or npos.
    static std::size_t stringEnd(std::string_view line, std::size_t start) {
        // A backslash skips the next character, so `\"` does not close the string.
        for (std::size_t i = start + 1; i < line.size(); ++i) {
            if (line[i] == '\\') {
                ++i;
            } else if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    ++i;  // "" stands for one quote
                } else {
                    return i + 1;
                }
            }
        }
        return std::string_view::npos;
    }

    void directive(std::string_view line, const fs::path& file, const std::string& where) {
        line = text::trim(line);
        // `# define X 1` also works, because the caller drops the '#' and the line is trimmed
        // again here.
        const std::size_t nameEnd = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, nameEnd);
        const std::string_view rest = nameEnd == std::string_view::npos
                                          ? std::string_view()
                                          : text::trim(line.substr(nameEnd));
        if (name == "include") {
            include(rest, file, where);
        } else if (name == "define") {
            define(rest, where);
        } else if (name == "undef") {
            // Removing a name that was never defined does nothing.
            definitions_.erase(std::string(rest));
        } else if (name != "pragma") {
            fail(where, "the directive #" + std::string(name) + " is not supported");
        }
    }

    void include(std::string_view target, const fs::path& file, const std::string& where) {
        if (target.size() >= 2 && target.front() == '<' && target.back() == '>') {
            const std::string_view header = target.substr(1, target.size() - 2);
            // Each entry of a known header's table becomes a definition whose text is its decimal
            // value, replacing any earlier definition of that name.
            const auto* names = systemHeaderNames(header);
            if (names == nullptr)
                fail(where, "unknown system header <" + std::string(header) + ">");
            for (const auto& [name, value] : *names) {
                definitions_[name] = std::to_string(value);
            }
        } else if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
            // A quoted header is looked for beside the file that includes it, not beside the
            // top-level script, and read in header-only mode.
            readFile(file.parent_path() / std::string(target.substr(1, target.size() - 2)), true);
        } else {
            fail(where, "#include needs a \"file\" or a <header>");
        }
    }

    void define(std::string_view rest, const std::string& where) {
        std::size_t end = 0;
        while (end < rest.size() &&
               (std::isalnum(static_cast<unsigned char>(rest[end])) != 0 || rest[end] == '_')) {
            ++end;
        }
        if (end == 0) fail(where, "#define needs a name");
        // Only a '(' right after the name marks parameters; `#define X (1)` with a space is a
        // plain definition whose text is `(1)`.
        if (end < rest.size() && rest[end] == '(') {
            fail(where, "definitions with parameters are not supported");
        }
        // The text may be empty, and then the name expands to no tokens. A repeated #define
        // replaces the earlier text.
        definitions_[std::string(rest.substr(0, end))] = std::string(text::trim(rest.substr(end)));
    }

    // Appends the tokens of `code`, the names of definitions replaced by their tokens.
    // `expanding` holds the names being replaced, which stand for themselves within.
    void lex(std::string_view code, const std::string& where, std::vector<ScriptToken>& out,
             const std::set<std::string>& expanding) {
        // The first character chooses the kind of token. Tokens from an expanded name carry the
        // `where` of the line that used the name.
        std::size_t i = 0;
        while (i < code.size()) {
            const char c = code[i];
            if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                i = lexNumber(code, i, where, out);
            } else if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_') {
                std::size_t end = i;
                while (end < code.size() &&
                       (std::isalnum(static_cast<unsigned char>(code[end])) != 0 ||
                        code[end] == '_')) {
                    ++end;
                }
                name(std::string(code.substr(i, end - i)), where, out, expanding);
                i = end;
            } else if (c == '"') {
                const std::size_t end = stringEnd(code, i);
                if (end == std::string_view::npos) fail(where, "a string does not end");
                out.push_back(
                    {ScriptToken::Kind::String, unquoted(code.substr(i, end - i)), 0, where});
                i = end;
            } else if (std::string_view(",|(){}-+~").find(c) != std::string_view::npos) {
                out.push_back({ScriptToken::Kind::Symbol, std::string(1, c), 0, where});
                ++i;
            } else {
                fail(where, std::string("unexpected character '") + c + "'");
            }
        }
    }

    static std::size_t lexNumber(std::string_view code, std::size_t i, const std::string& where,
                                 std::vector<ScriptToken>& out) {
        // A leading 0 does not mean octal: `010` is read as ten.
        const bool hex = code.compare(i, 2, "0x") == 0 || code.compare(i, 2, "0X") == 0;
        std::size_t end = hex ? i + 2 : i;
        while (end < code.size() &&
               (hex ? std::isxdigit(static_cast<unsigned char>(code[end]))
                    : std::isdigit(static_cast<unsigned char>(code[end]))) != 0) {
            ++end;
        }
        const std::string digits(code.substr(i, end - i));
        // Suffixes such as `UL` are dropped; the token's text keeps only the digits and any 0x
        // prefix.
        while (end < code.size() &&
               std::string_view("lLuU").find(code[end]) != std::string_view::npos) {
            ++end;
        }
        // A letter, digit or underscore right after the number makes it malformed; `12ab` is
        // reported as "12a".
        if (end < code.size() &&
            (std::isalnum(static_cast<unsigned char>(code[end])) != 0 || code[end] == '_')) {
            fail(where, "malformed number \"" + std::string(code.substr(i, end - i + 1)) + "\"");
        }
        // Numbers are 32-bit words; 0x80000000 and above stand for the same bits.
        const unsigned long long value = std::stoull(digits, nullptr, hex ? 16 : 10);
        if (value > 0xFFFFFFFFull) fail(where, "the number " + digits + " does not fit 32 bits");
        out.push_back({ScriptToken::Kind::Number, digits, static_cast<long>(value), where});
        return end;
    }

    void name(const std::string& word, const std::string& where, std::vector<ScriptToken>& out,
              const std::set<std::string>& expanding) {
        const auto found = definitions_.find(word);
        // A name in `expanding` stands for itself, so `#define A A + 1` gives the tokens A, + and
        // 1 instead of expanding without end.
        if (found == definitions_.end() || expanding.count(word) != 0) {
            out.push_back({ScriptToken::Kind::Name, word, 0, where});
            return;
        }
        std::set<std::string> inner = expanding;
        inner.insert(word);
        // The definition's text is lexed by the same rules as script text, so it may name further
        // definitions.
        lex(found->second, where, out, inner);
    }

    static std::string unquoted(std::string_view quoted) {
        std::string result;
        // Runs from after the opening quote to before the closing one. A quote inside can only be
        // the first of a doubled pair, so skipping it appends the second. After a backslash, n and
        // t become newline and tab, and any other character stands for itself.
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] == '"') {
                ++i;  // "" stands for one quote
            } else if (quoted[i] == '\\') {
                const char escaped = quoted[++i];
                result += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                continue;
            }
            result += quoted[i];
        }
        return result;
    }

    // Shared by the script and all its headers for the whole run.
    std::map<std::string, std::string> definitions_;  // name -> the text it stands for
    std::vector<ScriptToken> tokens_;
};

}  // namespace

std::vector<ScriptToken> tokenizeScript(const fs::path& script) {
    return Preprocessor().run(script);
}

}  // namespace sim::dialog
