// A module file checked before the dynamic loader maps it. The loader trusts the offsets in the
// file's headers: a file cut short (a half-copied install) maps pages past its end, and the
// first touch of one ends the process with SIGBUS. A file whose headers point past its end, or
// that is no shared library of this machine, is refused instead, as any module that cannot be
// loaded.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sim {

// Why the file cannot be loaded as a shared library, or nothing when its headers are whole (or
// it cannot be opened: the loader says why).
std::optional<std::string> libraryFileProblem(const std::filesystem::path& path);

}  // namespace sim
