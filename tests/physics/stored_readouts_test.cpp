// Read-outs answered from a vessel's stored derived state against the same figures worked out
// afresh by the host's rules, bit for bit: through a real launch (pad, ascent with boosters,
// fairing and payload attached, separations, parachutes, landings, a payload released), and
// inside the frame right after a module changed a state.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "probe_tree.h"
#include "physics/earth.h"
#include "physics/ground_contact.h"
#include "physics/orbit.h"
#include "physics/rotation.h"
#include "physics/surface_record.h"
#include "physics/vessel_flight_state.h"

namespace physicstest {
namespace {

namespace physics = sim::physics;
namespace earth = sim::physics::earth;

// --- the figures worked out afresh --------------------------------------------------------------

// The body the surface record describes: a landed vessel carried along to the date.
physics::RigidBody CarriedBody(const sim::HostVessel& v, double mjd) {
    physics::RigidBody body = v.body;
    if (body.landed && !body.in_step) physics::FollowSurface(body, mjd);
    return body;
}

physics::SurfaceRecord FreshRecord(const sim::HostVessel& v, double mjd) {
    const physics::RigidBody body = CarriedBody(v, mjd);
    if (!body.landed) return physics::FreeFlightRecord(body, mjd);
    return physics::LandedRecord(body, mjd, physics::TouchdownGeometry(v.touchdownPoints).up_B);
}

// During the step the global getters still show its start.
physics::Kinematics FreshGlobalState(const sim::HostVessel& v, double mjd) {
    if (v.body.in_step) return v.body.step_start;
    return CarriedBody(v, mjd);
}

physics::OrbitShape FreshOrbit(const sim::HostVessel& v) {
    return physics::OsculatingOrbit(v.body.r_N, v.body.v_N, GGRAV * (earth::kMass + v.mass()),
                                    earth::NorthPole());
}

// A velocity in global axes as GetAirspeedVector / GetGroundspeedVector give it in `frame`.
VECTOR3 InFrame(int frame, const VECTOR3& v_N, const physics::SurfaceRecord& rec,
                const MATRIX3& R) {
    switch (frame) {
        case FRAME_LOCAL:
            return tmul(R, v_N);
        case FRAME_REFLOCAL:
            return tmul(rec.R_planet, v_N);
        case FRAME_HORIZON:
            return mul(rec.L2H, tmul(rec.R_planet, v_N));
        default:
            return v_N;
    }
}

// --- the read-outs ------------------------------------------------------------------------------

struct Reading {
    std::string name;
    double got;
    double want;
};

void Add(std::vector<Reading>& out, const std::string& name, const VECTOR3& got,
         const VECTOR3& want) {
    for (int k = 0; k < 3; ++k)
        out.push_back({name + "[" + std::to_string(k) + "]", got.data[k], want.data[k]});
}

// Every read-out of the vessel through the module interface, beside its fresh figure.
std::vector<Reading> Readings(const sim::HostVessel& vessel) {
    const double mjd = physics::CurrentMjd();
    const VESSEL& v = *vessel.iface;
    const OBJHANDLE h = vessel.handle;
    const sim::HostVessel& root = physics::RootOf(vessel);
    const physics::SurfaceRecord rec = FreshRecord(root, mjd);  // a child reports its root's
    const physics::SurfaceRecord own = FreshRecord(vessel, mjd);
    const physics::Kinematics global = FreshGlobalState(vessel, mjd);
    const MATRIX3 root_R = FreshGlobalState(root, mjd).R;
    const physics::OrbitShape orbit = FreshOrbit(vessel);

    double lng = 0, lat = 0, rad = 0, c_lng = 0, c_lat = 0, c_rad = 0, alt = 0, heading = 0;
    double apoapsis = 0, periapsis = 0;
    v.GetEquPos(lng, lat, rad);
    oapiGetEquPos(h, &c_lng, &c_lat, &c_rad);
    oapiGetAltitude(h, &alt);
    oapiGetHeading(h, &heading);
    v.GetApDist(apoapsis);
    v.GetPeDist(periapsis);
    std::vector<Reading> out = {
        {"GetAltitude", v.GetAltitude(), rec.altitude},
        {"GetPitch", v.GetPitch(), rec.pitch},
        {"GetBank", v.GetBank(), rec.bank},
        {"GetYaw", v.GetYaw(), rec.heading},
        {"GetSlipAngle", v.GetSlipAngle(), rec.slip},
        {"GetAOA", v.GetAOA(), rec.aoa},
        {"GetAirspeed", v.GetAirspeed(), rec.airspeed},
        {"GetGroundspeed", v.GetGroundspeed(), rec.groundspeed},
        {"GetDynPressure", v.GetDynPressure(), rec.dynamic_pressure},
        {"GetMachNumber", v.GetMachNumber(), rec.mach},
        {"GetAtmPressure", v.GetAtmPressure(), rec.air.pressure},
        {"GetAtmDensity", v.GetAtmDensity(), rec.air.density},
        {"GetAtmTemperature", v.GetAtmTemperature(), rec.air.temperature},
        {"GetEquPos longitude", lng, rec.position.longitude},
        {"GetEquPos latitude", lat, rec.position.latitude},
        {"GetEquPos radius", rad, rec.position.radius},
        {"oapiGetEquPos longitude", c_lng, rec.position.longitude},
        {"oapiGetEquPos latitude", c_lat, rec.position.latitude},
        {"oapiGetEquPos radius", c_rad, rec.position.radius},
        {"oapiGetAltitude", alt, rec.altitude},
        {"oapiGetHeading", heading, rec.heading},
        {"GetApDist", apoapsis, orbit.apoapsis},
        {"GetPeDist", periapsis, orbit.periapsis},
    };
    for (REFFRAME frame : {FRAME_GLOBAL, FRAME_LOCAL, FRAME_REFLOCAL, FRAME_HORIZON}) {
        VECTOR3 air, ground;
        v.GetAirspeedVector(frame, air);
        v.GetGroundspeedVector(frame, ground);
        const std::string in = " in frame " + std::to_string(frame);
        Add(out, "GetAirspeedVector" + in, air, InFrame(frame, rec.airspeed_N, rec, root_R));
        Add(out, "GetGroundspeedVector" + in, ground,
            InFrame(frame, rec.groundspeed_N, rec, root_R));
    }
    // The vessel's own horizon, not its parent's.
    const MATRIX3 to_horizon = physics::VesselToHorizon(own, vessel.body.R);
    VECTOR3 hor, loc;
    v.HorizonRot(_V(1, 2, 3), hor);
    v.HorizonInvRot(_V(3, 2, 1), loc);
    Add(out, "HorizonRot", hor, mul(to_horizon, _V(1, 2, 3)));
    Add(out, "HorizonInvRot", loc, tmul(to_horizon, _V(3, 2, 1)));
    VECTOR3 pos, vel, avel;
    MATRIX3 R;
    v.GetGlobalPos(pos);
    v.GetGlobalVel(vel);
    v.GetAngularVel(avel);
    v.GetRotationMatrix(R);
    Add(out, "GetGlobalPos", pos, global.r_N);
    Add(out, "GetGlobalVel", vel, global.v_N);
    Add(out, "GetAngularVel", avel, global.omega_B);
    for (int row = 0; row < 3; ++row) {
        Add(out, "GetRotationMatrix row " + std::to_string(row),
            _V(R.data[3 * row], R.data[3 * row + 1], R.data[3 * row + 2]),
            _V(global.R.data[3 * row], global.R.data[3 * row + 1], global.R.data[3 * row + 2]));
    }
    return out;
}

// Compares the read-outs of every vessel with their fresh figures wherever it is asked to.
class ReadoutWatch {
  public:
    explicit ReadoutWatch(sim::Simulation& sim) : sim_(sim) {}

