#pragma once

// The window's drawing as a screen shows it: the form's drawn elements with
// the states' names in the language spoken and the long-run marks in its
// number style, the name being edited left out, and the view picked in the
// chart's place; in an arrangement; and what of it changed.

#include <optional>
#include <vector>

#include "display/arrangement.h"
#include "display/form_canvas.h"
#include "display/views.h"
#include "window/main_form.h"
#include "window/repaint_tracker.h"

namespace tessel {

struct ShownWindow {
  const MainForm& form;
  View view = View::Chart;
  std::optional<int> renamed;  // the state whose name is being edited
};

void drawWindow(FormCanvas& canvas, const ShownWindow& shown, const Arrangement& arrangement);

// What changed since the tracker last told, in the arrangement (see
// RepaintTracker::take).
std::vector<PixelRect> repaintWindow(RepaintTracker& tracker, const ShownWindow& shown,
                                     const Arrangement& arrangement, bool whole);

}  // namespace tessel
