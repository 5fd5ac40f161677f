/*
 * Renders an MFD display as a standalone SVG string. It draws a dark frame, the screen rectangle,
 * the recorded text items inside a nested clipping svg, then twelve buttons, six per side, with
 * their labels. Colours convert from the BGR DWORD form, fonts map to CSS families, and Sketchpad
 * alignments map to text-anchor values and baseline offsets.
 */
#include "ui/svg_writer.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "files/text.h"
#include "ui/drawing_tools.h"

namespace sim::ui {

namespace {

constexpr int kButtonWidth = 36;     // [pixels]
constexpr int kButtonHeight = 22;    // [pixels]
constexpr int kButtonGap = 8;        // between a button column and the screen [pixels]
constexpr int kButtonFontSize = 12;  // [pixels]
constexpr int kButtonsPerSide = 6;
// 36 + 2 × 8 = 52 pixels for each button column.
constexpr int kSideWidth = kButtonWidth + 2 * kButtonGap;  // [pixels]
constexpr int kFrame = kButtonGap;                         // above and below the screen [pixels]

// The host lays the buttons three text rows apart from the fourth row of a 20-row screen on,
// the rows modes write beside them.
constexpr double kFirstButtonCentre = 3.5 / 20.0;  // share of the screen height
// On a 256-pixel screen the top button centre falls at 44.8, truncated to 44, and the last at
// 18.5/20 of the height, 236.
constexpr double kButtonPitch = 3.0 / 20.0;        // share of the screen height

// Where a line of text sits against its anchor, as shares of the font height.
constexpr double kAscent = 0.8;
constexpr double kDescent = 0.2;

// 0xBBGGRR → "#rrggbb"
std::string cssColour(DWORD bgr) {
    // "#rrggbb" plus the terminator fits eight bytes; red, 0x0000FF, becomes "#ff0000".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02lx%02lx%02lx", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    return buffer;
}

// The generic faces every host understands; others are named, with the generic fallback.
std::string fontFamily(const FontSpec& font) {
    const std::string_view face = font.face;
    if (text::equalsNoCase(face, "Fixed")) return "'Courier New', monospace";
    if (text::equalsNoCase(face, "Sans")) return "Arial, sans-serif";
    if (text::equalsNoCase(face, "Serif")) return "'Times New Roman', serif";
    const char* generic = font.proportional ? "sans-serif" : "monospace";
    // An unnamed face gets only the generic family; a named one is quoted and escaped.
    return face.empty() ? generic : "'" + text::xmlEscaped(face) + "', " + generic;
}

const char* textAnchor(oapi::Sketchpad::TAlign_horizontal h) {
    switch (h) {
        case oapi::Sketchpad::CENTER:
            return "middle";
        case oapi::Sketchpad::RIGHT:
            return "end";
        default:
            return "start";
    }
}

// The SVG baseline of a text whose anchor is at y with the given vertical alignment.
double baselineY(const TextItem& item) {
    // With a 12-pixel font anchored at y 10, TOP puts the baseline at 19.6 and BOTTOM at 7.6;
    // other alignments use y itself as the baseline.
    switch (item.vertical) {
        case oapi::Sketchpad::TOP:
            return item.y + kAscent * item.font.height;
        case oapi::Sketchpad::BOTTOM:
            return item.y - kDescent * item.font.height;
        default:
            return item.y;
    }
}

void writeText(std::ostream& out, const TextItem& item) {
    const double x = item.x;
    const double y = baselineY(item);
    if (item.background) {
        // The width counts every character at the font's character width, as the sketchpad
        // measures text.
        const double width = charWidth(item.font) * static_cast<double>(item.text.size());
        double left = x;
        if (item.horizontal == oapi::Sketchpad::CENTER) left -= width / 2;
        if (item.horizontal == oapi::Sketchpad::RIGHT) left -= width;
        // The box's top is the baseline less the ascent, so it spans the full font height whatever
        // the vertical alignment.
        out << "  <rect x=\"" << left << "\" y=\"" << y - kAscent * item.font.height
            << "\" width=\"" << width << "\" height=\"" << item.font.height << "\" fill=\""
            << cssColour(*item.background) << "\"/>\n";
    }
    out << "  <text x=\"" << x << "\" y=\"" << y << "\" font-family=\"" << fontFamily(item.font)
        << "\" font-size=\"" << item.font.height << "\" fill=\"" << cssColour(item.colour)
        << "\" text-anchor=\"" << textAnchor(item.horizontal) << "\"";
    if (item.font.style & FONT_BOLD) out << " font-weight=\"bold\"";
    if (item.font.style & FONT_ITALIC) out << " font-style=\"italic\"";
    std::string decoration;
    if (item.font.style & FONT_UNDERLINE) decoration += "underline";
    if (item.font.style & FONT_STRIKEOUT)
        decoration += decoration.empty() ? "line-through" : " line-through";
    if (!decoration.empty()) out << " text-decoration=\"" << decoration << "\"";
    if (item.font.orientation != 0) {
        // SVG turns clockwise with y downwards, so a positive orientation turns the text
        // counter-clockwise on screen: 900 becomes rotate(-90) about the anchor.
        out << " transform=\"rotate(" << -item.font.orientation / 10.0 << ' ' << x << ' ' << y
            << ")\"";
    }
    // preserve keeps runs of spaces from collapsing, so padded text stays aligned.
    out << " xml:space=\"preserve\">" << text::xmlEscaped(item.text) << "</text>\n";
}

void writeButton(std::ostream& out, int centreX, int centreY, const std::string& label) {
    out << "  <rect x=\"" << centreX - kButtonWidth / 2 << "\" y=\"" << centreY - kButtonHeight / 2
        << "\" width=\"" << kButtonWidth << "\" height=\"" << kButtonHeight
        << "\" rx=\"3\" fill=\"#3a3d40\" stroke=\"#6a6e72\"/>\n";
    if (label.empty()) return;
    // Moving the baseline down by 0.35 of the font size roughly centres the label in the button.
    out << "  <text x=\"" << centreX << "\" y=\"" << centreY + kButtonFontSize * 0.35
        << "\" font-family=\"Arial, sans-serif\" font-size=\"" << kButtonFontSize
        << "\" fill=\"#e0e0e0\" text-anchor=\"middle\" xml:space=\"preserve\">"
        << text::xmlEscaped(label) << "</text>\n";
}

}  // namespace

std::string displaySvg(const DisplayPicture& picture) {
    const int totalWidth = picture.width + 2 * kSideWidth;
    // For a 256 × 256 display, the image is 360 × 272.
    const int totalHeight = picture.height + 2 * kFrame;
    const int screenX = kSideWidth;
    const int screenY = kFrame;
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << totalWidth << "\" height=\""
        << totalHeight << "\" viewBox=\"0 0 " << totalWidth << ' ' << totalHeight << "\">\n";
    out << "  <rect width=\"" << totalWidth << "\" height=\"" << totalHeight
        << "\" fill=\"#202326\"/>\n";
    out << "  <rect x=\"" << screenX << "\" y=\"" << screenY << "\" width=\"" << picture.width
        << "\" height=\"" << picture.height << "\" fill=\"#050805\"/>\n";
    // The nested svg clips text that runs off the screen.
    out << "  <svg x=\"" << screenX << "\" y=\"" << screenY << "\" width=\"" << picture.width
        << "\" height=\"" << picture.height << "\" overflow=\"hidden\">\n";
    if (picture.texts != nullptr) {
        for (const TextItem& item : *picture.texts) writeText(out, item);
    }
    out << "  </svg>\n";
    for (int i = 0; i < 2 * kButtonsPerSide; ++i) {
        // Indexes 0 to 5 go down the left column and 6 to 11 down the right, matching the order of
        // the labels.
        const int row = i % kButtonsPerSide;
        const bool left = i < kButtonsPerSide;
        // The left centre x is 26; for a 256-pixel screen the right one is 52 + 256 + 26 = 334.
        const int centreX = left ? kSideWidth / 2 : screenX + picture.width + kSideWidth / 2;
        // Adding screenY, which is 8, puts the top button's centre at 52 on a 256-pixel screen.
        const int centreY =
            screenY + static_cast<int>(picture.height * (kFirstButtonCentre + kButtonPitch * row));
        writeButton(out, centreX, centreY, picture.buttonLabels[static_cast<std::size_t>(i)]);
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace sim::ui
