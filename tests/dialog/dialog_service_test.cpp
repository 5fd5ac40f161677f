// The host's dialog service, driven through a probe module's dialog: opening and closing, the
// Windows functions on controls, and the pilot's actions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog/dialog_service.h"
#include "probe_dialog.h"
#include "runtime/error.h"
#include "runtime/module_library.h"
#include "runtime/module_registry.h"
#include "runtime/simulation.h"
#include "support/tree_session.h"

namespace {

using sim::dialog::DialogService;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The probe module's plugin name, used both to load it with the tree and to look it up.
constexpr const char* kProbePlugin = "Test/DialogProbe";

class DialogServiceTest : public ::testing::Test, public support::TreeSession {
  protected:
    // Members are initialised in declaration order, so module_ is set before open_ and log_, which
    // both come from its exports; the log lives in the module and is cleared here so each test
    // sees only its own messages.
    DialogServiceTest()
        : TreeSession("dialog-service", support::kModules, {kProbePlugin}),
          module_(*Sim().modules().find(kProbePlugin)),
          open_(module_.function<probe::OpenFunction>("OpenProbeDialog")),
          log_(module_.function<probe::LogFunction>("ProbeLog")()) {
        log_.clear();
    }

    // flags and context are passed straight to oapiOpenDialogEx through the probe's export.
    HWND openProbe(DWORD flags = 0, void* context = nullptr) {
        return open_(probe::kDialogId, flags, context);
    }
    DialogService& dialogs() { return Sim().service<DialogService>(); }
    // Only the message codes, in the order the probe received them.
    std::vector<UINT> received() const {
        std::vector<UINT> messages;
        for (const auto& r : log_) messages.push_back(r.msg);
        return messages;
    }
    // Reads at most 255 characters plus the terminator; every text the tests read is shorter.
    std::string text(HWND window) const {
        char buffer[256];
        GetWindowTextA(window, buffer, sizeof buffer);
        return buffer;
    }

