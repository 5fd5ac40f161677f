// What else an add-on craft asks of the host: its orbit's elements in both reference frames,
// the altitude by mode, an MFD mode of its own that goes with it, and the set-up of panels,
// cockpit and radios, which the headless host accepts.
#include <cmath>

#include "addon_fixture.h"
#include "physics/earth.h"
#include "support/places.h"
#include "support/scenario_text.h"
#include "ui/mfd_service.h"

namespace addontest {
namespace {

namespace earth = sim::physics::earth;

constexpr const char* kCraft = "AddonTest\\RcsCraft";
constexpr double kPeriapsisSpeed = 8000.0;  // [m/s], beyond the circular speed: an ellipse

struct FrameCase {
    int frame;
    double inclination;  // of the orbit, flown in the global x-z (ecliptic) plane [rad]
};

class OrbitElements : public AddonFlight, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OrbitElements, DescribeTheOrbitFlown) {
    const std::string velocity = "0 0 " + std::to_string(kPeriapsisSpeed);
    Load(support::Scenario(support::FlyingShip("Craft1", kCraft,
                                               std::to_string(support::kLowOrbitRadius) + " 0 0",
                                               velocity, "  AROT 0 0 0\n")));
    VESSEL& craft = Vessel("Craft1");
    const double mu = GGRAV * (earth::kMass + craft.GetMass());
    const double r = support::kLowOrbitRadius, v = kPeriapsisSpeed;
    const double a = 1.0 / (2.0 / r - v * v / mu);
    const double e = r * v * v / mu - 1.0;  // released at periapsis

    ELEMENTS el;
    ORBITPARAM prm;
    ASSERT_TRUE(craft.GetElements(nullptr, el, &prm, 0.0, GetParam().frame));
    EXPECT_NEAR(el.a, a, 1e-6 * a);
    EXPECT_NEAR(el.e, e, 1e-9);
    EXPECT_NEAR(el.i, GetParam().inclination, 1e-9);
    EXPECT_NEAR(prm.PeD, r, 1e-6 * r);
    double apoapsis;
    craft.GetApDist(apoapsis);
    EXPECT_NEAR(prm.ApD, apoapsis, 1e-6 * apoapsis);
    EXPECT_NEAR(prm.T, 2.0 * PI * std::sqrt(a * a * a / mu), 1e-6);
    EXPECT_NEAR(std::fmin(prm.TrA, 2.0 * PI - prm.TrA), 0.0, 1e-6);  // at periapsis
    EXPECT_NEAR(prm.ApT, prm.T / 2.0, 1e-3);

    // The mean longitude at a reference date stays that of the orbit, while the craft moves on.
    const double start = Sim().mjd();
    Sim().run(100.0, kFrame);
    ELEMENTS later, atStart;
    craft.GetElements(nullptr, later, nullptr, 0.0, GetParam().frame);
    craft.GetElements(nullptr, atStart, nullptr, start, GetParam().frame);
    EXPECT_GT(std::fabs(std::remainder(later.L - el.L, 2.0 * PI)), 0.05);
    EXPECT_NEAR(std::remainder(atStart.L - el.L, 2.0 * PI), 0.0, 1e-6);  // angles wrap at 2 pi
    EXPECT_FALSE(craft.GetElements(craft.GetHandle(), el, &prm));        // only the Earth is a body
}

INSTANTIATE_TEST_SUITE_P(Addons, OrbitElements,
                         ::testing::Values(FrameCase{FRAME_ECL, 0.0},
                                           FrameCase{FRAME_EQU, earth::kObliquity}));

TEST_F(AddonFlight, AltitudeByModeAndTheDefaultIsp) {
    Load(support::Scenario(support::OrbitShip("Craft1", kCraft)));
    VESSEL& craft = Vessel("Craft1");
    int resolution = -1;
    EXPECT_EQ(craft.GetAltitude(ALTMODE_MEANRAD), craft.GetAltitude());
    EXPECT_EQ(craft.GetAltitude(ALTMODE_GROUND, &resolution), craft.GetAltitude());
    EXPECT_EQ(resolution, 0);
    craft.SetISP(2500.0);
    EXPECT_EQ(craft.GetISP(), 2500.0);
    THRUSTER_HANDLE th = craft.CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 10.0);
    EXPECT_EQ(craft.GetThrusterIsp0(th), 2500.0);  // a thruster made without an Isp takes it
}

TEST_F(AddonFlight, ACraftsOwnMfdModeAndCockpitSetUp) {
    Load(support::Scenario(support::OrbitShip("Craft1", kCraft)));
    auto& mfds = Sim().service<sim::ui::MfdService>();
    ASSERT_NE(mfds.modes().find("Craft status"), nullptr);
    sim::HostVessel& craft = *Sim().findVessel("Craft1");
    ASSERT_EQ(craft.iface->Version(), 3);  // a VESSEL4
    // The 2-D panel is accepted, though never shown.
    EXPECT_TRUE(static_cast<VESSEL3*>(craft.iface)->clbkLoadPanel2D(0, nullptr, 1280, 800));
    EXPECT_EQ(static_cast<VESSEL4*>(craft.iface)->clbkNavProcess(1 << NAVMODE_KILLROT),
              1 << NAVMODE_KILLROT);
    Sim().run(1.0, kFrame);
    Sim().deleteVessel(craft);
    EXPECT_EQ(mfds.modes().find("Craft status"), nullptr);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace addontest
