// Saving where the file cannot be written: a clear error naming the file and its cause, and
// nothing lost — an earlier file at the place stays as it was, and no half-written file is left
// behind. Saving where the user points: through links, into pipes, beside another writer.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include "files/output_file.h"
#include "reliability_tree.h"

namespace reliability {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char kEarlierSave[] = "the earlier save\n";

// Files of this process may grow to `bytes` only, as on a full disk: a longer write fails.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

class Saving : public ReliabilityTree {
  protected:
    Saving() { Load(LaunchScenario(), "launch.scn"); }

    // The error of saving to `target`, which must name it and the system's cause on one line.
    void ExpectRefused(const fs::path& target, const char* cause) {
        try {
            Sim().saveScenario(target);
            ADD_FAILURE() << "saved to " << target;
        } catch (const sim::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(target.string()));
            EXPECT_THAT(e.what(), HasSubstr(cause));
            EXPECT_THAT(e.what(), Not(HasSubstr("Success")));
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }

    // Files and folders whose names start with a dot: what a writer makes beside its target.
    std::vector<std::string> Temporaries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '.') names.push_back(name);
        }
        return names;
    }

    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            names.push_back(entry.path().lexically_relative(root).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Saving, IntoAFolderThatCannotExistIsRefusedAndWritesNothing) {
    Write("occupied", kEarlierSave);
    const std::vector<std::string> before = Files();
    ExpectRefused(root / "occupied" / "saved.scn", "Not a directory");  // a file in its place
    EXPECT_EQ(ReadFile(root / "occupied"), kEarlierSave);
    EXPECT_EQ(Files(), before);
}

TEST_F(Saving, OverAFolderIsRefusedAndLeavesIt) {
    fs::create_directories(root / "saved.scn" / "inside");
    const std::vector<std::string> before = Files();
    ExpectRefused(root / "saved.scn", "Is a directory");
    EXPECT_EQ(Files(), before);
}

TEST_F(Saving, OnAFullDiskIsRefusedAndKeepsTheEarlierFile) {
    Write("saved.scn", kEarlierSave);
    const std::vector<std::string> before = Files();
    {
        const FileSizeLimit fullDisk(sizeof kEarlierSave);
        ExpectRefused(root / "saved.scn", "File too large");
    }
    EXPECT_EQ(ReadFile(root / "saved.scn"), kEarlierSave);
    EXPECT_EQ(Files(), before);

    Sim().saveScenario(root / "saved.scn");  // with room again
    EXPECT_EQ(ReadFile(root / "saved.scn"), Sim().saveScenarioText());
}

// Two writers of the same file at once (two runs saving to one place) each write it whole:
// the file holds one of them entirely, and neither fails. They once shared one temporary name,
// and the loser reported "cannot write the file: Success".
TEST_F(Saving, TwoWritersOfOneFileAtOnceEachWriteItWhole) {
    const fs::path target = root / "saved.scn";
    const std::string first(100000, 'a'), second(50000, 'b');
    sim::OutputFile one(target), other(target);
    one.write(first);
    one.flush();
    other.write(second);
    other.commit();
    EXPECT_EQ(ReadFile(target), second);
    one.commit();
    EXPECT_EQ(ReadFile(target), first);
    EXPECT_THAT(Temporaries(), IsEmpty());
}

// A link stays a link: the file it names gets the save, also when that file is not there yet.
TEST_F(Saving, ThroughALinkReplacesTheFileItNames) {
    Write("flights/real.scn", kEarlierSave);
    fs::create_symlink("flights/real.scn", root / "saved.scn");
    fs::create_symlink("flights/new.scn", root / "dangling.scn");
    Sim().saveScenario(root / "saved.scn");
    Sim().saveScenario(root / "dangling.scn");
    for (const char* link : {"saved.scn", "dangling.scn"}) {
        EXPECT_TRUE(fs::is_symlink(root / link)) << link;
        EXPECT_EQ(ReadFile(root / link), Sim().saveScenarioText()) << link;
    }
    EXPECT_THAT(Temporaries(), IsEmpty());
}

// A named pipe is written into, not replaced by a file (a program reading the save as it comes).
TEST_F(Saving, IntoANamedPipeWritesThroughIt) {
    const fs::path pipe = root / "saves";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(pipe); });
    Sim().saveScenario(pipe);
    reader.join();
    EXPECT_EQ(received, Sim().saveScenarioText());
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// The replaced file keeps its permissions; a new one gets what any new file gets.
TEST_F(Saving, KeepsThePermissionsOfTheFileItReplaces) {
    Write("private.scn", kEarlierSave);
    fs::permissions(root / "private.scn", fs::perms::owner_read | fs::perms::owner_write);
    Sim().saveScenario(root / "private.scn");
    EXPECT_EQ(fs::status(root / "private.scn").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    const mode_t mask = umask(022);
    Sim().saveScenario(root / "new.scn");
    umask(mask);
    EXPECT_EQ(static_cast<int>(fs::status(root / "new.scn").permissions()), 0644);
}

// A process ended by a signal in the middle of writing leaves neither a temporary file nor a
// folder being filled: the signal's handler removes them.
TEST_F(Saving, ASignalInTheMiddleOfWritingLeavesNoTemporary) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGTERM, [](int) {
            sim::removeTemporariesNow();
            _exit(0);
        });
        sim::OutputFile save(root / "saved.scn");
        save.write(std::string(100000, 'x'));
        save.flush();
        const fs::path folder = root / ".report.building";
        fs::create_directories(folder / "plots" / "deeper");
        sim::Temporary building(folder, sim::Temporary::Kind::folder);
        for (int i = 0; i < 300; ++i)  // more entries than one read of a folder returns
            std::ofstream(folder / "plots" / ("plot-" + std::to_string(i) + ".svg")) << i;
        std::ofstream(folder / "plots" / "deeper" / "index.html") << "<html>";
        std::raise(SIGTERM);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_THAT(Temporaries(), IsEmpty());
    EXPECT_FALSE(fs::exists(root / "saved.scn"));
}

}  // namespace
}  // namespace reliability
