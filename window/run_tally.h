#pragma once

// What a run shows, read off a session for a report: each shown state's
// counts as the window holds them, and the theory for the rates on the
// window. tessel-sim prints these; the window shows the same.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chain/long_run.h"
#include "window/session.h"

namespace tessel {

struct StateTally {
  int state = 0;
  std::string caption;       // the name label's caption as the window holds it
  std::uint64_t visits = 0;  // the count label read as a whole number
  std::uint64_t restingTicks = 0;
  double share = 0.0;        // of all resting ticks; 0 when there are none
  std::string percentLabel;  // the chart's percentage label exactly as shown
  std::string shownName;     // the name as shown, in the language spoken
};

// The shown states, in state order.
std::vector<StateTally> tallyStates(const Session& session);

// The theory for the rates on the window, from the state the chain rests
// in: the shares the chart settles to, the continuous-time chain's shares
// and one resting tick's step among the shown states; none while the
// rates cannot be read.
struct RunTheory {
  StateChances longRun{};
  StateChances continuousTime{};
  std::vector<std::vector<double>> stepChances;
};
std::optional<RunTheory> runTheory(const Session& session);

// The window's last error, in its words.
std::string errorMessage(const Session& session);

}  // namespace tessel
