/*
 * Turns a script's text into actions. parseScript walks the lines, drops blank lines and any #
 * comment outside quotes, and hands each rest to parseAction. parseAction splits the line at its
 * first unquoted colon into a trigger and an action. parseTrigger reads the trigger as a fixed
 * time, or as an event plus a delay. The action's first one or two words name a verb from the verb
 * table, and its other words are the verb's arguments. Every fault is a sim::Error, which
 * parseScript prefixes with the file and line.
 */
#include "script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "files/text.h"
#include "files/text_file.h"
#include "nearest_name.h"
#include "runtime/error.h"
#include "script_verbs.h"

namespace app {

namespace {

using sim::Error;

// The position of the first `c` outside double quotes, or npos.
std::size_t findUnquoted(std::string_view text, char c) {
    // Each double quote flips the state, so in `at 5: input "#1"` the # inside the quotes is not
    // taken as the start of a comment; an unclosed quote hides every later `c`.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == c && !quoted) return i;
    }
    return std::string_view::npos;
}

double seconds(std::string_view word) {
    word = sim::text::trim(word);
    double value = 0.0;
    // from_chars must consume the whole trimmed word. "12.5s" stops at the s, so end falls short
    // and the word is rejected; "-1" parses but is below zero, so it is rejected too.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "nan" and "inf" read as numbers, but no moment of a flight is either.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(value) || value < 0.0) {
        throw Error(sim::text::quoted(word) + " is not a time in seconds (0 or more)");
    }
    return value;
}

