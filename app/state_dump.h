// The JSON state dump: every vessel's host-side state at one moment, as documented in
// docs/state-dump.md.
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/simulation.h"

namespace app {

// Names and other texts are bytes; those that are not UTF-8 are written as Latin-1 characters
// (sim::text::validUtf8), so no name can make the dump fail.
nlohmann::json stateDump(sim::Simulation& simulation);
// The dump as the files hold it: indented, one line at the end.
std::string stateDumpText(sim::Simulation& simulation);

}  // namespace app
