#pragma once

// The page's window in the JSON its script reads, and back: the screen
// (every control by its name, the states, the tables), canvas operations,
// pointer input and requests, the surface and the preferences.
//
// A control: {"name", "kind", "box": [left, top, width, height] | null,
// "font": {"pixels", "weight", "italic"}, "text", "at" (the underlined
// letter's place in UTF-16 units, -1 for none), "keys", "title", "label",
// "description", "visible", "enabled", "checked", "marked",
// "entries": [[text, note, value]], "picked", "command"}.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "display/recording_canvas.h"
#include "window/pointing.h"
#include "window/preferences.h"
#include "window/screen.h"

namespace tessel {

using Json = nlohmann::ordered_json;

Json screenJson(const Screen& screen);

// The screen as screenJson writes it, for every frame of the timer: a
// control that is as it was the last time keeps the text written for it
// then. The controls make most of the text, and they seldom change while
// the chain runs.
class ScreenWriter {
 public:
  std::string write(const Screen& screen);

 private:
  std::vector<Control> controls_;
  std::vector<std::string> texts_;
};
Json requestJson(const PointRequest& request);
// ["ellipse", left, top, width, height, fill, border, borderWidth],
// ["line", x1, y1, x2, y2, colour, width, cap, antialiased],
// ["rect", left, top, width, height, colour] and
// ["text", left, top, width, height, text, font, colour, wrapped].
// Colours are 0xBBGGRR as in the layout; caps 0 flat, 1 square, 2 round.
Json operationsJson(const std::vector<RecordingCanvas::Operation>& operations);

// What the page's script hands over, read leniently: what is missing or of
// another type keeps its default.
Surface readSurface(std::string_view json, Surface surface);
PointerInput readPointer(std::string_view json);
Preferences readPreferences(std::string_view json);
std::vector<std::string> readStrings(std::string_view json);

}  // namespace tessel
