// Physical parameters a module sets on its vessel.
#include <array>
#include <cmath>
#include <vector>

#include "runtime/world.h"
#include "vessel/host_vessel.h"
#include "vessel/module_values.h"

void VESSEL::SetSize(double size) const {
    if (sim::takeFinite(*vessel, {"SetSize"}, {size})) vessel->size = size;
}
double VESSEL::GetSize() const {
    return vessel->size;
}
void VESSEL::SetClipRadius(double rad) const {
    vessel->clipRadius = rad;
}
double VESSEL::GetClipRadius() const {
    return vessel->clipRadius > 0.0 ? vessel->clipRadius : vessel->size;
}
void VESSEL::SetEmptyMass(double m) const {
    if (sim::takeMass(*vessel, {"SetEmptyMass"}, m, false)) vessel->emptyMass = m;
}
double VESSEL::GetEmptyMass() const {
    return vessel->emptyMass;
}
double VESSEL::GetMass() const {
    return vessel->mass();
}

void VESSEL::SetPMI(const VECTOR3& pmi) const {
    if (!sim::takeFinite(*vessel, {"SetPMI"}, pmi)) return;
    vessel->pmi = pmi;
    vessel->pmiSet = true;
}

void VESSEL::GetPMI(VECTOR3& pmi) const {
    pmi = vessel->effectivePmi();
}
void VESSEL::SetCrossSections(const VECTOR3& cs) const {
    if (sim::takeFinite(*vessel, {"SetCrossSections"}, cs)) vessel->crossSections = cs;
}
void VESSEL::GetCrossSections(VECTOR3& cs) const {
    cs = vessel->crossSections;
}
void VESSEL::SetRotDrag(const VECTOR3& rd) const {
    if (sim::takeFinite(*vessel, {"SetRotDrag"}, rd)) vessel->rotDrag = rd;
}
void VESSEL::GetRotDrag(VECTOR3& rd) const {
    rd = vessel->rotDrag;
}

void VESSEL::SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const {
    if (!sim::takeFinite(*vessel, {"SetCW"}, {cw_z_pos, cw_z_neg, cw_x, cw_y})) return;
    vessel->cw = {cw_z_pos, cw_z_neg, cw_x, cw_y};
}

// A contact hull beyond the range of numbers (a module turning an absurd offset into single
// precision gives infinite points), or far beyond any vessel, would place the vessel nowhere or
// beyond any flight, and its saved scenario could not be read back to the same state: the host
// keeps the points it had and says so.
void VESSEL::SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const {
    const std::array points = {pt1, pt2, pt3};
    if (sim::takeTouchdownPoints(*vessel, {"SetTouchdownPoints"}, points))
        vessel->setThreePointTouchdown(pt1, pt2, pt3);
}

void VESSEL::SetTouchdownPoints(const TOUCHDOWNVTX* tdvtx, DWORD ntdvtx) const {
    // The host needs at least three points for the contact plane.
    if (tdvtx == nullptr || ntdvtx < 3) return;
    std::vector<VECTOR3> points;
    for (DWORD i = 0; i < ntdvtx; ++i) points.push_back(tdvtx[i].pos);
    if (!sim::takeTouchdownPoints(*vessel, {"SetTouchdownPoints"}, points)) return;
    vessel->touchdownPoints.assign(tdvtx, tdvtx + ntdvtx);
}

double VESSEL::GetCOG_elev() const {
    const auto& p = vessel->touchdownPoints;
    const VECTOR3 mid = (p[1].pos + p[2].pos) * 0.5;
    const VECTOR3 normal = crossp(p[0].pos - mid, p[2].pos - p[1].pos);
    const double n = length(normal);
    // Distance of the origin (the centre of gravity) from the plane through the first three points.
    return n > 0.0 ? std::fabs(dotp(p[0].pos, normal)) / n : 0.0;
}

void VESSEL::SetSurfaceFrictionCoeff(double mu_lng, double mu_lat) const {
    vessel->frictionLongitudinal = mu_lng;
    vessel->frictionLateral = mu_lat;
    for (TOUCHDOWNVTX& point : vessel->touchdownPoints) {
        point.mu_lng = mu_lng;
        point.mu = mu_lat;
    }
}

// The older form of touchdown points: a triangle under the centre of gravity at height h, as
// wide and long as the vessel.
void VESSEL::SetCOG_elev(double h) const {
    if (!std::isfinite(h)) return;
    const double r = vessel->size;
    vessel->setThreePointTouchdown(_V(0, -h, r), _V(-r, -h, -r / 2), _V(r, -h, -r / 2));
}

void VESSEL::SetCameraOffset(const VECTOR3& co) const {
    vessel->cameraOffset = co;
}
void VESSEL::GetCameraOffset(VECTOR3& co) const {
    co = vessel->cameraOffset;
}
void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd) const {
    SetCameraDefaultDirection(cd, 0.0);
}

void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd, double tilt) const {
    vessel->cameraDirection = cd;
    vessel->cameraTilt = tilt;
}

void VESSEL::GetCameraDefaultDirection(VECTOR3& cd) const {
    cd = vessel->cameraDirection;
}

void VESSEL::AddForce(const VECTOR3& F, const VECTOR3& r) const {
    vessel->extraForces.push_back({F, r});
}
