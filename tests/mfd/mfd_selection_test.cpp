// The mode's registration and life cycle, and the launchers it finds and connects: which
// vessels it lists, connection by button and by typed name, and the page and launcher a
// vessel's MFD gets back when the mode is opened on it again.
#include "mfd_tree.h"
#include "runtime/module_registry.h"
#include "ui/drawing_tools.h"

namespace mfdtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class MfdSelection : public MfdTree {
  protected:
    // Two core vessels among vessels of every other kind the simulation can hold.
    void LoadMixedFleet() {
        // Plain names no module, and Level1 and Level3 name modules of their own, so none of the
        // three is of the core class.
        Write("Config/MfdTest/Plain.cfg", "; driven by its configuration only\nSize = 5\n");
        Write("Config/MfdTest/Level1.cfg", "Module = MfdTest\\Level1Vessel\n");
        Write("Config/MfdTest/Level3.cfg", "Module = MfdTest\\Level3Vessel\n");
        // Seven vessels on pad slots 0 to 6, only Alpha and Bravo of the core class.
        LoadShips(PadShip("Alpha", kCoreClass, 0) + PadShip("Booster", kBoosterClass, 1) +
                  PadShip("Bravo", kCoreClass, 2) + PadShip("Half", kFairingHalfClass, 3) +
                  PadShip("Plain", "MfdTest/Plain", 4) + PadShip("Level1", "MfdTest/Level1", 5) +
                  PadShip("Level3", "MfdTest/Level3", 6));
    }
};

TEST_F(MfdSelection, RegistersTheModeAndExportsTheXrFlag) {
    // No ships: only the mode's registration and the plug-in's exports are checked here.
    LoadShips("");
    const sim::ui::RegisteredMode* mode = Mfds().modes().find(kMfdMode);
    ASSERT_NE(mode, nullptr);
    // The first id after the built-in modes.
    EXPECT_EQ(mode->id, BUILTIN_MFD_MODES + 1);
    EXPECT_EQ(mode->spec.key, static_cast<DWORD>(OAPI_KEY_Q));
    EXPECT_EQ(mode->spec.context, nullptr);

    sim::ModuleLibrary* module = Sim().modules().find("Plugin/Arvex_MFD");
    ASSERT_NE(module, nullptr);
    // The exported flag is read as one byte and must be 1.
    const auto* flag = static_cast<const unsigned char*>(module->symbol("XRVesselCtrlFlag"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(*flag, 1);
    // The exported version number is compared exactly.
    EXPECT_EQ(module->function<int (*)()>("GetModuleVersion")(), 160828);

    // Only the opening message makes an instance; an instance would make two fonts.
    const int fonts = sim::ui::HostFont::liveCount();
    // The closing, update and extended opening messages, plus an unknown 99, must all answer 0
    // with no instance made; an unchanged font count shows that.
    for (UINT msg :
         {UINT{OAPI_MSG_MFD_CLOSED}, UINT{OAPI_MSG_MFD_UPDATE}, UINT{OAPI_MSG_MFD_OPENEDEX}, 99u}) {
        EXPECT_EQ(mode->spec.msgproc(msg, MFD_LEFT, MAKEWPARAM(256, 256), 0), 0) << msg;
    }
    EXPECT_EQ(sim::ui::HostFont::liveCount(), fonts);
}

TEST_F(MfdSelection, ListsOnlyCoreVesselsInTheHostsOrder) {
    LoadMixedFleet();
    // Opened on a vessel that is not a launcher, the selection page still lists the core vessels.
    Open("Plain");
    const sim::ui::DisplayList& shown = Shown();
    // Only the two core vessels, in the host's order, then the title and the status line.
    EXPECT_THAT(Texts(shown),
                ElementsAre("Alpha", "Bravo", "TESSARON FLIGHT COMPUTER", "SELECT LAUNCHER"));
    const sim::ui::FontSpec normal{"Fixed", kU, true, FONT_NORMAL, 0};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].text);
        EXPECT_EQ(shown[i].font, normal);
        EXPECT_EQ(shown[i].colour, kGreen);
        EXPECT_EQ(shown[i].vertical, oapi::Sketchpad::BOTTOM);
    }
    EXPECT_EQ(shown[0].x, Col(0.5));
    // Names sit three rows apart, starting at row 4.
    EXPECT_EQ(shown[0].y, 4 * kV);
    EXPECT_EQ(shown[0].horizontal, oapi::Sketchpad::LEFT);
    EXPECT_EQ(shown[1].y, 7 * kV);
    EXPECT_EQ(shown[2].x, Col(11));
    EXPECT_EQ(shown[2].y, 19 * kV);
    EXPECT_EQ(shown[2].horizontal, oapi::Sketchpad::CENTER);
    EXPECT_EQ(shown[3].y, 20 * kV);

    EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels));
    const auto menu = Mfds().display(MFD_LEFT).buttonMenu();
    ASSERT_EQ(menu.size(), 12u);
    // Eleven "Select" buttons, and the last one returns to the previous page.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(menu[i].line1, "Select") << i;
    EXPECT_EQ(menu[11].line1, "Previous page");
}

