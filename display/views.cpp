/*
 * Draws the History and Chances views on a FormCanvas from plain picture data, and gives the two
 * text helpers those views use. History maps ticks on a base-10 log axis and shares on a linear
 * one through Plot. It draws the frame first, then the dashed long-run levels, then each state's
 * thinned line, so the lines lie over the dashes. Chances draws a square table of the shown states
 * with a header row, a diagonal filled in each state's colour, an optional long-run row and a
 * note. When there are no cells, it shows the picture's problem text instead.
 */
#include "display/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "display/form_drawing.h"
#include "toolkit/text.h"

namespace tessel {
namespace {

constexpr Colour kInk = rgb(0, 0, 0);
// The states' colours, deep enough to show as thin lines on white.
constexpr std::array<Colour, kStateCount> kHistoryColours{rgb(64, 64, 224), rgb(192, 48, 192),
                                                          rgb(32, 160, 32), rgb(0, 160, 176)};

constexpr int kLineWidth = 2;
constexpr double kDash = 6.0;
constexpr double kDashGap = 4.0;
// Points closer than this to the last one drawn are left out: the line
// looks the same, and a run of a billion ticks stays about a hundred strokes
// a state. Their ends are square: round ones cost a frame at "Max" more
// than the rest of the view together.
constexpr double kLeastStep = 2.0;

// drawHistory sets firstPower to log10(10) = 1 and lastPower to at least log10(100) = 2, so the
// span divided by in x is not zero. Shares are clamped to 0..1, but ticks are not clamped.
struct Plot {
  PixelRect area;
  double firstPower = 1.0;  // log10 of the axis' ends
  double lastPower = 2.0;

  // With powers 1 and 3, 100 ticks gives at = (2 − 1) / 2 = 0.5, the middle of the area.
  double x(double ticks) const {
    const double at = (std::log10(ticks) - firstPower) / (lastPower - firstPower);
    return area.left + at * area.width;
  }
  double y(double share) const {
    return area.top + (1.0 - std::clamp(share, 0.0, 1.0)) * area.height;
  }
};

// Lays a rule and a percent label at 0, 25, 50, 75 and 100%. The 0% rule is skipped because the
// bottom axis drawn at the end lies there.
void drawHistoryFrame(FormCanvas& canvas, const Plot& plot) {
  const PixelRect& area = plot.area;
  const double right = area.left + area.width;
  const double bottom = area.top + area.height;
  for (int quarter = 0; quarter <= 4; ++quarter) {
    const double y = plot.y(quarter / 4.0);
    if (quarter > 0)
      canvas.line({area.left, y, right, y}, kViewRuleColour, 1, LineCap::kFlat, false);
    canvas.text({area.left - 38.0, y - 7.0, 34.0, 14.0}, localPercent(std::to_string(quarter * 25)),
                kViewFont, kInk, TextAlign::kLeftMiddle);
  }
  // A label every decade where they fit, else every other or third one.
  const int first = static_cast<int>(std::lround(plot.firstPower));
  // The 1e-9 lets an end that is an exact power of ten still get its line when log10 lands just
  // below the whole number.
  const int last = static_cast<int>(std::floor(plot.lastPower + 1e-9));
  const double decade = area.width / (plot.lastPower - plot.firstPower);
  // Labels need about 30 px each. With a decade 20 px wide, ceil(30 / 20) = 2, so every other
  // power is labelled.
  const int every = std::max(1, static_cast<int>(std::ceil(30.0 / decade)));
  for (int power = first; power <= last; ++power) {
    const double x = plot.x(std::pow(10.0, power));
    // The first power's line would fall on the left axis, so it is not drawn.
    if (power > first)
      canvas.line({x, area.top, x, bottom}, kViewRuleColour, 1, LineCap::kFlat, false);
    if ((power - first) % every != 0) continue;
    canvas.text({x - 20.0, bottom + 3.0, 40.0, 14.0}, ticksLabel(power), kViewFont, kInk,
                TextAlign::kCentreTopWrapped);
  }
  // The two axes are drawn last, in ink, over the grey rules.
  canvas.line({area.left, area.top, area.left, bottom}, kInk, 1, LineCap::kSquare, false);
  canvas.line({area.left, bottom, right, bottom}, kInk, 1, LineCap::kSquare, false);
}

// Dashes repeat every 10 px (6 drawn, 4 left blank). They start 1 px inside the left axis, and the
// last dash is cut at the right edge.
void drawDashes(FormCanvas& canvas, const Plot& plot, double share, Colour colour) {
  const double y = plot.y(share);
  const double right = plot.area.left + plot.area.width;
  for (double x = plot.area.left + 1.0; x < right; x += kDash + kDashGap) {
    // Level: as sharp, and much quicker, without antialiasing.
    canvas.line({x, y, std::min(x + kDash, right), y}, colour, kLineWidth, LineCap::kFlat, false);
  }
}

// Points below 10 ticks are skipped because they would fall left of the axis. A point less than
// kLeastStep px to the right of the last one drawn is dropped, but the final point is kept so the
// line reaches the present count. The first point kept only sets the pen's start.
void drawShares(FormCanvas& canvas, const Plot& plot, const HistoryLine& line) {
  const Colour colour = kHistoryColours[static_cast<std::size_t>(line.state)];
  double lastX = 0.0;
  double lastY = 0.0;
  bool started = false;
  const auto& points = line.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].ticks < kHistoryFirstTicks) continue;
    const double x = plot.x(points[i].ticks);
    const double y = plot.y(points[i].share);
    if (started && x - lastX < kLeastStep && i + 1 < points.size()) continue;
    if (started) canvas.line({lastX, lastY, x, y}, colour, kLineWidth, LineCap::kSquare, true);
    lastX = x;
    lastY = y;
    started = true;
  }
}

