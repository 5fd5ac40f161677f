/*
 * HostFont is an oapi::Font that keeps the FontSpec it was made from; its constructor and
 * destructor count live fonts in g_liveFonts. oapiCreateFont builds one (a null face becomes
 * empty, the short form passes orientation 0), and oapiReleaseFont deletes it.
 */
#include "ui/drawing_tools.h"

#include <utility>

namespace sim::ui {

namespace {

int g_liveFonts = 0;

// Advance of a character as a share of the font height: fixed faces are wider on average.
constexpr double kFixedAdvance = 0.6;
constexpr double kProportionalAdvance = 0.5;

}  // namespace

HostFont::HostFont(FontSpec spec)
    : Font(spec.height, spec.proportional, spec.face.c_str(), static_cast<Style>(spec.style),
           spec.orientation),
      spec_(std::move(spec)) {
    ++g_liveFonts;
}

HostFont::~HostFont() {
    --g_liveFonts;
}

int charWidth(const FontSpec& font) {
    const double advance = font.proportional ? kProportionalAdvance : kFixedAdvance;
    // Adding 0.5 before truncation rounds non-negative products to nearest: height 20 gives 20 ×
    // 0.5 + 0.5 = 10.5 → 10 proportional, 20 × 0.6 + 0.5 = 12.5 → 12 fixed.
    return static_cast<int>(font.height * advance + 0.5);
}

int HostFont::liveCount() {
    return g_liveFonts;
}

}  // namespace sim::ui

oapi::Font* oapiCreateFont(int height, bool prop, char* face, FontStyle style) {
    return oapiCreateFont(height, prop, face, style, 0);
}

oapi::Font* oapiCreateFont(int height, bool prop, const char* face, FontStyle style,
                           int orientation) {
    return new sim::ui::HostFont(
        {face != nullptr ? face : "", height, prop, static_cast<int>(style), orientation});
}

void oapiReleaseFont(oapi::Font* font) {
    delete font;
}
