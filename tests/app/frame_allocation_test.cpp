// The frame loop of steady flight allocates nothing: the host with the real modules and the
// control MFD redrawn, and what the program does after every frame (the extremes of the
// telemetry, the event watcher). Every heap allocation of the process is counted while the
// frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "flight_events.h"
#include "runtime/simulation.h"
#include "telemetry.h"
#include "ui/mfd_service.h"

// The replacements below hand out and take back malloc's memory, which the compiler, seeing free
// called in an operator delete, takes for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr double kStep = 0.02;  // [s]

TEST(FrameLoop, SteadyFlightAllocatesNothing) {
    const char* tree = std::getenv("ARVEX_TREE");
    ASSERT_NE(tree, nullptr);
    sim::Simulation simulation(tree);
    simulation.loadScenario("Arvex launch.scn");
    auto& mfds = simulation.service<sim::ui::MfdService>();
    mfds.openMode(MFD_LEFT, "Tessaron control", *simulation.findVessel("Arvex1"));
    mfds.pressButton(MFD_LEFT, 0);  // the launcher connected: its flight-data page
    // The extremes every frame; a sample at the start only.
    app::FlightRecorder recorder(1e-3, {"Arvex1"});
    const std::vector<const sim::HostVessel*> followed = {simulation.findVessel("Arvex1")};
    app::FlightWatcher watcher(simulation, "Arvex1");
    simulation.pressKey(OAPI_KEY_L, {OAPI_KEY_LCONTROL});  // autopilot on
    const auto frame = [&] {
        simulation.step(kStep);
        recorder.record(simulation.time(), followed, 0.0);
        EXPECT_TRUE(watcher.update().empty()) << "an event at t = " << simulation.time();
    };
    const auto flyUntil = [&](double time) {
        while (simulation.time() + 0.5 * kStep < time) {
            simulation.step(kStep);
            watcher.update();
        }
    };
    // Through the ascent with boosters and fairing on, then the coast with the boosters falling.
    for (const auto& [from, to] : {std::pair(30.0, 70.0), std::pair(300.0, 340.0)}) {
        flyUntil(from);
        recorder.record(simulation.time(), followed, 0.0);
        counting = true;
        while (simulation.time() + 0.5 * kStep < to) frame();
        counting = false;
        EXPECT_EQ(allocations, 0) << "from " << from << " s to " << to << " s";
        allocations = 0;
    }
}

}  // namespace
