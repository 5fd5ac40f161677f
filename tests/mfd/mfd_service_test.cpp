// The host's MFD service with a mode of the test's own: registration, the opening and closing
// sequence, redraws at the refresh interval and on request, labels re-queried when asked,
// display sizes, displays closed with their vessel, and bad requests.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "mfd_host_tree.h"
#include "runtime/error.h"
#include "support/frames.h"
#include "ui/mfd_service.h"

namespace mfdtest {
namespace {

using support::kExactFrame;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the probe mode saw, in order.
struct ProbeLog {
    // Filled by Note and emptied by the fixture's Events(), so each check sees only what happened
    // since the previous call.
    std::vector<std::string> events;
    // Counted by ProbeMode::Update. The redraw test compares it with the number of frames stepped.
    int updates = 0;
    // When true, ProbeProc answers OAPI_MSG_MFD_OPENEDEX with a new mode, and the host then skips
    // OAPI_MSG_MFD_OPENED.
    bool answerOpenedEx = false;
    // ButtonLabel hands out this buffer for button 0. Four chars hold "OLD" or "NEW" plus the
    // terminator. Rewriting it shows when the host reads the labels again.
    char label[4] = "OLD";
} g_probe;

void Note(const std::string& event) {
    g_probe.events.push_back(event);
}

class ProbeMode : public MFD2 {
  public:
    // Logs the size and vessel name. With the default display this yields "made 256x256 for Ship",
    // and the opening tests match that text exactly.
    ProbeMode(DWORD w, DWORD h, VESSEL* vessel) : MFD2(w, h, vessel) {
        Note("made " + std::to_string(w) + "x" + std::to_string(h) + " for " + vessel->GetName());
    }
    // Checks whether the vessel handle is still known to the host. "alive" in the log proves the
    // display was closed before its vessel was removed.
    ~ProbeMode() override {
        Note(std::string("destroyed, vessel ") +
             (oapiIsVessel(pV->GetHandle()) ? "alive" : "gone"));
    }
    // Button 0 asks for a redraw and button 1 for new labels. Buttons 0 and 1 report the press as
    // consumed; any higher button does not.
    bool ConsumeButton(int bt, int event) override {
        Note("button " + std::to_string(bt) + " event " + std::to_string(event));
        if (bt == 0) InvalidateDisplay();
        if (bt == 1) InvalidateButtons();
        return bt < 2;
    }
    // Only button 0 has a label. Because the pointer is into g_probe.label, a re-query picks up
    // whatever the test last wrote there.
    char* ButtonLabel(int bt) override { return bt == 0 ? g_probe.label : nullptr; }
    void StoreStatus() const override { Note("store"); }
    // The "cell 7x12" the tests expect is the character cell the host sets for a 256-pixel
    // display.
    void RecallStatus() override {
        // The host binds the object to its display before this call.
        Note(std::string("recall, ") + (GetDefaultFont(0) != nullptr ? "bound" : "unbound") +
             ", cell " + std::to_string(cw) + "x" + std::to_string(ch));
    }
    // Draws exactly one text, which the title test checks as the whole display list.
    bool Update(oapi::Sketchpad* skp) override {
        ++g_probe.updates;
        Title(skp, "PROBE");
        return true;
    }
};

// lparam carries the vessel. For OPENEDEX, wparam points to the open spec; for OPENED, it packs
// the width in its low word and the height in its high word. A new mode object goes back cast to
// OAPI_MSGTYPE, and 0 means none.
OAPI_MSGTYPE ProbeProc(UINT msg, UINT mfd, WPARAM wparam, LPARAM lparam) {
    auto* vessel = reinterpret_cast<VESSEL*>(lparam);
    if (msg == OAPI_MSG_MFD_OPENEDEX) {
        const auto* spec = reinterpret_cast<const MFDMODEOPENSPEC*>(wparam);
        Note("OPENEDEX " + std::to_string(mfd) + " " + std::to_string(spec->w) + "x" +
             std::to_string(spec->h) + " " + spec->spec->name);
        if (g_probe.answerOpenedEx) {
            // A nonzero answer here is what stops the host from also sending OPENED (second half
            // of the opening test).
            return reinterpret_cast<OAPI_MSGTYPE>(new ProbeMode(spec->w, spec->h, vessel));
        }
        // Returning 0 lets the host go on to OPENED, which the first open in the opening test
        // shows.
        return 0;
    }
    if (msg == OAPI_MSG_MFD_OPENED) {
        Note("OPENED " + std::to_string(mfd) + " " + std::to_string(LOWORD(wparam)) + "x" +
             std::to_string(HIWORD(wparam)));
        return reinterpret_cast<OAPI_MSGTYPE>(
            new ProbeMode(LOWORD(wparam), HIWORD(wparam), vessel));
    }
    // Any other message is logged raw. Closing a display produces "message 2 0 0" between
    // StoreStatus and the destructor.
    Note("message " + std::to_string(msg) + " " + std::to_string(wparam) + " " +
         std::to_string(lparam));
    return 0;
}

class MfdService : public HostTree {
  protected:
    // g_probe is shared by every test, so it is reset to an empty log, zero updates, label "OLD"
    // and no OPENEDEX answer.
    MfdService() { g_probe = {}; }

