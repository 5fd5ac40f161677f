// The report as a person sees it: opened in Chromium on a wide (1280 px) and a narrow (800 px)
// window. Every plot has a trace inside its frame, no label covers another or leaves its
// picture, every picture loads, the plots stand in two columns on the wide page and in one on
// the narrow page, readable at either width, and nothing is wider than the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "browser.h"
#include "program.h"
#include "support/built_tree.h"

namespace fs = std::filesystem;

namespace apptest {
namespace {

constexpr double kTolerance = 1.0;          // boxes touching by less than this do not cover [px]
constexpr double kReadablePlotWidth = 560;  // a plot's picture at least this wide [px]

// Inserted into a copy of the report's page: every plot inline beside the page (as the pictures
// themselves do not show their inside to the page), and, once all has loaded, the geometry of
// the page's pictures and of each plot's frame, labels and traces as JSON.
constexpr const char* kMeasure = R"(<script>
window.addEventListener('load', () => {
  const box = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
  const page = {width: innerWidth, scrollWidth: document.documentElement.scrollWidth,
                images: [], pictures: []};
  for (const img of document.images) {
    page.images.push({src: img.getAttribute('src'), loaded: img.naturalWidth > 0, box: box(img)});
  }
  for (const svg of document.querySelectorAll('#measured-pictures > svg')) {
    const frame = svg.querySelector('.frame');
    page.pictures.push({
      file: svg.dataset.file, box: box(svg), frame: frame ? box(frame) : null,
      texts: [...svg.querySelectorAll('text')].map(t => ({text: t.textContent, box: box(t)})),
      traces: [...svg.querySelectorAll('.trace')].map(p => ({points: p.points.numberOfItems,
                                                            box: box(p)}))});
  }
  const out = document.createElement('pre');
  out.id = 'measured';
  out.textContent = JSON.stringify(page);
  document.body.appendChild(out);
});
</script>
)";

struct Rect {
    double left, top, right, bottom;
};

Rect RectOf(const nlohmann::json& box) {
    return {box[0].get<double>(), box[1].get<double>(), box[2].get<double>(), box[3].get<double>()};
}

bool Covers(const Rect& a, const Rect& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTolerance &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTolerance;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left - kTolerance && inner.top >= outer.top - kTolerance &&
           inner.right <= outer.right + kTolerance && inner.bottom <= outer.bottom + kTolerance;
}

std::string Unescaped(std::string text) {
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&nbsp;", " "},
                                    {"&amp;", "&"}}) {
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
            text.replace(at, entity.size(), c);
            at += c.size();
        }
    }
    return text;
}

// The report's page with its plots inline and the measuring script, beside the page.
fs::path MeasuringPage(const fs::path& report) {
    std::string inline_pictures =
        "<div id=\"measured-pictures\" "
        "style=\"position:absolute;left:0;top:0;visibility:hidden\">\n";
    std::vector<fs::path> plots;
    for (const auto& entry : fs::directory_iterator(report / "plots"))
        plots.push_back(entry.path());
    std::sort(plots.begin(), plots.end());
    for (const fs::path& plot : plots) {
        std::string svg = support::ReadFile(plot);
        svg.insert(svg.find("<svg") + 4, " data-file=\"plots/" + plot.filename().string() + "\"");
        inline_pictures += svg;
    }
    std::string page = support::ReadFile(report / "index.html");
    page.insert(page.rfind("</body>"), inline_pictures + "</div>\n" + kMeasure);
    const fs::path measuring = report / "measuring.html";
    support::WriteFile(measuring, page);
    return measuring;
}

void CheckPicture(const nlohmann::json& picture) {
    const std::string file = picture.at("file");
    SCOPED_TRACE(file);
    const Rect whole = RectOf(picture.at("box"));
    const auto& texts = picture.at("texts");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Rect a = RectOf(texts[i].at("box"));
        EXPECT_TRUE(Inside(a, whole)) << texts[i].at("text") << " leaves the picture";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Covers(a, RectOf(texts[j].at("box"))))
                << texts[i].at("text") << " and " << texts[j].at("text") << " overlap";
        }
    }
    ASSERT_FALSE(picture.at("frame").is_null()) << "no frame";
    const Rect frame = RectOf(picture.at("frame"));
    int points = 0;
    bool drawn = false;  // some trace reaches into the frame
    for (const auto& trace : picture.at("traces")) {
        points += trace.at("points").get<int>();
        const Rect t = RectOf(trace.at("box"));
        drawn = drawn || (std::min(t.right, frame.right) >= std::max(t.left, frame.left) &&
                          std::min(t.bottom, frame.bottom) >= std::max(t.top, frame.top) &&
                          (t.right > t.left || t.bottom > t.top));
    }
    EXPECT_GE(points, 2) << "an empty plot";
    EXPECT_TRUE(drawn) << "no trace inside the frame";
}

void CheckPage(const nlohmann::json& page, int width) {
    const int columns = width >= 1280 ? 2 : 1;
    EXPECT_LE(page.at("scrollWidth").get<double>(), width) << "the page is wider than the window";
    std::set<long> plotColumns;
    for (const auto& image : page.at("images")) {
        const std::string src = image.at("src");
        SCOPED_TRACE(src);
        EXPECT_TRUE(image.at("loaded").get<bool>()) << "not loaded";
        if (src.rfind("plots/", 0) != 0) continue;
        const Rect box = RectOf(image.at("box"));
        EXPECT_GE(box.right - box.left, kReadablePlotWidth);
        plotColumns.insert(std::lround(box.left));
    }
    EXPECT_EQ(plotColumns.size(), static_cast<std::size_t>(columns));
}

struct Flight {
    const char* name;
    std::vector<std::string> args;  // besides the report
    std::size_t plots;              // the dashboard's and, unless it stayed put, the path's
};

void PrintTo(const Flight& flight, std::ostream* os) {
    *os << flight.name;
}

class ReportPictures : public testing::TestWithParam<Flight> {};

TEST_P(ReportPictures, ReadableInABrowserWideAndNarrow) {
    const std::optional<fs::path> chromium = FindChromium();
    if (!chromium) GTEST_SKIP() << "no Chromium (Debian package chromium): pictures not checked";
    Scratch scratch;
    std::vector<std::string> args = GetParam().args;
    args.push_back("--report=report");
    const ProgramResult flight = scratch.run(args);
    ASSERT_EQ(flight.exitCode, 0) << flight.err;
    const fs::path page = MeasuringPage(scratch / "report");
    for (int width : {1280, 800}) {
        SCOPED_TRACE(std::to_string(width) + " px");
        const std::string dom =
            DumpDom(*chromium, page, width, scratch / ("profile-" + std::to_string(width)));
        const std::string start = "<pre id=\"measured\">";
        const auto from = dom.find(start);
        ASSERT_NE(from, std::string::npos) << "the page did not measure itself:\n" << dom;
        const auto to = dom.find("</pre>", from);
        const nlohmann::json measured = nlohmann::json::parse(
            Unescaped(dom.substr(from + start.size(), to - from - start.size())));
        CheckPage(measured, width);
        EXPECT_EQ(measured.at("pictures").size(), GetParam().plots);
        for (const auto& picture : measured.at("pictures")) CheckPicture(picture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, ReportPictures,
    testing::Values(
        Flight{"demo", {"run", "Arvex launch", "--script=" + demoScript().string()}, 8},
        Flight{"mid_flight", {"run", "Arvex launch - mid-flight", "--until=autopilot off"}, 8},
        Flight{"on_the_pad", {"run", "Arvex two-booster launch", "--runtime=20"}, 6}),
    [](const testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
