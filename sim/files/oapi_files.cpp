// Reading class configurations and scenario blocks, writing scenario lines.
#include <cstring>

#include "files/config_file.h"
#include "files/scenario_cursor.h"
#include "files/scenario_writer.h"

namespace {

// The host reads configuration lines of at most 511 characters.
constexpr std::size_t kMaxItemValue = 511;

// The handle is expected to refer to a ConfigFile; the lookup gives nullptr otherwise, and every
// reader below then returns false.
const sim::ConfigFile* config(FILEHANDLE f) {
    return sim::fileFromHandle<sim::ConfigFile>(f);
}

// Writes `out` only when `value` holds something, so a missing or unreadable item leaves the
// caller's variable untouched.
template <typename T>
bool assignIf(const std::optional<T>& value, T& out) {
    if (!value) return false;
    out = *value;
    return true;
}

}  // namespace

// `string` must have room for kMaxItemValue + 1 bytes: a longer value is cut to 511 characters and
// the terminator goes after them, so a 600-character value fills bytes 0 to 510 and puts '\0' at
// 511.
bool oapiReadItem_string(FILEHANDLE f, char* item, char* string) {
    const sim::ConfigFile* file = config(f);
    if (file == nullptr || item == nullptr || string == nullptr) return false;
    const auto value = file->readString(item);
    if (!value) return false;
    const std::size_t n = std::min(value->size(), kMaxItemValue);
    std::memcpy(string, value->data(), n);
    string[n] = '\0';
    return true;
}

bool oapiReadItem_float(FILEHANDLE f, char* item, double& val) {
    const sim::ConfigFile* file = config(f);
    return file != nullptr && item != nullptr && assignIf(file->readFloat(item), val);
}

bool oapiReadItem_int(FILEHANDLE f, char* item, int& val) {
    const sim::ConfigFile* file = config(f);
    return file != nullptr && item != nullptr && assignIf(file->readInt(item), val);
}

bool oapiReadItem_bool(FILEHANDLE f, char* item, bool& val) {
    const sim::ConfigFile* file = config(f);
    return file != nullptr && item != nullptr && assignIf(file->readBool(item), val);
}

// The item must hold three numbers; on failure `val` keeps its old value.
bool oapiReadItem_vec(FILEHANDLE f, char* item, VECTOR3& val) {
    const sim::ConfigFile* file = config(f);
    if (file == nullptr || item == nullptr) return false;
    const auto n = file->readNumbers(item, 3);
    if (!n) return false;
    val = _V((*n)[0], (*n)[1], (*n)[2]);
    return true;
}

// `line` is set only when a line is returned, and it points into the cursor's buffer, which the
// next call overwrites.
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    sim::ScenarioCursor* cursor = sim::fileFromHandle<sim::ScenarioCursor>(scn);
    char* next = cursor != nullptr ? cursor->nextLine() : nullptr;
    if (next == nullptr) return false;
    line = next;
    return true;
}

namespace {

// A handle that is not a ScenarioWriter, or a null item, drops the write without a sign to the
// caller.
void writeItem(FILEHANDLE scn, char* item, const std::string& value) {
    if (sim::ScenarioWriter* out = sim::fileFromHandle<sim::ScenarioWriter>(scn);
        out != nullptr && item != nullptr) {
        out->item(item, value);
    }
}

}  // namespace

// A null string is written as the item with an empty value rather than skipped.
void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string) {
    writeItem(scn, item, string != nullptr ? string : "");
}

void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i) {
    writeItem(scn, item, std::to_string(i));
}

void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d) {
    writeItem(scn, item, sim::formatScenarioFloat(d));
}

// The three components go on one line, separated by single spaces, each in the scenario float
// format.
void oapiWriteScenario_vec(FILEHANDLE scn, char* item, const VECTOR3& vec) {
    writeItem(scn, item,
              sim::formatScenarioFloat(vec.x) + " " + sim::formatScenarioFloat(vec.y) + " " +
                  sim::formatScenarioFloat(vec.z));
}

// Writes the text as a whole line, with no item key put in front of it.
void oapiWriteLine(FILEHANDLE file, char* line) {
    if (sim::ScenarioWriter* out = sim::fileFromHandle<sim::ScenarioWriter>(file);
        out != nullptr && line != nullptr) {
        out->line(line);
    }
}
