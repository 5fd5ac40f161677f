// Collision hull files (the "CollisionHull" item of a class configuration): the number of
// points on the first line, at least 3, then one point per line,
// "x y z stiffness damping mu [mu_lng]" (mu_lng defaults to mu).
#pragma once

#include <filesystem>
#include <vector>

#include "orbiter_api.h"

namespace sim {

// Throws sim::Error "<file>:<line>: <what>" for a file that cannot be read or a bad line.
std::vector<TOUCHDOWNVTX> readCollisionHull(const std::filesystem::path& path);

}  // namespace sim
