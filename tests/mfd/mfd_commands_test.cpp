// The flight-data page's commands reaching the connected core vessel: autopilot, targets typed
// into input boxes, fairing separation, page changes, and the mouse events that count.
#include <cmath>

#include "mfd_tree.h"

namespace mfdtest {
namespace {

using ::testing::ElementsAreArray;

// Adds a one-call connection of Alpha and a count of vessels by class name on top of MfdTree's
// fleet helpers.
class MfdCommands : public MfdTree {
  protected:
    // Alpha connected on the flight-data page of its own MFD.
    void Connect() {
        // Two core vessels, so the tests can check that a command on Alpha leaves Bravo's
        // autopilot and guidance mode untouched.
        LoadShips(PadShip("Alpha", kCoreClass, 0) + PadShip("Bravo", kCoreClass, 1));
        Sim().setFocus(&Vessel("Alpha"));
        Open("Alpha");
        // Button 0 on the selection page picks the first listed launcher, Alpha. An ASSERT inside
        // a void helper only leaves the helper, so a failed connection still lets the calling test
        // run on.
        ASSERT_TRUE(Press(0));
    }

    int VesselsOfClass(const std::string& className) {
        int count = 0;
        // The comparison adds 1 or 0, so only an exact class-name match counts.
        for (sim::HostVessel* v : Sim().vessels()) count += v->className == className;
        return count;
    }
};

TEST_F(MfdCommands, OnlyTheLeftButtonGoingDownActs) {
    LoadShips(PadShip("Alpha", kCoreClass, 0));
    Open("Alpha");
    // Four events that are not the left button going down: left held, left released, right down,
    // and right down together with right held.
    for (int event : {PANEL_MOUSE_LBPRESSED, PANEL_MOUSE_LBUP, PANEL_MOUSE_RBDOWN,
                      PANEL_MOUSE_RBDOWN | PANEL_MOUSE_RBPRESSED}) {
        EXPECT_FALSE(Mfds().pressButton(MFD_LEFT, 0, event)) << event;
        // A refresh followed by the same selection labels shows that the rejected event changed no
        // page.
        Mfds().refresh();
        EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels)) << event;
    }
    // The same button with PANEL_MOUSE_LBDOWN is the only event here that answers true.
    EXPECT_TRUE(Mfds().pressButton(MFD_LEFT, 0, PANEL_MOUSE_LBDOWN));
}

TEST_F(MfdCommands, LaunchButtonTogglesTheAutopilotAndRedrawsAtOnce) {
    Connect();
    Arvex& alpha = Core("Alpha");
    ASSERT_EQ(alpha.GetAutopilotEngaged(), 0);
    EXPECT_TRUE(Press(kLCH));
    EXPECT_EQ(alpha.GetAutopilotEngaged(), 1);
    // Shown() reads the display as it stands, with no Draw, so finding "ACTIVE" means the press
    // itself redrew the page.
    const sim::ui::TextItem* status = Find(Shown(), "ACTIVE");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->colour, kBlue);
    // Column 17.5 and row 4 are the AP STATUS value slot in the layout the display test also
    // checks.
    EXPECT_EQ(status->x, Col(17.5));
    EXPECT_EQ(status->y, 4 * kV);

    EXPECT_TRUE(Press(kLCH));
    EXPECT_EQ(alpha.GetAutopilotEngaged(), 0);
    status = Find(Shown(), "DISABLED");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->colour, kRed);
    // Bravo serves as the control: only the connected launcher changes.
    EXPECT_EQ(Core("Bravo").GetAutopilotEngaged(), 0);
}

// The mode is the connected launcher's own; the display shows it at once, and a saved scenario
// carries it.
TEST_F(MfdCommands, GuidanceButtonSwitchesTheLaunchersModeInTurn) {
    Connect();
    Arvex& alpha = Core("Alpha");
    ASSERT_EQ(alpha.GetGuidanceMode(), kGuidanceProgrammed);
    ASSERT_NE(Find(Shown(), "PROGRAM"), nullptr);
    EXPECT_TRUE(Press(kGDM));
    EXPECT_EQ(alpha.GetGuidanceMode(), kGuidanceClosedLoop);
    EXPECT_EQ(Core("Bravo").GetGuidanceMode(), kGuidanceProgrammed);
    const sim::ui::TextItem* mode = Find(Shown(), "CLOSED LOOP");
    ASSERT_NE(mode, nullptr);
    // Row 16 is the GUIDANCE line of the flight-data page.
    EXPECT_EQ(mode->y, 16 * kV);
    EXPECT_TRUE(Press(kGDM));
    EXPECT_EQ(alpha.GetGuidanceMode(), kGuidanceProgrammed);
}

