/*
 * Turns the tick counts of the states into the chart's share captions and the positions of its
 * bars and labels, writing them into the FormControls it is handed. Each sum, difference, product,
 * quotient and narrowing to float goes through a checked helper. When the result is flagged by the
 * float-fault tests, the helper throws a RunError at once with a sentence the user can read, so no
 * control is left with a value that is not a number.
 */
#include "display/occupancy_chart.h"

#include <cmath>

#include "display/layout.h"
#include "toolkit/numbers.h"
#include "toolkit/quoted_text.h"
#include "toolkit/run_error.h"
#include "toolkit/text.h"

namespace tessel {
namespace {

// Returns quietly on FloatFault::None. Otherwise it throws a RunError whose kind comes from the
// fault, worded for taps or clicks as speaksOfTaps decides, and naming the quoted, translated
// caption of kButtons[1].
void check(FloatFault fault) {
  if (fault == FloatFault::None) return;
  const std::string start = quotedForDisplay(_(kButtons[1].caption));
  throw RunError(errorKindOf(fault),
                 fill(speaksOfTaps() ? _("The occupancy chart cannot be drawn from the counted "
                                         "ticks: the shares are not numbers. Tap {start} to count "
                                         "afresh.")
                                     : _("The occupancy chart cannot be drawn from the counted "
                                         "ticks: the shares are not numbers. Click {start} to "
                                         "count afresh."),
                      {{"start", start}}));
}

double add(double a, double b) {
  const double sum = a + b;
  check(resultFault(sum));
  return sum;
}

double subtract(double a, double b) {
  const double difference = a - b;
  check(resultFault(difference));
  return difference;
}

double multiply(double a, double b) {
  const double product = a * b;
  check(resultFault(product));
  return product;
}

// Unlike the other helpers, quotientFault is given both operands as well as the quotient.
double divide(double numerator, double denominator) {
  const double quotient = numerator / denominator;
  check(quotientFault(numerator, denominator, quotient));
  return quotient;
}

// Coordinates go to the controls as single-precision twips, not made whole.
float twips(double value) {
  check(narrowingFault(value));
  return static_cast<float>(value);
}

}  // namespace

void updateOccupancyChart(const std::array<double, kStateCount>& occupancy,
                          FormControls& controls) {
  constexpr double kBarBaseLine = kBarBottom;
  constexpr double kFullBarHeight = kBarFullHeight;
  // Reads exactly entries 0 to 3. When every count is zero, each division below is 0/0, and
  // quotientFault is asked to judge it.
  const double total = add(add(add(occupancy[0], occupancy[1]), occupancy[2]), occupancy[3]);
  for (std::size_t i = 0; i < kStateCount; ++i) {
    const double ticks = occupancy[i];
    // Divide first, then scale to percent: the order decides the rounding.
    const double percent = std::floor(add(multiply(divide(ticks, total), 100.0), 0.5));
    controls.shareLabels[i].caption = numberText(percent);
    // Products before the division, as for the percentage.
    controls.bars[i].top =
        twips(subtract(kBarBaseLine, divide(multiply(ticks, kFullBarHeight), total)));
    controls.bars[i].height = twips(divide(multiply(ticks, kFullBarHeight), total));
    // The share label rises from kLabelBase by kLabelTravel times the state's share.
    controls.shareLabels[i].top =
        twips(subtract(kLabelBase, divide(multiply(ticks, kLabelTravel), total)));
  }
}

}  // namespace tessel
