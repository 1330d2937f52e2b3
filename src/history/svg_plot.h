// Plots drawn as SVG text, to stand in a page as it is sent: they print,
// and need no script. Each series differs by its dash and its marker as well
// as by its colour, so that a plot reads on a black-and-white printout.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace history {

struct PlotSeries {
  std::string name;
  std::vector<std::pair<std::time_t, int>> points;  // moment, percent
};

// Percent (0 to 100) over time, one line a series, with a legend.
std::string PercentPlot(std::string_view title, const std::vector<PlotSeries>& series, int offsetMinutes);

struct Bar {
  std::string label;
  int value;
};
// A bar a label, from 0 to the largest value.
std::string BarPlot(std::string_view title, const std::vector<Bar>& bars);

// Text made safe for HTML and SVG.
std::string Escaped(std::string_view text);
// "YYYY-MM-DD" of a moment in local time.
std::string DayText(std::time_t moment, int offsetMinutes);

}  // namespace history
