/*
 * Builds two kinds of chart as strings of SVG: percentages over time as lines, and counts as bars.
 * Both start from the same head and axes, append their own shapes and end by closing the svg
 * element that the head left open. Coordinates are SVG user units with y growing downwards, so
 * larger values get smaller y. A series and its legend row find their style by the same index, so
 * both must walk the series in the same order. Nothing is kept between calls.
 */
#include "history/svg_plot.h"

#include <algorithm>
#include <cstdio>

namespace history {
namespace {

constexpr int kWidth = 720, kHeight = 260;
constexpr int kLeft = 44, kRight = 225, kTop = 28, kBottom = 36;  // room on the right for the longest topic name
// The area inside the frame: 720 - 44 - 225 = 451 wide and 260 - 28 - 36 = 196 high.
constexpr int kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;

struct Style {
  const char* colour;
  const char* dash;
  const char* marker;  // a path drawn around each point
};
// Colours that differ for the colour-blind too, each with its own dash and marker.
constexpr Style kStyles[] = {
    {"#0b5394", "", "M-3,-3h6v6h-6z"},           {"#b45f06", "6,3", "M0,-4l4,4l-4,4l-4,-4z"},
    {"#38761d", "2,2", "M-3.5,3l3.5,-6l3.5,6z"}, {"#741b47", "8,2,2,2", "M-3,-3l6,6m0,-6l-6,6"},
    {"#444444", "1,3", "M-4,0h8m-4,-4v8"},
};
// Styles are picked by index modulo this count, so a sixth series looks like the first.
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Head(std::string_view title) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
         std::to_string(kHeight) + "\" width=\"" + std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
         "\" role=\"img\" aria-label=\"" + Escaped(title) + "\" font-family=\"sans-serif\" font-size=\"11\"><title>" +
         Escaped(title) + "</title>";
}

// The frame, and the value axis from 0 to `top` in `steps` steps.
std::string Axes(int top, int steps) {
  std::string svg;
  for (int i = 0; i <= steps; ++i) {
    // Step 0 lies on the bottom edge at 224 and the last step on the top edge at 28; with five
    // steps, step 1 is at 184.8.
    const double y = kTop + kPlotHeight - kPlotHeight * i / static_cast<double>(steps);
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kLeft + kPlotWidth) + "\" y1=\"" +
           Number(y) + "\" y2=\"" + Number(y) + "\" stroke=\"#ccc\"/>";
    // The division is in whole numbers, so labels are exact only when `top` is a multiple of
    // `steps`.
    svg += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" + Number(y + 4) + "\" text-anchor=\"end\">" +
           std::to_string(top * i / steps) + "</text>";
  }
  svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop) + "\" width=\"" +
         std::to_string(kPlotWidth) + "\" height=\"" + std::to_string(kPlotHeight) +
         "\" fill=\"none\" stroke=\"#333\"/>";
  return svg;
}

// Escapes the text itself, so callers pass it raw; `anchor` goes in unchanged.
std::string TextAt(double x, double y, std::string_view text, const char* anchor) {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" + Escaped(text) +
         "</text>";
}

// Points are joined in the order they are stored, without sorting.
std::string SeriesPath(const PlotSeries& series, const Style& style, std::time_t first, double span,
                       int offsetMinutes) {
  std::string line, marks;
  for (const auto& [when, percent] : series.points) {
    // With a single moment there is no span to divide by, so the point goes to the middle, at
    // 269.5.
    const double x = kLeft + kPlotWidth * (span > 0 ? (when - first) / span : 0.5);
    // Clamping keeps the point inside the frame, while its tooltip still gives the unclamped
    // percent; 75 lands at 28 + 196 * 0.25 = 77.
    const double y = kTop + kPlotHeight * (1 - std::clamp(percent, 0, 100) / 100.0);
    line += (line.empty() ? "" : " ") + Number(x) + "," + Number(y);
    marks += "<path transform=\"translate(" + Number(x) + " " + Number(y) + ")\" d=\"" + style.marker +
             "\" fill=\"none\" stroke=\"" + style.colour + "\" stroke-width=\"1.5\"><title>" + Escaped(series.name) +
             ", " + DayText(when, offsetMinutes) + ": " + std::to_string(percent) + "%</title></path>";
  }
  // The markers come after the line because SVG paints later elements on top.
  return "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"" + style.colour + "\" stroke-width=\"2\"" +
         (*style.dash ? std::string(" stroke-dasharray=\"") + style.dash + "\"" : "") + "/>" + marks;
}

