// The legacy aerodynamic model of vessels without airfoils: lift from the module's function of
// the angle of attack on the vessel's y cross section, the induced drag of that lift, and
// moments that turn the vessel into the airflow.
#pragma once

#include "physics/aero_model.h"
#include "vessel/vessel_records.h"

namespace sim::physics {

// Lift cl(α)·q·CS_y perpendicular to the airflow in the vertical plane, induced drag
// cl²/(π·A·e)·q·CS_y against it, both at the centre of gravity; pitch moment
// −scale_pitch·q·α, yaw moment scale_yaw·q·β and the elevator trim's −scale_trim·q·trim [N m].
void AddLegacyAeroLoad(Load& load, const LegacyAeroRecord& model, const Airflow& air,
                       const VECTOR3& cross_sections, double trim_level);

}  // namespace sim::physics
