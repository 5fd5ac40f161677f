// The "Tessaron control" MFD of the active simulation, worked as a pilot would: each action is
// followed by the host serving what the mode asked for, as at the end of a frame.
#pragma once

#include <string>
#include <vector>

#include "ui/input_box.h"
#include "ui/mfd_service.h"

namespace support {

// Buttons of the flight-data page.
inline constexpr int kPLD = 0, kAPA = 2, kHDG = 3, kGDM = 4, kLCH = 5, kFIR = 7, kSEL = 11;
// Buttons of the selection page; the launchers listed are on the buttons from 0 on.
inline constexpr int kENT = 5, kRebuild = 10, kRTN = 11;

sim::ui::MfdService& Mfds();
sim::ui::InputBoxService& Box();

void Open(sim::HostVessel& vessel, int mfd = MFD_LEFT);
// Presses a button; returns whether the mode took it.
bool Press(int button, int mfd = MFD_LEFT);
// Confirms text in the open input box; returns whether the box closed.
bool Type(const std::string& text);

const sim::ui::DisplayList& Draw(int mfd = MFD_LEFT);   // drawn now
const sim::ui::DisplayList& Shown(int mfd = MFD_LEFT);  // as last drawn
std::vector<std::string> Labels(int mfd = MFD_LEFT);
std::vector<std::string> Texts(const sim::ui::DisplayList& list);
// The item showing exactly `text`, or nullptr.
const sim::ui::TextItem* Find(const sim::ui::DisplayList& list, const std::string& text);

}  // namespace support
