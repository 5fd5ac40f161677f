// The core vessel's configuration dialog, opened with Ctrl+Space on a core vessel that the host
// loads from a scenario, with its preferences file beside the simulator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <commctrl.h>

#include "dialog/dialog_service.h"
#include "resource.h"
#include "support/names.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"
#include "vessel/host_vessel.h"

namespace fs = std::filesystem;

namespace {

using sim::dialog::DialogService;
using ::testing::ElementsAre;

// Mesh slots of the two fairing halves, which half(core, 0) and half(core, 1) look up; Hide / Show
// acts on the first slot only.
constexpr UINT kFairingHalves[2] = {10, 11};
// Visibility values the halves are compared against: a fitted half reads kAlwaysVisible, and a
// jettisoned or removed one reads kNeverVisible.
constexpr WORD kAlwaysVisible = 3;
constexpr WORD kNeverVisible = 0;

// Sections are numbered from 1, so list entry 1 is Fairing1 and entry 2 is Fairing2, whose long
// mesh and mass of 1500 the Select test checks.
constexpr char kTwoFairings[] =
    "[Fairing1]\nName = Short fairing\nMesh = Arvex\\Fairings\\short\nMass = 1000\n"
    "[Fairing2]\nName = Long fairing\nMesh = Arvex\\Fairings\\long\nMass = 1500\n";

// A core scenario line that fits no fairing, so the empty mass read right after loading is the
// bare mass the fairing tests add to.
constexpr char kNoFairing[] = "  Fairing 0 1\n";

// Builds a scenario with one vessel, Core1, of the core class on the pad, with coreLines appended
// to its own lines, and names Core1 a second time as the vessel the tests reach with Ctrl+Space.
std::string coreScenario(const std::string& coreLines) {
    return support::Scenario(support::PadShip("Core1", support::kCoreClass, 0, coreLines), "Core1",
                             support::kJ2000);
}

// The simulator's folder as the module sees it: a tree of the test's own, which holds only the
// preferences file the test writes, so tests never share or touch the runtime tree's file.
class ConfigDialogTest : public ::testing::Test, public support::TreeSession {
  protected:
    ConfigDialogTest() : TreeSession("dialog") {}

    // The dialog reads this file only when it is shown or on Refresh, so write it before opening
    // the dialog, or press Refresh afterwards.
    void writePreferences(const std::string& text) { Write("Arvex_Prefs.ini", text); }

    // Each call loads a fresh scenario; findVessel must find Core1 because its result is
    // dereferenced unchecked, and the reference is only good while the vessel lives.
    sim::HostVessel& loadCore(const std::string& coreLines = "") {
        Sim().loadScenarioText(coreScenario(coreLines));
        return *Sim().findVessel("Core1");
    }
    // Ctrl+Space on the focus vessel; the one dialog it opened.
    HWND openDialog() {
        EXPECT_EQ(Sim().pressKey(OAPI_KEY_SPACE, {OAPI_KEY_LCONTROL}), 0);
        const auto open = dialogs().openDialogs();
        // Null unless exactly one dialog is open, so tests can assert on a non-null handle; a
        // second call while the dialog is open returns the handle already open.
        return open.size() == 1 ? open.front()->handle() : nullptr;
    }
    DialogService& dialogs() { return Sim().service<DialogService>(); }
    // Only the z coordinate of each touchdown point, the one the offset moves; the offset tests
    // expect three points.
    std::vector<double> touchdownHeights(const sim::HostVessel& core) const {
        std::vector<double> z;
        for (const auto& point : core.touchdownPoints) z.push_back(point.pos.z);
        return z;
    }
    // i must be 0 or 1; at() throws if the core has no such mesh slot.
    static const sim::MeshSlot& half(const sim::HostVessel& core, int i) {
        return core.meshes.at(kFairingHalves[i]);
    }
};

TEST_F(ConfigDialogTest, CtrlSpaceOpensTemplate102Once) {
    loadCore("  Offset 0\n");
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(openDialog(), dialog);  // a second Ctrl+Space opens no second window

    // The template is resource 102, and its caption, size, styles and font are the ones the
    // resource gives.
    const sim::dialog::DialogWindow& window = *dialogs().openDialogs().front();
    EXPECT_EQ(window.resourceId(), 102);
    EXPECT_EQ(window.title(), "Configuration");
    EXPECT_EQ(window.width(), 129);
    EXPECT_EQ(window.height(), 176);
    EXPECT_EQ(window.style(),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS));
    EXPECT_EQ(window.fontFace(), "MS Shell Dlg");
    EXPECT_EQ(window.fontPoints(), 8);
    // DLG_CAPTIONCLOSE gives the caption the close button that closeFromCaption needs, as the
    // caption pass of the Done test relies on.
    EXPECT_EQ(window.flags(), static_cast<DWORD>(DLG_CAPTIONCLOSE));

