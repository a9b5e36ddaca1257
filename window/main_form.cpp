/*
 * Drives the window. handle sends each form event to its on... handler, catches any RunError or
 * other exception into lastError_, and then refreshes what the window shows, so one bad event
 * never stops the window. Timer ticks go through runFrame, which runs tickOnce up to the asked
 * number of times and stops at the first failure or when timeUp says the frame's time is spent.
 * Ticks only flag work (visitsStale_, chartStale_). refreshShownValues does the writing once per
 * frame, and refreshLongRunMarks places the marks again only when their inputs change. Events
 * other than Load are ignored until Load has run, and Load runs once.
 */
#include "window/main_form.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "chain/choose_next_state.h"
#include "chain/long_run.h"
#include "chain/scenarios.h"
#include "display/occupancy_chart.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"
#include "window/chain_documents.h"
#include "window/scenario_setup.h"
#include "window/token_move.h"

namespace tessel {
namespace {

// "One" repeats the draw until it jumps. When a jump is possible but very
// unlikely it gives up after this many draws (about 2,000,000 passes, a
// fraction of a second) rather than freeze the window.
constexpr int kMostDrawsForOne = 50000;

// The buttons carry their mode in their captions, compared exactly.
constexpr const char* kStart = N_("Start");
constexpr const char* kStop = N_("Stop");
constexpr const char* kPause = N_("Pause");
constexpr const char* kCont = N_("Cont");

}  // namespace

MainForm::MainForm(RandomSource& random, NumberFormat numberFormat)
    : random_(random), numberFormat_(std::move(numberFormat)), controls_(makeDesignControls()) {}

bool MainForm::handle(FormEvent event) {
  if (event == FormEvent::TimerTick) {
    runFrame(1);
    // A tick's failure is reported through tickFailed_, which runFrame sets afresh on each call.
    return !tickFailed_;
  }
  if (event == FormEvent::Load) {
    // A repeated Load is accepted but does nothing, so the list is not filled twice.
    if (loaded_) return true;
    loaded_ = true;
  } else if (!loaded_) {
    return true;
  }
  // Each user event clears the notice; timer ticks return above and leave it in place.
  notice_.reset();
  bool completed = false;
  try {
    switch (event) {
      case FormEvent::Load:
        onLoad();
        break;
      case FormEvent::ScenarioChange:
      case FormEvent::ScenarioClick:
        onScenarioTextChanged();
        break;
      case FormEvent::OneClick:
        onOneClicked();
        break;
      case FormEvent::StartStopClick:
        onStartStopClicked();
        break;
      case FormEvent::PauseContinueClick:
        onPauseClicked();
        break;
      case FormEvent::TimerTick:
        break;
    }
    // Only a handler that finished clears the last error; a failed one leaves completed false.
    lastError_.reset();
    completed = true;
  } catch (const RunError& error) {
    keepError(error);
  } catch (const std::exception& error) {
    keepUnexpectedError(error);
  }
  // This runs after a caught error too, so counts and marks show whatever the handler changed
  // before it threw.
  refreshShownValues();
  return completed;
}

void MainForm::keepError(const RunError& error) {
  lastError_ = error;
  // The box that caused the error stays marked until its text reads as a strict number; an error
  // that names no box leaves an earlier mark alone.
  if (error.rateBox()) markedRateBox_ = error.rateBox();
}

void MainForm::keepUnexpectedError(const std::exception& error) {
  // Nothing else is raised on purpose; should anything be, the window
  // still goes on and says what happened.
  lastError_ =
      RunError(ErrorKind::InvalidOperation,
               fill(_("Something unexpected went wrong: {what}"), {{"what", error.what()}}));
}

bool MainForm::tickOnce() {
  // Cleared first, so only a tick whose onTimerTick reached a draw clears the message.
  tickDrew_ = false;
  try {
    onTimerTick();
  } catch (const RunError& error) {
    keepError(error);
    return false;
  } catch (const std::exception& error) {
    keepUnexpectedError(error);
    return false;
  }
  // A tick that made no draw leaves the last message, which the user may
  // not have read yet.
  if (tickDrew_) lastError_.reset();
  return true;
}

int MainForm::runFrame(int ticks, const std::function<bool()>& timeUp) {
  tickFailed_ = false;
  // While the timer is off (paused) or before Load, no tick runs and 0 is returned.
  if (!loaded_ || !controls_.moveTimer.enabled) return 0;
  int ran = 0;
  while (ran < ticks) {
    ++ran;
    if (!tickOnce()) {
      tickFailed_ = true;
      break;
    }
    // The clock is read only every kTicksBetweenClockReads ticks; the returned count includes a
    // failing tick, which ends the frame early.
    if (timeUp && ran % kTicksBetweenClockReads == 0 && timeUp()) break;
  }
  refreshShownValues();
  return ran;
}

void MainForm::refreshShownValues() {
  // Only the counts that went up are written: the others keep the "0" that
  // "Start" wrote.
  for (std::size_t i = 0; i < kStateCount; ++i) {
    if (!visitsStale_[i]) continue;
    controls_.visitCounts[i].caption = numberText(vars_.visits[i]);
    visitsStale_[i] = false;
  }
  // Cleared before drawing, so a chart error is kept once and is not retried at each refresh until
  // another tick counts.
  if (chartStale_) {
    chartStale_ = false;
    try {
      updateOccupancyChart();
    } catch (const RunError& error) {
      keepError(error);
    }
  }
  // Rate marks and long-run marks are refreshed after every event or frame, whether or not any
  // count changed.
  unmarkFixedRateBox();
  refreshLongRunMarks();
}

void MainForm::setLongRunMarksShown(bool shown) {
  longRunMarksShown_ = shown;
  refreshLongRunMarks();
}

void MainForm::refreshLongRunMarks() {
  if (!longRunMarksShown_ || !loaded_) {
    hideLongRunMarks(controls_);
    // Forgetting the inputs forces a fresh placement when the marks are shown again.
    longRunStart_ = LongRunStart::None;
    marksPlacedFrom_.reset();
    return;
  }
  // The theory is worked out afresh only when what it reads has changed,
  // not at every frame.
  LongRunInputs inputs{{}, vars_.currentState, {}, controls_.moveTimer.interval};
  for (std::size_t i = 0; i < kTransitionCount; ++i)
    inputs.rates[i] = controls_.rateBoxes[i].text();
  for (std::size_t i = 0; i < kStateCount; ++i) inputs.bars[i] = controls_.bars[i].visible;
  if (marksPlacedFrom_ == inputs) return;
  longRunStart_ = placeLongRunMarks(controls_, vars_.currentState, numberFormat_);
  marksPlacedFrom_ = std::move(inputs);
}

std::string MainForm::longRunNote() const {
  // Empty unless the last placement reported marks that depend on the current state.
  if (longRunStart_ != LongRunStart::FromCurrent) return {};
  return fill(_("The long run depends on the start: the marks are for a start in {state}, where "
                "the token rests."),
              {{"state", quotedForDisplay(stateCaption())}});
}

void MainForm::unmarkFixedRateBox() {
  if (!markedRateBox_) return;
  const TextBox& box = controls_.rateBoxes[static_cast<std::size_t>(*markedRateBox_)];
  // Only a strict number reading clears the mark; any other status keeps the box marked.
  if (box.strictNumber(numberFormat_).status == StrictStatus::Number) {
    markedRateBox_.reset();
  }
}

void MainForm::setRateText(int box, std::string text) {
  notice_.reset();
  // at throws for a box number outside the rate boxes.
  TextBox& rateBox = controls_.rateBoxes.at(static_cast<std::size_t>(box));
  rateBox.setText(std::move(text));
  refreshLongRunMarks();
  // The mark and the error change only when this is the box that was marked.
  if (markedRateBox_ != box) return;
  unmarkFixedRateBox();
  // The error is dropped only when it named this box and the box now reads as a number.
  if (!markedRateBox_ && lastError_ && lastError_->rateBox() == box) lastError_.reset();
}

bool MainForm::typeScenario(std::string text) {
  controls_.scenarioList.text = std::move(text);
  return handle(FormEvent::ScenarioChange);
}

bool MainForm::pickEntry(std::size_t index) {
  // An index past the list is ignored and reported as handled.
  if (index >= controls_.scenarioList.entries.size()) return true;
  controls_.scenarioList.text = controls_.scenarioList.entries[index];
  return handle(FormEvent::ScenarioClick);
}

void MainForm::onLoad() {
  // Order matters here: the list is filled and its first entry picked before loadScenario reads
  // the picked entry.
  random_.seedFromClock();
  vars_.moveFrame = kLoaded;
  controls_.token.visible = false;
  controls_.moveTimer.enabled = true;
  vars_.counting = kFalse;
  resetDiagram();
  for (const std::string_view name : kScenarioListOrder)
    controls_.scenarioList.addItem(std::string(name));
  controls_.scenarioList.text = std::string(kScenarioListOrder[0]);
  loadScenario();
  zeroOccupancy();
}

void MainForm::onScenarioTextChanged() {
  resetDiagram();
  loadScenario();
  vars_.moveFrame = kScenarioApplied;
  controls_.token.visible = false;
  zeroOccupancy();
}

void MainForm::onOneClicked() {
  vars_.counting = kFalse;
  // Setting next equal to current makes drawUntilJump draw at least once; counting is switched
  // off, so Start must be pressed again to count.
  vars_.nextState = vars_.currentState;
  drawUntilJump();
  beginMove();
}

void MainForm::onStartStopClicked() {
  // The caption holds the button's mode. Start zeroes occupancy and visits before counting, while
  // Stop keeps the counts.
  if (controls_.startStopButton.caption == kStart) {
    controls_.startStopButton.caption = kStop;
    zeroOccupancy();
    vars_.counting = kTrue;
    zeroVisitCounts();
  } else {
    controls_.startStopButton.caption = kStart;
    vars_.counting = kFalse;
  }
}

void MainForm::onPauseClicked() {
  if (controls_.pauseButton.caption == kPause) {
    // With the timer off, runFrame returns at once, so the token stops wherever it is mid-move.
    controls_.moveTimer.enabled = false;
    controls_.pauseButton.caption = kCont;
  } else {
    controls_.moveTimer.enabled = true;
    controls_.pauseButton.caption = kPause;
  }
}

void MainForm::onTimerTick() {
  // The arrival is counted at the tick where the token's move ends, against nextState.
  if (advanceToken(vars_, controls_) == TokenStep::kEnded) countArrival();
  // While a move is still under way, no resting tick is counted and no new draw is made.
  if (vars_.moveFrame <= kLastFrame) return;
  // Without counting, ticks only finish a move already in progress and make no new draw.
  if (vars_.counting != kTrue) return;
  if (const auto state = stateIndex(vars_.currentState)) {
    double& ticks = vars_.occupancy[static_cast<std::size_t>(*state)];
    const double counted = ticks + 1.0;
    // The sum is checked before it is stored, so on overflow the count keeps its last good value
    // and the error ends the frame.
    if (const FloatFault fault = resultFault(counted); fault != FloatFault::None) {
      throw RunError(errorKindOf(fault), _("The count of resting ticks grew beyond range."));
    }
    ticks = counted;
    ++countedTicks_;
    history_.counted(countedTicks_, vars_.occupancy);
  }
  // The chart is drawn once the frame's ticks are done.
  chartStale_ = true;
  // A draw that picks the current state leaves the token resting for another tick.
  chooseNextState();
  tickDrew_ = true;
  if (vars_.nextState != vars_.currentState) beginMove();
}

void MainForm::countArrival() {
  // Reads nextState, the state the finished move went to; a value that is no state index is not
  // counted.
  if (vars_.counting != kTrue) return;
  const std::optional<int> state = stateIndex(vars_.nextState);
  if (!state) return;
  double& visits = vars_.visits[static_cast<std::size_t>(*state)];
  const double counted = visits + 1.0;
  if (const FloatFault fault = resultFault(counted); fault != FloatFault::None) {
    throw RunError(errorKindOf(fault), _("A visit count grew beyond what can be shown."));
  }
  visits = counted;
  visitsStale_[static_cast<std::size_t>(*state)] = true;
}

void MainForm::zeroOccupancy() {
  // Occupancy, the tick total and the history are cleared together so they start again from zero
  // as one.
  vars_.occupancy.fill(0.0);
  countedTicks_ = 0;
  history_.clear();
}

void MainForm::zeroVisitCounts() {
  vars_.visits.fill(0.0);
  // The captions are written here directly and the stale flags cleared, so refreshShownValues
  // later writes only the counts that rose.
  for (Label& count : controls_.visitCounts) count.caption = "0";
  visitsStale_.fill(false);
}

void MainForm::resetDiagram() {
  tessel::resetDiagram(vars_, controls_.circles);
}

void MainForm::loadScenario() {
  applyScenario(controls_, chains_.picked(controls_.scenarioList));
  zeroVisitCounts();
  // A new scenario drops the user's renames and forces shownNames to rebuild.
  userNamed_.fill(false);
  shownNamesStale_ = true;
}

std::string MainForm::entryLabel(std::size_t index) const {
  const std::vector<std::string>& entries = controls_.scenarioList.entries;
  if (index >= entries.size()) return {};
  // Entries past the presets are shown untranslated; only the first kScenarioListOrder.size()
  // entries go through translation.
  return index < kScenarioListOrder.size() ? _(entries[index]) : entries[index];
}

std::string MainForm::stateName(int state) const {
  if (state < 0 || state >= kStateCount) return {};
  const auto i = static_cast<std::size_t>(state);
  const std::string& caption = controls_.nameLabels[i].caption;
  // An empty label falls back to the translated default name.
  if (caption.empty()) return _(kStateNames[i]);
  // A null pick means a preset, whose captions are translated; renamed states and chains from the
  // list's other entries are shown as written.
  const bool preset = chains_.picked(controls_.scenarioList) == nullptr;
  return preset && !userNamed_[i] ? _(caption) : caption;
}

const std::array<std::string, kStateCount>& MainForm::shownNames() const {
  // The names are rebuilt when they changed or the interface language moved since the last build.
  if (shownNamesStale_ || shownNamesLanguage_ != language()) {
    for (int state = 0; state < kStateCount; ++state) {
      shownNames_[static_cast<std::size_t>(state)] = stateName(state);
    }
    shownNamesLanguage_ = language();
    shownNamesStale_ = false;
  }
  return shownNames_;
}

void MainForm::setNumberFormat(NumberFormat format) {
  numberFormat_ = std::move(format);
  // The same rate texts may read differently in the new format, so the cache is forgotten to force
  // the marks to be placed again.
  marksPlacedFrom_.reset();
  refreshLongRunMarks();
}

void MainForm::openChain(Chain chain) {
  if (!loaded_) return;
  chains_.add(std::move(chain), controls_.scenarioList);
  // The chain is added to the list and then loaded through the same path as a click on the list.
  handle(FormEvent::ScenarioClick);
}

std::variant<Chain, std::string> MainForm::chainOnWindow() const {
  Chain chain;
  if (const Chain* picked = chains_.picked(controls_.scenarioList)) {
    chain.title = picked->title;
    chain.note = picked->note;
  } else {
    // A preset, or a text typed into the list, which gives the base.
    chain.title = _(scenarioNamed(controls_.scenarioList.text).name);
  }
  // States are taken from the first circle on and stop at the first hidden one.
  for (std::size_t state = 0; state < kStateCount && controls_.circles[state].visible; ++state) {
    chain.states.push_back(stateName(static_cast<int>(state)));
  }
  // A rate that does not read becomes the returned problem text instead of a chain.
  if (std::optional<std::string> problem = takeRates(chain, controls_.rateBoxes, numberFormat_)) {
    return *std::move(problem);
  }
  return chain;
}

std::optional<std::string> MainForm::renameState(int state, std::string name) {
  const auto index = static_cast<std::size_t>(state);
  // The bounds are checked before the index is used, and a hidden state cannot be renamed.
  if (state < 0 || state >= kStateCount || !controls_.circles[index].visible) {
    return _("That state is not on the window.");
  }
  std::vector<std::string> others;
  for (std::size_t other = 0; other < kStateCount; ++other) {
    if (other != index && controls_.circles[other].visible) {
      others.push_back(stateName(static_cast<int>(other)));
    }
  }
  // The name is checked only against the other shown states' names, so keeping a state's own name
  // passes.
  if (std::optional<std::string> problem = stateNameProblem(name, others, Wording::Sentence)) {
    return problem;
  }
  notice_.reset();
  controls_.nameLabels[index].caption = std::move(name);
  // Marks the name as the user's, so stateName shows it untranslated.
  userNamed_[index] = true;
  shownNamesStale_ = true;
  return std::nullopt;
}

void MainForm::chooseNextState() {
  DrawInputs inputs{controls_.rateBoxes, controls_.moveTimer.interval, vars_.currentState,
                    numberFormat_};
  // Names come from the cache, so a draw does not rebuild them on each tick.
  const std::array<std::string, kStateCount>& names = shownNames();
  for (std::size_t i = 0; i < kStateCount; ++i) inputs.stateNames[i] = names[i];
  tessel::chooseNextState(inputs, random_, vars_.nextState);
}

void MainForm::beginMove() {
  // jumps_ counts only the moves that beginMove reports as started.
  if (tessel::beginMove(vars_, controls_)) ++jumps_;
}

void MainForm::updateOccupancyChart() {
  tessel::updateOccupancyChart(vars_.occupancy, controls_);
}

void MainForm::drawUntilJump() {
  for (int draws = 0; vars_.nextState == vars_.currentState; ++draws) {
    // Checked before the draw, so exactly kMostDrawsForOne draws are made before giving up.
    if (draws == kMostDrawsForOne) {
      throw RunError(
          ErrorKind::InvalidOperation,
          fill(speaksOfTaps()
                   ? _("No jump out of {state} came up in {draws} draws: its rates are too small "
                       "next to the largest rate on the window. Tap {one} to keep trying, or "
                       "raise its rates.")
                   : _("No jump out of {state} came up in {draws} draws: its rates are too small "
                       "next to the largest rate on the window. Click {one} to keep trying, or "
                       "raise its rates."),
               {{"state", quotedForDisplay(stateCaption())},
                {"draws", std::to_string(kMostDrawsForOne)},
                {"one", quotedForDisplay(_(controls_.oneButton.caption))}}));
    }
    chooseNextState();
    // Once the rates have read without error, find out whether any draw
    // could ever leave this state; if none can, say so instead of looping.
    if (draws == 0 && vars_.nextState == vars_.currentState) raiseIfNoWayOut();
  }
}

std::string MainForm::stateCaption() const {
  if (const auto state = stateIndex(vars_.currentState)) return stateName(*state);
  // A current state that is no index is shown as its own text.
  return vars_.currentState;
}

void MainForm::raiseIfNoWayOut() const {
  const std::optional<std::string> why =
      whyNoWayOut(readDrawRates(controls_.rateBoxes, controls_.moveTimer.interval, numberFormat_),
                  stateIndex(vars_.currentState), quotedForDisplay(stateCaption()));
  if (why) throw RunError(ErrorKind::InvalidOperation, *why);
}

}  // namespace tessel
