/*
 * Turns pointer positions into what the front-end should open. It builds requests for the name and
 * rate editors, placed through the arrangement, and hit-tests rate boxes on the design. TapRule
 * remembers the last tap so it can pair the next one into a double tap.
 */
#include "window/pointing.h"

#include <cmath>

#include "chain/chain_file.h"
#include "display/form_drawing.h"
#include "toolkit/text.h"
#include "window/commands.h"

namespace tessel {

PointRequest nameEditorRequest(const Arrangement& arrangement, int state, std::string name) {
  const PixelRect label = pixelBox(
      arranged(arrangement, FormPart::Diagram, kNameLabels[static_cast<std::size_t>(state)].box));
  const double height = fontPixels(kNameLabelFont) * 1.5;
  PointRequest request;
  request.kind = PointRequest::Kind::NameEditor;
  request.state = state;
  // Centred on the label: a label at top 100 and 20 tall, with a 16-pixel font, gets a 24-pixel
  // editor starting at 98.
  request.box = {label.left, label.top + label.height / 2.0 - height / 2.0, label.width, height};
  request.font = kNameLabelFont;
  request.text = std::move(name);
  request.label = uiText(UiText::NameEditor);
  request.longest = kLongestStateName;
  return request;
}

PointRequest rateEditorRequest(const Arrangement& arrangement, int box, std::string text,
                               std::string label) {
  PointRequest request;
  request.kind = PointRequest::Kind::RateEditor;
  request.rateBox = box;
  request.box = pixelBox(
      arranged(arrangement, FormPart::Diagram, kRateBoxes[static_cast<std::size_t>(box)].box));
  request.font = kRateBoxFont;
  request.text = std::move(text);
  request.label = std::move(label);
  return request;
}

std::optional<int> rateBoxAt(const FormControls& controls, double x, double y) {
  for (int box = 0; box < kTransitionCount; ++box) {
    const PixelRect at = pixelBox(kRateBoxes[static_cast<std::size_t>(box)].box);
    // Half-open bounds send a point on a shared edge to one box only, and the first shown box that
    // matches wins.
    if (controls.rateBoxes[static_cast<std::size_t>(box)].visible && x >= at.left &&
        x < at.left + at.width && y >= at.top && y < at.top + at.height) {
      return box;
    }
  }
  return std::nullopt;
}

bool TapRule::doubleTap(const PointerInput& tap, double scale) {
  // A tap earlier than the last is never a double tap. The distance is scaled to surface pixels,
  // so 10 design pixels at scale 3 give 30, which is under 44.
  const bool again =
      last_ && tap.milliseconds - last_->milliseconds < kDoubleTapMilliseconds &&
      tap.milliseconds >= last_->milliseconds &&
      std::hypot(tap.x - last_->x, tap.y - last_->y) * scale < kDoubleTapSurfacePixels;
  if (again) {
    // Forgetting the pair means a third tap starts a new one.
    last_.reset();
  } else {
    last_ = tap;
  }
  return again;
}

}  // namespace tessel