TEST_F(MfdCommands, EngagedAutopilotFliesAndTheDisplayFollowsAtItsRefreshInterval) {
    Connect();
    Press(kLCH);
    // Read before any frame, so this is the altitude on the pad.
    const double groundAltitude = Vessel("Alpha").iface->GetAltitude();
    // Three simulated seconds in 0.05 s steps, sixty frames, with no Draw called in between.
    Sim().run(3.0, 0.05);
    Arvex& alpha = Core("Alpha");
    // More than one metre of climb counts as flight.
    EXPECT_GT(Vessel("Alpha").iface->GetAltitude(), groundAltitude + 1.0);
    // The frames redrew the display without being asked: it shows the time of the last redraw,
    // at most one refresh interval old.
    const int shownTime = alpha.GetMissionTime();
    // After 3 s the mission time is at least 2. The display may be one refresh interval behind, so
    // with a mission time of 3 either "T+ 3" or "T+ 2" passes.
    EXPECT_GE(shownTime, 2);
    const bool current = Find(Shown(), "T+ " + std::to_string(shownTime)) != nullptr ||
                         Find(Shown(), "T+ " + std::to_string(shownTime - 1)) != nullptr;
    EXPECT_TRUE(current);
}

// One target entry: the button, the expected box title, the typed text, whether the handler
// accepts it, and the two targets expected afterwards.
struct TargetCase {
    int button;
    const char* title;
    const char* text;
    bool accepted;
    double apoapsisKm;  // expected afterwards
    double heading;     // [deg] expected afterwards
};

TEST_F(MfdCommands, TargetsAreTypedIntoInputBoxes) {
    Connect();
    Arvex& alpha = Core("Alpha");
    // The setter takes metres and the getter gives kilometres: 200000 reads back as 200. Each row
    // expects the values the earlier rows left, so the order matters; "abc" still expects the 410
    // from " 410km".
    alpha.SetTargetApoapsis(200000.0);
    alpha.SetTargetHeading(45.0);
    // A leading space and a trailing unit still parse as a number; empty text, letters, "inf" and
    // "nan" are refused.
    const TargetCase cases[] = {
        {kAPA, "Target Apogee (KM):", "300", true, 300.0, 45.0},
        {kAPA, "Target Apogee (KM):", "250.5", true, 250.5, 45.0},
        {kAPA, "Target Apogee (KM):", " 410km", true, 410.0, 45.0},
        {kAPA, "Target Apogee (KM):", "abc", false, 410.0, 45.0},
        {kAPA, "Target Apogee (KM):", "", false, 410.0, 45.0},
        {kAPA, "Target Apogee (KM):", "inf", false, 410.0, 45.0},
        {kHDG, "Target Heading:", "90", true, 410.0, 90.0},
        {kHDG, "Target Heading:", "-12.5", true, 410.0, -12.5},
        {kHDG, "Target Heading:", "north", false, 410.0, -12.5},
        {kHDG, "Target Heading:", "nan", false, 410.0, -12.5},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Closes a box a refused row left open. Cancel does not call the handler, so the targets
        // stay as they were.
        Box().cancel();
        // The target buttons answer false and leave an input box open.
        EXPECT_FALSE(Press(c.button));
        const sim::ui::InputBoxRequest* box = Box().current();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title, c.title);
        // Both target boxes show 20 characters.
        EXPECT_EQ(box->visibleLength, 20);
        EXPECT_EQ(Type(c.text), c.accepted);
        EXPECT_EQ(Box().isOpen(), !c.accepted);  // a text without a number can be corrected
        EXPECT_DOUBLE_EQ(alpha.GetTargetApoapsisKm(), c.apoapsisKm);
        EXPECT_DOUBLE_EQ(alpha.GetTargetHeading(), c.heading);
    }
    // The corrected text closes the box; the next redraw shows the target.
    ASSERT_TRUE(Box().isOpen());
    // The heading box from the refused "nan" row is still open, so "270" sets the heading and
    // leaves the apoapsis at 410.
    EXPECT_TRUE(Type("270"));
    EXPECT_DOUBLE_EQ(alpha.GetTargetHeading(), 270.0);
    // The explicit Draw shows the accepted heading with two decimals.
    EXPECT_NE(Find(Draw(), "270.00"), nullptr);
}