TEST_F(MfdSelection, ShowsTwelveOfThirteenLaunchersSixPerColumn) {
    std::string ships;
    // Thirteen core vessels on pad slots 1 to 13.
    for (int i = 1; i <= 13; ++i) ships += PadShip("Core" + std::to_string(i), kCoreClass, i);
    LoadShips(ships);
    Open("Core1");
    const sim::ui::DisplayList& shown = Shown();
    // Fourteen items: the thirteenth name has no place.
    ASSERT_EQ(shown.size(), 14u);  // twelve names, the title and the status line
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const auto& item = shown[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.text, "Core" + std::to_string(i + 1));
        // Row 4 + 3·(i mod 6): i = 7 gives row 7 in the second column, drawn right-aligned at
        // column 16.
        EXPECT_EQ(item.y, (4 + 3 * (i % 6)) * kV);
        EXPECT_EQ(item.x, i < 6 ? Col(0.5) : Col(16));
        EXPECT_EQ(item.horizontal, i < 6 ? oapi::Sketchpad::LEFT : oapi::Sketchpad::RIGHT);
    }
}

TEST_F(MfdSelection, ButtonsBesideListedNamesConnectThem) {
    LoadShips(PadShip("Alpha", kCoreClass, 0) + PadShip("Bravo", kCoreClass, 1) +
              PadShip("Charlie", kCoreClass, 2));
    Core("Bravo").SetTargetApoapsis(222000.0);
    Open("Alpha");
    // With three names listed, none of these buttons has a name beside it, and each leaves the
    // page unchanged.
    for (int button : {3, 4, 6, 7, 8, 9}) {
        EXPECT_FALSE(Press(button)) << button;
        EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels)) << button;
    }
    // Button 1 is beside Bravo, the second name listed.
    EXPECT_TRUE(Press(1));
    EXPECT_THAT(Labels(), ElementsAreArray(kFlightDataLabels));
    EXPECT_NE(Find(Shown(), "CONNECTED"), nullptr);
    // 222.00 KM is Bravo's target, so the launcher connected is Bravo rather than Alpha, whose MFD
    // this is.
    EXPECT_NE(Find(Shown(), "222.00 KM"), nullptr);
}