    sim::ModuleLibrary& module_;
    probe::OpenFunction open_;
    std::vector<probe::Received>& log_;
};

TEST_F(DialogServiceTest, OpeningInitialisesWithTheContextThenShows) {
    int vessel = 0;
    HWND dialog = openProbe(0, &vessel);
    ASSERT_NE(dialog, nullptr);
    ASSERT_THAT(received(), ElementsAre(WM_INITDIALOG, WM_SHOWWINDOW));
    // The context arrives in lParam; the host hands it out only once WM_INITDIALOG is answered.
    EXPECT_EQ(log_[0].lParam, reinterpret_cast<LPARAM>(&vessel));
    EXPECT_EQ(log_[0].context, nullptr);
    // The wParam of WM_INITDIALOG is the control meant to take the focus, here the button.
    EXPECT_EQ(log_[0].wParam, reinterpret_cast<WPARAM>(GetDlgItem(dialog, probe::kButton)));
    // WM_SHOWWINDOW carries TRUE for shown, and by then the host hands out the context.
    EXPECT_EQ(log_[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(log_[1].context, &vessel);
    EXPECT_EQ(oapiGetDialogContext(dialog), &vessel);
    // The open dialog can be found by module instance and template id.
    EXPECT_EQ(oapiFindDialog(module_.instance(), probe::kDialogId), dialog);
    EXPECT_EQ(text(dialog), "Probe");
    EXPECT_EQ(text(GetDlgItem(dialog, probe::kLabel)), "Label");
}

TEST_F(DialogServiceTest, TheSameDialogOpensOnceUnlessSeveralAreAllowed) {
    HWND first = openProbe();
    ASSERT_NE(first, nullptr);
    log_.clear();
    // Without DLG_ALLOWMULTI a second open returns null and sends the probe nothing, not even
    // WM_INITDIALOG.
    EXPECT_EQ(openProbe(), nullptr);
    EXPECT_TRUE(log_.empty());
    // With the flag, the same template opens a second window, and both stay listed.
    HWND second = openProbe(DLG_ALLOWMULTI);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(dialogs().openDialogs().size(), 2u);
}

TEST_F(DialogServiceTest, ClosingSendsDestroyAndRetiresEveryHandle) {
    HWND dialog = openProbe();
    HWND edit = GetDlgItem(dialog, probe::kEdit);
    // Text set before closing must not reach the reopened dialog.
    SetWindowTextA(edit, "12");
    log_.clear();

    oapiCloseDialog(dialog);
    EXPECT_THAT(received(), ElementsAre(WM_DESTROY));
    oapiCloseDialog(dialog);  // a closed dialog hears nothing more
    EXPECT_THAT(received(), ElementsAre(WM_DESTROY));
    EXPECT_EQ(oapiFindDialog(module_.instance(), probe::kDialogId), nullptr);
    EXPECT_EQ(oapiGetDialogContext(dialog), nullptr);
    EXPECT_EQ(GetDlgItem(dialog, probe::kEdit), nullptr);
    // After closing, every call through the dialog's or its controls' old handles gets 0, FALSE or
    // empty text.
    EXPECT_EQ(SendMessageA(dialog, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(SetWindowTextA(edit, "3"));
    // The buffer starts out non-empty to show that a failed read still writes the terminator.
    char buffer[8] = "stale";
    EXPECT_EQ(GetWindowTextA(edit, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // Pilot actions on a closed dialog throw instead of returning a value.
    EXPECT_THROW(dialogs().pressButton(dialog, probe::kButton), sim::Error);

    HWND reopened = openProbe();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, dialog);
    EXPECT_EQ(text(GetDlgItem(reopened, probe::kEdit)), "");
}

TEST_F(DialogServiceTest, AMissingTemplateGivesNoDialogAndOneWarning) {
    const std::size_t before = Sim().warnings().size();
    // The probe has only template 7, so 99 fails; the one warning names both the template and the
    // module.
    EXPECT_EQ(open_(99, 0, nullptr), nullptr);
    ASSERT_EQ(Sim().warnings().size(), before + 1);
    EXPECT_THAT(Sim().warnings().back(), HasSubstr("dialog template 99"));
    EXPECT_THAT(Sim().warnings().back(), HasSubstr("DialogProbe"));
    EXPECT_TRUE(dialogs().openDialogs().empty());
}

TEST_F(DialogServiceTest, WindowTextIsCutToTheBuffer) {
    HWND dialog = openProbe();
    HWND edit = GetDlgItem(dialog, probe::kEdit);
    ASSERT_TRUE(SetWindowTextA(edit, "123456789"));
    char small[5] = "xxxx";
    // A 5-byte buffer takes four characters and the terminator, and the count leaves out the
    // terminator; a size of 0 writes nothing and returns 0.
    EXPECT_EQ(GetWindowTextA(edit, small, sizeof small), 4);
    EXPECT_STREQ(small, "1234");
    EXPECT_EQ(GetWindowTextA(edit, small, 0), 0);
    // controlText reads the whole text, not the cut copy.
    EXPECT_EQ(dialogs().controlText(dialog, probe::kEdit), "123456789");
    // SetWindowTextA on the dialog itself changes its title.
    ASSERT_TRUE(SetWindowTextA(dialog, "Renamed"));
    EXPECT_EQ(dialogs().openDialogs().front()->title(), "Renamed");
}

TEST_F(DialogServiceTest, ComboBoxMessagesKeepTheListAndTheEditField) {
    HWND dialog = openProbe();
    HWND combo = GetDlgItem(dialog, probe::kCombo);
    // CB_ADDSTRING returns the index of the entry it added: 0, then 1.
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alpha")), 0);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("beta")), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);

    // CB_SETCURSEL returns the index it selected and copies that entry into the edit field.
    EXPECT_EQ(SendDlgItemMessageA(dialog, probe::kCombo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text(combo), "beta");
    char entry[16] = {};
    // CB_GETLBTEXT returns the length without the terminator, 5 for alpha; index 2 lies past the
    // end.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry)), 5);
    EXPECT_STREQ(entry, "alpha");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry)), CB_ERR);

    // -1 or an index past the end clears the selection and the edit field.
    for (WPARAM index : {static_cast<WPARAM>(-1), WPARAM{2}}) {
        // Selecting entry 0 first shows that each bad index clears a selection that was really
        // set.
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, index, 0), CB_ERR);
        EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(text(combo), "");
    }

    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    // CB_RESETCONTENT empties the list and also clears the selection and the edit field.
    EXPECT_EQ(SendMessageA(combo, CB_RESETCONTENT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(text(combo), "");
}

TEST_F(DialogServiceTest, UpDownMessagesShowThePositionInTheBuddy) {
    HWND dialog = openProbe();
    HWND spin = GetDlgItem(dialog, probe::kSpin);
    HWND edit = GetDlgItem(dialog, probe::kEdit);
    int low = 0, high = 0;
    SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 100);  // Windows' default range runs downwards
    EXPECT_EQ(high, 0);

    SendMessageA(spin, UDM_SETRANGE32, 0, 20);
    SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 20);
    // UDM_SETPOS32 returns the previous position, first 0 and then 7; 50 is clamped to the top of
    // the range, 20, which the buddy shows.
    EXPECT_EQ(SendMessageA(spin, UDM_SETPOS32, 0, 7), 0);
    EXPECT_EQ(text(edit), "7");
    EXPECT_EQ(SendMessageA(spin, UDM_SETPOS32, 0, 50), 7);
    EXPECT_EQ(text(edit), "20");

    BOOL error = TRUE;
    SetWindowTextA(edit, "12");
    // UDM_GETPOS32 reads the position from the buddy's text; 2.5 is no whole number, so it returns
    // the last good value, 12, and sets the error flag.
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 12);
    EXPECT_FALSE(error);
    SetWindowTextA(edit, "2.5");
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 12);
    EXPECT_TRUE(error);
}

