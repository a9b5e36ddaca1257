/*
 * Compares what a front-end shows now with copies kept from the previous call: the controls, the
 * view and its picture, and the arrangement's address. It answers the boxes to repaint, split into
 * the arrangement's pieces, or the arrangement's whole box.
 */
#include "window/repaint_tracker.h"

#include "display/form_drawing.h"

namespace tessel {

std::vector<PixelRect> RepaintTracker::take(Shown shown, const Arrangement& arrangement,
                                            bool whole) {
  // The arrangement is compared by address, so a different Arrangement object forces a whole
  // repaint even if its contents are equal.
  whole = whole || paintedArrangement_ != &arrangement;
  paintedArrangement_ = &arrangement;
  std::vector<PixelRect> changed;
  if (painted_ && !whole) {
    changed = changedRegion(*painted_, shown.controls);
  } else {
    changed.push_back(pixelBox(BoxLayout{0, 0, kFormWidth, kFormHeight}));
  }
  // When nothing changed, the kept copy stays as it is, and the next call compares against the
  // same controls.
  if (!changed.empty()) painted_ = shown.controls;
  // The view in the chart's place is repainted whole where its picture
  // changed, or where another view took its place.
  if (shown.view != paintedView_ || shown.history != paintedHistory_ ||
      shown.chances != paintedChances_) {
    if (!whole) changed.push_back(pixelBox(kViewBox));
    paintedView_ = shown.view;
    paintedHistory_ = std::move(shown.history);
    paintedChances_ = std::move(shown.chances);
  }
  if (whole) return {pixelBox(BoxLayout{0, 0, arrangement.width, arrangement.height})};
  std::vector<PixelRect> region;
  for (const PixelRect& box : changed) {
    for (const PixelRect& piece : arrangedPieces(arrangement, box)) region.push_back(piece);
  }
  return region;
}

}  // namespace tessel
