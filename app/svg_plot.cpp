/*
 * Turns a Plot description into one SVG document string. plotSvg builds a Picture, and its draw
 * runs in a fixed order. First measureData gathers the finite extents of the data for each axis.
 * Then layOut turns them into axis ranges, the frame box and pixel scales. Only after that are the
 * layers appended, back to front: background, grid, moment markers, level lines, clipped traces,
 * frame, axis labels, title with legend, and labelled spots. levelLines must run before spots,
 * because it fills the boxes that the spot labels keep clear of.
 */
#include "svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/text.h"
#include "plot_labels.h"
#include "plot_scale.h"

namespace app {

namespace {

using sim::text::xmlEscaped;

constexpr double kFont = 12;        // tick and axis labels [px]
constexpr double kSmallFont = 11;   // moment, target and point labels [px]
constexpr double kTitleFont = 15;   // [px]
constexpr double kTitleRow = 28;    // the title's and the legend's row [px]
constexpr double kLaneHeight = 13;  // one lane of moment labels [px]
constexpr double kLeftMargin = 62;  // y tick labels and the y axis label [px]
constexpr double kRightMargin = 18;
constexpr double kRightAxisMargin = 58;  // with a right axis [px]
constexpr double kBottomMargin = 44;     // x tick labels and the x axis label [px]
// Between the frame and the data's extremes: a trace at its axis's end (a throttle of 1) stays
// apart from the frame line.
constexpr double kInset = 7;     // [px]
constexpr double kLabelGap = 8;  // between neighbouring labels in a lane [px]
constexpr int kWantedTicks = 6;
constexpr double kLegendSwatch = 18;  // [px]
constexpr double kLegendGap = 14;     // between legend entries [px]

std::string px(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// A text element; every label of the picture is one, so that a browser can measure them all.
std::string text(double x, double y, const std::string& content, const char* anchor,
                 const std::string& extra = "") {
    // The content is XML-escaped, but extra is pasted in as it is. Callers therefore pass
    // ready-made attributes that begin with a space, as kHalo and the font strings do.
    return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" text-anchor=\"" + anchor + "\"" + extra +
           ">" + xmlEscaped(content) + "</text>\n";
}

// Over a trace, a label keeps a white edge.
const std::string kHalo = " paint-order=\"stroke\" stroke=\"white\" stroke-width=\"3\"";

// A linear map from data values to page pixels. from and to may run either way: the y scales put
// range.low at the bottom, so there from > to. Example: for range 0..100 with from 69 and to 575,
// the value 50 maps to 69 + 0.5 * 506 = 322.
struct Scale {
    Range range;
    double from = 0.0;  // pixel of range.low
    double to = 0.0;    // pixel of range.high
    double operator()(double v) const {
        return from + (v - range.low) / range.span() * (to - from);
    }
};

// The range an axis shows: as given, else the data's, widened to round ticks.
Range axisRange(Range data, const PlotAxis& axis, bool rounded) {
    // Given limits replace the data's extremes before rounding, so the ticks are worked out for
    // the range actually shown. Afterwards a given limit is put back exactly, so rounding never
    // moves it.
    if (axis.min) data.low = *axis.min;
    if (axis.max) data.high = *axis.max;
    // layOut passes rounded=false only for x, so the x range is not widened to round ticks.
    const Range nice = rounded ? roundedRange(data, kWantedTicks) : withWidth(data);
    return {axis.min ? *axis.min : nice.low, axis.max ? *axis.max : nice.high};
}

// Holds the layout state of one drawing: data extents, the three scales, the frame, marker
// placements and level-label boxes. Each step of draw fills some of these and later steps read
// them. It keeps a reference to the Plot, which must outlive it. draw fills the vectors by
// appending, so each Picture serves a single draw.
class Picture {
  public:
    explicit Picture(const Plot& plot) : plot_(plot) {}

    std::string draw() {
        // Every later step reads the extents and scales, so these two must come before any output.
        measureData();
        layOut();
        std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(plot_.width) +
                          "\" height=\"" + px(plot_.height) + "\" viewBox=\"0 0 " +
                          px(plot_.width) + " " + px(plot_.height) +
                          "\" font-family=\"sans-serif\">\n";
        // The clip rectangle is the frame itself, so a trace may run into the kInset band but
        // never past the frame line. Its id comes from the plot's id, so that several pictures on
        // one page keep separate clip paths.
        out += "<defs><clipPath id=\"" + clipId() + "\"><rect x=\"" + px(frame_.x) + "\" y=\"" +
               px(frame_.y) + "\" width=\"" + px(frame_.width) + "\" height=\"" +
               px(frame_.height) + "\"/></clipPath></defs>\n";
        out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        // Appending order is painting order: later elements cover earlier ones.
        out += grid();
        out += markers();
        out += levelLines();
        out += traces();
        // Drawn after the traces, so that the frame line stays visible over a trace clipped at its
        // edge.
        out += "<rect class=\"frame\" x=\"" + px(frame_.x) + "\" y=\"" + px(frame_.y) +
               "\" width=\"" + px(frame_.width) + "\" height=\"" + px(frame_.height) +
               "\" fill=\"none\" stroke=\"#333\"/>\n";
        out += axisLabels();
        out += titleAndLegend();
        // Last, because spots reads labelBoxes_, which levelLines filled.
        out += spots();
        return out + "</svg>\n";
    }

  private:
    // An empty id falls back to "plot", giving "plot-area".
    std::string clipId() const { return (plot_.id.empty() ? "plot" : plot_.id) + "-area"; }

    // Non-finite points are skipped here, as they only break a line. Levels are included so that
    // an automatic range takes in their lines. Series and levels on the right axis feed y2Data_.
    void measureData() {
        for (const PlotSeries& s : plot_.series) {
            Range& y = s.axis == YAxis::kRight ? y2Data_ : yData_;
            for (const auto& [x, v] : s.points) {
                if (!std::isfinite(x) || !std::isfinite(v)) continue;
                xData_.include(x);
                y.include(v);
            }
        }
        for (const PlotLevel& l : plot_.levels) {
            (l.axis == YAxis::kRight ? y2Data_ : yData_).include(l.y);
        }
    }

    void layOut() {
        // The right margin grows from 18 to 58 px when there is a right axis, to hold its tick
        // labels and title. For example, a width of 600 without y2 gives right = 582.
        const double right = plot_.width - (plot_.y2 ? kRightAxisMargin : kRightMargin);
        // The x scale is set before placeMarkerLabels, which needs it to find each marker's pixel
        // position.
        x_.range = axisRange(xData_, plot_.x, false);
        x_.from = kLeftMargin + kInset;
        x_.to = right - kInset;
        // When title and legend do not fit on one row, the legend drops to a second row, and the
        // top band grows by kTitleRow - 8: from 28 to 48 px.
        titleRow_ = kTitleRow + (legendFits() ? 0.0 : kTitleRow - 8);
        const double band = placeMarkerLabels(kLeftMargin, right);
        // The frame starts below the title rows and the marker lanes. Example: at 600x320, no y2,
        // legend fitting and two lanes, band = 2 * 13 + 4 = 30 and frame = {62, 58, 520, 320 - 44
        // - 28 - 30 = 218}.
        frame_ = {kLeftMargin, titleRow_ + band, right - kLeftMargin,
                  plot_.height - kBottomMargin - titleRow_ - band};
        y_.range = axisRange(yData_, plot_.y, true);
        // The y scale can only be set now, since the frame's height depends on the marker lanes.
        // It runs from bottom to top, kept kInset inside the frame.
        y_.from = frame_.bottom() - kInset;
        y_.to = frame_.y + kInset;
        if (plot_.y2) {
            y2_.range = axisRange(y2Data_, *plot_.y2, true);
            // The right axis spans the same pixels as the left, so both sets of ticks cover the
            // frame's height.
            y2_.from = y_.from;
            y2_.to = y_.to;
        }
        if (plot_.sameScale) equaliseScales();
    }

    // Widens the axis whose unit is the longer on the page, about its middle.
    void equaliseScales() {
        // Pixels per data unit on each axis. The axis with more pixels per unit is brought down to
        // the smaller figure by widening its data range about its middle. Example: x 0..10 over
        // 500 px is 50/unit and y 0..20 over 200 px is 10/unit. x becomes 5 ± 500 / 10 / 2 =
        // -20..30.
        const double perX = (x_.to - x_.from) / x_.range.span();
        const double perY = (y_.from - y_.to) / y_.range.span();
        Scale& wide = perX > perY ? x_ : y_;
        const double per = std::min(perX, perY);
        const double middle = (wide.range.low + wide.range.high) / 2;
        // abs is needed because on a y scale from lies below to on the page.
        const double half = std::abs(wide.to - wide.from) / per / 2;
        wide.range = {middle - half, middle + half};
    }

    // Each entry pairs a series with its width: the swatch, a 4 px gap, then its name at kFont.
    // Unnamed series are left out, and a plot with a single series gets no legend at all.
    std::vector<std::pair<const PlotSeries*, double>> legendEntries() const {
        std::vector<std::pair<const PlotSeries*, double>> entries;
        for (const PlotSeries& s : plot_.series) {
            if (!s.name.empty() && plot_.series.size() > 1) {
                entries.emplace_back(&s, kLegendSwatch + 4 + textWidth(s.name, kFont));
            }
        }
        return entries;
    }

    // The sum includes a kLegendGap after every entry, the last one too.
    double legendWidth() const {
        double width = 0.0;
        for (const auto& entry : legendEntries()) width += entry.second + kLegendGap;
        return width;
    }

    // Title and legend share a row when the title, one gap and the legend fit between the left
    // margin and width - kRightMargin.
    bool legendFits() const {
        return kLeftMargin + textWidth(plot_.title, kTitleFont) + kLegendGap + legendWidth() <=
               plot_.width - kRightMargin;
    }

    // Lanes of moment labels above the frame; returns their height.
    double placeMarkerLabels(double left, double right) {
        // Only markers within the x range get a line and a label; the rest are dropped, not
        // clipped.
        for (const PlotMarker& m : plot_.markers) {
            if (m.x >= x_.range.low && m.x <= x_.range.high) shownMarkers_.push_back(&m);
        }
        // Sorting by x hands the markers to placeInLanes from left to right. markers() later reads
        // shownMarkers_[i] together with markerPlaces_[i], so the two must keep the same order.
        std::sort(shownMarkers_.begin(), shownMarkers_.end(),
                  [](const PlotMarker* a, const PlotMarker* b) { return a->x < b->x; });
        std::vector<double> xs, widths;
        for (const PlotMarker* m : shownMarkers_) {
            xs.push_back(x_(m->x));
            widths.push_back(textWidth(m->label, kSmallFont));
        }
        markerPlaces_ = placeInLanes(xs, widths, left, right, kLabelGap);
        int lanes = 0;
        for (const LanePlace& p : markerPlaces_) lanes = std::max(lanes, p.lane + 1);
        // The band is 13 px per lane, plus 4 px of spacing only if any lane is used. With no
        // marker shown it is 0, and the frame starts right under the title row.
        return lanes * kLaneHeight + (lanes > 0 ? 4.0 : 0.0);
    }

    std::string grid() const {
        std::string out = "<g stroke=\"#e6e6e6\">\n";
        // These are the same tick sets axisLabels uses, so grid lines and tick labels line up.
        // Only the left y axis gets horizontal grid lines.
        for (double t : ticksWithin(x_.range, kWantedTicks)) {
            out += "<line x1=\"" + px(x_(t)) + "\" y1=\"" + px(frame_.y) + "\" x2=\"" + px(x_(t)) +
                   "\" y2=\"" + px(frame_.bottom()) + "\"/>\n";
        }
        for (double t : ticksWithin(y_.range, kWantedTicks)) {
            out += "<line x1=\"" + px(frame_.x) + "\" y1=\"" + px(y_(t)) + "\" x2=\"" +
                   px(frame_.right()) + "\" y2=\"" + px(y_(t)) + "\"/>\n";
        }
        return out + "</g>\n";
    }

    std::string axisLabels() const {
        std::string out = "<g font-size=\"" + px(kFont) + "\" fill=\"#333\">\n";
        for (double t : ticksWithin(x_.range, kWantedTicks)) {
            // x tick labels sit 16 px below the frame. y tick labels sit 6 px to its left, with +4
            // px that roughly centres 12 px text on the tick.
            out += text(x_(t), frame_.bottom() + 16, tickText(t), "middle");
        }
        for (double t : ticksWithin(y_.range, kWantedTicks)) {
            out += text(frame_.x - 6, y_(t) + 4, tickText(t), "end");
        }
        out += text(frame_.x + frame_.width / 2, plot_.height - 8, plot_.x.label, "middle");
        const double middle = frame_.y + frame_.height / 2;
        // Built by hand because text() takes no transform, so the label is escaped here directly.
        // It is rotated to read upwards at x = 16, centred on the frame's middle.
        out += "<text transform=\"translate(16 " + px(middle) +
               ") rotate(-90)\" text-anchor=\"middle\">" + xmlEscaped(plot_.y.label) + "</text>\n";
        if (plot_.y2) {
            for (double t : ticksWithin(y2_.range, kWantedTicks)) {
                out += text(frame_.right() + 6, y2_(t) + 4, tickText(t), "start");
            }
            // The right axis title mirrors the left one, 10 px from the picture's right edge.
            out += "<text transform=\"translate(" + px(plot_.width - 10) + " " + px(middle) +
                   ") rotate(-90)\" text-anchor=\"middle\">" + xmlEscaped(plot_.y2->label) +
                   "</text>\n";
        }
        return out + "</g>\n";
    }

    std::string titleAndLegend() const {
        std::string out = "<g fill=\"#222\">\n";
        // The title's baseline is at 19 px, inside the first title row.
        out += text(frame_.x, 19, plot_.title, "start",
                    " font-size=\"" + px(kTitleFont) + "\" font-weight=\"bold\"");
        // This must make the same choice as layOut. On a second row, the baseline is 19 + 20 = 39
        // px.
        const double row = legendFits() ? 19 : 19 + kTitleRow - 8;
        // Starting here, after adding back the trailing gap that legendWidth counted, makes the
        // last entry end exactly at width - kRightMargin.
        double x = plot_.width - kRightMargin - legendWidth() + kLegendGap;
        for (const auto& [series, width] : legendEntries()) {
            // The swatch matches the series' look: one dot for a dotted series, otherwise a short
            // line, dashed if the series is. It is drawn 4 px above the baseline, so it sits level
            // with the text.
            if (series->dots) {
                out += "<circle cx=\"" + px(x + kLegendSwatch / 2) + "\" cy=\"" + px(row - 4) +
                       "\" r=\"3\" fill=\"" + series->colour + "\"/>\n";
            } else {
                out += "<line x1=\"" + px(x) + "\" y1=\"" + px(row - 4) + "\" x2=\"" +
                       px(x + kLegendSwatch) + "\" y2=\"" + px(row - 4) + "\" stroke=\"" +
                       series->colour + "\" stroke-width=\"2.5\"" +
                       (series->dashed ? " stroke-dasharray=\"5 3\"" : "") + "/>\n";
            }
            out += text(x + kLegendSwatch + 4, row, series->name, "start",
                        " font-size=\"" + px(kFont) + "\"");
            x += width + kLegendGap;
        }
        return out + "</g>\n";
    }

    std::string markers() const {
        std::string out = "<g font-size=\"" + px(kSmallFont) + "\" fill=\"#555\">\n";
        for (std::size_t i = 0; i < shownMarkers_.size(); ++i) {
            const PlotMarker& m = *shownMarkers_[i];
            const LanePlace& place = markerPlaces_[i];
            const double x = x_(m.x);
            // Lane 0's baseline is 5 px above the frame, and each further lane is 13 px higher.
            // Example: with the frame at y 58, lane 1 has its baseline at 58 - 5 - 13 = 40, and
            // its line starts at 40 - 11 + 2 = 31.
            const double baseline = frame_.y - 5 - place.lane * kLaneHeight;
            out += "<line x1=\"" + px(x) + "\" y1=\"" + px(baseline - kSmallFont + 2) + "\" x2=\"" +
                   px(x) + "\" y2=\"" + px(frame_.bottom()) +
                   "\" stroke=\"#aaa\" stroke-dasharray=\"4 3\"/>\n";
            // The label goes on the side placeInLanes chose. It is anchored at the end nearer the
            // line, so the text runs away from it.
            out += text(place.leftOfLine ? x - kLineToLabel : x + kLineToLabel, baseline, m.label,
                        place.leftOfLine ? "end" : "start", " class=\"moment\"" + kHalo);
        }
        return out + "</g>\n";
    }

    // The traces' points on the page, which labels inside the frame keep off where they can.
    std::vector<std::pair<double, double>> tracePoints() const {
        std::vector<std::pair<double, double>> points;
        for (const PlotSeries& s : plot_.series) {
            const Scale& y = s.axis == YAxis::kRight ? y2_ : y_;
            for (const auto& [vx, vy] : s.points) {
                if (std::isfinite(vx) && std::isfinite(vy)) points.emplace_back(x_(vx), y(vy));
            }
        }
        return points;
    }

    // A target's label at an end of its line, above or below it: where fewest trace points lie.
    Box levelLabelBox(double y, double width,
                      const std::vector<std::pair<double, double>>& points) const {
        const double height = kSmallFont + 2;
        const double inner = 4;  // from the frame [px]
        // There are four candidates, in order: above the right end, above the left end, below the
        // right end, below the left end. Only a strictly smaller count replaces the best so far,
        // so ties go to the earliest.
        const Box places[] = {{frame_.right() - inner - width, y - height - 2, width, height},
                              {frame_.x + inner, y - height - 2, width, height},
                              {frame_.right() - inner - width, y + 2, width, height},
                              {frame_.x + inner, y + 2, width, height}};
        const Box* best = &places[0];
        // Starting above the number of points lets the first candidate inside the frame always
        // win. If none lies inside, the first candidate is returned anyway.
        std::size_t fewest = points.size() + 1;
        for (const Box& place : places) {
            if (!place.inside(frame_)) continue;
            const auto covered = static_cast<std::size_t>(
                std::count_if(points.begin(), points.end(), [&](const auto& p) {
                    return p.first >= place.x && p.first <= place.right() && p.second >= place.y &&
                           p.second <= place.bottom();
                }));
            if (covered < fewest) {
                best = &place;
                fewest = covered;
            }
        }
        return *best;
    }

    // This method is not const because it records each label's box for spots to avoid.
    std::string levelLines() {
        const auto points = tracePoints();
        std::string out = "<g font-size=\"" + px(kSmallFont) + "\">\n";
        for (const PlotLevel& l : plot_.levels) {
            // A level on the right axis is mapped with y2_, like the right-axis series.
            const double y = (l.axis == YAxis::kRight ? y2_ : y_)(l.y);
            out += "<line x1=\"" + px(frame_.x) + "\" y1=\"" + px(y) + "\" x2=\"" +
                   px(frame_.right()) + "\" y2=\"" + px(y) + "\" stroke=\"" + l.colour +
                   "\" stroke-dasharray=\"7 4\"/>\n";
            const Box box = levelLabelBox(y, textWidth(l.label, kSmallFont), points);
            labelBoxes_.push_back(box);
            // The baseline sits 3 px above the box's bottom, so descenders stay inside the box.
            out += text(box.x, box.bottom() - 3, l.label, "start",
                        " fill=\"" + l.colour + "\"" + kHalo);
        }
        return out + "</g>\n";
    }

    std::string traces() const {
        // Clipping to the frame cuts the lines where given axis limits leave data outside the
        // range.
        std::string out = "<g clip-path=\"url(#" + clipId() +
                          ")\" fill=\"none\" stroke-width=\"1.6\" stroke-linejoin=\"round\">\n";
        for (const PlotSeries& s : plot_.series) {
            const Scale& y = s.axis == YAxis::kRight ? y2_ : y_;
            // A dotted series gets one circle per finite point, with no line between them.
            if (s.dots) {
                for (const auto& [vx, vy] : s.points) {
                    if (!std::isfinite(vx) || !std::isfinite(vy)) continue;
                    out += "<circle class=\"trace\" cx=\"" + px(x_(vx)) + "\" cy=\"" + px(y(vy)) +
                           "\" r=\"2.5\" fill=\"" + s.colour + "\" stroke=\"none\"/>\n";
                }
                continue;
            }
            const std::string style = "<polyline class=\"trace\" stroke=\"" + s.colour + "\"" +
                                      (s.dashed ? " stroke-dasharray=\"6 3\"" : "") + " points=\"";
            std::string points;
            // flush writes the points gathered so far as one polyline and starts afresh. An empty
            // run writes nothing, so several non-finite values in a row leave no empty elements.
            const auto flush = [&] {
                if (!points.empty()) out += style + points + "\"/>\n";
                points.clear();
            };
            for (const auto& [vx, vy] : s.points) {
                // A non-finite value ends the current polyline, so the trace shows a gap instead
                // of bridging it.
                if (!std::isfinite(vx) || !std::isfinite(vy)) {
                    flush();
                    continue;
                }
                points += (points.empty() ? "" : " ") + px(x_(vx)) + "," + px(y(vy));
            }
            flush();
        }
        return out + "</g>\n";
    }

    std::string spots() const {
        constexpr double kDot = 3;  // radius [px]
        // Labels keep off the targets' labels, every point marked and, where they can, the traces.
        std::vector<Box> taken = labelBoxes_;
        // Trace points become zero-size boxes, so a label is kept off the line's vertices. Every
        // spot's dot is added too, so a label avoids other spots' dots as well as its own.
        for (const auto& [x, y] : tracePoints()) taken.push_back({x, y, 0.0, 0.0});
        for (const PlotSpot& s : plot_.spots) {
            taken.push_back({x_(s.x) - kDot, y_(s.y) - kDot, 2 * kDot, 2 * kDot});
        }
        std::string out = "<g font-size=\"" + px(kSmallFont) + "\" fill=\"#222\">\n";
        for (const PlotSpot& s : plot_.spots) {
            const double x = x_(s.x);
            // Spots are always mapped with the left y axis.
            const double y = y_(s.y);
            const Box box =
                placeNear(x, y, textWidth(s.label, kSmallFont), kSmallFont + 2, frame_, taken);
            // A label set apart from its point is tied to it by a thin line.
            const double nearX = std::clamp(x, box.x, box.right());
            const double nearY = std::clamp(y, box.y, box.bottom());
            if (std::hypot(nearX - x, nearY - y) > 2 * kDot + 4) {
                out += "<line x1=\"" + px(x) + "\" y1=\"" + px(y) + "\" x2=\"" + px(nearX) +
                       "\" y2=\"" + px(nearY) + "\" stroke=\"#888\" stroke-width=\"0.8\"/>\n";
            }
            out += "<circle cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"" + px(kDot) +
                   "\" fill=\"#222\"/>\n";
            // Labels are written after their dots and with a halo, so they stay readable over the
            // traces.
            out += text(box.x, box.bottom() - 3, s.label, "start", " class=\"spot\"" + kHalo);
        }
        return out + "</g>\n";
    }

    const Plot& plot_;
    Range xData_, yData_, y2Data_;
    Scale x_, y_, y2_;
    Box frame_;
    // layOut replaces this before anything reads it.
    double titleRow_ = kTitleRow;
    std::vector<const PlotMarker*> shownMarkers_;
    std::vector<LanePlace> markerPlaces_;
    std::vector<Box> labelBoxes_;  // of the targets, which point labels keep clear of
};

}  // namespace

// Each call builds a fresh Picture, so no layout state carries over from one plot to the next.
std::string plotSvg(const Plot& plot) {
    return Picture(plot).draw();
}

}  // namespace app
