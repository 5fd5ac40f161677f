// The display surface an MFD mode draws on: what it records of each text, and the picture the
// SVG writer makes of it.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ui/drawing_tools.h"
#include "ui/recording_sketchpad.h"
#include "ui/svg_writer.h"

namespace mfdtest {
namespace {

using sim::ui::FontSpec;
using ::testing::HasSubstr;
using Sketchpad = oapi::Sketchpad;

// The standard font the recording surface starts with. Records made before any SetFont must equal
// it.
const FontSpec kDefault{"Fixed", 12, false, FONT_NORMAL, 0};

TEST(RecordingSketchpad, RecordsEachTextWithTheStateInForce) {
    // Each Text that succeeds appends one record to list, carrying the font, colour, alignment,
    // origin and background then in force.
    const sim::ui::HostFont standard(kDefault);
    sim::ui::DisplayList list;
    sim::ui::RecordingSketchpad skp(standard, list);
    EXPECT_TRUE(skp.Text(1, 2, "plain", 5));

    char sans[] = "Sans";
    oapi::Font* underlined = oapiCreateFont(10, true, sans, FONT_UNDERLINE);
    // SetFont returns the previous font, which is nullptr while the standard one is selected.
    // SetFont(nullptr) later returns the underlined font and goes back to the standard.
    EXPECT_EQ(skp.SetFont(underlined), nullptr);
    skp.SetTextAlign(Sketchpad::RIGHT, Sketchpad::BOTTOM);
    // Returns the previous colour; white is the default.
    EXPECT_EQ(skp.SetTextColor(0x0000FF), 0xFFFFFFu);
    // The origin is added to later coordinates: (3,4) is recorded at (103,54).
    skp.SetOrigin(100, 50);
    skp.SetBackgroundColor(0x202020);
    // A background colour is recorded only in opaque mode, which is why the first record has none.
    skp.SetBackgroundMode(Sketchpad::BK_OPAQUE);
    // len cuts the text: "cut here" with length 3 becomes "cut".
    EXPECT_TRUE(skp.Text(3, 4, "cut here", 3));
    EXPECT_TRUE(skp.Text(0, 0, "short", 40));  // stops at the terminator
    // A zero length or a null string records nothing and returns false, leaving three records.
    EXPECT_FALSE(skp.Text(0, 0, "none", 0));
    EXPECT_FALSE(skp.Text(0, 0, nullptr, 4));
    EXPECT_EQ(skp.SetFont(nullptr), underlined);
    oapiReleaseFont(underlined);

    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, "plain");
    EXPECT_EQ(list[0].font, kDefault);
    EXPECT_EQ(list[0].colour, 0xFFFFFFu);
    EXPECT_EQ(list[0].horizontal, Sketchpad::LEFT);
    EXPECT_EQ(list[0].vertical, Sketchpad::TOP);
    EXPECT_FALSE(list[0].background.has_value());

    EXPECT_EQ(list[1].text, "cut");
    EXPECT_EQ(list[1].x, 103);
    EXPECT_EQ(list[1].y, 54);
    EXPECT_EQ(list[1].font, (FontSpec{"Sans", 10, true, FONT_UNDERLINE, 0}));
    EXPECT_EQ(list[1].colour, 0x0000FFu);
    EXPECT_EQ(list[1].horizontal, Sketchpad::RIGHT);
    EXPECT_EQ(list[1].vertical, Sketchpad::BOTTOM);
    EXPECT_EQ(list[1].background, 0x202020u);
    EXPECT_EQ(list[2].text, "short");
}

TEST(RecordingSketchpad, MeasuresWithTheSelectedFont) {
    const sim::ui::HostFont standard(kDefault);
    sim::ui::DisplayList list;
    sim::ui::RecordingSketchpad skp(standard, list);
    // The standard 12-high font has a 7-wide cell. Four characters measure 28, and the first two
    // of them measure 14.
    EXPECT_EQ(skp.GetCharSize(), 12u | (7u << 16));  // height low, width high
    EXPECT_EQ(skp.GetTextWidth("abcd"), 28u);
    EXPECT_EQ(skp.GetTextWidth("abcd", 2), 14u);
    const sim::ui::HostFont proportional({"Sans", 20, true, FONT_NORMAL, 0});
    skp.SetFont(const_cast<sim::ui::HostFont*>(&proportional));
    // The 20-high proportional font reports a 10-wide cell.
    EXPECT_EQ(skp.GetCharSize(), 20u | (10u << 16));
}

// A surface that notes the simple operations the interface's composite shapes draw through.
class NotingSketchpad : public Sketchpad {
  public:
    // Built with no surface, so GetSurface returns nullptr.
    NotingSketchpad() : Sketchpad(nullptr) {}
    // Logs exactly len characters of the string.
    bool Text(int x, int y, const char* str, int len) override {
        return note("text " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::string(str, static_cast<std::size_t>(len)));
    }
    void Line(int x0, int y0, int x1, int y1) override {
        note("line " + std::to_string(x0) + "," + std::to_string(y0) + " " + std::to_string(x1) +
             "," + std::to_string(y1));
    }
    void Polygon(const oapi::IVECTOR2* pt, int npt) override { note(points("polygon", pt, npt)); }
    void Polyline(const oapi::IVECTOR2* pt, int npt) override { note(points("polyline", pt, npt)); }