std::string Legend(const std::vector<PlotSeries>& series) {
  std::string svg;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const Style& style = kStyles[i % kStyleCount];
    const double y = kTop + 8 + 16.0 * static_cast<double>(i);
    const double x = kLeft + kPlotWidth + 10;
    svg += "<line x1=\"" + Number(x) + "\" x2=\"" + Number(x + 22) + "\" y1=\"" + Number(y) + "\" y2=\"" + Number(y) +
           "\" stroke=\"" + style.colour + "\" stroke-width=\"2\"" +
           (*style.dash ? std::string(" stroke-dasharray=\"") + style.dash + "\"" : "") + "/>";
    svg += "<path transform=\"translate(" + Number(x + 11) + " " + Number(y) + ")\" d=\"" + style.marker +
           "\" fill=\"none\" stroke=\"" + style.colour + "\"/>";
    svg += TextAt(x + 28, y + 4, series[i].name, "start");
  }
  return svg;
}

}  // namespace

// Each character is replaced once, in a single pass, so the ampersands of the entities are not
// escaped again. Text that is already escaped would be.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string DayText(std::time_t moment, int offsetMinutes) {
  // The offset is added before a UTC conversion, so the machine's own time zone plays no part:
  // 23:30 UTC with an offset of 60 gives the next day.
  const std::time_t local = moment + offsetMinutes * 60LL;
  std::tm parts{};
  gmtime_r(&local, &parts);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
  return text;
}

std::string PercentPlot(std::string_view title, const std::vector<PlotSeries>& series, int offsetMinutes) {
  std::time_t first = 0, last = 0;
  // Tells whether `first` and `last` hold a real moment yet, since 0 is itself a valid time.
  bool any = false;
  for (const PlotSeries& s : series)
    for (const auto& point : s.points) {
      first = any ? std::min(first, point.first) : point.first;
      last = any ? std::max(last, point.first) : point.first;
      any = true;
    }
  std::string svg = Head(title) + Axes(100, 5);
  if (any) {
    svg += TextAt(kLeft, kHeight - 12, DayText(first, offsetMinutes), "start");
    svg += TextAt(kLeft + kPlotWidth, kHeight - 12, DayText(last, offsetMinutes), "end");
  } else {
    svg += TextAt(kLeft + kPlotWidth / 2.0, kTop + kPlotHeight / 2.0, "No Practice yet", "middle");
  }
  for (std::size_t i = 0; i < series.size(); ++i)
    svg += SeriesPath(series[i], kStyles[i % kStyleCount], first, static_cast<double>(last - first), offsetMinutes);
  return svg + Legend(series) + "</svg>";
}

std::string BarPlot(std::string_view title, const std::vector<Bar>& bars) {
  // Starting at 1 keeps the divisions by `steps` and `top` below from dividing by zero when there
  // are no bars or all are 0.
  int top = 1;
  for (const Bar& bar : bars) top = std::max(top, bar.value);
  const int steps = std::min(top, 5);
  // Rounds up to a multiple of `steps` so that the axis labels are whole and evenly spaced: a
  // largest value of 7 gives 5 steps and a top of 10.
  top = (top + steps - 1) / steps * steps;
  std::string svg = Head(title) + Axes(top, steps);
  const double slot = bars.empty() ? 0 : kPlotWidth / static_cast<double>(bars.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double height = kPlotHeight * bars[i].value / static_cast<double>(top);
    const double x = kLeft + slot * static_cast<double>(i);
    svg += "<rect x=\"" + Number(x + slot * 0.15) + "\" y=\"" + Number(kTop + kPlotHeight - height) + "\" width=\"" +
           Number(slot * 0.7) + "\" height=\"" + Number(height) + "\" fill=\"#0b5394\"><title>" +
           Escaped(bars[i].label) + ": " + std::to_string(bars[i].value) + "</title></rect>";
    // Beyond 12 bars, only every so many get a label, which leaves at most 12: with 30 bars the
    // stride is 30 / 12 + 1 = 3, so 10 are labelled.
    if (bars.size() <= 12 || i % (bars.size() / 12 + 1) == 0)
      svg += TextAt(x + slot / 2, kHeight - 12, bars[i].label, "middle");
  }
  return svg + "</svg>";
}

}  // namespace history
