/*
 * Parses scenario text into a ScenarioFile in one pass over numbered lines. The text is split into
 * lines, a leading byte order mark dropped, and the lines kept with their 1-based numbers. run()
 * looks only at block headers outside any block, and each header's reader consumes lines up to its
 * end key through the same position pos_, so control returns to run() just after that block. Any
 * unexpected line, unterminated block or bad date throws an Error carrying "<source>:<line>".
 */
#include "files/scenario_file.h"

#include <cmath>
#include <cstdio>

#include "files/text.h"
#include "runtime/error.h"

namespace sim {

namespace {

// Modified Julian date = Julian date - 2400000.5 [days]
constexpr double kMjdOffset = 2400000.5;

class Parser {
  public:
    // Line numbers count every line, blank and comment lines included, so messages point at the
    // line as seen in an editor.
    Parser(std::string_view content, const std::string& source) : source_(source) {
        int number = 0;
        text::forEachLine(text::withoutByteOrderMark(content), [&](std::string_view line) {
            lines_.push_back({++number, std::string(line)});
        });
    }

    ScenarioFile run() {
        ScenarioFile file;
        file.source = source_;
        while (const ScenarioLine* line = next()) {
            // Comments are stripped before the header is matched, so "BEGIN_SHIPS ; list" still
            // opens the ship list.
            const std::string_view t = text::trim(text::stripComment(line->text));
            if (t.empty()) continue;
            if (isDescriptionHeader(t)) {
                readDescription(*line, file);
            } else if (text::equalsNoCase(t, "BEGIN_ENVIRONMENT")) {
                readEnvironment(*line, file);
            } else if (text::equalsNoCase(t, "BEGIN_FOCUS")) {
                readFocus(*line, file);
            } else if (text::equalsNoCase(t, "BEGIN_SHIPS")) {
                readShips(*line, file);
            } else if (text::startsWithNoCase(t, "BEGIN_")) {
                readOtherBlock(*line, t, file);
            } else {
                fail(*line, "unexpected line " + text::quoted(t) + " outside any block");
            }
        }
        return file;
    }

  private:
    static bool isDescriptionHeader(std::string_view t) {
        return text::equalsNoCase(t, "BEGIN_DESC") || text::equalsNoCase(t, "BEGIN_HYPERDESC") ||
               text::equalsNoCase(t, "BEGIN_URLDESC");
    }

    // Shared by run() and every block reader: a reader advancing pos_ is what makes run() skip
    // that block's lines.
    const ScenarioLine* next() { return pos_ < lines_.size() ? &lines_[pos_++] : nullptr; }

    [[noreturn]] void fail(const ScenarioLine& line, const std::string& what) const {
        throw Error(source_ + ":" + std::to_string(line.number) + ": " + what);
    }

    // The next line of the block opened at `header`; fails at the end of the file.
    const ScenarioLine& blockLine(const ScenarioLine& header, std::string_view endKey) {
        const ScenarioLine* line = next();
        if (line == nullptr)
            fail(header, "block " + text::quoted(text::trim(header.text)) + " has no " +
                             std::string(endKey));
        return *line;
    }

    // The end key is matched after stripping the comment and trimming, without regard to case, so
    // "end_focus ; done" ends a focus block.
    static bool isEnd(const ScenarioLine& line, std::string_view endKey) {
        return text::equalsNoCase(text::trim(text::stripComment(line.text)), endKey);
    }

    // Description lines are stored as in the file, neither trimmed nor stripped of comments,
    // because ';' may be part of the text.
    void readDescription(const ScenarioLine& header, ScenarioFile& file) {
        for (;;) {
            const ScenarioLine& line = blockLine(header, "END_DESC");
            // Any of the three end keys closes any of the three description headers, and it only
            // has to begin the trimmed line.
            if (text::startsWithNoCase(text::trim(line.text), "END_DESC") ||
                text::startsWithNoCase(text::trim(line.text), "END_HYPERDESC") ||
                text::startsWithNoCase(text::trim(line.text), "END_URLDESC")) {
                return;
            }
            file.description.push_back(line.text);
        }
    }

