/*
 * Defines the script verbs as one table. Each entry pairs a name of one or two words and a usage
 * line with bounds on the argument count, a check that judges the words when the script is parsed,
 * and a run function that acts on a ScriptHost when the action falls due. Run functions reach
 * vessels through the simulation; MFDs, dialogs and the input box through its services; and files,
 * warp and stopping through the host. Names, MFD labels, control texts and list entries match
 * without regard to case.
 */
#include "script_verbs.h"

#include <algorithm>
#include <string>

#include "dialog/dialog_service.h"
#include "files/text.h"
#include "key_names.h"
#include "numbers.h"
#include "runtime/error.h"
#include "script_host.h"
#include "ui/input_box.h"
#include "ui/mfd_service.h"

namespace app {

namespace {

using sim::Error;
using sim::dialog::DialogService;
using sim::ui::MfdService;

// The time accelerations the host takes, and the clicks an up-down control takes at once.
constexpr NumberRange kWarpRange{sim::Simulation::kMinTimeAcceleration, true,
                                 sim::Simulation::kMaxTimeAcceleration, ""};
// An up-down action takes from -1000 to 1000 clicks; checkedWholeNumber rejects anything outside
// with a message naming "the click count".
constexpr std::int64_t kMaxClicks = 1000;

double warpFactor(const std::string& word) {
    return checkedNumber(word, kWarpRange, "the time acceleration");
}

int clicks(const std::string& word) {
    return static_cast<int>(checkedWholeNumber(word, -kMaxClicks, kMaxClicks, "the click count"));
}

// At most eight digits, so std::stoi on a word that passes cannot overflow an int (99999999 fits).
// A sign or any other character sends the word to the label or text search instead.
bool isWholeNumber(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           word.size() < 9;
}

sim::HostVessel& vessel(ScriptHost& host, const std::string& name) {
    sim::HostVessel* found = host.simulation().findVessel(name);
    // A vessel marked for deletion is reported the same as one that does not exist.
    if (found == nullptr || found->markedForDeletion()) {
        throw Error("no vessel named " + sim::text::quoted(name) + " in the simulation");
    }
    return *found;
}

MfdService& mfds(ScriptHost& host) {
    return host.simulation().service<MfdService>();
}

// A button by its number, or by the label it shows now ("LCH", "SEL").
int mfdButton(ScriptHost& host, int display, const std::string& word) {
    if (isWholeNumber(word)) return std::stoi(word);
    mfds(host).refresh();  // labels as the last press left them
    const auto& labels = mfds(host).display(display).buttonLabels();
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        // Empty labels never match, and the word must match exactly one label. Two buttons both
        // showing "SEL" make the action fail, listing every label and asking for the number.
        if (!labels[i].empty() && sim::text::equalsNoCase(labels[i], word)) matches.push_back(i);
    }
    if (matches.size() == 1) return matches.front();
    std::string shown;
    for (const std::string& label : labels) shown += " [" + label + "]";
    throw Error("MFD " + mfds(host).display(display).name() + ": " +
                (matches.empty() ? "no button labelled " + sim::text::quoted(word)
                                 : "several buttons labelled " + sim::text::quoted(word) +
                                       "; give its number") +
                " (labels:" + shown + ")");
}

void runKey(ScriptHost& host, const ScriptArgs& args) {
    sim::HostVessel& target = vessel(host, args[0]);
    const KeyChord chord = parseKeyChord(args[1]);
    // Focus moves to the target first, so the key goes to that vessel, with the chord's modifiers
    // passed as held.
    host.simulation().setFocus(&target);
    host.simulation().pressKey(chord.key, chord.held);
}

// Held keys stay down over the frames to come, for the pilot keys the host reads each frame
// (attitude keys, throttles); the chord's modifiers are held with the key.
void runHold(ScriptHost& host, const ScriptArgs& args) {
    sim::HostVessel& target = vessel(host, args[0]);
    const KeyChord chord = parseKeyChord(args[1]);
    host.simulation().setFocus(&target);
    for (DWORD modifier : chord.held) host.simulation().holdKey(modifier, true);
    // The modifiers go down before the key, so they are already held when the key arrives.
    host.simulation().holdKey(chord.key, true);
}

void runRelease(ScriptHost& host, const ScriptArgs& args) {
    const KeyChord chord = parseKeyChord(args[0]);
    // Undone in the reverse of runHold's order: the key comes up first, then its modifiers.
    host.simulation().holdKey(chord.key, false);
    for (DWORD modifier : chord.held) host.simulation().holdKey(modifier, false);
}

void runFocus(ScriptHost& host, const ScriptArgs& args) {
    host.simulation().setFocus(&vessel(host, args[0]));
}

void runMfdOpen(ScriptHost& host, const ScriptArgs& args) {
    const int display = MfdService::displayId(args[0]);
    // A third word names the vessel the mode is opened for; without it openMode is called with no
    // vessel.
    if (args.size() > 2) {
        mfds(host).openMode(display, args[1], vessel(host, args[2]));
    } else {
        mfds(host).openMode(display, args[1]);
    }
    // The pilot sees the new mode at once, before pressing any of its buttons.
    mfds(host).redraw(display);
}

void runMfdClose(ScriptHost& host, const ScriptArgs& args) {
    mfds(host).closeMode(MfdService::displayId(args[0]));
}

void runMfdButton(ScriptHost& host, const ScriptArgs& args) {
    const int display = MfdService::displayId(args[0]);
    mfds(host).pressButton(display, mfdButton(host, display, args[1]));
}

void runInput(ScriptHost& host, const ScriptArgs& args) {
    host.simulation().service<sim::ui::InputBoxService>().enter(args[0]);
}

DialogService& dialogs(ScriptHost& host) {
    return host.simulation().service<DialogService>();
}

// The dialog opened last of those still open.
HWND currentDialog(ScriptHost& host) {
    const auto open = dialogs(host).openDialogs();
    if (open.empty()) throw Error("no dialog is open");
    return open.back()->handle();
}

// A control by its identifier, or by its text ("Select", "Hide / Show").
int dialogControl(ScriptHost& host, HWND dialog, const std::string& word) {
    // A whole number is taken as the control's identifier. Otherwise the first control in the
    // dialog's order whose text matches wins, so unlike MFD labels, a repeated text does not fail.
    if (isWholeNumber(word)) return std::stoi(word);
    const auto window = dialogs(host).dialog(dialog);
    for (const auto& control : window->controls()) {
        if (sim::text::equalsNoCase(control->text(), word)) return control->id();
    }
    throw Error("dialog " + sim::text::quoted(window->title()) + " has no control with the text " +
                sim::text::quoted(word));
}

void runDialogOpen(ScriptHost& host, const ScriptArgs& args) {
    const std::size_t before = dialogs(host).openDialogs().size();
    runKey(host, {args[0], "Ctrl+Space"});
    // Success is judged by the count of open dialogs growing. If Ctrl+Space on that vessel opens
    // nothing, the action fails rather than leaving later dialog actions to act on an older
    // dialog.
    if (dialogs(host).openDialogs().size() <= before) {
        throw Error("Ctrl+Space on " + sim::text::quoted(args[0]) + " opened no dialog");
    }
}

void runDialogPress(ScriptHost& host, const ScriptArgs& args) {
    const HWND dialog = currentDialog(host);
    dialogs(host).pressButton(dialog, dialogControl(host, dialog, args[0]));
}

void runDialogPick(ScriptHost& host, const ScriptArgs& args) {
    const HWND dialog = currentDialog(host);
    const int control = dialogControl(host, dialog, args[0]);
    // A whole number is the entry's position in the list; a text picks the position of the first
    // matching entry.
    if (isWholeNumber(args[1])) {
        dialogs(host).pickComboEntry(dialog, control, std::stoi(args[1]));
        return;
    }
    const auto entries = dialogs(host).comboEntries(dialog, control);
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
        return sim::text::equalsNoCase(e, args[1]);
    });
    if (entry == entries.end()) {
        throw Error("the list " + args[0] + " has no entry " + sim::text::quoted(args[1]));
    }
    dialogs(host).pickComboEntry(dialog, control, static_cast<int>(entry - entries.begin()));
}

