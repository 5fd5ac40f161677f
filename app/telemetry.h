// The followed vessels' flights recorded at a fixed rate (for the CSV file and the plots), and the
// extremes of the first one's whole flight, taken on every frame. A vessel may join the
// recording when it appears (a booster at its separation) and leave it when it goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher.h"
#include "vessel/host_vessel.h"
#include "vessel_readout.h"

namespace app {

struct TelemetrySample {
    std::string name;                   // of the vessel, as followed
    double time = 0.0;                  // simulation time [s]
    std::optional<double> missionTime;  // since lift-off [s]
    VesselReadout vessel;
    double acceleration = 0.0;  // sensed (all forces but gravity) [m/s^2]
    // Over the mean sphere from where the first recorded vessel was at the start (the launch
    // site, for a run that starts on the pad) [m].
    double downrange = 0.0;
    std::optional<GuidanceReadout> guidance;
};

// One column of the telemetry: its CSV header (with the unit) and how to read it off a sample.
struct TelemetryColumn {
    std::string_view header;  // "altitude [m]"
    std::optional<double> (*value)(const TelemetrySample& sample);
};

const std::vector<TelemetryColumn>& telemetryColumns();

struct Extreme {
    double value = 0.0;
    double time = 0.0;  // when it occurred [s]
};

class FlightRecorder {
  public:
    // Samples the vessels of these names every 1 / sampleRate seconds of simulation time (at
    // most once a frame), in this order at each sample time.
    FlightRecorder(double sampleRate, std::vector<std::string> vessels);

    // After each frame (and once before the first): the followed vessels as they are now, in the
    // order of their names, nullptr for one that does not exist (yet, or any more). The extremes
    // take a few read-outs every frame; the whole sample is read only when one is due. Returns
    // how many samples were taken now: the last ones of samples().
    std::size_t record(double time, const std::vector<const sim::HostVessel*>& vessels,
                       std::optional<double> liftoffTime);

    const std::vector<std::string>& names() const { return names_; }
    const std::vector<TelemetrySample>& samples() const { return samples_; }
    // Whether the vessel of that place in names() has been recorded at all.
    bool recorded(std::size_t vessel) const { return tracks_[vessel].recorded; }
    // Of the first vessel.
    const Extreme& maxDynamicPressure() const { return tracks_.front().maxQ; }   // [Pa]
    const Extreme& maxAcceleration() const { return tracks_.front().maxAccel; }  // [m/s^2]

  private:
    // What the extremes follow from frame to frame.
    struct Motion {
        VECTOR3 position{};  // [m]
        VECTOR3 velocity{};  // [m/s]
    };
    struct Track {
        std::optional<Motion> previous;  // at the end of the frame before
        double previousTime = 0.0;
        bool recorded = false;
        Extreme maxQ;
        Extreme maxAccel;
    };

    double period_;  // [s]
    double nextSample_ = 0.0;
    std::vector<std::string> names_;
    std::vector<Track> tracks_;
    std::optional<VesselReadout> origin_;  // where the downrange distance counts from
    std::vector<TelemetrySample> samples_;
};

}  // namespace app
