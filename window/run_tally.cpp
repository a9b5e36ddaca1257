/*
 * Turns a session's window into figures a report can print. For each shown state it gives the
 * counts read back from the window's captions and variables. It also gives the theory computed
 * from the rate boxes and the current state, and the last error's text. Every figure is read from
 * the form as it stands.
 */
#include "window/run_tally.h"

#include <cmath>
#include <limits>

#include "toolkit/numbers.h"
#include "toolkit/text.h"
#include "window/view_pictures.h"

namespace tessel {
namespace {

// A count the window keeps as a double, as a whole number. Counts here stay
// far below 2^53, where doubles are exact; anything that is not a
// non-negative finite number reads as 0 rather than overflow the conversion.
std::uint64_t wholeCount(double value) {
  if (!std::isfinite(value) || value < 0.0) return 0;
  // 2^64 is the first double beyond the uint64 range; at or above it the count clamps to the
  // largest value instead of converting out of range.
  constexpr double kBeyond = 18446744073709551616.0;  // 2^64
  if (value >= kBeyond) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

}  // namespace

std::vector<StateTally> tallyStates(const Session& session) {
  const MainForm& form = session.form();
  const FormControls& controls = form.controls();
  const FormVariables& vars = form.variables();
  double total = 0.0;
  // The total covers every state, shown or hidden, so the shares of the shown states can sum to
  // less than 1 when a hidden state holds resting ticks.
  for (const double ticks : vars.occupancy) total += ticks;
  std::vector<StateTally> states;
  for (int state = 0; state < kStateCount; ++state) {
    const auto i = static_cast<std::size_t>(state);
    if (!controls.circles[i].visible) continue;
    const double resting = vars.occupancy[i];
    states.push_back({state, controls.nameLabels[i].caption,
                      wholeCount(readLeadingNumber(controls.visitCounts[i].caption)),
                      wholeCount(resting), total > 0.0 ? resting / total : 0.0,
                      controls.shareLabels[i].caption, form.stateName(state)});
  }
  return states;
}

std::optional<RunTheory> runTheory(const Session& session) {
  const MainForm& form = session.form();
  const FormControls& controls = form.controls();
  const std::optional<DrawRates> draw =
      readDrawRates(controls.rateBoxes, controls.moveTimer.interval, form.numberFormat());
  const std::optional<int> start = stateIndex(form.variables().currentState);
  const std::optional<StepChances> step = stepChances(form);
  // Any one part missing gives no theory: rates that cannot be read, a current state with no
  // index, or no step chances.
  if (!draw || !start || !step) return std::nullopt;
  return RunTheory{longRunShares(*draw, *start), continuousTimeShares(*draw, *start), step->matrix};
}

std::string errorMessage(const Session& session) {
  const auto& error = session.lastError();
  return error ? error->what() : _("the window reported an error without a message");
}

}  // namespace tessel
