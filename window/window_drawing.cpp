#include "window/window_drawing.h"

#include "display/form_drawing.h"
#include "toolkit/text.h"
#include "window/view_pictures.h"

namespace tessel {
namespace {

// Whether the controls are drawn as the window holds them, which spares a
// copy at every frame.
bool drawnAsHeld(const ShownWindow& shown) {
  if (shown.renamed || shown.view != View::Chart) return false;
  // The marks' captions are held with a point.
  if (localNumber("0.5") != "0.5") return false;
  for (int state = 0; state < kStateCount; ++state) {
    const Label& name = shown.form.controls().nameLabels[static_cast<std::size_t>(state)];
    if (!name.caption.empty() && name.caption != shown.form.stateName(state)) return false;
  }
  return true;
}

FormControls shownControls(const ShownWindow& shown) {
  FormControls controls = shown.form.controls();
  // The names in the language spoken; the name editor stands in for the
  // name it edits.
  for (int state = 0; state < kStateCount; ++state) {
    Label& name = controls.nameLabels[static_cast<std::size_t>(state)];
    if (!name.caption.empty()) name.caption = shown.form.stateName(state);
  }
  if (shown.renamed) controls.nameLabels[static_cast<std::size_t>(*shown.renamed)].caption.clear();
  for (LongRunMark& mark : controls.longRunMarks) mark.caption = localNumber(mark.caption);
  // Another view stands in the chart's place.
  if (shown.view != View::Chart) {
    for (std::size_t i = 0; i < kStateCount; ++i) {
      controls.bars[i].visible = false;
      controls.shareLabels[i].visible = false;
      controls.longRunMarks[i].visible = false;
    }
    for (Line& line : controls.chartAxes) line.visible = false;
    for (Line& line : controls.axisArrowStrokes) line.visible = false;
  }
  return controls;
}

}  // namespace

void drawWindow(FormCanvas& canvas, const ShownWindow& shown, const Arrangement& arrangement) {
  ArrangedCanvas arranged(canvas, arrangement);
  if (drawnAsHeld(shown)) {
    drawForm(arranged, shown.form.controls());
    return;
  }
  drawForm(arranged, shownControls(shown));
  if (shown.view == View::History) drawHistory(arranged, historyPicture(shown.form));
  if (shown.view == View::Chances) drawChances(arranged, chancesPicture(shown.form));
}

std::vector<PixelRect> repaintWindow(RepaintTracker& tracker, const ShownWindow& shown,
                                     const Arrangement& arrangement, bool whole) {
  // Copied only where the controls are shown otherwise than held.
  const std::optional<FormControls> edited =
      drawnAsHeld(shown) ? std::nullopt : std::optional(shownControls(shown));
  RepaintTracker::Shown now{edited ? *edited : shown.form.controls(), shown.view, std::nullopt,
                            std::nullopt};
  if (shown.view == View::History) now.history = historyPicture(shown.form);
  if (shown.view == View::Chances) now.chances = chancesPicture(shown.form);
  return tracker.take(std::move(now), arrangement, whole);
}

}  // namespace tessel
