// `arvex-sim scenarios`: the scenarios of a runtime tree with their descriptions.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Every scenario below <tree>/Scenarios, by the name `arvex-sim run` takes, each followed by
// its description; a scenario that cannot be read says why in place of one.
std::string scenarioList(const std::filesystem::path& tree);

}  // namespace app