    struct Expected {
        int id;
        std::string className, text;
        sim::dialog::Rect rect;
        DWORD style;
    };
    // Every control of a dialog is a visible child window.
    const DWORD child = WS_CHILD | WS_VISIBLE;
    const DWORD button = child | WS_TABSTOP | BS_PUSHBUTTON;
    // Listed in the order the controls appear in the template; the two group boxes share the id
    // -1, and the label's id is 1026.
    const Expected expected[] = {
        {IDC_DONE, "BUTTON", "Done", {36, 148, 50, 14}, button},
        {IDC_FAIRING_SELECT, "BUTTON", "Select", {10, 32, 50, 14}, button},
        {IDC_FAIRING_LIST,
         "COMBOBOX",
         "No Fairing",
         {18, 14, 96, 30},
         child | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN},
        {IDC_FAIRING_REFRESH, "BUTTON", "Refresh", {70, 32, 50, 14}, button},
        {-1, "BUTTON", "Fairing", {0, 2, 124, 76}, child | BS_GROUPBOX},
        {-1, "BUTTON", "Parameters", {0, 78, 124, 90}, child | BS_GROUPBOX},
        {IDC_OFFSET_EDIT,
         "EDIT",
         "0.000000",
         {36, 102, 42, 14},
         child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_OFFSET_SPIN,
         "msctls_updown32",
         "",
         {78, 102, 11, 14},
         child | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_HOTTRACK},
        {IDC_OFFSET_SET, "BUTTON", "Set", {36, 120, 50, 14}, button},
        {1026, "STATIC", "Offset above ground", {30, 90, 68, 8}, child | SS_LEFT},
        {IDC_FAIRING_HIDE_SHOW, "BUTTON", "Hide / Show", {36, 54, 50, 14}, button},
    };
    // Comparing the sizes first stops the loop from indexing past the real controls.
    ASSERT_EQ(window.controls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const sim::dialog::Control& control = *window.controls()[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(control.id(), expected[i].id);
        EXPECT_EQ(control.className(), expected[i].className);
        EXPECT_EQ(control.text(), expected[i].text);
        EXPECT_EQ(control.rect().x, expected[i].rect.x);
        EXPECT_EQ(control.rect().y, expected[i].rect.y);
        EXPECT_EQ(control.rect().width, expected[i].rect.width);
        EXPECT_EQ(control.rect().height, expected[i].rect.height);
        EXPECT_EQ(control.style(), expected[i].style);
    }
}

TEST_F(ConfigDialogTest, TheListOffersNoFairingThenTheNamesUpToTheFirstMissingOne) {
    struct Case {
        const char* what;
        std::string preferences;
        std::vector<std::string> entries;
    };
    // With only Fairing1 and Fairing3, reading stops at the missing Fairing2, so Three never
    // appears; a 70-character name keeps its first 63 characters.
    const Case cases[] = {
        {"two fairings", kTwoFairings, {"No Fairing", "Short fairing", "Long fairing"}},
        {"a gap after the first",
         "[Fairing1]\nName = One\n[Fairing3]\nName = Three\n",
         {"No Fairing", "One"}},
        {"a name that reads as the end marker",
         "[Fairing1]\nName = One\n[Fairing2]\nName = -ERROR-\n[Fairing3]\nName = Three\n",
         {"No Fairing", "One"}},
        {"a name cut to 63 characters",
         "[Fairing1]\nName = " + std::string(70, 'n') + "\n",
         {"No Fairing", std::string(63, 'n')}},
        {"no preferences file", "", {"No Fairing"}},
    };
    // One dialog serves every case, and each case rewrites or removes the file before pressing
    // Refresh.
    loadCore();
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text stands for having no file at all, so the case removes the file instead of
        // writing an empty one.
        if (c.preferences.empty()) {
            fs::remove("Arvex_Prefs.ini");
        } else {
            writePreferences(c.preferences);
        }
        // Each case starts with entry 0 picked and expects entry 0, No Fairing, to be selected
        // after Refresh.
        dialogs().pickComboEntry(dialog, IDC_FAIRING_LIST, 0);
        dialogs().pressButton(dialog, IDC_FAIRING_REFRESH);
        EXPECT_EQ(dialogs().comboEntries(dialog, IDC_FAIRING_LIST), c.entries);
        EXPECT_EQ(dialogs().comboSelection(dialog, IDC_FAIRING_LIST), 0);
    }
}

