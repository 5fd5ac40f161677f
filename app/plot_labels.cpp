/*
 * Estimates how wide text will be and places labels so they do not cover one another. placeInLanes
 * stacks labels beside vertical lines into the lowest lane whose extents leave a gap. placeNear
 * tries rings of positions around a point and checks each against every box already in the
 * caller's list, then adds the box it chooses. Both searches rest on Box's overlap and containment
 * tests.
 */
#include "plot_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {

namespace {

// Advance widths of DejaVu Sans, the sans-serif font Debian's browsers use, in em.
double advance(char c) {
    if (c == ' ') return 0.32;
    if (std::string_view("iljI.,:;'|!").find(c) != std::string_view::npos) return 0.28;
    if (std::string_view("frt()[]-/").find(c) != std::string_view::npos) return 0.42;
    if (std::string_view("mwMW%").find(c) != std::string_view::npos) return 1.0;
    if (c >= '0' && c <= '9') return 0.64;
    if (c >= 'A' && c <= 'Z') return 0.76;
    // Every other byte gets a typical lowercase width, including lowercase letters not listed
    // above and the lead byte of a non-ASCII character.
    return 0.62;
}

constexpr double kPlaceGap = 6.0;  // between a point and its label's nearest place [px]

}  // namespace

bool Box::overlaps(const Box& o) const {
    // The comparisons are strict, so boxes that only share an edge do not overlap: x 0 width 10
    // against x 10 gives 10 < 10, false.
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

bool Box::inside(const Box& a) const {
    // Shared edges count as inside, so a box exactly filling the area passes.
    return x >= a.x && y >= a.y && right() <= a.right() && bottom() <= a.bottom();
}

double textWidth(std::string_view text, double fontSize) {
    double em = 0.0;
    for (char c : text) {
        // A character of several bytes is counted once, by its first byte.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) em += advance(c);
    }
    return em * fontSize;
}

std::vector<LanePlace> placeInLanes(const std::vector<double>& lineX,
                                    const std::vector<double>& widths, double left, double right,
                                    double gap) {
    struct Extent {
        double from, to;
    };
    std::vector<std::vector<Extent>> lanes;
    std::vector<LanePlace> places;
    for (std::size_t i = 0; i < lineX.size(); ++i) {
        // Both candidates sit kLineToLabel from the line: for a line at 100 and a width of 40, the
        // right one spans 103..143 and the left one 57..97.
        const Extent onRight{lineX[i] + kLineToLabel, lineX[i] + kLineToLabel + widths[i]};
        const Extent onLeft{lineX[i] - kLineToLabel - widths[i], lineX[i] - kLineToLabel};
        std::vector<std::pair<Extent, bool>> sides;  // the extent, whether left of the line
        if (onRight.to <= right) sides.push_back({onRight, false});
        if (onLeft.from >= left) sides.push_back({onLeft, true});
        // When neither side fits between the bounds, the label still goes right of its line and
        // may pass `right`.
        if (sides.empty()) sides.push_back({onRight, false});
        const auto clear = [&](const std::vector<Extent>& lane, const Extent& e) {
            return std::all_of(lane.begin(), lane.end(), [&](const Extent& o) {
                // Two extents are clear of each other when at least `gap` separates them on one
                // side or the other.
                return e.to + gap <= o.from || o.to + gap <= e.from;
            });
        };
        // Lanes are tried from 0 upward, and a new empty lane is added when the search passes the
        // last one. An empty lane is clear for any extent, so the loop always ends. On each lane
        // the right side is tried before the left.
        for (int lane = 0;; ++lane) {
            if (static_cast<std::size_t>(lane) == lanes.size()) lanes.emplace_back();
            auto& taken = lanes[static_cast<std::size_t>(lane)];
            const auto side = std::find_if(sides.begin(), sides.end(),
                                           [&](const auto& s) { return clear(taken, s.first); });
            if (side == sides.end()) continue;
            taken.push_back(side->first);
            places.push_back({lane, side->second});
            break;
        }
    }
    return places;
}

Box placeNear(double px, double py, double width, double height, const Box& area,
              std::vector<Box>& taken) {
    // Right, left, then above and below, then the diagonals; each further out in turn.
    constexpr double kDirections[][2] = {{1, 0},  {-1, 0},  {0, -1}, {0, 1},
                                         {1, -1}, {-1, -1}, {1, 1},  {-1, 1}};
    std::optional<Box> fallback;
    // Rings at 6, 18, 36 and 60 px.
    for (double distance : {kPlaceGap, 3 * kPlaceGap, 6 * kPlaceGap, 10 * kPlaceGap}) {
        for (const auto& d : kDirections) {
            // The label's nearest edge or corner at `distance` from the point.
            const double x = d[0] > 0   ? px + distance
                             : d[0] < 0 ? px - distance - width
                                        : px - width / 2;
            const double y = d[1] > 0   ? py + distance
                             : d[1] < 0 ? py - distance - height
                                        : py - height / 2;
            const Box box{x, y, width, height};
            if (!box.inside(area)) continue;
            // The fallback is the first place inside the area, taken from the nearest ring in
            // direction order.
            if (!fallback) fallback = box;
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const Box& t) { return t.overlaps(box); })) {
                taken.push_back(box);
                return box;
            }
        }
    }
    // When no place at all lies inside the area, the label goes right of the point at the first
    // ring, even outside the area. Either way the box is recorded in `taken`.
    const Box box = fallback.value_or(Box{px + kPlaceGap, py - height / 2, width, height});
    taken.push_back(box);
    return box;
}

}  // namespace app