void runDialogType(ScriptHost& host, const ScriptArgs& args) {
    const HWND dialog = currentDialog(host);
    dialogs(host).typeText(dialog, dialogControl(host, dialog, args[0]), args[1]);
}

void runDialogUpDown(ScriptHost& host, const ScriptArgs& args) {
    const HWND dialog = currentDialog(host);
    dialogs(host).clickUpDown(dialog, dialogControl(host, dialog, args[0]), clicks(args[1]));
}

void runDialogClose(ScriptHost& host, const ScriptArgs&) {
    dialogs(host).closeFromCaption(currentDialog(host));
}

void runSave(ScriptHost& host, const ScriptArgs& args) {
    host.saveScenario(args[0]);
}

void runState(ScriptHost& host, const ScriptArgs& args) {
    host.writeState(args[0]);
}

void runSnapshot(ScriptHost& host, const ScriptArgs& args) {
    // The display word already passed checkSnapshot at parse time; displayId turns it into the id
    // again here.
    host.snapshot(MfdService::displayId(args[0]), args[1]);
}

void runWarp(ScriptHost& host, const ScriptArgs& args) {
    host.setTimeAcceleration(warpFactor(args[0]));
}

void runStop(ScriptHost& host, const ScriptArgs&) {
    host.stop();
}

