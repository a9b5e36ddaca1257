#pragma once

// The window of one page, in plain C++: the session, started from what the
// page knows (its address, a fresh seed, its store, the browser's languages,
// its surface), and every call the page's script makes, in the words and
// JSON it speaks. The embind bindings only pass these calls on, so the
// native tests can drive the page's window as the page does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "web/page_json.h"
#include "window/session.h"

namespace tessel {

class PageWindow {
 public:
  // `address`: the page's whole address, its query and fragment read as a
  // lesson link; `freshSeed` the digits of a seed for an address without
  // one; `stored` the preferences the page's store holds, as JSON
  // {"key": "value"} by the preference table's keys; `browser` the
  // browser's languages as a JSON list; `surface` as surfaceJson reads it.
  PageWindow(const std::string& address, const std::string& freshSeed, const std::string& stored,
             const std::string& browser, const std::string& surface);

  // The surface as it is now: {"width", "height", "scale", "coarse"}.
  void setSurface(const std::string& surface);
  // What the strip's captions need, in design pixels, measured in the page's fonts.
  void setCaptionWidths(double speedLabel, double longRun, double viewList);

  // What a key asks for, named as the command table names keys: "" for
  // nothing, "done" where the window did it, else the name of the command
  // the page carries out itself ("open", "choose-view").
  std::string key(const std::string& name, bool inRateBox);
  // A control pressed, by its name ("one-button"): "" or "done" as above,
  // or the page's own command's name.
  std::string press(const std::string& control);
  // A list's entry picked, by the list's name and the entry's place.
  void pick(const std::string& control, int entry);
  void typeRate(int box, const std::string& text);
  // A pointer at a point of the arrangement: {"action": "release" |
  // "double-click", "kind": "mouse" | "finger", "x", "y", "ms"}. Returns the
  // request, as JSON, or null.
  std::string point(const std::string& input);
  void finishRename(bool keep, const std::string& name);

  // One frame of the timer; whether it ended a count asked for.
  bool runFrame();

  // Chain files as read: each one's name, its bytes, and why it could not be
  // read ("" where it was).
  void openFiles(const std::vector<std::string>& names, const std::vector<std::string>& contents,
                 const std::vector<std::string>& problems);
  // The chain an address's fragment carries, opened anew.
  void openLinkedChain(const std::string& address);

  // The chain to save: {"document", "fileName"}, or null with the strip
  // saying why not.
  std::string save();
  void saved(const std::string& fileName);
  // The lesson link, or "" with the strip saying why not.
  std::string lessonLink();
  void linkCopied(bool copied, const std::string& link);
  // The picture of the window as canvas operations, and its file name.
  std::string picture() const;
  std::string pictureName() const { return session_.pictureName(); }
  void pictureSaved(const std::string& fileName) { session_.pictureSaved(fileName); }
  void pictureCopied(bool copied) { session_.pictureCopied(copied); }

  // Everything the page shows, as JSON (see page_json.h).
  std::string screen() const;
  // The drawing as canvas operations with the boxes that changed; null when
  // nothing did. `whole` asks for all of it.
  std::string drawing(bool whole);
  // The preferences the user changed, {"key": "value"}, for the page's store.
  std::string takeChangedPreferences();

  // For the page's tests: the ticks run and the jumps drawn so far.
  double ticksRun() const { return static_cast<double>(session_.ticksRun()); }
  double jumps() const { return static_cast<double>(session_.jumps()); }

  const Session& session() const { return session_; }

 private:
  Session session_;
  mutable ScreenWriter screenWriter_;
};

}  // namespace tessel
