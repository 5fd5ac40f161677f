// The two ways the liquid rocket boosters sit around the core stage: four boosters, or two on
// opposite sides. Everything that differs between the layouts is in these tables.
#pragma once

#include <cstddef>
#include <optional>

#include "orbitersdk.h"

struct BoosterMeshPlacement {
    VECTOR3 offset;  // mesh origin in the core's frame [m]
    // Turn of the whole mesh about rotationRef (mesh frame) and the z axis [rad], if any.
    std::optional<float> rotationAngle;
    VECTOR3 rotationRef;
};

// A booster as it becomes a vessel of its own at separation.
struct SeparatedBooster {
    const char* suffix;          // appended to the core's name
    VECTOR3 position;            // in the core's frame [m]
    std::optional<double> turn;  // about the booster's own z axis [deg]
};

// A layout's fixed table of entries of one kind.
template <typename T>
class LayoutTable {
  public:
    template <std::size_t N>
    constexpr LayoutTable(const T (&entries)[N]) : entries_(entries), size_(N) {}
    constexpr std::size_t size() const { return size_; }
    constexpr const T& operator[](std::size_t i) const { return entries_[i]; }
    constexpr const T* begin() const { return entries_; }
    constexpr const T* end() const { return entries_ + size_; }

  private:
    const T* entries_;
    std::size_t size_;
};

struct BoosterLayout {
    double thrust;           // all boosters together [N]
    double emptyMass;        // all boosters together [kg]
    double tankCapacity;     // shared booster propellant [kg]
    double propellantShare;  // part of the remaining propellant each separated booster gets
    LayoutTable<BoosterMeshPlacement> meshes;
    LayoutTable<VECTOR3> flames;          // fixed flame positions [m]
    LayoutTable<VECTOR3> exhaustStreams;  // on the booster engine [m]
    LayoutTable<VECTOR3> smokeStreams;    // [m]
    LayoutTable<VECTOR3> vapourStreams;   // [m]
    LayoutTable<SeparatedBooster> separated;
};

const BoosterLayout& BoosterLayoutFor(bool twoBoosterLayout);
