#include "window/pointing.h"

#include <cmath>

namespace tessel {

bool TapRule::doubleTap(const PointerInput& tap, double scale) {
  const bool again =
      last_ && tap.milliseconds - last_->milliseconds < kDoubleTapMilliseconds &&
      tap.milliseconds >= last_->milliseconds &&
      std::hypot(tap.x - last_->x, tap.y - last_->y) * scale < kDoubleTapSurfacePixels;
  if (again) {
    last_.reset();
  } else {
    last_ = tap;
  }
  return again;
}

}  // namespace tessel