TEST_F(MfdSelection, TypedNameOfACoreVesselConnectsItOnTheSelectionPage) {
    LoadShips(PadShip("Alpha", kCoreClass, 0) + PadShip("Booster", kBoosterClass, 1) +
              PadShip("Half", kFairingHalfClass, 2) + PadShip("Bravo", kCoreClass, 3));
    Open("Alpha");
    // A booster, a fairing half and a name no vessel bears: each text is accepted and the box
    // closes, yet nothing connects.
    for (const char* other : {"Booster", "Half", "Nobody"}) {
        EXPECT_FALSE(Press(kENT));
        ASSERT_TRUE(Box().isOpen());
        EXPECT_TRUE(Type(other)) << other;
        EXPECT_FALSE(Box().isOpen()) << other;
        EXPECT_NE(Find(Draw(), "SELECT LAUNCHER"), nullptr) << other;
        EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels)) << other;
    }

    EXPECT_FALSE(Press(kENT));
    const sim::ui::InputBoxRequest* box = Box().current();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Launcher Name:");
    EXPECT_EQ(box->visibleLength, 20);
    EXPECT_EQ(box->initialText, "");
    EXPECT_TRUE(Type("bravo"));  // the host matches names without regard to case
    EXPECT_NE(Find(Shown(), "CONNECTED"), nullptr);
    // A typed name connects the launcher but stays on the selection page, whereas a button takes
    // the pilot to flight data.
    EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels));

    // Changed after connecting, yet the page after return shows 333.00, so the value is read when
    // the page is drawn.
    Core("Bravo").SetTargetApoapsis(333000.0);
    EXPECT_TRUE(Press(kRTN));
    EXPECT_NE(Find(Draw(), "333.00 KM"), nullptr);
}

TEST_F(MfdSelection, ReopenedModeGetsBackTheVesselsPageAndLauncher) {
    LoadShips(PadShip("Alpha", kCoreClass, 0) + PadShip("Bravo", kCoreClass, 1) +
              PadShip("Charlie", kCoreClass, 2));
    Core("Alpha").SetTargetApoapsis(111000.0);
    Core("Bravo").SetTargetApoapsis(222000.0);
    Open("Alpha");
    Press(1);  // Bravo, flight-data page
    // Closing records the page and the launcher; reopening on Alpha restores both.
    Mfds().closeMode(MFD_LEFT);
    Open("Alpha");
    EXPECT_THAT(Labels(), ElementsAreArray(kFlightDataLabels));
    EXPECT_NE(Find(Shown(), "222.00 KM"), nullptr);

    // Changed since the last close: Alpha, left on the selection page.
    Press(kSEL);
    Press(0);
    Press(kSEL);
    Mfds().closeMode(MFD_LEFT);
    Open("Alpha");
    EXPECT_THAT(Labels(), ElementsAreArray(kSelectionLabels));
    EXPECT_NE(Find(Shown(), "CONNECTED"), nullptr);
    Press(kRTN);
    EXPECT_NE(Find(Draw(), "111.00 KM"), nullptr);

    // A vessel without a record starts afresh, and so does the mode open on the other MFD.
    Open("Charlie", MFD_RIGHT);
    // Charlie's MFD starts on the selection page, with no launcher.
    EXPECT_THAT(Labels(MFD_RIGHT), ElementsAreArray(kSelectionLabels));
    EXPECT_NE(Find(Shown(MFD_RIGHT), "SELECT LAUNCHER"), nullptr);
    EXPECT_NE(Find(Draw(MFD_LEFT), "SELECT LAUNCHER"), nullptr);
}

TEST_F(MfdSelection, InstancesReleaseTheirFonts) {
    // Counted before loading, so the check covers every instance made afterwards.
    const int before = sim::ui::HostFont::liveCount();
    LoadShips(PadShip("Alpha", kCoreClass, 0));
    for (int i = 0; i < 3; ++i) {
        Open("Alpha");
        Mfds().closeMode(MFD_LEFT);
    }
    // This instance is never closed, so ending the simulation must release its fonts too.
    Open("Alpha", MFD_RIGHT);  // left open when the simulation ends
    EndSimulation();
    EXPECT_EQ(sim::ui::HostFont::liveCount(), before);
}

}  // namespace
}  // namespace mfdtest
