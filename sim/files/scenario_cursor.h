// A block of scenario lines handed to a module (FILEHANDLE of clbkLoadStateEx, MFD ReadStatus):
// oapiReadScenario_nextline walks it, comments removed and blanks trimmed, until "END".
#pragma once

#include <string>
#include <vector>

#include "files/host_file.h"
#include "files/scenario_file.h"

namespace sim {

class ScenarioCursor : public HostFile {
  public:
    ScenarioCursor(std::string source, std::vector<ScenarioLine> lines)
        : source_(std::move(source)), lines_(std::move(lines)) {}

    // The next line, or nullptr at the end of the block or at a line "END". The text stays
    // valid until the next call.
    char* nextLine();

    // "<file>:<line>" of the line returned last, for messages.
    std::string location() const;
    int lineNumber() const { return currentNumber_; }  // of the line returned last

    // The payload library took the line returned last: when the module offers it to the default
    // parser too, the host knows it was not lost.
    void markTaken() { taken_ = true; }
    bool taken() const { return taken_; }

  private:
    std::string source_;
    std::vector<ScenarioLine> lines_;
    std::size_t next_ = 0;
    int currentNumber_ = 0;
    bool taken_ = false;
    std::string buffer_;
};

}  // namespace sim
