// Drawing interface handed to MFD modes: fonts, pens, brushes and the Sketchpad.
#pragma once

#include "orbiter_api.h"

namespace oapi {

// Fonts, pens and brushes are made by the host (oapiCreateFont, the MFD's defaults); modules
// use them through these interfaces and never make them themselves.
class OAPIFUNC DrawingTool {
  public:
    virtual ~DrawingTool() {}
};

class OAPIFUNC Font : public DrawingTool {
  public:
    enum Style { NORMAL = 0, BOLD = 1, ITALIC = 2, UNDERLINE = 4 };
    // The font as a Windows GDI font, where the host draws with GDI (the headless host does not).
    virtual HFONT GetGDIFont() const { return 0; }

  protected:
    Font(int /*height*/, bool /*prop*/, const char* /*face*/, Style /*style*/ = NORMAL,
         int /*orientation*/ = 0) {}
};

class OAPIFUNC Pen : public DrawingTool {
  protected:
    Pen(int /*style*/, int /*width*/, DWORD /*col*/) {}
};

class OAPIFUNC Brush : public DrawingTool {
  protected:
    explicit Brush(DWORD /*col*/) {}
};

typedef union {
    long data[2];
    struct {
        long x, y;
    };
} IVECTOR2;

// A drawing surface. The host supplies the implementation; the defaults draw nothing, except
// the composite shapes, which draw through the simpler operations.
class OAPIFUNC Sketchpad {
  public:
    enum TAlign_horizontal { LEFT = 0, CENTER = 1, RIGHT = 2 };
    enum TAlign_vertical { TOP = 0, BASELINE = 1, BOTTOM = 2 };
    enum BkgMode { BK_TRANSPARENT = 0, BK_OPAQUE = 1 };

    Sketchpad(SURFHANDLE s) : surf(s) {}
    virtual ~Sketchpad() {}
    virtual Font* SetFont(Font* font) const { return (void)font, nullptr; }
    virtual Pen* SetPen(Pen* pen) const { return (void)pen, nullptr; }
    virtual Brush* SetBrush(Brush* brush) const { return (void)brush, nullptr; }
    virtual void SetTextAlign(TAlign_horizontal tah = LEFT, TAlign_vertical tav = TOP) {
        (void)tah, (void)tav;
    }
    virtual DWORD SetTextColor(DWORD col) { return (void)col, 0; }
    virtual DWORD SetBackgroundColor(DWORD col) { return (void)col, 0; }
    virtual void SetBackgroundMode(BkgMode mode) { (void)mode; }
    virtual DWORD GetCharSize() { return 0; }
    virtual DWORD GetTextWidth(const char* str, int len = 0) { return (void)str, (void)len, 0; }
    virtual void SetOrigin(int x, int y) { (void)x, (void)y; }
    virtual void GetOrigin(int* x, int* y) const { *x = 0, *y = 0; }
    virtual bool Text(int x, int y, const char* str, int len) {
        return (void)x, (void)y, (void)str, (void)len, false;
    }
    virtual bool TextW(int x, int y, const wchar_t* str, int len) {
        return (void)x, (void)y, (void)str, (void)len, false;
    }
    virtual bool TextBox(int x1, int y1, int x2, int y2, const char* str, int len) {
        return (void)x2, (void)y2, Text(x1, y1, str, len);
    }
    virtual void Pixel(int x, int y, DWORD col) { (void)x, (void)y, (void)col; }
    virtual void MoveTo(int x, int y) { (void)x, (void)y; }
    virtual void LineTo(int x, int y) { (void)x, (void)y; }
    virtual void Line(int x0, int y0, int x1, int y1) { (void)x0, (void)y0, (void)x1, (void)y1; }
    virtual void Rectangle(int x0, int y0, int x1, int y1) {
        Line(x0, y0, x1, y0);
        Line(x1, y0, x1, y1);
        Line(x1, y1, x0, y1);
        Line(x0, y1, x0, y0);
    }
    virtual void Ellipse(int x0, int y0, int x1, int y1) { (void)x0, (void)y0, (void)x1, (void)y1; }
    virtual void Polygon(const IVECTOR2* pt, int npt) { (void)pt, (void)npt; }
    virtual void Polyline(const IVECTOR2* pt, int npt) { (void)pt, (void)npt; }
    virtual void PolyPolygon(const IVECTOR2* pt, const int* npt, const int nline) {
        for (int i = 0; i < nline; pt += npt[i++]) Polygon(pt, npt[i]);
    }
    virtual void PolyPolyline(const IVECTOR2* pt, const int* npt, const int nline) {
        for (int i = 0; i < nline; pt += npt[i++]) Polyline(pt, npt[i]);
    }
    virtual HDC GetDC() { return 0; }

    SURFHANDLE GetSurface() const { return surf; }

  protected:
    SURFHANDLE surf;  // the surface drawn on
};

}  // namespace oapi