PixelRect viewArea() {
  return pixelBox(kViewBox);
}

}  // namespace

// Groups powers by three. Power 7 gives group 2 and within 1, so "10M". Power 15 is clamped to the
// last prefix, giving "1000T". A negative power gives just "1".
std::string ticksLabel(int powerOfTen) {
  static constexpr std::array<const char*, 5> kPrefixes{"", "k", "M", "G", "T"};
  const int group = std::clamp(powerOfTen / 3, 0, static_cast<int>(kPrefixes.size()) - 1);
  const int within = powerOfTen - 3 * group;
  std::string digits = "1";
  digits.append(static_cast<std::size_t>(std::max(within, 0)), '0');
  return digits + kPrefixes[static_cast<std::size_t>(group)];
}

void drawHistory(FormCanvas& canvas, const HistoryPicture& picture) {
  const PixelRect box = viewArea();
  canvas.fillRect(box, kViewGround);
  Plot plot;
  // The left margin of 44 px makes room for the percent labels set 38 px left of the area. The 22
  // px left below the area is for the tick labels, and 12 px is kept at the top and right.
  plot.area = {box.left + 44.0, box.top + 12.0, box.width - 56.0, box.height - 34.0};
  plot.firstPower = std::log10(kHistoryFirstTicks);
  plot.lastPower = std::log10(std::max(picture.ticks, kHistoryLeastEnd));
  drawHistoryFrame(canvas, plot);
  // The dashes go first so the share lines are drawn over them.
  for (const HistoryLine& line : picture.lines) {
    if (line.longRun) {
      drawDashes(canvas, plot, *line.longRun,
                 kHistoryColours[static_cast<std::size_t>(line.state)]);
    }
  }
  for (const HistoryLine& line : picture.lines) drawShares(canvas, plot, line);
}

// Takes a chance as a fraction. Zero, negatives and NaN all fail chance > 0 and give "0". For
// example, 0.0263 gives magnitude 0 and 2 decimals, so "2.63". For 0.09996, 9.996 rounds to 10.00,
// which reaches 10, so one decimal is used: "10.0".
std::string chanceText(double chance) {
  if (!(chance > 0.0)) return "0";
  const double percent = chance * 100.0;
  if (percent < 0.001) return fill(_("< {percent}"), {{"percent", localPercent("0.001")}});
  // Three significant digits, never in an exponent's form; rounding up can
  // reach the next power of ten, which needs a decimal fewer.
  const int magnitude = static_cast<int>(std::floor(std::log10(percent)));
  int decimals = std::max(0, 2 - magnitude);
  const double scale = std::pow(10.0, decimals);
  if (decimals > 0 && std::round(percent * scale) / scale >= std::pow(10.0, magnitude + 1)) {
    --decimals;
  }
  return localPercent(fmt::format("{:.{}f}", percent, decimals));
}

namespace {

constexpr double kHeadWidth = 70.0;
constexpr double kRowHeight = 28.0;
constexpr double kHeadRowHeight = 36.0;
constexpr double kSwatch = 10.0;

void swatch(FormCanvas& canvas, double left, double top, int state) {
  canvas.ellipse({left, top, kSwatch, kSwatch}, kStateColours[static_cast<std::size_t>(state)],
                 kInk, 1);
}

// The text is inset 1 px at the sides and 6 px from the top. A cell with no ground leaves the
// view's white showing.
void cell(FormCanvas& canvas, const PixelRect& box, const std::string& text,
          std::optional<Colour> ground) {
  if (ground) canvas.fillRect(box, *ground);
  canvas.text({box.left + 1.0, box.top + 6.0, box.width - 2.0, box.height - 6.0}, text,
              kViewCellFont, kInk, TextAlign::kCentreTopWrapped);
}

}  // namespace

