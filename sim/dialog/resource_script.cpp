/*
 * Parses the tokens of a resource script into dialog templates by recursive descent over one
 * cursor. dialogs() reads top-level statements, dialog() reads a DIALOG or DIALOGEX header and
 * body, and control() reads each control. Numbers go through expression(), sum() and unary(),
 * which bind '|' loosest, then '+' and '-', then unary '-', '~' and parentheses. Style lists use
 * styles() so that NOT can clear bits. The first token that fits nothing throws an Error carrying
 * that token's file and line.
 */
#include "dialog/resource_script.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "dialog/script_tokens.h"
#include "files/text.h"
#include "runtime/error.h"

namespace sim::dialog {

namespace {

using Kind = ScriptToken::Kind;

// Used when the script has no STYLE statement. A STYLE replaces it whole, and the CAPTION and FONT
// bits are added afterwards either way.
constexpr DWORD kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
// A CONTROL's style list starts from these bits, so NOT can remove them there. Shorthands OR them
// in after their list, so for a shorthand they always stay.
constexpr DWORD kEveryControl = WS_CHILD | WS_VISIBLE;

// A control statement of fixed class: its style is `given` | the style written in the script,
// or `unstyled` where the script writes none.
struct Shorthand {
    const char* keyword;
    const char* className;
    bool hasText;
    DWORD given;
    DWORD unstyled;
};

// Example: `LTEXT "Name", 1, 7, 7, 40, 8` has no style list and gets SS_LEFT | WS_GROUP. Adding `,
// WS_BORDER` starts from SS_LEFT alone, so WS_GROUP is dropped.
constexpr Shorthand kShorthands[] = {
    {"PUSHBUTTON", "BUTTON", true, BS_PUSHBUTTON | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", "BUTTON", true, BS_DEFPUSHBUTTON | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"GROUPBOX", "BUTTON", true, BS_GROUPBOX, BS_GROUPBOX},
    {"AUTOCHECKBOX", "BUTTON", true, BS_AUTOCHECKBOX | WS_TABSTOP, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"LTEXT", "STATIC", true, SS_LEFT, SS_LEFT | WS_GROUP},
    {"RTEXT", "STATIC", true, SS_RIGHT, SS_RIGHT | WS_GROUP},
    {"CTEXT", "STATIC", true, SS_CENTER, SS_CENTER | WS_GROUP},
    {"EDITTEXT", "EDIT", false, ES_LEFT | WS_BORDER | WS_TABSTOP, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", "COMBOBOX", false, 0, CBS_SIMPLE | WS_TABSTOP},
};

// Classes a resource compiler stores by number, which Windows names in upper case.
constexpr const char* kPredefinedClasses[] = {"BUTTON",  "EDIT",      "STATIC",
                                              "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Load and memory options a dialog may list before its rectangle; they are skipped and change
// nothing in the template.
constexpr const char* kMemoryOptions[] = {"MOVEABLE", "FIXED",      "PURE",       "IMPURE",
                                          "PRELOAD",  "LOADONCALL", "DISCARDABLE"};

class ScriptParser {
  public:
    explicit ScriptParser(std::vector<ScriptToken> tokens) : tokens_(std::move(tokens)) {}

    // LANGUAGE statements are read and dropped. Every other statement must start with a numeric
    // id, which may be negative or an expression, followed by DIALOG or DIALOGEX.
    std::vector<DialogResource> dialogs() {
        std::vector<DialogResource> result;
        while (peek().kind != Kind::End) {
            if (takeKeyword("LANGUAGE")) {
                expression();
                expectSymbol(",");
                expression();
                continue;
            }
            if (peek().kind != Kind::Number && !isSymbol(peek(), "-")) {
                fail(peek(), "a resource is named by a number here, not by " + describe(peek()));
            }
            // Held by reference so that a duplicate is reported at the id's own line. The token
            // vector never changes, so the reference stays valid after expression() advances.
            const ScriptToken& name = peek();
            const int id = static_cast<int>(expression());
            // Ids are compared as values, so 0x10 and 16 clash.
            if (std::any_of(result.begin(), result.end(),
                            [id](const DialogResource& d) { return d.id == id; })) {
                fail(name, "dialog " + std::to_string(id) + " is defined twice");
            }
            if (takeKeyword("DIALOG")) {
                result.push_back(dialog(id, false));
            } else if (takeKeyword("DIALOGEX")) {
                result.push_back(dialog(id, true));
            } else {
                fail(peek(), "resources of type " + describe(peek()) + " are not supported");
            }
        }
        return result;
    }

  private:
    // At the End token both loops fail, since End is neither BEGIN, a dialog statement, END nor a
    // control keyword. An unclosed dialog is therefore reported at the end of the script.
    DialogResource dialog(int id, bool extended) {
        while (std::any_of(std::begin(kMemoryOptions), std::end(kMemoryOptions),
                           [&](const char* option) { return isKeyword(peek(), option); })) {
            take();
        }
        DialogResource d{id, "", rectangle(), kDefaultDialogStyle, 0, "", 0, {}};
        if (extended && takeSymbol(",")) expression();  // help identifier
        bool captioned = false;
        bool font = false;
        while (!takeKeyword("BEGIN") && !takeSymbol("{")) {
            if (takeKeyword("STYLE")) {
                d.style = styles(0);
            } else if (takeKeyword("EXSTYLE")) {
                d.exStyle = styles(0);
            } else if (takeKeyword("CAPTION")) {
                d.caption = string(), captioned = true;
            } else if (takeKeyword("FONT")) {
                d.fontPoints = static_cast<int>(expression());
                expectSymbol(",");
                d.fontFace = string(), font = true;
                while (extended && takeSymbol(",")) expression();  // weight, italic, character set
            } else {
                fail(peek(), "expected BEGIN or a dialog statement, not " + describe(peek()));
            }
        }
        // Applied after all statements so their order does not matter: CAPTION before or after
        // `STYLE WS_POPUP` gives WS_POPUP | WS_CAPTION.
        if (captioned) d.style |= WS_CAPTION;
        if (font) d.style |= DS_SETFONT;
        while (!takeKeyword("END") && !takeSymbol("}")) d.controls.push_back(control(extended));
        return d;
    }

    ControlResource control(bool extended) {
        // Taken before any token is consumed, so errors point at the statement's own keyword.
        const ScriptToken& statement = peek();
        if (takeKeyword("CONTROL")) {
            ControlResource c{};
            c.text = string();
            expectSymbol(",");
            c.id = static_cast<int>(expression());
            expectSymbol(",");
            c.className = className(string());
            expectSymbol(",");
            // Here the style list is required; `WS_TABSTOP | NOT WS_VISIBLE` yields WS_CHILD |
            // WS_TABSTOP.
            c.style = styles(kEveryControl);
            expectSymbol(",");
            c.rect = rectangle();
            extendedStyle(c, extended);
            return c;
        }
        const auto shorthand =
            std::find_if(std::begin(kShorthands), std::end(kShorthands),
                         [&](const Shorthand& s) { return isKeyword(statement, s.keyword); });
        if (shorthand == std::end(kShorthands)) {
            fail(statement, "expected END or a control statement, not " + describe(statement));
        }
        take();
        ControlResource c{};
        c.className = shorthand->className;
        if (shorthand->hasText) {
            c.text = string();
            expectSymbol(",");
        }
        c.id = static_cast<int>(expression());
        expectSymbol(",");
        c.rect = rectangle();
        // A comma after the rectangle means a style list follows, starting from `given`; otherwise
        // `unstyled` applies. So a bare COMBOBOX gets CBS_SIMPLE | WS_TABSTOP, but one with any
        // style list gets only that list's bits, plus WS_CHILD | WS_VISIBLE.
        c.style =
            kEveryControl | (takeSymbol(",") ? styles(shorthand->given) : shorthand->unstyled);
        extendedStyle(c, extended);
        return c;
    }

    // The extended style and help identifier a control of a DIALOGEX may end with.
    void extendedStyle(ControlResource& c, bool extended) {
        if (!isSymbol(peek(), ",")) return;
        if (!extended) fail(peek(), "extended control styles need a DIALOGEX");
        take();
        c.exStyle = styles(0);
        if (takeSymbol(",")) expression();  // help identifier
    }

    Rect rectangle() {
        Rect r{};
        // `7, 7, 50, 14` fills x, y, width and height in that order; only the first field has no
        // comma before it.
        for (int* field : {&r.x, &r.y, &r.width, &r.height}) {
            if (field != &r.x) expectSymbol(",");
            *field = static_cast<int>(expression());
        }
        return r;
    }

    // `Button` becomes `BUTTON`; any other class name is returned exactly as written.
    static std::string className(const std::string& name) {
        for (const char* predefined : kPredefinedClasses) {
            if (text::equalsNoCase(name, predefined)) return predefined;
        }
        return name;
    }

    // Styles joined by '|', starting from `initial`; NOT clears a style instead of setting it.
    DWORD styles(DWORD initial) {
        DWORD style = initial;
        // Each term is a sum, because '|' separates terms here, and NOT applies to its one term.
        // From initial 0x3, `NOT 0x1 | 0x4` clears bit 0 and then sets bit 2, giving 0x6.
        do {
            const bool clear = takeKeyword("NOT");
            const auto value = static_cast<DWORD>(sum());
            style = clear ? style & ~value : style | value;
        } while (takeSymbol("|"));
        return style;
    }

    // `1 + 2 | 4` reads as (1 + 2) | 4, which is 7.
    long expression() {
        long value = sum();
        while (takeSymbol("|")) value |= sum();
        return value;
    }

    long sum() {
        long value = unary();
        for (;;) {
            if (takeSymbol("+")) {
                value += unary();
            } else if (takeSymbol("-")) {
                value -= unary();
            } else {
                return value;
            }
        }
    }

    // Recursion lets unary operators nest: `-~0` is 1.
    long unary() {
        if (takeSymbol("-")) return -unary();
        if (takeSymbol("~")) return ~unary();
        if (takeSymbol("(")) {
            const long value = expression();
            expectSymbol(")");
            return value;
        }
        // Defined names were replaced during tokenising, so any name still here is one that no
        // definition or known header supplies.
        if (peek().kind != Kind::Number) {
            fail(peek(), peek().kind == Kind::Name ? describe(peek()) + " is not defined"
                                                   : "expected a number, not " + describe(peek()));
        }
        return take().number;
    }

    std::string string() {
        if (peek().kind != Kind::String)
            fail(peek(), "expected a \"text\", not " + describe(peek()));
        return take().text;
    }

    // Always in bounds: the list ends in an End token and take() never moves past it, so at the
    // end every lookup keeps seeing End until some check fails.
    const ScriptToken& peek() const { return tokens_[next_]; }
    const ScriptToken& take() {
        const ScriptToken& token = tokens_[next_];
        if (token.kind != Kind::End) ++next_;
        return token;
    }

    static bool isKeyword(const ScriptToken& token, const char* keyword) {
        return token.kind == Kind::Name && text::equalsNoCase(token.text, keyword);
    }
    static bool isSymbol(const ScriptToken& token, const char* symbol) {
        return token.kind == Kind::Symbol && token.text == symbol;
    }
    bool takeKeyword(const char* keyword) { return isKeyword(peek(), keyword) && (take(), true); }
    bool takeSymbol(const char* symbol) { return isSymbol(peek(), symbol) && (take(), true); }
    void expectSymbol(const char* symbol) {
        if (!takeSymbol(symbol)) {
            fail(peek(), std::string("expected '") + symbol + "', not " + describe(peek()));
        }
    }

    static std::string describe(const ScriptToken& token) {
        switch (token.kind) {
            case Kind::End:
                return "the end of the script";
            case Kind::String:
                return "\"" + token.text + "\"";
            default:
                return token.text;
        }
    }
    [[noreturn]] static void fail(const ScriptToken& at, const std::string& what) {
        throw Error(at.where + ": " + what);
    }

    std::vector<ScriptToken> tokens_;
    std::size_t next_ = 0;
};

}  // namespace

std::vector<DialogResource> readDialogResources(const std::filesystem::path& script) {
    return ScriptParser(tokenizeScript(script)).dialogs();
}

}  // namespace sim::dialog
