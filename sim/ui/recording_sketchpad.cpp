/*
 * Records an MFD2 mode's text calls into a display list instead of drawing. The Set calls keep
 * font, pen, alignment, colours, background mode and origin as state, and each Text call snapshots
 * that state into the next list item, reusing items left by earlier drawings. The destructor cuts
 * the list to the items written, so it must run before the list is read.
 */
#include "ui/recording_sketchpad.h"

#include <cstring>

namespace sim::ui {

RecordingSketchpad::RecordingSketchpad(const HostFont& defaultFont, DisplayList& list)
    : Sketchpad(nullptr), defaultFont_(defaultFont), list_(list) {}

RecordingSketchpad::~RecordingSketchpad() {
    list_.resize(recorded_);
}

const HostFont& RecordingSketchpad::currentFont() const {
    // Every font a module can hold comes from the host; anything else draws in the default.
    const auto* font = dynamic_cast<const HostFont*>(font_);
    return font != nullptr ? *font : defaultFont_;
}

oapi::Font* RecordingSketchpad::SetFont(oapi::Font* font) const {
    oapi::Font* previous = font_;
    font_ = font;
    return previous;
}

oapi::Pen* RecordingSketchpad::SetPen(oapi::Pen* pen) const {
    oapi::Pen* previous = pen_;
    pen_ = pen;
    return previous;
}

void RecordingSketchpad::SetTextAlign(TAlign_horizontal tah, TAlign_vertical tav) {
    horizontal_ = tah;
    vertical_ = tav;
}

DWORD RecordingSketchpad::SetTextColor(DWORD col) {
    const DWORD previous = textColour_;
    textColour_ = col;
    return previous;
}

DWORD RecordingSketchpad::SetBackgroundColor(DWORD col) {
    const DWORD previous = backgroundColour_;
    backgroundColour_ = col;
    return previous;
}

void RecordingSketchpad::SetBackgroundMode(BkgMode mode) {
    backgroundMode_ = mode;
}

DWORD RecordingSketchpad::GetCharSize() {
    const HostFont& font = currentFont();
    const auto height = static_cast<DWORD>(font.spec().height) & 0xFFFF;
    const auto width = static_cast<DWORD>(font.charWidth()) & 0xFFFF;
    // Height goes in the low word and width in the high word: a 12-pixel font 7 pixels wide gives
    // 0x0007000C.
    return height | (width << 16);
}

DWORD RecordingSketchpad::GetTextWidth(const char* str, int len) {
    if (str == nullptr) return 0;
    const std::size_t count =
        len > 0 ? strnlen(str, static_cast<std::size_t>(len)) : std::strlen(str);
    return static_cast<DWORD>(count * static_cast<std::size_t>(currentFont().charWidth()));
}

void RecordingSketchpad::SetOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
}

void RecordingSketchpad::GetOrigin(int* x, int* y) const {
    if (x != nullptr) *x = originX_;
    if (y != nullptr) *y = originY_;
}

bool RecordingSketchpad::Text(int x, int y, const char* str, int len) {
    // A missing text or a length of zero or less records nothing and returns false.
    if (str == nullptr || len <= 0) return false;
    // A length past the terminator would read beyond the caller's text; stop at the terminator.
    const std::size_t count = strnlen(str, static_cast<std::size_t>(len));
    // The list grows only past the items that earlier drawings left.
    if (recorded_ == list_.size()) list_.emplace_back();
    TextItem& item = list_[recorded_++];
    // Positions are stored with the origin already added.
    item.x = x + originX_;
    item.y = y + originY_;
    item.text.assign(str, count);
    item.font = currentFont().spec();
    item.colour = textColour_;
    item.horizontal = horizontal_;
    item.vertical = vertical_;
    // A background colour is stored only while the mode draws opaque.
    item.background =
        backgroundMode_ == BK_OPAQUE ? std::optional(backgroundColour_) : std::nullopt;
    return true;
}

}  // namespace sim::ui
