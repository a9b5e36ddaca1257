#pragma once

// Session: what lies between the window's logic and a screen, written once
// for every front-end: the Qt window, the page and tessel-sim. It owns the
// random source, the window (MainForm) and the pace its frames run at. A
// front-end tells it what its surface is and can do, hands it what the user
// does (commands, pointer input in the arrangement's design pixels, typed
// text, files) and shows what it describes (screen(): every control, the
// strip, the menu; draw(): the drawing). Only a front-end's own platform
// stays with the front-end: its widgets, files, dialogs, clipboard, store
// and full screen.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/arrangement.h"
#include "display/form_canvas.h"
#include "display/form_controls.h"
#include "display/views.h"
#include "toolkit/random_source.h"
#include "toolkit/text.h"
#include "window/chain_documents.h"
#include "window/commands.h"
#include "window/frame_runner.h"
#include "window/main_form.h"
#include "window/pointing.h"
#include "window/preferences.h"
#include "window/repaint_tracker.h"
#include "window/run_options.h"
#include "window/screen.h"

namespace tessel {

// The status strip's one message: an error first; then a notice (a file
// that could not be opened, a chain saved); then what the long-run marks
// stand for where that depends on the start; otherwise the hint.
struct StripMessage {
  std::string text;
  bool problem = false;  // shown as an error
  bool isHint = false;   // the hint, nothing the window said
};

// Where the chain a link carries came from, for the strip's message.
enum class LinkPlace { Link, Address };

// What happens when a count of ticks ends: the chain pauses there, so that
// "Cont" runs on; or it holds, for a picture taken right away.
enum class AtCount { Pause, Hold };

// The widths the strip's captions need on a front-end, in design pixels, as
// it measures them in its fonts: the speed label, the long-run box, and the
// view list's widest entry with the list's own room around it.
struct CaptionWidths {
  double speedLabel = 0.0;
  double longRun = 0.0;
  double viewList = 0.0;
};

class Session {
 public:
  struct Setup {
    Setup() = default;
    Setup(std::optional<std::uint64_t> fixedSeed) : seed(fixedSeed) {}  // NOLINT: from a seed

    std::optional<std::uint64_t> seed;  // none: seeded from the clock
    Surface surface;
    Preferences saved;  // what the front-end's store holds
    // The platform's languages, in its order: a browser's tags, or the
    // system's (tessel::systemLanguages()).
    std::vector<std::string> languages;
  };

  explicit Session(Setup setup);
  // A session whose draws take their numbers from `random` instead, such as
  // a test's; the seed is then unused.
  Session(Setup setup, RandomSource& random);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads the window: the first thing a front-end does once it can show it.
  // Returns whether loading completed without an error.
  bool load();

  // ---- What the surface is

  void setSurface(Surface surface);
  const Surface& surface() const { return surface_; }
  void setCaptionWidths(CaptionWidths widths) { captionWidths_ = widths; }
  // Whether the front-end shows the window full screen now.
  void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

  // ---- What the user does

  // Carries out a command that the window answers itself: the buttons, a
  // scenario's key, the speed's steps, the long-run marks, the views.
  // Returns false, changing nothing, for one that only a front-end can
  // carry out (its dialogs, clipboard, full screen, focus, the name editor);
  // and for a button whose event ended in an error (the strip says which).
  bool perform(Action action);
  // Picks the list's entry at `index` as a click on it does; returns
  // whether the event completed.
  bool pickEntry(std::size_t index);
  void typeRate(int box, std::string text);
  void setSpeed(std::size_t speed);
  // The user's own choice of the long-run marks, kept as a preference.
  void setLongRun(bool shown);
  // What stands in the chart's place; the chain runs on the same in each.
  void setView(View view);
  // The user's own choice of a language, by its code, kept as a
  // preference; "" follows the platform's languages. The run goes on.
  // False, changing nothing, for a language the program does not speak.
  bool chooseLanguage(std::string_view code);

  // A control pressed, by its role: the session carries out what it can,
  // and gives back the command only a front-end can carry out (its dialogs,
  // clipboard, full screen, a list's focus); none where it was done.
  std::optional<Command> press(ControlId id);
  // A list's entry picked, by the list and the entry's place.
  void pick(ControlId id, int entry);

  // What a pointer did, at a point of the arrangement in design pixels:
  // what the front-end should do about it (open the name editor, the rate
  // editor or the menu), or nothing.
  PointRequest point(const PointerInput& input);

  // Opens each readable chain into the scenario list, each picked as it is
  // added; a document that cannot be opened changes nothing, and the strip
  // names it (and how many more failed). Returns which opened.
  std::vector<bool> openDocuments(std::span<const Document> documents);
  // Opens a chain already read, as a document would.
  void openChain(Chain chain);
  // Opens the chain document a link or the page's address carries.
  bool openLinkedChain(std::string_view document, LinkPlace place);

