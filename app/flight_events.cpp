/*
 * Turns changes between looks at the simulation into named flight events. FlightWatcher keeps the
 * tracked vessel's last guidance phase, autopilot and ground state, plus a map of every vessel
 * seen, keyed by handle. update() compares the present against this state, reports each change
 * through add(), and then stores the new state. add() merges same-named events from one look and
 * resolves each name to its entry in kEventTypes.
 */
#include "flight_events.h"

#include <algorithm>

#include "files/text.h"
#include "flight_computer.h"  // the guidance's phases and roll altitude
#include "launcher.h"
#include "nearest_name.h"

namespace app {

namespace {

// The last component of a class name: "Arvex//Misc//Arvex-LRB" → "Arvex-LRB".
std::string_view classLeaf(std::string_view className) {
    // Trailing separators are removed first, so "A/B/" gives "B" rather than an empty name.
    while (!className.empty() && (className.back() == '/' || className.back() == '\\')) {
        className.remove_suffix(1);
    }
    const auto slash = className.find_last_of("/\\");
    return slash == std::string_view::npos ? className : className.substr(slash + 1);
}

std::string normalisedEventName(std::string_view name) {
    // " Autopilot-Off " becomes "autopilot off"; matching applies this to both sides.
    std::string out = sim::text::toLower(sim::text::trim(name));
    std::replace(out.begin(), out.end(), '-', ' ');
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// A variable drag element is how the booster's parachute reaches the host.
bool parachuteOpening(const sim::HostVessel& vessel) {
    // Any element whose drag is set and positive counts, so the parachute is reported at its first
    // non-zero drag.
    return std::any_of(vessel.dragElements.begin(), vessel.dragElements.end(),
                       [](const sim::DragElementRecord& e) { return e.drag && *e.drag > 0.0; });
}

// The event names of the guidance phases entered.
constexpr std::array<std::string_view, 5> kPhaseEvents = {"", "liftoff", "pitch program", "MECO",
                                                          "circularisation"};

}  // namespace

FlightWatcher::PartKind FlightWatcher::kindOf(std::string_view className) {
    const std::string_view leaf = classLeaf(className);
    // Compared case-insensitively, on the last path component only.
    if (sim::text::equalsNoCase(leaf, "Arvex-LRB")) return PartKind::Booster;
    if (sim::text::equalsNoCase(leaf, "Arvex-Fairing")) return PartKind::FairingHalf;
    return PartKind::Other;
}

bool isMilestone(std::string_view eventName) {
    for (std::string_view m : {"liftoff", "pitch program", "booster separation", "fairing jettison",
                               "MECO", "circularisation", "autopilot off", "payload release"}) {
        // An exact, case-sensitive comparison with the catalogue spelling.
        if (eventName == m) return true;
    }
    return false;
}

std::string FlightEvent::subjectText() const {
    std::string text;
    for (const std::string& s : subjects) text += (text.empty() ? "" : ", ") + s;
    return text;
}

const EventType* findEventType(std::string_view name) {
    const std::string wanted = normalisedEventName(name);
    for (const EventType& type : kEventTypes) {
        // A linear scan that normalises both sides; the returned pointer points into the static
        // catalogue.
        if (normalisedEventName(type.name) == wanted) return &type;
    }
    return nullptr;
}

std::string unknownEventMessage(std::string_view name) {
    std::vector<std::string_view> names;
    std::string list;
    for (const EventType& type : kEventTypes) {
        names.push_back(type.name);
        list += (list.empty() ? "" : ", ") + std::string(type.name);
    }
    // The suggestion is computed from the normalised input against the catalogue names as spelled.
    const auto nearest = nearestName(normalisedEventName(name), names);
    return sim::text::quoted(name) + " is not a flight event" +
           (nearest ? "; did you mean \"" + std::string(*nearest) + "\"?" : "") +
           " (events: " + list + ")";
}

FlightWatcher::FlightWatcher(sim::Simulation& simulation, std::string tracked)
    : simulation_(simulation), tracked_(simulation, std::move(tracked)) {
    // What the scenario starts with is the baseline, not news.
    std::vector<FlightEvent> ignored;
    // Registers every vessel already present in known_; the events this produces are discarded.
    watchVessels(ignored);
    if (const sim::HostVessel* vessel = tracked_.find()) {
        trackedLanded_ = vessel->body.landed;
        // A vessel already airborne, or a guidance past idle, means liftoff has already happened
        // and must not be reported later.
        liftoffSeen_ = !trackedLanded_;
        if (auto guidance = readGuidanceState(*vessel)) {
            phase_ = guidance->phase;
            engaged_ = guidance->autopilotEngaged;
            liftoffSeen_ = liftoffSeen_ || guidance->phase > kPhaseIdle;
            // The roll counts as seen once the guidance is beyond vertical rise or the vessel is
            // already above the roll altitude.
            rollSeen_ = guidance->phase > kPhaseVerticalRise ||
                        vessel->iface->GetAltitude() > kRollProgramStartAltitude;
        }
    }
}

std::vector<FlightEvent> FlightWatcher::update() {
    std::vector<FlightEvent> events;
    // Guidance is checked first and vessels second, into one list, so a frame's events keep this
    // order and same-named events from both merge.
    watchGuidance(events);
    watchVessels(events);
    return events;
}

void FlightWatcher::add(std::vector<FlightEvent>& events, std::string_view name,
                        const std::string& subject) {
    if (name == "liftoff") {
        // Liftoff is reported at most once per watcher, whether the ground contact or the guidance
        // phase noticed it first.
        if (liftoffSeen_) return;
        liftoffSeen_ = true;
    }
    // Parts that leave together are one event.
    auto same = std::find_if(events.begin(), events.end(),
                             [&](const FlightEvent& e) { return e.name == name; });
    // For example, two boosters appearing in one look give one "booster separation" whose subjects
    // list both vessels.
    if (same != events.end()) {
        same->subjects.push_back(subject);
        return;
    }
    // The stored name is the catalogue's string_view, so it stays valid after the caller's string
    // is gone; every name passed here is in kEventTypes.
    events.push_back({findEventType(name)->name, simulation_.time(), {subject}});
}

void FlightWatcher::watchGuidance(std::vector<FlightEvent>& events) {
    const sim::HostVessel* vessel = tracked_.find();
    if (vessel == nullptr) return;
    // Only the landed-to-airborne transition counts; trackedLanded_ is updated whether or not the
    // guidance state can be read.
    if (trackedLanded_ && !vessel->body.landed) add(events, "liftoff", tracked_.name());
    trackedLanded_ = vessel->body.landed;

    const auto guidance = readGuidanceState(*vessel);
    if (!guidance) return;
    if (guidance->autopilotEngaged && !engaged_) add(events, "autopilot on", tracked_.name());
    // Every phase passed since the last look is reported in order: going from phase 1 to phase 3
    // gives "pitch program" and then "MECO".
    for (int p = phase_.value_or(kPhaseIdle) + 1; p <= guidance->phase; ++p) {
        add(events, kPhaseEvents[static_cast<std::size_t>(p)], tracked_.name());
    }
    if (guidance->phase == kPhaseVerticalRise && !rollSeen_ &&
        vessel->iface->GetAltitude() > kRollProgramStartAltitude) {
        rollSeen_ = true;
        add(events, "roll program", tracked_.name());
    }
    // Checked after the phases, so a final phase and the disengagement seen in one look come out
    // in that order.
    if (!guidance->autopilotEngaged && engaged_) add(events, "autopilot off", tracked_.name());
    if (guidance->phase == kPhaseIdle) rollSeen_ = false;  // a new engagement lifts off anew
    phase_ = guidance->phase;
    engaged_ = guidance->autopilotEngaged;
}

void FlightWatcher::watchVessels(std::vector<FlightEvent>& events) {
    // Each look gets a new stamp; any known vessel not stamped during this look is gone.
    const std::uint64_t look = ++looks_;
    for (std::size_t i = 0; i < simulation_.vesselCount(); ++i) {
        const sim::HostVessel& vessel = simulation_.vessel(i);
        // A vessel being deleted is treated as absent, so its removal is reported in this look.
        if (vessel.markedForDeletion()) continue;
        const bool attached = vessel.attachedTo() != nullptr;
        auto [it, isNew] = known_.try_emplace(vessel.handle);
        Known& known = it->second;
        if (isNew) {
            known = {vessel.name, kindOf(vessel.className), attached, vessel.body.landed, false};
            add(events,
                known.kind == PartKind::Booster       ? "booster separation"
                : known.kind == PartKind::FairingHalf ? "fairing jettison"
                                                      : "vessel created",
                vessel.name);
        }
        known.lastSeen = look;
        // Reported on the attached-to-free transition; a vessel that first appears already free
        // gives no release.
        if (known.attached && !attached) add(events, "payload release", vessel.name);
        known.attached = attached;
        if (known.kind == PartKind::Booster) {
            if (!known.parachute && parachuteOpening(vessel)) {
                known.parachute = true;
                add(events, "booster parachute", vessel.name);
            }
            // Reported each time a booster goes from airborne to landed.
            if (!known.landed && vessel.body.landed) add(events, "booster touchdown", vessel.name);
        }
        known.landed = vessel.body.landed;
    }
    for (auto it = known_.begin(); it != known_.end();) {
        if (it->second.lastSeen == look) {
            ++it;
            continue;
        }
        add(events,
            it->second.kind == PartKind::FairingHalf ? "fairing half removed" : "vessel deleted",
            it->second.name);
        // erase returns the next entry, which keeps the loop valid while it removes entries.
        it = known_.erase(it);
    }
}

}  // namespace app
