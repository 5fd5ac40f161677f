// A vessel defined by its class configuration alone (no module): mesh, size, masses, inertia,
// attachment points and a collision hull file it stands on; and the errors a bad hull gives.
#include <cmath>

#include "addon_fixture.h"
#include "runtime/error.h"
#include "support/scenario_text.h"
#include "support/tree_session.h"

namespace addontest {
namespace {

TEST_F(AddonFlight, AConfigurationAloneDefinesTheVesselAndItsHull) {
    Load(support::Scenario(PoleShip("Crate1", "AddonTest\\Crate", {3.0, 0.0, 0.0})));
    VESSEL& crate = Vessel("Crate1");
    EXPECT_EQ(crate.Version(), 0);
    EXPECT_STREQ(crate.GetMeshName(0), "AddonTest\\Crate");
    EXPECT_EQ(crate.GetSize(), 1.2);
    EXPECT_EQ(crate.GetEmptyMass(), 650.0);
    VECTOR3 pmi;
    crate.GetPMI(pmi);
    EXPECT_EQ(length(pmi - _V(0.45, 0.40, 0.35)), 0.0);
    ASSERT_EQ(crate.AttachmentCount(true), 1u);
    ASSERT_EQ(crate.AttachmentCount(false), 1u);
    EXPECT_STREQ(crate.GetAttachmentId(crate.GetAttachmentHandle(true, 0)), "GS");
    VECTOR3 pos, dir, rot;
    crate.GetAttachmentParams(crate.GetAttachmentHandle(false, 0), pos, dir, rot);
    EXPECT_EQ(length(pos - _V(0, -0.5, 0)) + length(dir - _V(0, -1, 0)) + length(rot - _V(0, 0, 1)),
              0.0);
    EXPECT_EQ(Sim().findVessel("Crate1")->touchdownPoints.size(), 8u);
    // Dropped from 3 m, it comes to rest on the bottom of its hull, half a metre below its
    // centre.
    Sim().run(20.0, kFrame);
    EXPECT_TRUE(crate.GroundContact());
    EXPECT_NEAR(crate.GetAltitude(), 0.5, 0.01);
}

TEST(AddonHull, ABadHullNamesItsFileAndLine) {
    const struct {
        const char* hull;
        const char* where;
    } cases[] = {{"2\n0 0 0 1 1 1\n1 0 0 1 1 1\n", "Box.dat:1:"},
                 {"3\n0 0 0 1 1 1\n1 0 0 1 1 1\n", "Box.dat:4:"},
                 {"3\n0 0 0 1 1 1\n1 0 0 1 1 x\n0 1 0 1 1 1\n", "Box.dat:3:"}};
    for (const auto& c : cases) {
        support::TreeSession tree("bad-hull", 0);
        tree.Write("Config/Box.dat", c.hull);
        const std::string cls = tree.WriteClass("Cargo", "Box", "CollisionHull = Box\n");
        try {
            tree.Load(support::Scenario(support::OrbitShip("Box1", cls)));
            ADD_FAILURE() << "loaded with the hull " << c.hull;
        } catch (const sim::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace addontest