  // The chain on the window as a document to save, and the file name to
  // offer for it (the title with the extension); none, with the strip
  // saying why, while a rate box between shown states holds no number.
  struct ChainToSave {
    std::string document;
    std::string fileName;
  };
  std::optional<ChainToSave> chainToSave();
  // The name to offer before asking where to save: the title, or "chain".
  std::string saveName() const;
  // The name to offer for a picture of the window: the title, ".png".
  std::string pictureName() const;
  // What became of the writing, for the strip, by the file's own name.
  void chainSaved(std::string_view path);
  void chainNotSaved(std::string_view path, std::string_view reason);
  void pictureSaved(std::string_view path);
  void pictureNotSaved(std::string_view path);
  void pictureCopied(bool copied);

  // A link that opens this chain, in this view, speed and long run (and
  // the language, where the user picked one), at the surface's page
  // address; none, with the strip saying why, where the chain cannot be
  // saved or there is no address.
  std::optional<std::string> lessonLink();
  // A link copied, or shown in the strip where it could not be.
  void linkCopied(bool copied, std::string_view link);

  // Renaming a shown state: while its name is edited the drawing leaves it
  // out; finishing keeps the new name, or with none drops it. Returns false
  // for a state not on the window, or a name refused (the strip says why).
  bool beginRename(int state);
  bool finishRename(std::optional<std::string> name);
  std::optional<int> renamedState() const { return renamed_; }

  // From now on frames count exactly `ticks` ticks more, then `atCount`.
  void countTicks(long long ticks, AtCount atCount);
  // Applies what a page's address, a link or a screenshot's command line
  // asks for: the language, the long-run marks, a scenario, a chain
  // document, the view, the speed, then a count of ticks started with
  // "Start". They hold for this visit only: no preference changes. The
  // first problem goes to the strip.
  void apply(const RunSetup& setup, AtCount atCount);

  // One frame of the timer at the current speed, never more than
  // `mostTicks`. Where it ends a count it says so, and the chain pauses or
  // holds there as asked.
  FrameRunner::Frame runFrame(int mostTicks = std::numeric_limits<int>::max());
  // Runs exactly `ticks` ticks as one frame whatever the speed, for a runner
  // that shows no frames; stops early at a tick that raises an error.
  // Returns the ticks run.
  int runTicks(int ticks);

  // The preferences the user changed since the last call, for the
  // front-end to store under their keys.
  std::vector<Preference> takeChangedPreferences();
  const Preferences& preferences() const { return preferences_; }

  // ---- What a front-end shows

  // Everything shown, in the language spoken and the surface's arrangement.
  Screen screen() const;
  StripMessage strip() const;
  std::string stripToolTip() const;

  // Draws the window's drawn elements in the surface's arrangement, leaving
  // out the name being edited.
  void draw(FormCanvas& canvas) const;
  // The same, and the controls over it as a picture shows them: a picture
  // of the window for a worksheet, on any canvas.
  void drawPicture(FormCanvas& canvas) const;
  // What changed on the drawing since the last call, in the arrangement's
  // design pixels; the whole form at the first call, and where `whole` says
  // a front-end's surface was cleared.
  std::vector<PixelRect> takeRepaint(bool whole = false);

  // ---- What the core and its tests read

  const MainForm& form() const { return form_; }
  const FormControls& controls() const { return form_.controls(); }
  const std::optional<RunError>& lastError() const { return form_.lastError(); }
  bool lastFrameFailed() const { return form_.lastFrameFailed(); }
  std::uint64_t jumps() const { return form_.jumps(); }
  std::size_t speed() const { return frames_.speed(); }
  bool longRunShown() const { return form_.longRunMarksShown(); }
  View view() const { return view_; }
  std::uint64_t ticksRun() const { return ticksRun_; }
  const LanguageChoice& language() const { return language_; }
  std::optional<int> pointedState() const { return pointed_; }
  bool fullScreen() const { return fullScreen_; }
  const CaptionWidths& captionWidths() const { return captionWidths_; }
  // A rate box's name, for its tooltip and a screen reader: "Rate from
  // Bored to On Phone", by the names the window shows.
  std::string rateBoxName(int box) const;
  // The shown state whose oval holds the design point; none elsewhere.
  std::optional<int> stateAt(double x, double y) const;

 private:
  void start();
  void notice(std::string text, bool problem);
  void speak(const LanguageChoice& choice);
  void changed(Preference preference);

  std::optional<ClockSeededRandom> ownRandom_;
  MainForm form_;
  FrameRunner frames_;
  Surface surface_;
  std::vector<std::string> platformLanguages_;
  Preferences preferences_;
  std::vector<Preference> changed_;
  LanguageChoice language_;
  CaptionWidths captionWidths_;
  bool fullScreen_ = false;
  std::optional<int> renamed_;
  std::optional<int> pointed_;  // the state the menu was last opened on
  TapRule taps_;
  AtCount atCount_ = AtCount::Hold;
  std::uint64_t ticksRun_ = 0;
  View view_ = View::Chart;
  RepaintTracker repaint_;
};

}  // namespace tessel
