/*
 * Schedules a parsed script's actions on one min-heap ordered by (due time, place in the file).
 * Timed actions enter the heap at construction, while event-bound ones wait by event name until
 * eventHappened moves them in. runDue then pops and runs what is due each frame, and done_ records
 * what ran.
 */
#include "script_player.h"

#include "runtime/error.h"
#include "script_verbs.h"

namespace app {

namespace {

// Times a frame is meant to reach exactly (at 12.3 with steps of 0.02) count as reached.
constexpr double kTimeTolerance = 1e-6;  // [s]

}  // namespace

ScriptPlayer::ScriptPlayer(Script script)
    : script_(std::move(script)), done_(script_.actions.size(), false) {
    for (std::size_t i = 0; i < script_.actions.size(); ++i) {
        const ScriptTrigger& trigger = script_.actions[i].trigger;
        if (trigger.at) {
            due_.push({*trigger.at, i});
        } else {
            // Parsing gives every action either a time or an event, so trigger.after is set here.
            waiting_[trigger.after->name].push_back(i);
        }
    }
}

void ScriptPlayer::eventHappened(const FlightEvent& event) {
    const auto waiting = waiting_.find(event.name);
    if (waiting == waiting_.end()) return;
    for (const std::size_t i : waiting->second)
        due_.push({event.time + script_.actions[i].trigger.delay, i});
    waiting_.erase(waiting);  // later occurrences make nothing due
}

int ScriptPlayer::runDue(double now, ScriptHost& host) {
    int ran = 0;
    while (!due_.empty() && due_.top().first <= now + kTimeTolerance) {
        const std::size_t i = due_.top().second;
        // The action is popped and marked done before it runs, so one that throws still counts as
        // played and cannot run twice.
        due_.pop();
        ++ran;
        done_[i] = true;
        const ScriptAction& action = script_.actions[i];
        const ScriptVerb* verb = findScriptVerb(action.verb);
        try {
            verb->run(host, action.args);
        } catch (const sim::Error& e) {
            throw sim::Error(script_.file + ":" + std::to_string(action.line) + ": " + e.what());
        }
        // Actions due at the same moment after a stop stay in the heap.
        if (action.verb == "stop") break;
    }
    return ran;
}

std::vector<const ScriptAction*> ScriptPlayer::unplayed() const {
    std::vector<const ScriptAction*> out;
    for (std::size_t i = 0; i < script_.actions.size(); ++i) {
        if (!done_[i]) out.push_back(&script_.actions[i]);
    }
    return out;
}

}  // namespace app
