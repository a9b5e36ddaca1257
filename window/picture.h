#pragma once

// A picture of the window for a worksheet or a slide: the drawing, and over
// it the controls a screen shows, drawn plainly on any canvas, so that every
// front-end can save the same picture whatever its widgets look like.

#include "display/form_canvas.h"
#include "window/screen.h"

namespace tessel {

// The window's ground, under the drawing.
inline constexpr Colour kPictureGround = rgb(239, 239, 239);

// The controls on the form (not the tools under it) as a picture shows
// them: the rate boxes and lists with their texts, the buttons and the
// long-run box with their captions, the strip's message.
void drawPictureControls(FormCanvas& canvas, const Screen& screen);

}  // namespace tessel
