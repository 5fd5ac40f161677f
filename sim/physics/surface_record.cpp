/*
 * Fills a SurfaceRecord in stages. AddPlace fixes the planet rotation, equatorial position,
 * altitude and air sample. The motion stage then reads that position and air, and the attitude
 * stage reads the position and the vessel-axis airspeed. FreeFlightRecord and LandedRecord run the
 * stages in that order, choosing the free or landed variant. A landed record has zero motion and
 * takes its heading from the body's stored value.
 */
#include "physics/surface_record.h"

#include <cmath>

#include "physics/rotation.h"

namespace sim::physics {
namespace {

constexpr double kLevelTolerance = 1e-4;  // below this the horizon components count as zero

// Heading of the nose, or of the vessel's belly (-y) when the nose points straight up or down.
double Heading(const MATRIX3& to_horizon) {
    VECTOR3 f = mul(to_horizon, _V(0, 0, 1));
    // With the nose within tolerance of vertical, its horizontal parts vanish and atan2 would give
    // an arbitrary heading, so the belly direction is used.
    if (std::fabs(f.x) <= kLevelTolerance && std::fabs(f.z) <= kLevelTolerance)
        f = mul(to_horizon, _V(0, -1, 0));
    return CompassHeading(f);
}

}  // namespace

double CompassHeading(const VECTOR3& dir_H) {
    const double angle = std::atan2(dir_H.x, dir_H.z);
    if (angle >= 0.0) return angle;
    // A hair west of north must not round up to a full turn.
    const double wrapped = angle + PI2;
    // Example: an angle of -1e-17 plus 2pi rounds to exactly 2pi in double, so 0 is returned and
    // the result stays below a full turn.
    return wrapped < PI2 ? wrapped : 0.0;
}

MATRIX3 VesselToHorizon(const SurfaceRecord& record, const MATRIX3& R) {
    return mul(record.L2H, mul(Transpose(record.R_planet), R));
}

void AddPlace(SurfaceRecord& rec, const VECTOR3& r_N, const MATRIX3& R_planet) {
    rec.R_planet = R_planet;
    // tmul applies the transpose, turning the global position into planet axes before conversion.
    rec.position = earth::ToEquatorial(tmul(rec.R_planet, r_N));
    rec.altitude = rec.position.radius - earth::kRadius;
    rec.in_atmosphere = InsideAtmosphere(rec.altitude);
    rec.air = SampleAtmosphere(rec.altitude);
}

void AddFreeMotion(SurfaceRecord& rec, const Kinematics& k) {
    rec.groundspeed_N = k.v_N - mul(rec.R_planet, earth::SurfaceVelocity(rec.position));
    rec.airspeed_N = rec.groundspeed_N;
    rec.airspeed_B = tmul(k.R, rec.airspeed_N);
    rec.groundspeed = length(rec.groundspeed_N);
    rec.airspeed = rec.groundspeed;
    rec.dynamic_pressure =
        rec.in_atmosphere ? 0.5 * rec.air.density * rec.airspeed * rec.airspeed : 0.0;
    rec.mach = rec.in_atmosphere ? rec.airspeed / rec.air.speed_of_sound : 0.0;
}

void AddFrozenMotion(SurfaceRecord& rec) {
    rec.groundspeed_N = rec.airspeed_N = rec.airspeed_B = _V(0, 0, 0);
    rec.groundspeed = rec.airspeed = rec.dynamic_pressure = rec.mach = 0.0;
}

void AddFreeAttitude(SurfaceRecord& rec, const Kinematics& k) {
    rec.L2H = earth::HorizonMatrix(rec.position);
    const VECTOR3 up_B = unit(tmul(k.R, k.r_N));
    // up_B is the local vertical in vessel axes; its z part is the sine of the nose's elevation.
    rec.pitch = std::asin(std::fmax(-1.0, std::fmin(1.0, up_B.z)));
    // When up lies along the nose, atan2 of two near-zero parts would be noise, so bank is set to
    // 0.
    rec.bank = std::fabs(up_B.x) <= kLevelTolerance && std::fabs(up_B.y) <= kLevelTolerance
                   ? 0.0
                   : std::atan2(up_B.x, up_B.y);
    rec.heading = Heading(VesselToHorizon(rec, k.R));
    rec.aoa = std::atan2(-rec.airspeed_B.y, rec.airspeed_B.z);
    rec.slip = std::atan2(-rec.airspeed_B.x, rec.airspeed_B.z);
}

void AddLandedAttitude(SurfaceRecord& rec, double heading, const VECTOR3& up_B) {
    rec.L2H = earth::HorizonMatrix(rec.position);
    rec.pitch = std::atan2(up_B.z, up_B.y);
    rec.bank = std::atan2(up_B.x, up_B.y);
    rec.heading = heading;
    rec.aoa = rec.slip = 0.0;
}

SurfaceRecord FreeFlightRecord(const RigidBody& body, double mjd) {
    SurfaceRecord rec;
    AddPlace(rec, body.r_N, earth::PlanetRotation(mjd));
    AddFreeMotion(rec, body);
    AddFreeAttitude(rec, body);
    return rec;
}

SurfaceRecord LandedRecord(const RigidBody& body, double mjd, const VECTOR3& up_B) {
    SurfaceRecord rec;
    AddPlace(rec, body.r_N, earth::PlanetRotation(mjd));
    AddFrozenMotion(rec);
    AddLandedAttitude(rec, body.surface.heading, up_B);
    return rec;
}

}  // namespace sim::physics