    sim::ui::MfdService& Mfds() { return Sim().service<sim::ui::MfdService>(); }

    // Sim() is called first so the host exists before registering. The name is passed in a local
    // buffer whose first char is then overwritten, so later lookups by name pass only if the host
    // kept its own copy.
    int Register(const char* name, DWORD key = OAPI_KEY_P) {
        Sim();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s", name);
        MFDMODESPECEX spec{buffer, key, nullptr, ProbeProc};
        const int id = oapiRegisterMFDMode(spec);
        buffer[0] = '#';  // the host keeps its own copy of the name
        return id;
    }

    // std::exchange returns the log and leaves an empty one in its place.
    std::vector<std::string> Events() { return std::exchange(g_probe.events, {}); }
};

TEST_F(MfdService, RegistrationGivesIdsAfterTheBuiltInModesAndFreesTakenKeys) {
    Sim();
    // Ids start one past the built-in modes and rise by one per registration.
    EXPECT_EQ(Register("Alpha", OAPI_KEY_Q), BUILTIN_MFD_MODES + 1);
    EXPECT_EQ(Register("Bravo", OAPI_KEY_Q), BUILTIN_MFD_MODES + 2);
    EXPECT_EQ(Register("Charlie", OAPI_KEY_Q), BUILTIN_MFD_MODES + 3);
    const auto& modes = Mfds().modes();
    // Lookups ignore case: "alpha" finds the mode, whose stored name keeps the registered spelling
    // "Alpha".
    ASSERT_NE(modes.find("alpha"), nullptr);
    EXPECT_EQ(modes.find("alpha")->name, "Alpha");
    EXPECT_EQ(modes.find("Alpha")->spec.key, static_cast<DWORD>(OAPI_KEY_Q));
    // All three asked for OAPI_KEY_Q. Only the first keeps it; Bravo and Charlie are given
    // OAPI_KEY_1 and OAPI_KEY_2.
    EXPECT_EQ(modes.find("Bravo")->spec.key, static_cast<DWORD>(OAPI_KEY_1));
    EXPECT_EQ(modes.find("Charlie")->spec.key, static_cast<DWORD>(OAPI_KEY_2));

    // Unregistering succeeds once; the second attempt on the same id returns false, and the name
    // no longer resolves.
    EXPECT_TRUE(oapiUnregisterMFDMode(BUILTIN_MFD_MODES + 2));
    EXPECT_FALSE(oapiUnregisterMFDMode(BUILTIN_MFD_MODES + 2));
    EXPECT_EQ(modes.find("Bravo"), nullptr);

    // A spec without a message procedure gets id 0 and one warning naming the mode.
    MFDMODESPECEX broken{const_cast<char*>("Broken"), OAPI_KEY_B, nullptr, nullptr};
    EXPECT_EQ(oapiRegisterMFDMode(broken), 0);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("\"Broken\" has no message procedure")));
}

TEST_F(MfdService, OpeningAndClosingFollowTheHostsSequence) {
    Ship("Ship");
    Register("Probe");
    // MFD_RIGHT reaches the procedure as display 1. Opening runs OPENEDEX, then OPENED, then the
    // constructor, then RecallStatus.
    Mfds().openMode(MFD_RIGHT, "Probe", *Sim().findVessel("Ship"));
    EXPECT_THAT(Events(), ElementsAre("OPENEDEX 1 256x256 Probe", "OPENED 1 256x256",
                                      "made 256x256 for Ship", "recall, bound, cell 7x12"));
    Mfds().closeMode(MFD_RIGHT);
    // Closing runs StoreStatus, then one message to the procedure, then the destructor.
    EXPECT_THAT(Events(), ElementsAre("store", "message 2 0 0", "destroyed, vessel alive"));

    // A mode that answers the first message is not sent the second.
    g_probe.answerOpenedEx = true;
    // The lower-case name still finds "Probe"; MFD_LEFT arrives as display 0.
    Mfds().openMode(MFD_LEFT, "probe", *Sim().findVessel("Ship"));
    EXPECT_THAT(Events(), ElementsAre("OPENEDEX 0 256x256 Probe", "made 256x256 for Ship",
                                      "recall, bound, cell 7x12"));
    // Opening another mode on the display closes the one shown.
    Mfds().openMode(MFD_LEFT, "Probe", *Sim().findVessel("Ship"));
    EXPECT_THAT(Events(), ElementsAre("store", "message 2 0 0", "destroyed, vessel alive",
                                      "OPENEDEX 0 256x256 Probe", "made 256x256 for Ship",
                                      "recall, bound, cell 7x12"));
}

