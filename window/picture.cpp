/*
 * Draws the form's controls for a picture. drawPictureControls walks the screen's controls in
 * order, skips any that are hidden or have no box, and draws each kind in fixed colours using
 * frame and caption. Rate boxes and buttons get a framed face with centred text, and lists show
 * only their picked entry. Check boxes get a small square with a two-stroke tick, and the status
 * strip shows its message in problem ink when marked. Later controls paint over earlier ones.
 */
#include "window/picture.h"

#include <algorithm>

namespace tessel {
namespace {

constexpr Colour kInk = rgb(0, 0, 0);
constexpr Colour kFrame = rgb(160, 160, 160);
constexpr Colour kButtonFace = rgb(246, 246, 246);
constexpr Colour kListFace = rgb(255, 255, 255);
constexpr Colour kRateFace = rgb(192, 192, 192);
constexpr Colour kRateFrame = rgb(128, 128, 128);
constexpr Colour kMarkedFace = rgb(255, 205, 205);
constexpr Colour kMarkedFrame = rgb(220, 0, 0);
constexpr Colour kStripInk = rgb(70, 70, 70);
constexpr Colour kProblemInk = rgb(180, 0, 0);

void frame(FormCanvas& canvas, const PixelRect& box, Colour face, Colour border) {
  canvas.fillRect(box, face);
  // Half-pixel insets put each 1-pixel border on pixel centres: a box at left 10, width 20, gets
  // lines at x 10.5 and 29.5, its first and last columns.
  const double right = box.left + box.width - 0.5;
  const double bottom = box.top + box.height - 0.5;
  const double left = box.left + 0.5;
  const double top = box.top + 0.5;
  canvas.line({left, top, right, top}, border, 1, LineCap::kFlat, false);
  canvas.line({right, top, right, bottom}, border, 1, LineCap::kFlat, false);
  canvas.line({right, bottom, left, bottom}, border, 1, LineCap::kFlat, false);
  canvas.line({left, bottom, left, top}, border, 1, LineCap::kFlat, false);
}

// One line of text centred in the box, or from its left edge.
void caption(FormCanvas& canvas, const PixelRect& box, const std::string& text,
             const FontSpec& font, Colour colour, bool centred) {
  if (centred) {
    // The line is taken as 1.2 times the font's pixels and centred: a 10-pixel font in a 30-pixel
    // box starts 9 pixels down.
    const double height = fontPixels(font) * 1.2;
    canvas.text({box.left, box.top + (box.height - height) / 2.0, box.width, height}, text, font,
                colour, TextAlign::kCentreTopWrapped);
  } else {
    // Leaves 4 pixels of margin on each side; the width clamps at 0 for boxes narrower than 8
    // pixels.
    canvas.text({box.left + 4.0, box.top, std::max(0.0, box.width - 8.0), box.height}, text, font,
                colour, TextAlign::kLeftMiddle);
  }
}

}  // namespace

void drawPictureControls(FormCanvas& canvas, const Screen& screen) {
  for (const Control& control : screen.controls) {
    if (!control.visible || !control.box) continue;
    const PixelRect& box = *control.box;
    switch (control.kind) {
      case ControlKind::TextBox:
        frame(canvas, box, control.marked ? kMarkedFace : kRateFace,
              control.marked ? kMarkedFrame : kRateFrame);
        caption(canvas, box, control.text, control.font, kInk, true);
        break;
      case ControlKind::Button:
        frame(canvas, box, kButtonFace, kFrame);
        caption(canvas, box, control.text, control.font, kInk, true);
        break;
      case ControlKind::List:
        frame(canvas, box, kListFace, kFrame);
        // A picked index of -1, or one past the entries, draws an empty list.
        if (control.picked >= 0 &&
            static_cast<std::size_t>(control.picked) < control.entries.size()) {
          caption(canvas, box, control.entries[static_cast<std::size_t>(control.picked)].text,
                  control.font, kInk, false);
        }
        break;
      case ControlKind::Label:
        caption(canvas, box, control.text, control.font, kInk, false);
        break;
      case ControlKind::CheckBox: {
        // The square is never taller than the box or the font.
        const double side = std::min(box.height, fontPixels(control.font));
        const PixelRect square{box.left + 2.0, box.top + (box.height - side) / 2.0, side, side};
        frame(canvas, square, kListFace, kFrame);
        if (control.checked) {
          // The tick is two round-capped strokes through points at fractions of the side, so it
          // scales with the square.
          canvas.line({square.left + side * 0.2, square.top + side * 0.5, square.left + side * 0.4,
                       square.top + side * 0.75},
                      kInk, 2, LineCap::kRound, true);
          canvas.line({square.left + side * 0.4, square.top + side * 0.75, square.left + side * 0.8,
                       square.top + side * 0.25},
                      kInk, 2, LineCap::kRound, true);
        }
        // The text starts 2 pixels past the square.
        caption(canvas, {box.left + side + 2.0, box.top, box.width - side - 2.0, box.height},
                control.text, control.font, kInk, false);
        break;
      }
      case ControlKind::Status:
        // Inset 6 pixels at each side and 2 from the top; the status text wraps and stays centred.
        canvas.text({box.left + 6.0, box.top + 2.0, std::max(0.0, box.width - 12.0), box.height},
                    control.text, control.font, control.marked ? kProblemInk : kStripInk,
                    TextAlign::kCentreTopWrapped);
        break;
    }
  }
}

}  // namespace tessel
