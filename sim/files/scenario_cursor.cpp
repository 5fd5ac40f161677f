/*
 * Hands a vessel's or module's scenario lines out one at a time, cleaned of comments and blanks,
 * stopping for good at "END".
 */
#include "files/scenario_cursor.h"

#include "files/text.h"

namespace sim {

char* ScenarioCursor::nextLine() {
    if (next_ >= lines_.size()) return nullptr;
    const ScenarioLine& line = lines_[next_++];
    currentNumber_ = line.number;
    taken_ = false;
    // Each call overwrites buffer_, so a pointer returned earlier no longer shows its line; once
    // "END" is met next_ jumps to the end, so every later call returns nullptr as well.
    buffer_ = std::string(text::trim(text::stripComment(line.text)));
    if (text::equalsNoCase(buffer_, "END")) {
        next_ = lines_.size();
        return nullptr;
    }
    return buffer_.data();
}

std::string ScenarioCursor::location() const {
    return source_ + ":" + std::to_string(currentNumber_);
}

}  // namespace sim