// Verbs given noCheck take any text, or words that can only be judged against the running
// simulation (vessel names, dialog controls), so their faults show when they run.
void noCheck(const ScriptArgs&) {}

void checkKey(const ScriptArgs& args) {
    // The chord is parsed only so that a malformed key throws; the result is dropped.
    parseKeyChord(args[1]);
}

void checkReleasedKey(const ScriptArgs& args) {
    parseKeyChord(args[0]);
}

void checkDisplay(const ScriptArgs& args) {
    MfdService::displayId(args[0]);
}

void checkClicks(const ScriptArgs& args) {
    clicks(args[1]);
}

void checkWarp(const ScriptArgs& args) {
    warpFactor(args[0]);
}

void checkFileName(const ScriptArgs& args) {
    if (args[0].empty()) throw Error("the file name is empty");
}

void checkSnapshot(const ScriptArgs& args) {
    checkDisplay(args);
    // A slash or backslash anywhere is refused, so the name cannot place the picture in another
    // folder.
    if (args[1].empty() || args[1].find_first_of("/\\") != std::string::npos) {
        throw Error("a snapshot name is a plain file name without a folder");
    }
}

}  // namespace

const std::vector<ScriptVerb>& scriptVerbs() {
    // Built once on first use and never changed, so pointers from findScriptVerb stay valid. This
    // order is the order in which error messages list the actions and their families.
    static const std::vector<ScriptVerb> verbs = {
        {"key", "key <vessel> <key>, e.g. key Arvex1 Ctrl+J", 2, 2, checkKey, runKey},
        {"hold", "hold <vessel> <key>, e.g. hold Glider1 Numpad2", 2, 2, checkKey, runHold},
        {"release", "release <key>", 1, 1, checkReleasedKey, runRelease},
        {"focus", "focus <vessel>", 1, 1, noCheck, runFocus},
        {"mfd open", "mfd open <display> <mode> [<vessel>]", 2, 3, checkDisplay, runMfdOpen},
        {"mfd close", "mfd close <display>", 1, 1, checkDisplay, runMfdClose},
        {"mfd button", "mfd button <display> <number or label>", 2, 2, checkDisplay, runMfdButton},
        {"input", "input <text>", 1, 1, noCheck, runInput},
        {"dialog open", "dialog open <vessel>", 1, 1, noCheck, runDialogOpen},
        {"dialog press", "dialog press <control>", 1, 1, noCheck, runDialogPress},
        {"dialog pick", "dialog pick <control> <entry number or text>", 2, 2, noCheck,
         runDialogPick},
        {"dialog type", "dialog type <control> <text>", 2, 2, noCheck, runDialogType},
        {"dialog updown", "dialog updown <control> <clicks>", 2, 2, checkClicks, runDialogUpDown},
        {"dialog close", "dialog close", 0, 0, noCheck, runDialogClose},
        {"save", "save <scenario file>", 1, 1, checkFileName, runSave},
        {"state", "state <json file>", 1, 1, checkFileName, runState},
        {"snapshot", "snapshot <display> <name>", 2, 2, checkSnapshot, runSnapshot},
        {"warp", "warp <time acceleration>", 1, 1, checkWarp, runWarp},
        {"stop", "stop", 0, 0, noCheck, runStop},
    };
    return verbs;
}

// A linear, case-insensitive scan: "MFD OPEN" finds "mfd open". Returns null when nothing matches.
const ScriptVerb* findScriptVerb(std::string_view name) {
    for (const ScriptVerb& verb : scriptVerbs()) {
        if (sim::text::equalsNoCase(verb.name, name)) return &verb;
    }
    return nullptr;
}

}  // namespace app
