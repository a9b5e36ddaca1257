#pragma once

// What a front-end must paint again after an event: the boxes of the
// drawing whose controls changed since it last painted, and the view in the
// chart's place where its picture changed, in the arrangement it shows.

#include <optional>
#include <vector>

#include "display/arrangement.h"
#include "display/form_controls.h"
#include "display/views.h"

namespace tessel {

class RepaintTracker {
 public:
  // What the drawing shows now: its controls as drawn, the view, and that
  // view's picture (none for the chart).
  struct Shown {
    const FormControls& controls;
    View view = View::Chart;
    std::optional<HistoryPicture> history;
    std::optional<ChancesPicture> chances;
  };

  // The boxes, in the arrangement's design pixels, that changed since the
  // last call; the whole form at the first call, after the arrangement
  // changed, and where `whole` says the front-end's surface was cleared.
  std::vector<PixelRect> take(Shown shown, const Arrangement& arrangement, bool whole);

 private:
  std::optional<FormControls> painted_;
  const Arrangement* paintedArrangement_ = nullptr;
  View paintedView_ = View::Chart;
  std::optional<HistoryPicture> paintedHistory_;
  std::optional<ChancesPicture> paintedChances_;
};

}  // namespace tessel
