// What a vessel knows about its motion relative to the planet's surface and air: the record
// behind the host's altitude, attitude, air-data and ground-speed read-outs.
#pragma once

#include "orbiter_api.h"
#include "physics/atmosphere.h"
#include "physics/earth.h"
#include "physics/rigid_body.h"

namespace sim::physics {

struct SurfaceRecord {
    earth::EquatorialPosition position;  // longitude, latitude, distance from the centre
    double altitude = 0.0;               // over the mean sphere [m]
    MATRIX3 R_planet = identity();       // planet frame → global axes, at the record's date
    MATRIX3 L2H = identity();            // planet frame → local horizon (east, up, north)
    double pitch = 0.0;                  // nose above the horizon [rad], -pi/2..pi/2
    double bank = 0.0;                   // [rad], -pi..pi, negative with the right side low
    double heading = 0.0;                // [rad], 0..2pi, 0 = north, pi/2 = east
    VECTOR3 groundspeed_N{};             // velocity over the rotating surface, global axes [m/s]
    VECTOR3 airspeed_N{};                // velocity through the air, global axes [m/s]
    VECTOR3 airspeed_B{};                // the same in vessel axes [m/s]
    double groundspeed = 0.0;            // [m/s]
    double airspeed = 0.0;               // [m/s]
    double aoa = 0.0;                    // angle of attack [rad], positive nose above the path
    double slip = 0.0;                   // [rad], positive when moving towards the -x side
    bool in_atmosphere = false;
    AtmosphereSample air;           // zero outside the atmosphere
    double dynamic_pressure = 0.0;  // [Pa]
    double mach = 0.0;
};

// The parts of a record, each worked out on its own: the physics of a step wants the place and
// the motion only, and most vessels never ask for their attitude. Each part writes all of its
// fields.
enum SurfacePart : unsigned {
    kSurfacePlace = 1,     // R_planet, position, altitude, the air there
    kSurfaceMotion = 2,    // ground and air velocity, dynamic pressure, Mach (after the place)
    kSurfaceAttitude = 4,  // L2H, pitch, bank, heading, aoa and slip (after place and motion)
    kWholeSurfaceRecord = kSurfacePlace | kSurfaceMotion | kSurfaceAttitude,
};

// The place of a vessel at r_N on the planet turned by R_planet.
void AddPlace(SurfaceRecord& rec, const VECTOR3& r_N, const MATRIX3& R_planet);
// The motion of a free-flying vessel in the state k (the wind is calm).
void AddFreeMotion(SurfaceRecord& rec, const Kinematics& k);
// A landed vessel's motion is frozen: all zero.
void AddFrozenMotion(SurfaceRecord& rec);
// The attitude of a free-flying vessel in the state k.
void AddFreeAttitude(SurfaceRecord& rec, const Kinematics& k);
// The attitude of a landed vessel: pitch and bank from the touchdown plane's upward normal up_B
// (vessel axes), the stored heading.
void AddLandedAttitude(SurfaceRecord& rec, double heading, const VECTOR3& up_B);

// The whole record of a free-flying vessel at the date mjd.
SurfaceRecord FreeFlightRecord(const RigidBody& body, double mjd);

// The whole record of a landed vessel, with the touchdown plane's upward normal up_B.
SurfaceRecord LandedRecord(const RigidBody& body, double mjd, const VECTOR3& up_B);

// Heading [rad] of a direction given in horizon axes (east, up, north): 0..2pi, 0 = north,
// pi/2 = east.
double CompassHeading(const VECTOR3& dir_H);

// Vessel axes → local horizon axes (east, up, north) for the record's position.
MATRIX3 VesselToHorizon(const SurfaceRecord& record, const MATRIX3& R);

}  // namespace sim::physics