TEST_F(ConfigDialogTest, TheListIsReadWhenShownAndOnRefreshOnly) {
    writePreferences("[Fairing1]\nName = One\n");
    loadCore();
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(dialogs().comboEntries(dialog, IDC_FAIRING_LIST), ElementsAre("No Fairing", "One"));

    writePreferences(kTwoFairings);
    // Rewriting the file changes nothing on its own.
    EXPECT_THAT(dialogs().comboEntries(dialog, IDC_FAIRING_LIST), ElementsAre("No Fairing", "One"));
    // A WM_SHOWWINDOW with wParam TRUE, as when the dialog is shown, reads the file again.
    dialogs().sendMessage(dialog, WM_SHOWWINDOW, TRUE, 0);
    EXPECT_THAT(dialogs().comboEntries(dialog, IDC_FAIRING_LIST),
                ElementsAre("No Fairing", "Short fairing", "Long fairing"));
}

TEST_F(ConfigDialogTest, SelectFitsTheChosenFairingEvenAfterAJettison) {
    writePreferences(kTwoFairings);
    sim::HostVessel& core = loadCore(kNoFairing);
    const double bareMass = core.emptyMass;
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);

    // Entry 2 is Fairing2: the long mesh and a mass of 1500.
    dialogs().pickComboEntry(dialog, IDC_FAIRING_LIST, 2);
    EXPECT_EQ(dialogs().pressButton(dialog, IDC_FAIRING_SELECT), TRUE);
    // Both halves take the same mesh and become always visible.
    for (int i : {0, 1}) {
        EXPECT_EQ(half(core, i).name, "Arvex\\Fairings\\long");
        EXPECT_EQ(half(core, i).visibility, kAlwaysVisible);
    }
    // The fairing's mass adds to the empty mass; bareMass was read before any fairing was fitted.
    EXPECT_DOUBLE_EQ(core.emptyMass, bareMass + 1500.0);

    Sim().pressKey(OAPI_KEY_K);  // jettison
    // The jettison hides the halves and takes the 1500 off the empty mass again.
    EXPECT_EQ(half(core, 0).visibility, kNeverVisible);
    EXPECT_DOUBLE_EQ(core.emptyMass, bareMass);
    // The list still holds entry 2, so pressing Select again refits the jettisoned fairing.
    dialogs().pressButton(dialog, IDC_FAIRING_SELECT);
    EXPECT_EQ(half(core, 0).visibility, kAlwaysVisible);
    EXPECT_DOUBLE_EQ(core.emptyMass, bareMass + 1500.0);

    // Entry 0, No Fairing, removes the fairing: both halves are hidden and the mass goes back to
    // bare.
    dialogs().pickComboEntry(dialog, IDC_FAIRING_LIST, 0);
    dialogs().pressButton(dialog, IDC_FAIRING_SELECT);
    EXPECT_EQ(half(core, 0).visibility, kNeverVisible);
    EXPECT_EQ(half(core, 1).visibility, kNeverVisible);
    EXPECT_DOUBLE_EQ(core.emptyMass, bareMass);
}

TEST_F(ConfigDialogTest, TypedFairingTextSelectsNothingAndFitsTheDefaults) {
    writePreferences(kTwoFairings);
    sim::HostVessel& core = loadCore(kNoFairing);
    const double bareMass = core.emptyMass;
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);

    // Text that matches an entry's name still selects no entry.
    dialogs().typeText(dialog, IDC_FAIRING_LIST, "Long");
    ASSERT_EQ(dialogs().comboSelection(dialog, IDC_FAIRING_LIST), CB_ERR);
    dialogs().pressButton(dialog, IDC_FAIRING_SELECT);  // fits number -1: no such section
    EXPECT_EQ(half(core, 0).name, "");                  // mesh " ", less the blank the reader drops
    // With no section to read, the half is still made always visible but no mass is added, so
    // emptyMass stays bare.
    EXPECT_EQ(half(core, 0).visibility, kAlwaysVisible);
    EXPECT_DOUBLE_EQ(core.emptyMass, bareMass);
}

