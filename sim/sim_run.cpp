/*
 * Runs one simulation job through a Session and returns either a SimReport or a SimFailure naming
 * the step that failed. runSimulation loads the window, opens the job's chain or picks its named
 * scenario, types the job's rates, presses start, then advances the chain in frames. readReport
 * turns the session's tallies, plus the theory computed once after the rates are typed, into each
 * trace row and the final report.
 */
#include "sim/sim_run.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chain/transitions.h"
#include "toolkit/text.h"
#include "window/run_tally.h"
#include "window/session.h"

namespace tessel {
namespace {

// Builds a report from the session's current tallies. A chain job's scenario text is used as the
// title untranslated, while a built-in scenario's is translated. The theory columns and step
// chances stay empty when no theory was computed.
SimReport readReport(const SimJob& job, const Session& session, std::uint64_t jumps,
                     const std::optional<RunTheory>& theory) {
  SimReport report{
      job.scenario, job.seed, job.ticks, jumps, {}, job.chain ? job.scenario : _(job.scenario), {}};
  for (const StateTally& state : tallyStates(session)) {
    // The tally's state indexes kStateNames and both theory arrays alike, so all three must be
    // ordered by state.
    const auto i = static_cast<std::size_t>(state.state);
    report.states.push_back(
        {std::string(kStateNames[i]), state.caption, state.visits, state.restingTicks, state.share,
         state.percentLabel, theory ? std::optional(theory->longRun[i]) : std::nullopt,
         theory ? std::optional(theory->continuousTime[i]) : std::nullopt, state.shownName});
  }
  if (theory) report.stepChances = theory->stepChances;
  return report;
}

}  // namespace

SimOutcome runSimulation(const SimJob& job, const ProgressCallback& progress,
                         const TraceSink& trace) {
  Session session({job.seed});

  if (!session.load()) return SimFailure{_("while loading the window"), 0, errorMessage(session)};
  if (job.chain) {
    session.openChain(*job.chain);
    if (session.lastError()) {
      return SimFailure{_("while opening the chain"), 0, errorMessage(session)};
    }
  } else {
    const std::vector<std::string> scenarios = runOptionChoices(RunOptionId::Scenario);
    const auto found = std::find(scenarios.begin(), scenarios.end(), job.scenario);
    // A name not among the choices gives an index equal to the list's size.
    if (!session.pickEntry(static_cast<std::size_t>(found - scenarios.begin()))) {
      return SimFailure{_("while selecting the scenario"), 0, errorMessage(session)};
    }
  }
  for (const RateSetting& rate : job.rates) session.typeRate(rate.box, rate.text);
  // The rates stay as typed for the whole run, and so does the theory.
  const std::optional<RunTheory> theory = runTheory(session);
  const Screen before = session.screen();
  // Read before the press, so a failure message names the caption that was clicked.
  const std::string start = before.control(ControlId::StartStopButton).text;
  session.perform({Command::StartStop});
  if (session.lastError()) {
    return SimFailure{fill(_("when clicking {start}"), {{"start", start}}), 0,
                      errorMessage(session)};
  }
  // Trace rows need both a positive interval and a row sink; the begin sink is optional.
  const bool tracing = job.traceEvery > 0 && trace.row;
  if (tracing && trace.begin) trace.begin(readReport(job, session, 0, theory));

  // The ticks go in frames as a fast window runs them: the chain advances
  // tick by tick, and the captions and the chart are written once a frame.
  // A frame ends where a progress report or a trace row is due.
  constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kLongestFrame = 4096;
  std::uint64_t done = 0;
  std::uint64_t nextProgress = kProgressStride;
  std::uint64_t nextTrace = tracing ? job.traceEvery : kNever;
  // Taken after the start press, so every report counts jumps from the same origin.
  const std::uint64_t jumpsBefore = session.jumps();
  while (done < job.ticks) {
    // Example: with traceEvery 3000 and no progress report due sooner, frames end at 3000, 6000
    // and 9000. Each is under the 4096 cap, so every trace tick falls exactly on a frame's end.
    const std::uint64_t frameEnd =
        std::min({job.ticks, nextProgress, nextTrace, done + kLongestFrame});
    // The frame is at most kLongestFrame ticks, so the cast to int cannot overflow.
    const int frame = static_cast<int>(frameEnd - done);
    const int ran = session.runTicks(frame);
    done += static_cast<std::uint64_t>(ran);
    if (session.lastFrameFailed()) {
      // A frame stops at the tick that failed, and counts it as run.
      return SimFailure{
          fill(_("at tick {tick} of {ticks}"),
               {{"tick", std::to_string(done)}, {"ticks", std::to_string(job.ticks)}}),
          done, errorMessage(session)};
    }
    const std::uint64_t jumps = session.jumps() - jumpsBefore;
    // The last tick always gets a row, even when it falls off the interval.
    if (tracing && (done == nextTrace || done == job.ticks)) {
      trace.row(done, readReport(job, session, jumps, theory));
    }
    if (done == nextTrace)
      nextTrace = nextTrace > kNever - job.traceEvery ? kNever : nextTrace + job.traceEvery;
    if (done == nextProgress || done == job.ticks) {
      if (progress) progress(done);
      nextProgress += kProgressStride;
    }
  }
  return readReport(job, session, session.jumps() - jumpsBefore, theory);
}

}  // namespace tessel
