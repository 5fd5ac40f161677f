#include "report_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "files/output_file.h"
#include "report.h"
#include "runtime/error.h"

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr mode_t kNewFolderMode = 0777;         // less the umask, as a folder made by mkdir()
constexpr std::size_t kIndexHeadLength = 4096;  // [bytes] of index.html that hold its head

// A folder this program wrote: its index names the program as its generator, or, written
// before it did, carries the title every report had.
bool isEarlierReport(const fs::path& folder) {
    std::ifstream index(folder / kReportIndex, std::ios::binary);
    std::string head(kIndexHeadLength, '\0');
    index.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(index.gcount()));
    return head.find(kReportGeneratorTag) != std::string::npos ||
           head.find(kReportTitleEnd) != std::string::npos;
}

mode_t newFolderMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return kNewFolderMode & ~mask;
}

[[noreturn]] void fail(const fs::path& path, std::string_view what, int error) {
    throw sim::Error(sim::systemError(path, what, error));
}

}  // namespace

ReportFolder::ReportFolder(const fs::path& target) {
    std::error_code ec;
    // A link to a folder: the folder it names is the place.
    target_ = target;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target_ = fs::weakly_canonical(target, ec);
        if (ec) fail(target, "cannot follow the link", ec.value());
    }
    if (fs::exists(target_, ec)) {
        if (!fs::is_directory(target_)) fail(target_, "cannot write the report there", ENOTDIR);
        if (!fs::is_empty(target_, ec) && !isEarlierReport(target_)) {
            throw sim::Error(target_.string() +
                             ": the folder holds files that are not a report of arvex-sim; "
                             "name a new folder or an earlier report, which is replaced");
        }
    }
    fs::create_directories(target_.parent_path(), ec);
    if (ec) fail(target_.parent_path(), "cannot make the folder", ec.value());
    std::string pattern = sim::temporaryPattern(target_);
    if (mkdtemp(pattern.data()) == nullptr) fail(target_, "cannot make a folder beside it", errno);
    building_ = std::make_unique<sim::Temporary>(pattern, sim::Temporary::Kind::folder);
    chmod(pattern.c_str(), newFolderMode());
}

fs::path ReportFolder::placeOf(const fs::path& path) const {
    const fs::path inside = path.lexically_relative(target_);
    if (inside.empty() || *inside.begin() == "..") return path;
    return building() / inside;
}

void ReportFolder::commit() {
    const fs::path built = building();
    if (!fs::exists(target_)) {
        if (std::rename(built.c_str(), target_.c_str()) != 0)
            fail(target_, "cannot put the report in place", errno);
        building_->keep();
        return;
    }
    // An earlier report: the two swap places at once, and the earlier one, now where the new
    // one was built, goes with the temporary.
    if (renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
        building_.reset();
        return;
    }
    if (errno != EINVAL) fail(target_, "cannot put the report in place", errno);
    // A file system that cannot swap: the earlier report is moved aside first.
    std::string aside = sim::temporaryPattern(target_);
    if (mkdtemp(aside.data()) == nullptr) fail(target_, "cannot make a folder beside it", errno);
    const sim::Temporary earlier(aside, sim::Temporary::Kind::folder);
    if (std::rename(target_.c_str(), aside.c_str()) != 0)
        fail(target_, "cannot move the earlier report aside", errno);
    if (std::rename(built.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        std::rename(aside.c_str(), target_.c_str());  // the earlier report back in its place
        fail(target_, "cannot put the report in place", error);
    }
    building_->keep();
}

}  // namespace app
