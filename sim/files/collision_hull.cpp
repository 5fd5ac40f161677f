/*
 * Reads a collision hull text file into touchdown points, counting lines so that every error names
 * the file and the line at fault. The first line gives the point count. Each following line is one
 * point, checked for its six required numbers, an optional seventh and finite values.
 */
#include "files/collision_hull.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/error.h"

namespace sim {

std::vector<TOUCHDOWNVTX> readCollisionHull(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw Error(path.string() + ": cannot read the collision hull");
    int lineNumber = 0;
    // fail builds the error but does not throw it. It captures lineNumber by reference, so the
    // message carries the line being read when it is called.
    auto fail = [&](const std::string& what) {
        return Error(path.string() + ":" + std::to_string(lineNumber) + ": " + what);
    };
    std::string line;
    ++lineNumber;
    long count = 0;
    // A first line that is missing, does not start with a number, or gives fewer than 3 points is
    // rejected before any point is read.
    if (!std::getline(in, line) || !(std::istringstream(line) >> count) || count < 3)
        throw fail("the first line must give the number of points, at least 3");
    std::vector<TOUCHDOWNVTX> points;
    // Reading stops once count points are in. Any lines after them are never looked at.
    while (static_cast<long>(points.size()) < count) {
        ++lineNumber;
        if (!std::getline(in, line))
            throw fail("the hull ends before its " + std::to_string(count) + " points");
        std::istringstream fields(line);
        TOUCHDOWNVTX p{};
        if (!(fields >> p.pos.x >> p.pos.y >> p.pos.z >> p.stiffness >> p.damping >> p.mu))
            throw fail("a point needs x y z stiffness damping mu [mu_lng]");
        // When the seventh field is absent or unreadable, mu_lng takes mu. For example, "0 0 1 1e5
        // 1e3 0.5" gives mu_lng 0.5.
        if (!(fields >> p.mu_lng)) p.mu_lng = p.mu;
        // The check runs after mu_lng is settled, so a defaulted mu_lng is covered along with the
        // rest.
        for (double v : {p.pos.x, p.pos.y, p.pos.z, p.stiffness, p.damping, p.mu, p.mu_lng}) {
            if (!std::isfinite(v)) throw fail("a value is not a finite number");
        }
        points.push_back(p);
    }
    return points;
}

}  // namespace sim