    void check(const std::string& moment) {
        for (const sim::HostVessel* vessel : sim_.vessels()) {
            checked_ += 1;
            if (vessel->body.landed) landed_ += 1;
            if (vessel->body.in_step) in_step_ += 1;
            if (&physics::RootOf(*vessel) != vessel) attached_ += 1;
            for (const Reading& r : Readings(*vessel)) {
                if (std::bit_cast<std::uint64_t>(r.got) == std::bit_cast<std::uint64_t>(r.want))
                    continue;
                if (mismatches_.size() < 10) {
                    char line[256];
                    std::snprintf(line, sizeof line, "t = %.2f s, %s, %s %s: %.17g, afresh %.17g",
                                  sim_.time(), moment.c_str(), vessel->name.c_str(), r.name.c_str(),
                                  r.got, r.want);
                    mismatches_.push_back(line);
                }
                ++mismatchCount_;
            }
        }
    }

    void expectNoMismatch() const {
        std::string shown;
        for (const std::string& m : mismatches_) shown += "\n  " + m;
        EXPECT_EQ(mismatchCount_, 0) << "first mismatches:" << shown;
    }

    int landed() const { return landed_; }
    int inStep() const { return in_step_; }
    int attached() const { return attached_; }

  private:
    sim::Simulation& sim_;
    std::vector<std::string> mismatches_;
    int mismatchCount_ = 0;
    int checked_ = 0, landed_ = 0, in_step_ = 0, attached_ = 0;
};

VESSELSTATUS Circular(double altitude, sim::Simulation& sim, double angle = 0.0) {
    VESSELSTATUS vs{};
    vs.rbody = sim.earth();
    const double r = earth::kRadius + altitude;
    const double v = std::sqrt(earth::kGM / r);
    vs.rpos = _V(r * std::cos(angle), 0, r * std::sin(angle));
    vs.rvel = _V(-v * std::sin(angle), 0, v * std::cos(angle));
    return vs;
}

class StoredReadouts : public ProbeTree {};

TEST_F(StoredReadouts, AnswerAsWorkedOutAfreshThroughTheLaunch) {
    constexpr double kStep = 0.2;            // [s]
    constexpr double kPayloadRelease = 660;  // the autopilot is done by then [s]
    constexpr double kEnd = 680;             // the boosters have landed [s]
    Sim().loadScenario("Arvex launch.scn");
    // Last in the vessel list, the probe's callbacks come after every other vessel's.
    sim::HostVessel& probe = Sim().createVessel("Probe", kProbeClass, Circular(400e3, Sim()));
    ReadoutWatch watch(Sim());
    ProbeLog& log = Log(probe);
    log.in_frame_context = &watch;
    log.in_frame = [](VESSEL*, bool post_step, void* context) {
        static_cast<ReadoutWatch*>(context)->check(post_step ? "post-step" : "pre-step");
    };
    Sim().pressKey(OAPI_KEY_L, {OAPI_KEY_LCONTROL});  // autopilot on
    bool released = false;
    while (Sim().time() < kEnd) {
        Sim().step(kStep);
        watch.check("between frames");
        if (!released && Sim().time() >= kPayloadRelease) {
            Sim().pressKey(OAPI_KEY_J, {OAPI_KEY_LCONTROL});
            watch.check("payload released");
            released = true;
        }
    }
    watch.expectNoMismatch();
    // The flight went through what the store has to follow.
    EXPECT_GT(watch.landed(), 0);
    EXPECT_GT(watch.inStep(), 0);
    EXPECT_GT(watch.attached(), 0);
    sim::HostVessel* payload = Sim().findVessel("Comsat 1");
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(&physics::RootOf(*payload), payload);
}

// Probes in orbit and on the ground: the first changes its own state (or hangs the second on
// itself) inside one of its callbacks, with every read-out already asked for the state before.
struct Changes {
    sim::Simulation* sim = nullptr;
    ReadoutWatch* watch = nullptr;
    VESSEL* other = nullptr;
    PROPELLANT_HANDLE tank = nullptr;
    ATTACHMENTHANDLE parent_point = nullptr, child_point = nullptr;
    std::size_t next = 0;
};

struct Change {
    const char* name;
    bool post_step;  // made in the post-step; else in the pre-step
    void (*make)(VESSEL& self, Changes& c);
};

const Change kChanges[] = {
    {"another orbit", false,
     [](VESSEL& self, Changes& c) {
         const VESSELSTATUS vs = Circular(300e3, *c.sim, 1.0);
         self.DefSetState(&vs);
     }},
    {"set down on the ground", true,
     [](VESSEL& self, Changes& c) {
         VESSELSTATUS vs = Circular(300e3, *c.sim);
         vs.status = 1;
         vs.vdata[0] = _V(-80.6 * RAD, 28.6 * RAD, 90 * RAD);
         self.DefSetState(&vs);
     }},
    {"touchdown points moved while landed", false,
     [](VESSEL& self, Changes&) {
         self.SetTouchdownPoints(_V(0, -3, 12), _V(-4, -3, -6), _V(4, -2, -6));
     }},
    {"body rates while landed", true,
     [](VESSEL& self, Changes&) { self.SetAngularVel(_V(0.01, 0.02, 0.03)); }},
    {"back to orbit", false,
     [](VESSEL& self, Changes& c) {
         const VESSELSTATUS vs = Circular(500e3, *c.sim, 2.0);
         self.DefSetState(&vs);
     }},
    {"turned", true,
     [](VESSEL& self, Changes&) {
         self.SetRotationMatrix(physics::FromEulerAngles(_V(0.3, -0.2, 1.1)));
     }},
    {"child attached", false,
     [](VESSEL& self, Changes& c) {
         self.AttachChild(c.other->GetHandle(), c.parent_point, c.child_point);
     }},
    {"propellant used", true,
     [](VESSEL& self, Changes& c) { self.SetPropellantMass(c.tank, 250.0); }},
    // Heavy enough for the vessel's own share of the orbit's mu to show.
    {"empty mass changed", false, [](VESSEL& self, Changes&) { self.SetEmptyMass(2e13); }},
    {"child released", true,
     [](VESSEL& self, Changes& c) { self.DetachChild(c.parent_point, 2.0); }},
};

TEST_F(StoredReadouts, FollowStatesChangedInsideTheFrame) {
    sim::HostVessel& first = Sim().createVessel("First", kProbeClass, Circular(400e3, Sim()));
    sim::HostVessel& second =
        Sim().createVessel("Second", kProbeClass, Circular(400e3, Sim(), 0.1));
    VESSELSTATUS on_the_pad = Circular(0.0, Sim());
    on_the_pad.status = 1;
    on_the_pad.vdata[0] = _V(-80.6 * RAD, 28.6 * RAD, 0.5);
    Sim().createVessel("Third", kProbeClass, on_the_pad);
    VESSEL& self = *first.iface;
    ReadoutWatch watch(Sim());
    Changes changes{&Sim(), &watch, second.iface};
    changes.tank = self.CreatePropellantResource(1000.0);
    changes.parent_point = self.CreateAttachment(false, _V(0, 0, 5), _V(0, 0, 1), _V(0, 1, 0), "P");
    changes.child_point =
        second.iface->CreateAttachment(true, _V(0, 0, -1), _V(0, 0, -1), _V(0, 1, 0), "P");
    ProbeLog& log = Log(first);
    log.in_frame_context = &changes;
    log.in_frame = [](VESSEL* probe, bool post_step, void* context) {
        Changes& c = *static_cast<Changes*>(context);
        if (c.next == std::size(kChanges) || kChanges[c.next].post_step != post_step) return;
        const Change& change = kChanges[c.next++];
        c.watch->check(std::string("before ") + change.name);
        change.make(*probe, c);
        c.watch->check(change.name);
    };
    while (changes.next < std::size(kChanges)) {
        Sim().step(kFrame);
        watch.check("between frames");
    }
    // A scenario read into the running simulation sets another date: the planet turns under
    // the vessels in space and carries the landed one along.
    Sim().loadScenarioText("BEGIN_ENVIRONMENT\n  Date MJD 60310.25\nEND_ENVIRONMENT\n");
    watch.check("date changed");
    watch.expectNoMismatch();
    EXPECT_GT(watch.landed(), 0);
    EXPECT_GT(watch.attached(), 0);
}

}  // namespace
}  // namespace physicstest