TEST_F(DialogServiceTest, ArrowClicksAnnounceTheStepThenWriteWholeNumbers) {
    HWND dialog = openProbe();
    SendDlgItemMessageA(dialog, probe::kSpin, UDM_SETRANGE32, 0, 10);
    dialogs().typeText(dialog, probe::kEdit, "8");
    log_.clear();

    dialogs().clickUpDown(dialog, probe::kSpin, 3);
    EXPECT_EQ(dialogs().controlText(dialog, probe::kEdit), "10");  // stops at the top
    // Three clicks send three UDN_DELTAPOS notifications, although only two steps fit between 8
    // and 10.
    ASSERT_THAT(received(), ElementsAre(WM_NOTIFY, WM_NOTIFY, WM_NOTIFY));
    EXPECT_EQ(log_[0].wParam, static_cast<WPARAM>(probe::kSpin));
    EXPECT_EQ(log_[0].change.hdr.code, static_cast<UINT>(UDN_DELTAPOS));
    EXPECT_EQ(log_[0].change.hdr.hwndFrom, GetDlgItem(dialog, probe::kSpin));
    // The first notification carries the position before the step, 8, and the step, +1.
    EXPECT_EQ(log_[0].change.iPos, 8);
    EXPECT_EQ(log_[0].change.iDelta, 1);

    // Text that is not a whole number leaves the last position to step from.
    dialogs().typeText(dialog, probe::kEdit, "2.500000");
    // Two steps down start from 10, the last position, and give 8.
    dialogs().clickUpDown(dialog, probe::kSpin, -2);
    EXPECT_EQ(dialogs().controlText(dialog, probe::kEdit), "8");
}

TEST_F(DialogServiceTest, PilotActionsSendWhatWindowsSends) {
    HWND dialog = openProbe(DLG_CAPTIONCLOSE);
    SendDlgItemMessageA(dialog, probe::kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendDlgItemMessageA(dialog, probe::kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    log_.clear();

    // pressButton returns what the probe answers, which is TRUE for everything.
    EXPECT_EQ(dialogs().pressButton(dialog, probe::kButton), TRUE);
    dialogs().typeText(dialog, probe::kEdit, "3.25");
    dialogs().pickComboEntry(dialog, probe::kCombo, 1);
    EXPECT_EQ(dialogs().comboSelection(dialog, probe::kCombo), 1);
    EXPECT_EQ(dialogs().controlText(dialog, probe::kCombo), "two");
    // Typing into the combo clears its selection but leaves its entries.
    dialogs().typeText(dialog, probe::kCombo, "typed");
    EXPECT_EQ(dialogs().comboSelection(dialog, probe::kCombo), CB_ERR);
    EXPECT_THAT(dialogs().comboEntries(dialog, probe::kCombo), ElementsAre("one", "two"));

    // One WM_COMMAND per action and in order, with the control id and notification code in wParam
    // and the control handle in lParam; each typeText sends exactly one EN_CHANGE or
    // CBN_EDITCHANGE, whatever the length of the text.
    const std::vector<std::pair<int, int>> commands = {{probe::kButton, BN_CLICKED},
                                                       {probe::kEdit, EN_CHANGE},
                                                       {probe::kCombo, CBN_SELCHANGE},
                                                       {probe::kCombo, CBN_EDITCHANGE}};
    ASSERT_EQ(log_.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(log_[i].msg, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(log_[i].wParam, MAKEWPARAM(commands[i].first, commands[i].second));
        EXPECT_EQ(log_[i].lParam, reinterpret_cast<LPARAM>(GetDlgItem(dialog, commands[i].first)));
    }

    // The caption's close button is the IDCANCEL command; the probe closes on it.
    log_.clear();
    dialogs().closeFromCaption(dialog);
    // The WM_DESTROY comes from the probe's own oapiCloseDialog call on IDCANCEL.
    ASSERT_THAT(received(), ElementsAre(WM_COMMAND, WM_DESTROY));
    EXPECT_EQ(log_[0].wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_TRUE(dialogs().openDialogs().empty());
}

TEST_F(DialogServiceTest, ActionsAControlDoesNotTakeNameTheDialogAndControl) {
    HWND dialog = openProbe();
    DialogService& d = dialogs();
    // Each message must name the dialog by caption and template and the control by id; combo 13
    // has no entry 0 because nothing was added to it in this test.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { d.pressButton(dialog, 42); }, "has no control 42"},
        {[&] { d.pressButton(dialog, probe::kFrame); }, "control -1 is not a button"},
        {[&] { d.typeText(dialog, probe::kLabel, "x"); }, "control 15 takes no typing"},
        {[&] { d.typeText(dialog, probe::kDropDownList, "x"); }, "control 14 takes no typing"},
        {[&] { d.pickComboEntry(dialog, probe::kCombo, 0); }, "control 13 has no entry 0"},
        {[&] { d.pickComboEntry(dialog, probe::kEdit, 0); }, "control 11 is not a combo box"},
        {[&] { d.clickUpDown(dialog, probe::kEdit, 1); }, "control 11 is not an up-down control"},
        {[&] { d.closeFromCaption(dialog); }, "has no close button in its caption"},
    };
    // An action that returns normally counts as a failure, and any exception other than sim::Error
    // fails the test as well.
    for (const auto& [action, message] : cases) {
        try {
            action();
            ADD_FAILURE() << "no error for: " << message;
        } catch (const sim::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("dialog \"Probe\" (template 7)"));
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
}

}  // namespace
