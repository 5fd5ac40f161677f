// Two add-on pods docking in orbit: they fly as one rigid body with their masses and inertias
// combined, are saved and loaded docked, and separate with the motion they had together.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "addon_fixture.h"
#include "physics/earth.h"
#include "support/places.h"
#include "support/scenario_text.h"

namespace addontest {
namespace {

namespace earth = sim::physics::earth;

// Pod A (1000 kg and 200 kg of fuel) docks its front port (0 0 2) with the rear port (0 0 -2)
// of the heavy pod B (3000 kg and 200 kg), which waits 4.6 m ahead, a little aside.
constexpr double kMassA = 1200.0, kMassB = 3200.0;  // [kg]
constexpr double kPodPmi = 1.5;                     // about x and y [m²]
constexpr double kPortDistance = 4.0;               // origin to origin, docked [m]

std::string PodsScenario() {
    std::ostringstream b;
    b.precision(17);
    b << support::kLowOrbitRadius + 0.3 << " 0.2 4.6";
    return support::Scenario(
        support::OrbitShip("PodA", "AddonTest\\DockingPod",
                           "  AROT 0 0 0\n  PRPLEVEL 0:1\n  DOCK_WITH PodB\n") +
            support::FlyingShip("PodB", "AddonTest\\HeavyPod", b.str(),
                                "0 0.05 " + std::to_string(support::kLowOrbitSpeed),
                                "  AROT 0 0 0\n  PRPLEVEL 0:1\n"),
        "PodA");
}

// B's origin in A's axes, and the angle between their axes [rad].
VECTOR3 Offset(VESSEL& a, VESSEL& b) {
    VECTOR3 pb, local;
    b.GetGlobalPos(pb);
    a.Global2Local(pb, local);
    return local;
}
double Misalignment(VESSEL& a, VESSEL& b) {
    MATRIX3 ra, rb;
    a.GetRotationMatrix(ra);
    b.GetRotationMatrix(rb);
    double off = 0.0;
    for (int i = 0; i < 9; ++i) off = std::fmax(off, std::fabs(ra.data[i] - rb.data[i]));
    return off;
}

TEST_F(AddonFlight, DockedPodsFlyAsOneBodyAndUndockWithTheirCommonMotion) {
    Load(PodsScenario());
    VESSEL& a = Vessel("PodA");
    VESSEL& b = Vessel("PodB");
    Sim().pressKey(OAPI_KEY_D);
    ASSERT_EQ(a.GetDockStatus(a.GetDockHandle(0)), b.GetHandle());
    ASSERT_EQ(b.GetDockStatus(b.GetDockHandle(1)), a.GetHandle());
    EXPECT_EQ(a.GetDockStatus(a.GetDockHandle(1)), nullptr);
    EXPECT_LT(length(Offset(a, b) - _V(0, 0, kPortDistance)), 1e-6);
    EXPECT_LT(Misalignment(a, b), 1e-12);

    // A's pitch thrusters, a couple of 200 N m, turn both about their joint centre of gravity.
    const double centre = kMassB * kPortDistance / (kMassA + kMassB);  // from A [m]
    const double inertia = kMassA * (kPodPmi + centre * centre) +
                           kMassB * (kPodPmi + (kPortDistance - centre) * (kPortDistance - centre));
    Sim().holdKey(OAPI_KEY_NUMPAD2, true);
    Sim().run(1.0, kFrame);
    Sim().holdKey(OAPI_KEY_NUMPAD2, false);
    VECTOR3 wa, wb;
    a.GetAngularVel(wa);
    b.GetAngularVel(wb);
    const double measured = 200.0 * 1.0 / wa.x;  // [kg m²]
    EXPECT_NEAR(measured, inertia, 0.01 * inertia);
    EXPECT_LT(length(wa - wb), 1e-12);
    RecordProperty("docked_inertia_x_kgm2", std::to_string(measured));

    // A's main engine (4000 N) pushes both: the acceleration beyond gravity is F over both masses.
    Sim().holdKey(OAPI_KEY_ADD, true);
    Sim().run(5.0, kFrame);
    Sim().holdKey(OAPI_KEY_ADD, false);
    VECTOR3 r0, v0, r1, v1;
    Sim().step(kFrame);
    a.GetGlobalPos(r0);
    a.GetGlobalVel(v0);
    Sim().run(1.0, kFrame);
    a.GetGlobalPos(r1);
    a.GetGlobalVel(v1);
    const VECTOR3 thrust_accel = (v1 - v0) - earth::Gravity((r0 + r1) * 0.5);
    const double mass = 4000.0 / length(thrust_accel);
    EXPECT_NEAR(mass, kMassA + kMassB, 0.01 * (kMassA + kMassB));
    EXPECT_LT(length(Offset(a, b) - _V(0, 0, kPortDistance)), 1e-6);
    EXPECT_LT(Misalignment(a, b), 1e-12);
    RecordProperty("docked_mass_kg", std::to_string(mass));

    // Undocked, each keeps the motion of its own place on the turning pair.
    Sim().pressKey(OAPI_KEY_MULTIPLY);  // main engine off
    Sim().step(kFrame);
    VECTOR3 va, vb;
    a.GetGlobalVel(va);
    b.GetGlobalVel(vb);
    a.GetAngularVel(wa);
    Sim().pressKey(OAPI_KEY_U);
    EXPECT_EQ(a.GetDockStatus(a.GetDockHandle(0)), nullptr);
    EXPECT_EQ(b.GetDockStatus(b.GetDockHandle(1)), nullptr);
    VECTOR3 va2, vb2, wa2, wb2;
    a.GetGlobalVel(va2);
    b.GetGlobalVel(vb2);
    a.GetAngularVel(wa2);
    b.GetAngularVel(wb2);
    EXPECT_EQ(length(va2 - va), 0.0);
    EXPECT_EQ(length(vb2 - vb), 0.0);
    EXPECT_EQ(length(wa2 - wa), 0.0);
    EXPECT_LT(length(wb2 - wa), 1e-12);
    // B moves relative to A as the point 4 m ahead of A turning at A's rate.
    EXPECT_NEAR(length(vb - va), wa.x * kPortDistance, 1e-6);
    Sim().run(10.0, kFrame);
    EXPECT_GT(length(Offset(a, b) - _V(0, 0, kPortDistance)), 0.001);
}

TEST_F(AddonFlight, DockedPodsAreSavedAndLoadedDocked) {
    Load(PodsScenario());
    VESSEL& a = Vessel("PodA");
    Sim().pressKey(OAPI_KEY_D);
    Sim().run(2.0, kFrame);
    const std::string saved = Sim().saveScenarioText();
    const auto blockA = support::SavedBlock(saved, "PodA");
    const auto blockB = support::SavedBlock(saved, "PodB");
    EXPECT_NE(std::find(blockA.begin(), blockA.end(), "  DOCKINFO 0:1,PodB"), blockA.end());
    EXPECT_NE(std::find(blockB.begin(), blockB.end(), "  DOCKINFO 1:0,PodA"), blockB.end());
    const VECTOR3 offset = Offset(a, Vessel("PodB"));

    Load(saved);
    VESSEL& a2 = Vessel("PodA");
    VESSEL& b2 = Vessel("PodB");
    EXPECT_EQ(a2.GetDockStatus(a2.GetDockHandle(0)), b2.GetHandle());
    EXPECT_EQ(b2.GetDockStatus(b2.GetDockHandle(1)), a2.GetHandle());
    EXPECT_LT(length(Offset(a2, b2) - offset), 1e-3);
    Sim().run(2.0, kFrame);
    EXPECT_LT(length(Offset(a2, b2) - offset), 1e-3);
}

TEST_F(AddonFlight, DockingRefusesTakenPortsAndStrangers) {
    Load(PodsScenario());
    VESSEL& a = Vessel("PodA");
    VESSEL& b = Vessel("PodB");
    EXPECT_EQ(a.Dock(b.GetHandle(), 0, 1, 1), 0);
    EXPECT_EQ(a.Dock(b.GetHandle(), 0, 0, 1), 1);  // own port taken
    EXPECT_EQ(a.Dock(b.GetHandle(), 1, 1, 1), 2);  // theirs taken
    EXPECT_EQ(a.Dock(b.GetHandle(), 1, 0, 1), 3);  // already joined
    EXPECT_EQ(a.Dock(a.GetHandle(), 1, 0, 1), 3);
    EXPECT_EQ(a.Dock(b.GetHandle(), 7, 0, 1), 1);
    EXPECT_TRUE(a.Undock(0, b.GetHandle()) == false);  // excluded
    EXPECT_TRUE(b.Undock(ALLDOCKS));
    EXPECT_FALSE(b.Undock(ALLDOCKS));
    // A vessel hanging on a parent rides on it and does not dock; a docked one does not hang.
    ATTACHMENTHANDLE hook = a.CreateAttachment(false, _V(0, 1, 0), _V(0, 1, 0), _V(0, 0, 1), "X");
    ATTACHMENTHANDLE eye = b.CreateAttachment(true, _V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1), "X");
    ASSERT_TRUE(a.AttachChild(b.GetHandle(), hook, eye));
    EXPECT_EQ(a.Dock(b.GetHandle(), 0, 1, 1), 3);
    ASSERT_TRUE(a.DetachChild(hook));
    EXPECT_EQ(a.Dock(b.GetHandle(), 0, 1, 1), 0);
    EXPECT_FALSE(a.AttachChild(b.GetHandle(), hook, eye));
}

}  // namespace
}  // namespace addontest
