// Ground friction of an add-on sledge whose module sets its friction and its older-style centre
// of gravity elevation: it slides to rest over the distance its friction allows.
#include <cmath>
#include <cstdio>

#include "addon_fixture.h"
#include "support/scenario_text.h"

namespace addontest {
namespace {

struct SlideCase {
    const char* what;
    double mu_lng, mu_lat;
    double slip;  // direction of the slide from the runners [rad]
    double mu;    // the friction that slows it
};

const SlideCase kSlides[] = {
    {"along the runners, slippery", 0.1, 0.6, 0.0, 0.1},
    {"along the runners, rough", 0.4, 0.6, 0.0, 0.4},
    {"across the runners", 0.1, 0.6, 90.0 * RAD, 0.6},
};

class SledgeSlide : public AddonFlight, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SledgeSlide, ComesToRestWhereItsFrictionStopsIt) {
    const SlideCase& c = GetParam();
    const double speed = 6.0;  // [m/s]
    char friction[64];
    std::snprintf(friction, sizeof friction, "  FRICTION %g %g\n", c.mu_lng, c.mu_lat);
    PolePlace start{0.8, speed, 0.0, c.slip};  // on its runners
    Load(support::Scenario(PoleShip("Sledge", "AddonTest\\Skid", start, friction)));
    VESSEL& sledge = Vessel("Sledge");
    EXPECT_NEAR(sledge.GetCOG_elev(), 0.8, 1e-12);
    VECTOR3 from;
    sledge.GetGlobalPos(from);
    const double taken = RunUntil([&] { return sledge.GetGroundspeed() < 0.01; }, 30.0);
    Sim().step(kFrame);
    VECTOR3 to;
    sledge.GetGlobalPos(to);
    const double distance = length(to - from);
    const double expected = speed * speed / (2.0 * c.mu * G);  // [m]
    // The host's friction eases off at walking pace, which lengthens the slide a little.
    EXPECT_NEAR(distance, expected, 0.2 * expected) << c.what;
    EXPECT_LT(taken, 2.0 * speed / (c.mu * G)) << c.what;
    EXPECT_TRUE(sledge.GroundContact());
    RecordProperty("stop_distance_m", std::to_string(distance));
}

INSTANTIATE_TEST_SUITE_P(Addons, SledgeSlide, ::testing::ValuesIn(kSlides));

}  // namespace
}  // namespace addontest
