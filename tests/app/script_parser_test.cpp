// The script format: what a line may say, and the one-line errors naming file and line.
#include <gtest/gtest.h>

#include "key_names.h"
#include "runtime/error.h"
#include "script.h"

namespace {

using app::parseScript;

TEST(ScriptParser, ReadsTimesEventsDelaysAndQuotedWords) {
    // Each kind of line appears once: a comment line, a blank line, trailing comments, a time with
    // decimals, events with and without a delay, and quoted words holding blanks or a #.
    const app::Script script = parseScript(
        "# a comment line\n"
        "\n"
        "at 0: mfd open left \"Tessaron control\" Arvex1   # trailing comment\n"
        "at 12.5: key Arvex1 Ctrl+J\n"
        "after booster separation + 5: snapshot left boosters\n"
        "after autopilot-off: mfd button left PLD\n"
        "after MECO+2: input \"250.5 km # not a comment\"\n"
        "at 3: dialog press \"Hide / Show\"\n",
        "flight.txt");
    // The comment line and the blank line give no actions.
    ASSERT_EQ(script.actions.size(), 6u);
    const auto& open = script.actions[0];
    EXPECT_EQ(open.line, 3);
    EXPECT_EQ(open.trigger.at, 0.0);
    EXPECT_EQ(open.verb, "mfd open");
    // The quotes are removed and the quoted words kept as one argument.
    EXPECT_EQ(open.args, (std::vector<std::string>{"left", "Tessaron control", "Arvex1"}));
    EXPECT_EQ(script.actions[1].trigger.at, 12.5);
    EXPECT_EQ(script.actions[1].args, (std::vector<std::string>{"Arvex1", "Ctrl+J"}));
    const auto& separation = script.actions[2].trigger;
    // An event trigger holds the event it waits for, with the delay after it.
    ASSERT_NE(separation.after, nullptr);
    EXPECT_EQ(separation.after->name, "booster separation");
    EXPECT_EQ(separation.delay, 5.0);
    // Written "autopilot-off" in the script, the event is found under its name with a blank.
    EXPECT_EQ(script.actions[3].trigger.after->name, "autopilot off");
    EXPECT_EQ(script.actions[4].trigger.after->name, "MECO");
    // The delay may be written without blanks around the plus sign.
    EXPECT_EQ(script.actions[4].trigger.delay, 2.0);
    // A # inside quotes belongs to the text and starts no comment.
    EXPECT_EQ(script.actions[4].args, (std::vector<std::string>{"250.5 km # not a comment"}));
    EXPECT_EQ(script.actions[5].args, (std::vector<std::string>{"Hide / Show"}));
}

// A Windows editor's byte order mark before the first line is no part of it.
TEST(ScriptParser, AByteOrderMarkIsNoPartOfTheFirstLine) {
    // The three bytes are the UTF-8 byte order mark, put before the first action.
    const app::Script script = parseScript(
        "\xEF\xBB\xBF"
        "at 0: stop\n",
        "marked.txt");
    ASSERT_EQ(script.actions.size(), 1u);
    EXPECT_EQ(script.actions[0].verb, "stop");
}

struct BadLine {
    const char* line;
    // Only a part of the error text is matched, so the rest of the message may change.
    const char* message;  // part of the error
};

class ScriptParserError : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserError, NamesFileLineAndFault) {
    const BadLine& bad = GetParam();
    try {
        parseScript(std::string("at 0: focus Arvex1\n") + bad.line + "\n", "pilot.txt");
        FAIL() << "accepted: " << bad.line;
    } catch (const sim::Error& e) {
        const std::string message = e.what();
        // The error must begin with the file name and line number, in the form pilot.txt:2: .
        EXPECT_EQ(message.rfind("pilot.txt:2: ", 0), 0u) << message;
        EXPECT_NE(message.find(bad.message), std::string::npos) << message;
        // The whole error stays on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserError,
    testing::Values(BadLine{"key Arvex1 J", "expected \"<when>: <action>\""},
                    BadLine{"at: key Arvex1 J", "is not a time"},
                    BadLine{"at -3: key Arvex1 J", "is not a time in seconds"},
                    BadLine{"at 1O: key Arvex1 J", "\"1O\" is not a time"},
                    BadLine{"soon: key Arvex1 J", "is not a time (\"at <seconds>\")"},
                    BadLine{"after staging: key Arvex1 J", "\"staging\" is not a flight event"},
                    BadLine{"after MECO + x: stop", "\"x\" is not a time"},
                    BadLine{"at 1:", "no action after the ':'"},
                    // Far from every action: the list, and no guess.
                    BadLine{"at 1: fly Arvex1", "\"fly\" is not an action (actions: key, "},
                    BadLine{"at 1: mfd buton left 0",
                            "\"buton\" is not one of the mfd actions; did you mean \"button\"?"},
                    BadLine{"at 1: mdf button left 0",
                            "\"mdf\" is not an action; did you mean \"mfd button\"?"},
                    BadLine{"at 1: kye Arvex1 J",
                            "\"kye\" is not an action; did you mean \"key\"?"},
                    BadLine{"at 1: dialog", "\"dialog\" needs one of its actions: open, press"},
                    BadLine{"after boster separation: stop",
                            "not a flight event; did you mean \"booster separation\"?"},
                    BadLine{"at 1: key Arvex1", "usage: key <vessel> <key>"},
                    BadLine{"at 1: key Arvex1 Ctrl+Q+J", "\"Q\" in \"Ctrl+Q+J\" is not a modifier"},
                    BadLine{"at 1: key Arvex1 Hyper", "\"Hyper\" is not a key name"},
                    BadLine{"at 1: mfd open middle \"Tessaron control\"", "names no MFD display"},
                    BadLine{"at 1: mfd button left", "usage: mfd button"},
                    BadLine{"at 1: input 250 km", "quote texts with blanks"},
                    BadLine{"at 1: input \"250", "a quote is not closed"},
                    BadLine{"at nan: key Arvex1 J", "\"nan\" is not a time in seconds"},
                    BadLine{"after MECO + inf: stop", "\"inf\" is not a time in seconds"},
                    BadLine{"at 1: warp 0",
                            "\"0\" is out of range; the time acceleration is a number from 0.1 "
                            "to 100000"},
                    BadLine{"at 1: warp nan", "\"nan\" is not a number; the time acceleration"},
                    BadLine{"at 1: dialog updown 1015 many", "\"many\" is not a number"},
                    BadLine{"at 1: dialog updown 1015 1e300",
                            "\"1e300\" is not a whole number; the click count is a whole number "
                            "from -1000 to 1000"},
                    BadLine{"at 1: snapshot left mfd/pad", "plain file name"},
                    BadLine{"at 1: stop now", "usage: stop"}));

TEST(KeyChord, ModifiersStandForTheirKeysAndNamesIgnoreCase) {
    // Names are matched whatever their case, and a bare Ctrl stands for the left control key.
    const app::KeyChord chord = app::parseKeyChord("ctrl+RAlt+space");
    EXPECT_EQ(chord.key, static_cast<DWORD>(OAPI_KEY_SPACE));
    // The modifiers are kept in the order written, before the last key of the chord.
    EXPECT_EQ(chord.held, (std::vector<DWORD>{OAPI_KEY_LCONTROL, OAPI_KEY_RALT}));
    EXPECT_EQ(app::parseKeyChord("J").key, static_cast<DWORD>(OAPI_KEY_J));
    EXPECT_TRUE(app::parseKeyChord("J").held.empty());
    // A plain key has no held modifiers, and RCtrl names the right control key.
    EXPECT_EQ(app::parseKeyChord("RCtrl+K").held, (std::vector<DWORD>{OAPI_KEY_RCONTROL}));
}

}  // namespace
