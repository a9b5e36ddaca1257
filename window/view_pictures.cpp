/*
 * Builds the pictures and texts that the views show, reading a MainForm without changing it.
 * stepChances reads the draw rates from the rate boxes and the move timer, turns them into a
 * one-tick chance matrix over the visible states, and adds long-run shares when the current state
 * has an index. chancesPicture turns that matrix into text cells, or gives a reason when no matrix
 * can be made. historyPicture and historySummary turn the kept share history and the occupancy
 * counts into lines and a sentence.
 */
#include "window/view_pictures.h"

#include <fmt/format.h>

#include "chain/long_run.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"

namespace tessel {
namespace {

// States whose circle is visible, in ascending index order; every table row, column and history
// line follows this order.
std::vector<int> shownStates(const MainForm& form) {
  std::vector<int> states;
  for (int state = 0; state < kStateCount; ++state) {
    if (form.controls().circles[static_cast<std::size_t>(state)].visible) states.push_back(state);
  }
  return states;
}

// Why the table cannot be shown: the first rate box between shown states
// that holds no number, by its states' names.
std::string whyNoChances(const MainForm& form, const std::vector<int>& states) {
  // Transitions that touch a hidden state are skipped, so a bad box between hidden states is never
  // given as the reason; if every shown box holds a number, the general message at the end is
  // returned.
  for (const Transition& t : kTransitions) {
    if (std::find(states.begin(), states.end(), t.from) == states.end() ||
        std::find(states.begin(), states.end(), t.to) == states.end()) {
      continue;
    }
    const TextBox& box = form.controls().rateBoxes[static_cast<std::size_t>(t.rateBox)];
    if (box.strictNumber(form.numberFormat()).status != StrictStatus::Number) {
      return fill(_("The rate from {from} to {to} holds no number, so one tick's chances cannot "
                    "be worked out."),
                  {{"from", quotedForDisplay(form.stateName(t.from))},
                   {"to", quotedForDisplay(form.stateName(t.to))}});
    }
  }
  return _("A tick cannot draw with these rates, so it has no chances to show.");
}

// The share is a fraction, so 0.1234 becomes "12.3" before localPercent is applied.
std::string oneDecimalPercent(double share) {
  return localPercent(fmt::format("{:.1f}", share * 100.0));
}

}  // namespace

std::optional<StepChances> stepChances(const MainForm& form) {
  const FormControls& controls = form.controls();
  const std::optional<DrawRates> draw =
      readDrawRates(controls.rateBoxes, controls.moveTimer.interval, form.numberFormat());
  // Unreadable rates give no table at all; chancesPicture then asks whyNoChances for the reason.
  if (!draw) return std::nullopt;
  StepChances chances;
  chances.states = shownStates(form);
  for (const int from : chances.states) {
    const StateChances outcome = drawOutcome(*draw, from);
    std::vector<double>& row = chances.matrix.emplace_back();
    // matrix[r][c] is the chance of moving from states[r] to states[c] in one tick, with hidden
    // states' columns left out.
    for (const int to : chances.states) row.push_back(outcome[static_cast<std::size_t>(to)]);
  }
  // longRun stays empty when the current state has no index, so the picture then gets a head with
  // no cells.
  if (const std::optional<int> start = stateIndex(form.variables().currentState)) {
    const StateChances shares = longRunShares(*draw, *start);
    for (const int state : chances.states)
      chances.longRun.push_back(shares[static_cast<std::size_t>(state)]);
  }
  return chances;
}

HistoryPicture historyPicture(const MainForm& form) {
  HistoryPicture picture;
  const std::uint64_t now = form.countedTicks();
  picture.ticks = static_cast<double>(now);
  const std::vector<ShareHistory::Point>& kept = form.shareHistory().points();
  const FormControls& controls = form.controls();
  for (const int state : shownStates(form)) {
    const auto i = static_cast<std::size_t>(state);
    HistoryLine& line = picture.lines.emplace_back();
    line.state = state;
    line.points.reserve(kept.size() + 1);
    for (const ShareHistory::Point& point : kept) {
      line.points.push_back({static_cast<double>(point.ticks), point.shares[i]});
    }
    // The line reaches the count now, between two kept points too.
    if (now > 0 && (kept.empty() || kept.back().ticks < now)) {
      line.points.push_back(
          {picture.ticks, form.variables().occupancy[i] / static_cast<double>(now)});
    }
    const LongRunMark& mark = controls.longRunMarks[i];
    // The mark's height above the bar bottom as a fraction of the full bar height, which puts it
    // on the same 0 to 1 scale as the shares.
    if (mark.visible) line.longRun = (kBarBottom - static_cast<double>(mark.top)) / kBarFullHeight;
  }
  return picture;
}

ChancesPicture chancesPicture(const MainForm& form) {
  ChancesPicture picture;
  const std::optional<StepChances> chances = stepChances(form);
  // Falls back to the shown states so that whyNoChances checks only the boxes between them.
  picture.states = chances ? chances->states : shownStates(form);
  if (!chances) {
    picture.problem = whyNoChances(form, picture.states);
    return picture;
  }
  for (const int state : picture.states) picture.names.push_back(form.stateName(state));
  picture.cornerText = _("from \u2193 to \u2192");
  for (const std::vector<double>& row : chances->matrix) {
    std::vector<std::string>& cells = picture.cells.emplace_back();
    for (const double chance : row) cells.push_back(chanceText(chance));
  }
  picture.longRunHead = _("Long run");
  for (const double share : chances->longRun) picture.longRun.push_back(chanceText(share));
  picture.note = fill(_("One resting tick: each row adds up to {whole}, and one more tick leaves "
                        "the long-run row as it is."),
                      {{"whole", localPercent("100")}});
  return picture;
}

std::string historySummary(const MainForm& form) {
  const std::uint64_t now = form.countedTicks();
  // Returns empty text before any tick is counted, since each share would divide by zero.
  if (now == 0) return {};
  std::string shares;
  for (const int state : shownStates(form)) {
    if (!shares.empty()) shares += ", ";
    shares += fill(
        _("{state} {share}"),
        {{"state", form.stateName(state)},
         {"share", oneDecimalPercent(form.variables().occupancy[static_cast<std::size_t>(state)] /
                                     static_cast<double>(now))}});
  }
  return fill(_("After {ticks} counted ticks: {shares}"),
              {{"ticks", std::to_string(now)}, {"shares", shares}});
}

std::string viewLabel(View view) {
  switch (view) {
    case View::History:
      return _("History");
    case View::Chances:
      return _("Chances");
    // Chart, and any value outside the listed cases, falls through to the closing return.
    case View::Chart:
      break;
  }
  return _("Chart");
}

}  // namespace tessel
