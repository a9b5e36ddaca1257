#pragma once

// Pointer input, as every front-end hands it to the session: where on the
// arrangement (design pixels) and what happened there; and what the session
// asks of the front-end in return. The rule that makes two taps one double
// tap is here, once.

#include <cstddef>
#include <optional>
#include <string>

#include "display/arrangement.h"
#include "display/form_canvas.h"
#include "display/form_controls.h"

namespace tessel {

enum class PointerKind { Mouse, Finger };

enum class PointerAction {
  Release,      // a press ended: a click, or a tap
  DoubleClick,  // the platform's own double click
  ContextMenu,  // the platform's request for a menu (a right click)
};

struct PointerInput {
  PointerAction action = PointerAction::Release;
  PointerKind kind = PointerKind::Mouse;
  double x = 0.0;  // in the arrangement, design pixels
  double y = 0.0;
  double milliseconds = 0.0;  // when, on any clock that only runs forward
};

// What the front-end should open for a pointer.
struct PointRequest {
  enum class Kind { None, NameEditor, RateEditor, Menu };
  Kind kind = Kind::None;
  // The name editor: the state, and where it stands in the arrangement.
  // The rate editor: the rate box. Both: the text to start from, the
  // editor's accessible name or label, its font and longest text in
  // characters (0: no limit).
  int state = -1;
  int rateBox = -1;
  PixelRect box{};
  FontSpec font{};
  std::string text;
  std::string label;
  std::size_t longest = 0;

  bool operator==(const PointRequest&) const = default;
};

// Two taps are a double tap where the second comes within this time of the
// first and this far from it, on the surface (where a finger's width is
// measured), as phones' own double taps go.
inline constexpr double kDoubleTapMilliseconds = 500.0;
inline constexpr double kDoubleTapSurfacePixels = 44.0;

// The editor of a state's name, over its name label in the arrangement: as
// tall as a line and a half of the names' font, its text the name now.
PointRequest nameEditorRequest(const Arrangement& arrangement, int state, std::string name);
// The larger editor of a rate box, for a finger.
PointRequest rateEditorRequest(const Arrangement& arrangement, int box, std::string text,
                               std::string label);
// The shown rate box at a point of the design (not of the arrangement).
std::optional<int> rateBoxAt(const FormControls& controls, double x, double y);

class TapRule {
 public:
  // Whether this tap makes a double tap with the one before; `scale` is
  // the surface's pixels to a design pixel. A double tap starts afresh.
  bool doubleTap(const PointerInput& tap, double scale);

 private:
  std::optional<PointerInput> last_;
};

}  // namespace tessel
