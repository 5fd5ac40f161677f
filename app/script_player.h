// Plays a script during a run: actions at a time become due then; actions after an event become
// due when the event first happens, plus their delay. Due actions run between frames, earliest
// first, and in file order among equals. Each action costs a logarithm of the script's length,
// so a million actions due together run in seconds.
#pragma once

#include <functional>
#include <map>
#include <queue>
#include <string_view>
#include <utility>
#include <vector>

#include "flight_events.h"
#include "script.h"
#include "script_host.h"

namespace app {

class ScriptPlayer {
  public:
    explicit ScriptPlayer(Script script);

    void eventHappened(const FlightEvent& event);
    // Runs the actions due at `now` [s], up to a "stop"; returns how many ran. A failing action
    // throws sim::Error "<file>:<line>: <what>".
    int runDue(double now, ScriptHost& host);
    // Actions that have not run, in file order.
    std::vector<const ScriptAction*> unplayed() const;
    const std::string& file() const { return script_.file; }

  private:
    using Due = std::pair<double, std::size_t>;  // [s], the action's place in the file

    Script script_;
    std::vector<bool> done_;  // by place in the file
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
    // Actions waiting for an event's first occurrence, by event name, in file order.
    std::map<std::string_view, std::vector<std::size_t>> waiting_;
};

}  // namespace app