TEST_F(MfdService, RedrawsAtTheRefreshIntervalAndWhenTheModeAsks) {
    Ship("Ship");
    Register("Probe");
    Mfds().openMode(MFD_LEFT, "Probe", *Sim().findVessel("Ship"));
    // The first frame after opening draws; the next one does not.
    Sim().step(kExactFrame);
    EXPECT_EQ(g_probe.updates, 1);
    // Labels are read once the mode is shown, so button 0 reads "OLD".
    EXPECT_EQ(Mfds().display(MFD_LEFT).buttonLabels()[0], "OLD");
    Sim().step(kExactFrame);
    EXPECT_EQ(g_probe.updates, 1);
    Sim().step(kExactFrame);  // 0.5 s after the first update
    EXPECT_EQ(g_probe.updates, 2);

    // Button 0 invalidates the display, so the very next frame redraws without waiting for the
    // interval.
    EXPECT_TRUE(Mfds().pressButton(MFD_LEFT, 0));
    Sim().step(kExactFrame);
    EXPECT_EQ(g_probe.updates, 3);

    // Labels are asked again only when the mode says they changed.
    std::snprintf(g_probe.label, sizeof g_probe.label, "NEW");
    // A full second of frames redraws but never re-reads the labels.
    Sim().run(1.0, kExactFrame);
    EXPECT_EQ(Mfds().display(MFD_LEFT).buttonLabels()[0], "OLD");
    // Button 1 calls InvalidateButtons; refresh() then reads "NEW".
    EXPECT_TRUE(Mfds().pressButton(MFD_LEFT, 1, PANEL_MOUSE_LBDOWN));
    Mfds().refresh();
    EXPECT_EQ(Mfds().display(MFD_LEFT).buttonLabels()[0], "NEW");
    // The earlier press without an event argument was passed to the mode as event 17.
    EXPECT_THAT(Events(), ::testing::Contains("button 0 event 17"));
}

TEST_F(MfdService, ModesAreMadeForTheDisplaysSize) {
    Ship("Ship");
    Register("Probe");
    // A size set before opening is the size the mode is made for (400x300 here); Events() discards
    // that opening.
    Mfds().setDisplaySize(MFD_RIGHT, 400, 300);
    Mfds().openMode(MFD_RIGHT, "Probe", *Sim().findVessel("Ship"));
    Events();
    // Resizing an open display closes the mode and reopens it at the new size, with the full
    // message sequence.
    Mfds().setDisplaySize(MFD_RIGHT, 320, 240);
    EXPECT_THAT(Events(), ElementsAre("store", "message 2 0 0", "destroyed, vessel alive",
                                      "OPENEDEX 1 320x240 Probe", "OPENED 1 320x240",
                                      "made 320x240 for Ship", "recall, bound, cell 7x12"));
    // Zero width is refused. 70000 would not fit the low word that OPENED carries.
    EXPECT_THROW(Mfds().setDisplaySize(MFD_RIGHT, 0, 200), sim::Error);
    EXPECT_THROW(Mfds().setDisplaySize(MFD_RIGHT, 70000, 200), sim::Error);
}

TEST_F(MfdService, DisplaysCloseBeforeTheirVesselGoes) {
    Ship("Ship");
    Ship("Other");
    Register("Probe");
    Mfds().openMode(MFD_LEFT, "Probe", *Sim().findVessel("Ship"));
    Mfds().openMode(MFD_RIGHT, "Probe", *Sim().findVessel("Other"));
    Events();
    // Only the left display, which showed "Ship", closes, and its destructor still sees the
    // vessel. The right one closes at EndSimulation.
    Sim().deleteVessel(*Sim().findVessel("Ship"));
    EXPECT_THAT(Events(), ElementsAre("store", "message 2 0 0", "destroyed, vessel alive"));
    EXPECT_FALSE(Mfds().display(MFD_LEFT).isOpen());

    EndSimulation();
    EXPECT_THAT(Events(), ElementsAre("store", "message 2 0 0", "destroyed, vessel alive"));
}