    std::vector<std::string> drawn;

  private:
    bool note(const std::string& what) {
        drawn.push_back(what);
        return true;
    }
    // Logs only the x of each point, which is enough to show how the counts split the array.
    static std::string points(const char* kind, const oapi::IVECTOR2* pt, int npt) {
        std::string text = kind;
        for (int i = 0; i < npt; ++i) text += " " + std::to_string(pt[i].x);
        return text;
    }
};

TEST(Sketchpad, CompositeShapesDrawThroughTheSimpleOperations) {
    const oapi::IVECTOR2 points[] = {{{1, 0}}, {{2, 0}}, {{3, 0}}, {{4, 0}}, {{5, 0}}};
    const int counts[] = {3, 2};
    NotingSketchpad skp;
    // TextBox draws as a single Text at its top-left corner.
    EXPECT_TRUE(skp.TextBox(1, 2, 30, 40, "box", 3));
    // Rectangle becomes four lines going round from (0,0).
    skp.Rectangle(0, 0, 10, 5);
    // Counts {3,2} split the five points into shapes 1 2 3 and 4 5.
    skp.PolyPolygon(points, counts, 2);
    skp.PolyPolyline(points, counts, 2);
    EXPECT_THAT(skp.drawn, ::testing::ElementsAre("text 1,2 box", "line 0,0 10,0", "line 10,0 10,5",
                                                  "line 10,5 0,5", "line 0,5 0,0", "polygon 1 2 3",
                                                  "polygon 4 5", "polyline 1 2 3", "polyline 4 5"));
    EXPECT_EQ(skp.GetSurface(), nullptr);
}

TEST(DisplaySvg, DrawsTextsWhereTheHostWouldAndLabelsBesideTheScreen) {
    sim::ui::DisplayList list(4);
    // Fields are x, y, text, font, colour, horizontal and vertical alignment, and an optional
    // background.
    list[0] = {10, 20, "A<B & \"C\"", kDefault, 0x0000FF, Sketchpad::LEFT, Sketchpad::TOP, {}};
    list[1] = {128,
               100,
               "mid",
               {"Sans", 10, true, FONT_BOLD | FONT_UNDERLINE, 0},
               0xFF8000,
               Sketchpad::CENTER,
               Sketchpad::BOTTOM,
               {}};
    list[2] = {250,
               100,
               "end",
               {"Serif", 10, true, FONT_ITALIC, 900},
               0x00FF00,
               Sketchpad::RIGHT,
               Sketchpad::BASELINE,
               0x000040u};
    list[3] = {
        0, 0, "odd face", {"Lucida", 10, false, FONT_NORMAL, 0}, 0, Sketchpad::LEFT, Sketchpad::TOP,
        {}};
    sim::ui::DisplayPicture picture{256, 200, &list, {}};
    picture.buttonLabels[0] = "PLD";
    picture.buttonLabels[11] = "SEL";
    // Expected values: a top-anchored 12-high text at y 20 gets baseline 20 + 0.8×12 = 29.6; a
    // bottom-anchored 10-high text at y 100 gets 100 − 0.2×10 = 98.
    const std::string svg = sim::ui::displaySvg(picture);

    // 0xBBGGRR colours, baselines below a top anchor and above a bottom one, anchors by
    // alignment, styles as attributes, texts escaped.
    EXPECT_THAT(svg, HasSubstr("<text x=\"10\" y=\"29.6\" font-family=\"'Courier New', monospace\" "
                               "font-size=\"12\" fill=\"#ff0000\" text-anchor=\"start\""));
    EXPECT_THAT(svg, HasSubstr(">A&lt;B &amp; &quot;C&quot;</text>"));
    EXPECT_THAT(svg, HasSubstr("<text x=\"128\" y=\"98\" font-family=\"Arial, sans-serif\" "
                               "font-size=\"10\" fill=\"#0080ff\" text-anchor=\"middle\" "
                               "font-weight=\"bold\" text-decoration=\"underline\""));
    EXPECT_THAT(svg, HasSubstr("text-anchor=\"end\" font-style=\"italic\" "
                               "transform=\"rotate(-90 250 100)\""));
    EXPECT_THAT(svg, HasSubstr("fill=\"#400000\"/>"));  // the opaque background behind "end"
    // A face without a known mapping is quoted, with a monospace fallback since its font is not
    // proportional.
    EXPECT_THAT(svg, HasSubstr("font-family=\"'Lucida', monospace\""));
    // Button labels are drawn outside the screen area, only for buttons that have one.
    EXPECT_THAT(svg, HasSubstr(">PLD</text>"));
    EXPECT_THAT(svg, HasSubstr(">SEL</text>"));
    // The screen rectangle uses the picture's width and height.
    EXPECT_THAT(svg, HasSubstr("width=\"256\" height=\"200\" fill=\"#050805\""));
}

}  // namespace
}  // namespace mfdtest