    void readEnvironment(const ScenarioLine& header, ScenarioFile& file) {
        for (;;) {
            const ScenarioLine& line = blockLine(header, "END_ENVIRONMENT");
            if (isEnd(line, "END_ENVIRONMENT")) return;
            const std::string t(text::trim(text::stripComment(line.text)));
            // The key lengths are skipped by count ("System" is 6 characters, "Date" 4), and lines
            // with other keys are ignored without an error.
            if (text::startsWithNoCase(t, "System")) {
                file.system = std::string(text::trim(std::string_view(t).substr(6)));
            } else if (text::startsWithNoCase(t, "Date")) {
                file.mjd = readDate(line, std::string(text::trim(std::string_view(t).substr(4))));
            }
        }
    }

    double readDate(const ScenarioLine& line, const std::string& spec) {
        double value = 0.0;
        char kind[8] = {};
        // A date beyond the range of numbers would leave the Earth's rotation, and every
        // vessel's place, undefined.
        if (std::sscanf(spec.c_str(), "%7s %lf", kind, &value) != 2 || !std::isfinite(value))
            fail(line, "unreadable date " + text::quoted(spec));
        // The first word picks the kind; "JD 2451545.0" gives 2451545.0 - 2400000.5 = 51544.5 as
        // the modified Julian date.
        if (text::equalsNoCase(kind, "MJD")) return value;
        if (text::equalsNoCase(kind, "JD")) return value - kMjdOffset;
        fail(line, "unknown date kind " + text::quoted(kind) + " (expected MJD or JD)");
    }

    void readFocus(const ScenarioLine& header, ScenarioFile& file) {
        for (;;) {
            const ScenarioLine& line = blockLine(header, "END_FOCUS");
            if (isEnd(line, "END_FOCUS")) return;
            const std::string_view t = text::trim(text::stripComment(line.text));
            if (text::startsWithNoCase(t, "Ship"))
                file.focus = std::string(text::trim(t.substr(4)));
        }
    }

    // Each vessel is a header line "name:class" followed by its own lines up to "END"; the list
    // ends at "END_SHIPS".
    void readShips(const ScenarioLine& header, ScenarioFile& file) {
        for (;;) {
            const ScenarioLine& line = blockLine(header, "END_SHIPS");
            if (isEnd(line, "END_SHIPS")) return;
            const std::string_view t = text::trim(line.text);
            // Only lines beginning with ';' count as comments here; the header keeps any text
            // after the colon verbatim.
            if (t.empty() || t.front() == ';') continue;
            ShipBlock ship;
            ship.headerLine = line.number;
            const auto colon = t.find(':');
            ship.name = std::string(text::trim(t.substr(0, colon)));
            // "GL-01:DeltaGlider" gives name "GL-01" and class "DeltaGlider"; "Probe" with no
            // colon gives "Probe" for both.
            ship.className =
                colon == std::string_view::npos ? ship.name : std::string(t.substr(colon + 1));
            if (ship.name.empty())
                fail(line, "vessel line " + text::quoted(t) + " has no vessel name");
            if (ship.className.empty())
                fail(line, "vessel " + text::quoted(ship.name) + " has an empty class name");
            // A vessel's lines are kept whole, comments included, for the module or the default
            // parser to read through a ScenarioCursor.
            for (;;) {
                const ScenarioLine& body = blockLine(line, "END");
                if (isEnd(body, "END")) break;
                // An "END_SHIPS" met before a vessel's "END" would otherwise be swallowed as a
                // vessel line.
                if (isEnd(body, "END_SHIPS"))
                    fail(body, "vessel " + text::quoted(ship.name) + " has no END line");
                ship.lines.push_back(body);
            }
            file.ships.push_back(std::move(ship));
        }
    }

    void readOtherBlock(const ScenarioLine& header, std::string_view t, ScenarioFile& file) {
        const std::string_view word = t.substr(0, t.find_first_of(" \t"));
        // "BEGIN_" is 6 characters, so "BEGIN_MFD Left" gives the word "BEGIN_MFD" and the end key
        // "END_MFD".
        const std::string endKey = "END_" + std::string(word.substr(6));
        std::vector<std::string> block{header.text};
        for (;;) {
            const ScenarioLine& line = blockLine(header, endKey);
            block.push_back(line.text);
            // The block ends at its own end key or a bare "END", and the end line is stored too,
            // so the block can be written back unchanged.
            if (isEnd(line, endKey) || isEnd(line, "END")) break;
        }
        file.otherBlocks.push_back(std::move(block));
    }

    std::string source_;
    std::vector<ScenarioLine> lines_;
    std::size_t pos_ = 0;
};

}  // namespace

ScenarioFile ScenarioFile::parse(std::string_view content, const std::string& source) {
    return Parser(content, source).run();
}

}  // namespace sim
