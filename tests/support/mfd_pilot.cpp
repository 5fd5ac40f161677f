/*
 * Drives the MFD and input-box services of whichever simulation is current. Each action is
 * followed by a refresh, so the display reflects what the mode requested. Draw forces a fresh
 * drawing, while Shown and Labels read what the display last held.
 */
#include "support/mfd_pilot.h"

#include <stdexcept>

#include "runtime/simulation.h"
#include "support/names.h"

namespace support {

namespace {

sim::Simulation& Active() {
    sim::Simulation* simulation = sim::Simulation::current();
    // Helpers called with no simulation running throw rather than dereference null.
    if (simulation == nullptr) throw std::runtime_error("no simulation is running");
    return *simulation;
}

}  // namespace

sim::ui::MfdService& Mfds() {
    return Active().service<sim::ui::MfdService>();
}

sim::ui::InputBoxService& Box() {
    return Active().service<sim::ui::InputBoxService>();
}

void Open(sim::HostVessel& vessel, int mfd) {
    Mfds().openMode(mfd, kMfdMode, vessel);
    Mfds().refresh();
}

bool Press(int button, int mfd) {
    // The mode's answer is taken before the refresh and returned afterwards.
    const bool consumed = Mfds().pressButton(mfd, button);
    Mfds().refresh();
    return consumed;
}

bool Type(const std::string& text) {
    const bool closed = Box().enter(text);
    Mfds().refresh();
    return closed;
}

const sim::ui::DisplayList& Draw(int mfd) {
    return Mfds().redraw(mfd);
}

const sim::ui::DisplayList& Shown(int mfd) {
    return Mfds().display(mfd).displayList();
}

std::vector<std::string> Labels(int mfd) {
    const auto& labels = Mfds().display(mfd).buttonLabels();
    return {labels.begin(), labels.end()};
}

std::vector<std::string> Texts(const sim::ui::DisplayList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list) texts.push_back(item.text);
    return texts;
}

// Returns the first item with exactly this text. The pointer stays valid only while the list is
// left unchanged.
const sim::ui::TextItem* Find(const sim::ui::DisplayList& list, const std::string& text) {
    for (const auto& item : list) {
        if (item.text == text) return &item;
    }
    return nullptr;
}

}  // namespace support