TEST_F(ConfigDialogTest, TheOffsetOpensAsTextAndSetMovesTheTouchdownPoints) {
    sim::HostVessel& core = loadCore("  Offset 2.5\n");
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The scenario's offset of 2.5 appears with six decimals.
    EXPECT_EQ(dialogs().controlText(dialog, IDC_OFFSET_EDIT), "2.500000");

    struct Case {
        std::string typed;
        double z;  // [m]
    };
    // A text that reads as no finite number leaves the offset as it was.
    const Case cases[] = {{"3.25", -18.25}, {"-4", -11.0},     {"150", -165.0},
                          {"nan", -165.0},  {"1e999", -165.0}, {"tall", -15.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs().typeText(dialog, IDC_OFFSET_EDIT, c.typed);
        dialogs().pressButton(dialog, IDC_OFFSET_SET);
        // The cases show each height as minus (15 + offset): 3.25 gives -18.25 and -4 gives -11;
        // nan and 1e999 keep the -165 from 150, while tall reads as 0 and gives -15.
        EXPECT_THAT(touchdownHeights(core), ElementsAre(c.z, c.z, c.z));
    }
    // The text is not refreshed after "Set".
    EXPECT_EQ(dialogs().controlText(dialog, IDC_OFFSET_EDIT), "tall");
}

TEST_F(ConfigDialogTest, TheArrowsWriteWholeMetresThatApplyOnlyWithSet) {
    sim::HostVessel& core = loadCore("  Offset 2.5\n");
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);

    // "2.500000" is no whole number, so the arrows start from their own position, 0.
    dialogs().clickUpDown(dialog, IDC_OFFSET_SPIN, 3);
    // The arrows change only the text: the points keep the -17.5 from the scenario's 2.5 until Set
    // reads 3 and gives -18.
    EXPECT_EQ(dialogs().controlText(dialog, IDC_OFFSET_EDIT), "3");
    EXPECT_THAT(touchdownHeights(core), ElementsAre(-17.5, -17.5, -17.5));
    dialogs().pressButton(dialog, IDC_OFFSET_SET);
    EXPECT_THAT(touchdownHeights(core), ElementsAre(-18.0, -18.0, -18.0));

    dialogs().typeText(dialog, IDC_OFFSET_EDIT, "99");
    // Five steps up from 99 stop at 100, the top of the range, and 101 steps down stop at 0, the
    // bottom.
    dialogs().clickUpDown(dialog, IDC_OFFSET_SPIN, 5);
    EXPECT_EQ(dialogs().controlText(dialog, IDC_OFFSET_EDIT), "100");
    dialogs().clickUpDown(dialog, IDC_OFFSET_SPIN, -101);
    EXPECT_EQ(dialogs().controlText(dialog, IDC_OFFSET_EDIT), "0");
}

TEST_F(ConfigDialogTest, HideShowTogglesTheFirstHalfOnly) {
    writePreferences(kTwoFairings);
    // Fairing 1 fits the first section, so both halves start out always visible.
    sim::HostVessel& core = loadCore("  Fairing 1 1\n");
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(half(core, 0).visibility, kAlwaysVisible);

    // Each press flips half 0 only, and half 1 stays visible both times.
    dialogs().pressButton(dialog, IDC_FAIRING_HIDE_SHOW);
    EXPECT_EQ(half(core, 0).visibility, kNeverVisible);
    EXPECT_EQ(half(core, 1).visibility, kAlwaysVisible);
    dialogs().pressButton(dialog, IDC_FAIRING_HIDE_SHOW);
    EXPECT_EQ(half(core, 0).visibility, kAlwaysVisible);
    EXPECT_EQ(half(core, 1).visibility, kAlwaysVisible);
}

TEST_F(ConfigDialogTest, MessagesAreAnsweredAsHandledOrNot) {
    loadCore();
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        INT_PTR answer;
    };
    // Only WM_CLOSE and the up-down's UDN_DELTAPOS notification are answered TRUE; hiding, edit
    // changes, unknown commands and other messages get FALSE.
    const Case cases[] = {
        {"hidden", WM_SHOWWINDOW, FALSE, FALSE},
        {"close request", WM_CLOSE, 0, TRUE},
        {"edit change", WM_COMMAND, MAKEWPARAM(IDC_OFFSET_EDIT, EN_CHANGE), FALSE},
        {"unknown command", WM_COMMAND, MAKEWPARAM(4711, BN_CLICKED), FALSE},
        {"other message", WM_USER, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dialogs().sendMessage(dialog, c.msg, c.wParam, 0), c.answer);
    }
    EXPECT_EQ(dialogs().sendNotify(dialog, IDC_OFFSET_SPIN, UDN_DELTAPOS), TRUE);
    EXPECT_EQ(dialogs().openDialogs().size(), 1u);  // WM_CLOSE alone closes nothing
}

TEST_F(ConfigDialogTest, DoneAndTheCaptionButtonClose) {
    loadCore();
    // Each pass opens the dialog again, because the previous pass closed it.
    for (bool caption : {false, true}) {
        HWND dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(
            caption ? dialogs().closeFromCaption(dialog) : dialogs().pressButton(dialog, IDC_DONE),
            TRUE);
        EXPECT_TRUE(dialogs().openDialogs().empty());
    }
}

TEST_F(ConfigDialogTest, DeletingTheVesselClosesItsDialog) {
    sim::HostVessel& core = loadCore();
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    Sim().deleteVessel(core);
    EXPECT_TRUE(dialogs().openDialogs().empty());
    // The handle is retired together with the dialog, so a message to its combo box finds nothing
    // and returns 0.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_FAIRING_LIST, CB_GETCOUNT, 0, 0), 0);
}

}  // namespace