TEST_F(MfdService, UnregisteringAModeClosesItsDisplays) {
    Ship("Ship");
    const int id = Register("Probe");
    Mfds().openMode(MFD_LEFT, "Probe", *Sim().findVessel("Ship"));
    Events();
    // Unregistering a mode in use first closes the display showing it.
    EXPECT_TRUE(oapiUnregisterMFDMode(id));
    EXPECT_THAT(Events(), ElementsAre("store", "message 2 0 0", "destroyed, vessel alive"));
}

TEST_F(MfdService, BadRequestsAreReportedInOneLine) {
    Register("Probe");
    EXPECT_THROW(Mfds().openMode(MFD_LEFT, "Probe"), sim::Error);  // no vessel to take the focus
    Ship("Ship");
    struct Case {
        const char* expected;
        std::function<void()> request;
    };
    // Each request must throw a sim::Error whose message contains the expected text.
    const Case cases[] = {
        {"MFD mode \"Nothing\" is not registered",
         [&] { Mfds().openMode(MFD_LEFT, "Nothing", *Sim().findVessel("Ship")); }},
        {"MFD display 12 does not exist", [&] { Mfds().display(12); }},
        {"the left MFD shows no mode", [&] { Mfds().pressButton(MFD_LEFT, 0); }},
        {"the right MFD shows no mode", [&] { Mfds().writeSvg(MFD_RIGHT, root / "x.svg"); }},
        {"MFD button 12 does not exist",
         [&] {
             // This open must succeed; only the press of button 12 should throw.
             Mfds().openMode(MFD_LEFT, "Probe", *Sim().findVessel("Ship"));
             Mfds().pressButton(MFD_LEFT, 12);
         }},
        {"\"middle\" names no MFD display", [] { sim::ui::MfdService::displayId("middle"); }},
        {"refresh interval must not be negative", [&] { Mfds().setRefreshInterval(-1.0); }},
    };
    for (const Case& c : cases) {
        try {
            c.request();
            ADD_FAILURE() << "no error for: " << c.expected;
        } catch (const sim::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
            // The message must fit on one line, with no newline anywhere.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

TEST_F(MfdService, DisplaysAreNamedAsScriptsNameThem) {
    // Names ignore case and take "user N" with or without a space. Plain numbers 0 to 11 are
    // accepted too, so "user 10" and "11" are the same display.
    const std::pair<const char*, int> names[] = {
        {"left", MFD_LEFT}, {"Right", MFD_RIGHT}, {"user1", MFD_USER1}, {"user 10", 11}, {"0", 0},
        {"11", 11}};
    for (const auto& [name, id] : names)
        EXPECT_EQ(sim::ui::MfdService::displayId(name), id) << name;
    // Out-of-range user numbers and ids, an empty name, and trailing characters are all refused.
    for (const char* bad : {"user0", "user11", "12", "-1", "", "left2"}) {
        EXPECT_THROW(sim::ui::MfdService::displayId(bad), sim::Error) << bad;
    }
}

TEST_F(MfdService, TitleIsDrawnTopLeftInWhiteWithTheStandardFont) {
    Ship("Ship");
    Register("Probe");
    Mfds().openMode(MFD_LEFT, "Probe", *Sim().findVessel("Ship"));
    // redraw() returns the texts from one Update call.
    const sim::ui::DisplayList& drawn = Mfds().redraw(MFD_LEFT);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "PROBE");
    EXPECT_EQ(drawn[0].colour, 0xFFFFFFu);
    // The standard font for a 256-pixel display is "Fixed" at height 256/20 = 12.
    EXPECT_EQ(drawn[0].font, (sim::ui::FontSpec{"Fixed", 256 / 20, false, FONT_NORMAL, 0}));
    EXPECT_EQ(drawn[0].horizontal, oapi::Sketchpad::LEFT);
    EXPECT_EQ(drawn[0].vertical, oapi::Sketchpad::TOP);
    // Title puts its text 3 pixels in from the top-left corner.
    EXPECT_EQ(drawn[0].x, 3);
    EXPECT_EQ(drawn[0].y, 3);
}

}  // namespace
}  // namespace mfdtest