// The width left after the head column is shared equally by the states. For example, inner 200
// with 4 states gives (200 − 70) / 4 = 32.5 px columns. max(count, 1) keeps the division defined
// when no states are listed.
void drawChances(FormCanvas& canvas, const ChancesPicture& picture) {
  const PixelRect box = viewArea();
  canvas.fillRect(box, kViewGround);
  const double inner = box.width - 8.0;
  const double left = box.left + 4.0;
  if (picture.cells.empty()) {
    canvas.text({left, box.top + 8.0, inner, box.height - 16.0}, picture.problem, kViewFont, kInk,
                TextAlign::kCentreTopWrapped);
    return;
  }
  // names and each level of cells are indexed up to count, the size of states.
  const std::size_t count = picture.states.size();
  const double column = (inner - kHeadWidth) / static_cast<double>(std::max<std::size_t>(count, 1));
  const double tableLeft = left + kHeadWidth;
  double top = box.top + 6.0;
  canvas.text({left, top, kHeadWidth, kHeadRowHeight}, picture.cornerText, kViewFont, kInk,
              TextAlign::kCentreTopWrapped);
  for (std::size_t j = 0; j < count; ++j) {
    const double x = tableLeft + column * static_cast<double>(j);
    swatch(canvas, x + column / 2 - kSwatch / 2, top, picture.states[j]);
    canvas.text({x, top + kSwatch + 1.0, column, kHeadRowHeight - kSwatch}, picture.names[j],
                kViewHeadFont, kInk, TextAlign::kCentreTopWrapped);
  }
  top += kHeadRowHeight + 4.0;
  const auto rowHead = [&](double y, const std::string& text, std::optional<int> state) {
    double textLeft = left;
    if (state) {
      swatch(canvas, left, y + (kRowHeight - kSwatch) / 2, *state);
      textLeft += kSwatch + 2.0;
    }
    // Two lines of a long name, from the top.
    canvas.text({textLeft, y + 4.0, kHeadWidth - (textLeft - left) - 2.0, kRowHeight - 4.0}, text,
                kViewHeadFont, kInk, TextAlign::kCentreTopWrapped);
  };
  const double tableTop = top;
  for (std::size_t i = 0; i < count; ++i) {
    rowHead(top, picture.names[i], picture.states[i]);
    for (std::size_t j = 0; j < count; ++j) {
      const PixelRect at{tableLeft + column * static_cast<double>(j), top, column, kRowHeight};
      // Staying is the diagonal, on the state's own colour.
      cell(canvas, at, picture.cells[i][j],
           i == j ? std::optional(kStateColours[static_cast<std::size_t>(picture.states[i])])
                  : std::nullopt);
    }
    top += kRowHeight;
  }
  const double tableRight = tableLeft + column * static_cast<double>(count);
  // The rules are drawn after the cells so the diagonal's fills do not cover them. There are count
  // + 1 rules each way, and the vertical ones end at the last row's bottom.
  for (std::size_t i = 0; i <= count; ++i) {
    const double y = tableTop + kRowHeight * static_cast<double>(i);
    canvas.line({tableLeft, y, tableRight, y}, kViewRuleColour, 1, LineCap::kFlat, false);
    const double x = tableLeft + column * static_cast<double>(i);
    canvas.line({x, tableTop, x, top}, kViewRuleColour, 1, LineCap::kFlat, false);
  }
  top += 8.0;
  if (!picture.longRun.empty()) {
    rowHead(top, picture.longRunHead, std::nullopt);
    // Stops at whichever is shorter, the states or the long-run cells.
    for (std::size_t j = 0; j < count && j < picture.longRun.size(); ++j) {
      cell(canvas, {tableLeft + column * static_cast<double>(j), top, column, kRowHeight},
           picture.longRun[j], std::nullopt);
    }
    canvas.line({tableLeft, top, tableRight, top}, kViewRuleColour, 1, LineCap::kFlat, false);
    canvas.line({tableLeft, top + kRowHeight, tableRight, top + kRowHeight}, kViewRuleColour, 1,
                LineCap::kFlat, false);
    top += kRowHeight + 8.0;
  }
  // The note takes whatever height is left down to 4 px above the view's bottom.
  canvas.text({left, top, inner, box.top + box.height - top - 4.0}, picture.note, kViewFont, kInk,
              TextAlign::kCentreTopWrapped);
}

}  // namespace tessel