// "at 12.5" or "after booster separation + 5".
ScriptTrigger parseTrigger(std::string_view text) {
    const auto words = splitWords(text);
    ScriptTrigger trigger;
    if (words.size() == 2 && sim::text::equalsNoCase(words[0], "at")) {
        trigger.at = seconds(words[1]);
        return trigger;
    }
    if (words.size() >= 2 && sim::text::equalsNoCase(words[0], "after")) {
        // The name and delay are cut from the text, not from the words, so blanks inside the event
        // name survive. "after booster separation + 5" splits at the first '+' into the name
        // "booster separation" and a delay of 5. With no '+', substr(0, npos) keeps the whole rest
        // as the name and the delay keeps its default.
        std::string_view rest = sim::text::trim(text).substr(words[0].size());
        const auto plus = rest.find('+');
        if (plus != std::string_view::npos) trigger.delay = seconds(rest.substr(plus + 1));
        const std::string_view name = sim::text::trim(rest.substr(0, plus));
        trigger.after = findEventType(name);
        if (trigger.after == nullptr) throw Error(unknownEventMessage(name));
        return trigger;
    }
    throw Error(
        "\"" + std::string(text) +
        "\" is not a time (\"at <seconds>\") or an event (\"after <event> [+ <seconds>]\")");
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

std::string suggestion(std::string_view typed, const std::vector<std::string_view>& known) {
    const auto nearest = nearestName(typed, known);
    return nearest ? "; did you mean \"" + std::string(*nearest) + "\"?" : "";
}

// The second words of the actions that begin with `first` ("mfd" → open, close, button).
std::vector<std::string_view> actionsBeginningWith(std::string_view first) {
    std::vector<std::string_view> family;
    for (const ScriptVerb& verb : scriptVerbs()) {
        const auto blank = verb.name.find(' ');
        if (blank != std::string_view::npos &&
            sim::text::equalsNoCase(verb.name.substr(0, blank), first)) {
            family.push_back(verb.name.substr(blank + 1));
        }
    }
    return family;
}

// The fault of a line whose first words name no action: "mfd buton" blames "buton" among the
// MFD's actions, "mdf button" the first word.
[[noreturn]] void unknownAction(const std::vector<std::string>& words) {
    // words is never empty here, as parseAction rejects an empty action first. The three cases are
    // a known first word alone ("mfd"), a known first word with an unknown second ("mfd buton"),
    // and an unknown first word.
    const std::vector<std::string_view> family = actionsBeginningWith(words[0]);
    if (!family.empty() && words.size() < 2) {
        throw Error(sim::text::quoted(words[0]) + " needs one of its actions: " + joined(family));
    }
    if (!family.empty()) {
        const std::string first = sim::text::toLower(words[0]);
        std::string actions;
        for (std::string_view second : family) {
            actions += (actions.empty() ? "" : ", ") + first + " " + std::string(second);
        }
        throw Error(sim::text::quoted(words[1]) + " is not one of the " + first + " actions" +
                    suggestion(words[1], family) + " (" + actions + ")");
    }
    std::vector<std::string_view> names;   // every action
    std::vector<std::string_view> firsts;  // the words an action can begin with
    for (const ScriptVerb& verb : scriptVerbs()) {
        names.push_back(verb.name);
        const std::string_view first = verb.name.substr(0, verb.name.find(' '));
        // Each first word is kept once: "mfd open", "mfd close" and "mfd button" add "mfd" a
        // single time, so the nearest-name search sees no duplicates.
        if (std::find(firsts.begin(), firsts.end(), first) == firsts.end()) firsts.push_back(first);
    }
    std::string meant;
    // The guess is the nearest first word. If the typed second word is exactly one of that
    // family's actions, it joins the guess: "mdf open" suggests "mfd open", while "mdf opne"
    // suggests only "mfd".
    if (const auto nearest = nearestName(words[0], firsts)) {
        meant = *nearest;
        const auto rest = actionsBeginningWith(meant);
        if (words.size() >= 2 && std::any_of(rest.begin(), rest.end(), [&](std::string_view w) {
                return sim::text::equalsNoCase(w, words[1]);
            })) {
            meant += " " + sim::text::toLower(words[1]);
        }
    }
    throw Error(sim::text::quoted(words[0]) + " is not an action" +
                (meant.empty() ? "" : "; did you mean \"" + meant + "\"?") +
                " (actions: " + joined(names) + ")");
}

ScriptAction parseAction(std::string_view line) {
    const auto colon = findUnquoted(line, ':');
    if (colon == std::string_view::npos) {
        throw Error("expected \"<when>: <action>\", e.g. \"at 10: key Arvex1 J\"");
    }
    ScriptAction action;
    action.trigger = parseTrigger(line.substr(0, colon));
    auto words = splitWords(line.substr(colon + 1));
    if (words.empty()) throw Error("no action after the ':'");
    const ScriptVerb* verb = nullptr;
    std::size_t verbWords = 0;
    // The two-word name is tried first, so "mfd open 0 Orbit" is one verb with two arguments. Only
    // when no such verb exists does the first word alone name the verb, and verbWords says how
    // many words to skip before the arguments.
    if (words.size() >= 2) verb = findScriptVerb(words[0] + " " + words[1]);
    verbWords = verb != nullptr ? 2 : 1;
    if (verb == nullptr) verb = findScriptVerb(words[0]);
    if (verb == nullptr) unknownAction(words);
    action.verb = verb->name;
    action.args.assign(words.begin() + static_cast<std::ptrdiff_t>(verbWords), words.end());
    if (action.args.size() < verb->minArgs || action.args.size() > verb->maxArgs) {
        throw Error("wrong number of words; usage: " + std::string(verb->usage) +
                    " (quote texts with blanks)");
    }
    // The verb's own check runs at parse time, with no simulation, so malformed keys, displays or
    // numbers are reported before the flight starts.
    verb->check(action.args);
    return action;
}

}  // namespace

// Blank, tab and carriage return separate words outside quotes. Quotes group text and are dropped,
// and may sit inside a word, so `ab"c d"e` is the one word `abc de`.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if ((c == ' ' || c == '\t' || c == '\r') && !quoted) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) throw Error("a quote is not closed");
    if (inWord) words.push_back(std::move(word));
    return words;
}

Script parseScript(std::string_view text, const std::string& file) {
    Script script{file, {}};
    int lineNumber = 0;
    sim::text::forEachLine(sim::text::withoutByteOrderMark(text), [&](std::string_view raw) {
        // Every line is counted, blank and comment lines too, so the numbers in messages and in
        // each action's line match the file.
        ++lineNumber;
        const auto hash = findUnquoted(raw, '#');
        const std::string_view line = sim::text::trim(raw.substr(0, hash));
        if (line.empty()) return;
        try {
            script.actions.push_back(parseAction(line));
            script.actions.back().line = lineNumber;
        } catch (const Error& e) {
            throw Error(file + ":" + std::to_string(lineNumber) + ": " + e.what());
        }
    });
    return script;
}

Script readScript(const std::filesystem::path& path, const std::string& name) {
    return parseScript(sim::readTextFile(path, "script"), name);
}

}  // namespace app
