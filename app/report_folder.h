// A run's report folder, built beside its final place and swapped in whole when the run ends:
// a report never mixes two runs, and a run that fails or is killed leaves the earlier report as
// it was. The place must be free, an empty folder or an earlier report of this program; any
// other folder is the user's own and is never replaced.
#pragma once

#include <filesystem>
#include <memory>

#include "files/temporary_files.h"

namespace app {

class ReportFolder {
  public:
    // Checks the place and makes the folder being built (and the folders above the place).
    // Throws sim::Error naming the place and the cause.
    explicit ReportFolder(const std::filesystem::path& target);

    const std::filesystem::path& target() const { return target_; }
    // Where files of the report go while the run lasts.
    const std::filesystem::path& building() const { return building_->path(); }
    // Where a file meant for `path` is written now: into the folder being built when `path` is
    // inside the report, else at `path` itself.
    std::filesystem::path placeOf(const std::filesystem::path& path) const;
    // The report takes its place; an earlier report there is removed.
    void commit();

  private:
    std::filesystem::path target_;
    std::unique_ptr<sim::Temporary> building_;
};

}  // namespace app