TEST_F(MfdCommands, FairingButtonSeparatesTheFairing) {
    Connect();
    ASSERT_EQ(VesselsOfClass(kFairingHalfClass), 0);
    EXPECT_TRUE(Press(kFIR));
    // One press yields two vessels of the fairing-half class.
    EXPECT_EQ(VesselsOfClass(kFairingHalfClass), 2);
}

TEST_F(MfdCommands, PayloadButtonReleasesTheLastPayload) {
    // The extra text lists two payloads of one class in Alpha's scenario entry, Sat 2 last.
    LoadShips(PadShip("Alpha", kCoreClass, 0,
                      "  PAYLOAD Arvex/Payloads/Arvex-Satellite Sat 1\n"
                      "  PAYLOAD Arvex/Payloads/Arvex-Satellite Sat 2\n"));
    Open("Alpha");
    // Connects Alpha by its button, since these ships are loaded without Connect.
    Press(0);
    Sim().step(0.01);  // the payloads are attached at the carrier's first frame
    Arvex& alpha = Core("Alpha");
    const double both = alpha.GetPayloadMass();
    ASSERT_GT(both, 0.0);
    // The page shows the payload mass rounded to whole kilograms, followed by " KG".
    EXPECT_NE(Find(Draw(), std::to_string(static_cast<int>(std::lround(both))) + " KG"), nullptr);

    // Payload release answers false, like the buttons that open a box.
    EXPECT_FALSE(Press(kPLD));
    // Both payloads are of one class, so releasing one leaves half the mass.
    EXPECT_DOUBLE_EQ(alpha.GetPayloadMass(), both / 2);
    // Handle (true, 0) is each satellite's first attachment to a parent: Sat 2's no longer leads
    // to one, while Sat 1's still does.
    EXPECT_EQ(Vessel("Sat 2").iface->GetAttachmentStatus(
                  Vessel("Sat 2").iface->GetAttachmentHandle(true, 0)),
              nullptr);
    EXPECT_NE(Vessel("Sat 1").iface->GetAttachmentStatus(
                  Vessel("Sat 1").iface->GetAttachmentHandle(true, 0)),
              nullptr);
}

TEST_F(MfdCommands, SelectAndReturnSwitchPagesAndLabels) {
    Connect();
    EXPECT_THAT(Labels(), ElementsAreArray(kFlightDataLabels));
    // The menu texts are compared character for character, spelling included, with empty second
    // lines and no selection keys.
    const auto menu = Mfds().display(MFD_LEFT).buttonMenu();
    const char* const expected[12] = {"Seperate payload",
                                      "",
                                      "Set Apogee",
                                      "Set Heading",
                                      "Guidance mode",
                                      "Launch AP",
                                      "",
                                      "Seperate fairing",
                                      "",
                                      "",
                                      "",
                                      "Select Vehicle"};
    ASSERT_EQ(menu.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(menu[i].line1, expected[i]) << i;
        EXPECT_EQ(menu[i].line2, "") << i;
        EXPECT_EQ(menu[i].selectionKey, 0) << i;
    }
    // Buttons whose menu line is empty do nothing and answer false.
    for (int unused : {1, 6, 8, 9, 10}) EXPECT_FALSE(Press(unused)) << unused;

    EXPECT_TRUE(Press(kSEL));
    EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels));
    // Alpha stays connected on the selection page, and the list shows the other core vessel too.
    EXPECT_NE(Find(Shown(), "Bravo"), nullptr);
    EXPECT_NE(Find(Shown(), "CONNECTED"), nullptr);
    EXPECT_TRUE(Press(kRTN));
    EXPECT_THAT(Labels(), ElementsAreArray(kFlightDataLabels));
}

TEST_F(MfdCommands, RebuildButtonRefreshesTheListWhileConnected) {
    Connect();
    Press(kSEL);
    // The lambda copies Alpha's state vector, so Charlie appears where Alpha stands.
    Sim().createVessel("Charlie", kCoreClass, [&] {
        VESSELSTATUS vs{};
        Vessel("Alpha").iface->GetStatus(vs);
        return vs;
    }());
    EXPECT_EQ(Find(Draw(), "Charlie"), nullptr);  // the list is kept while connected
    // kRebuild refills the list, which now includes Charlie.
    EXPECT_TRUE(Press(kRebuild));
    EXPECT_NE(Find(Draw(), "Charlie"), nullptr);
}

}  // namespace
}  // namespace mfdtest
