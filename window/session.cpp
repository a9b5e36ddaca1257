/*
 * Turns what a front-end hands over into changes to the window (MainForm), the frame pace
 * (FrameRunner) and the session's own state (view, the state being renamed, the state the menu was
 * opened on, changed preferences), and answers with descriptions and drawings. Each constructor
 * runs start() before anything else, so the language, its number format and the long-run marks are
 * set before load(). Input goes through perform(), press(), pick(), point(), typeRate() and the
 * document calls. Results come back as notices on the form, which strip() ranks below an error.
 * Every drawing and repaint call passes renamed_ so that the name being edited is left out.
 */
#include "window/session.h"

#include <algorithm>
#include <utility>

#include "display/form_drawing.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"
#include "window/lesson_link.h"
#include "window/picture.h"
#include "window/view_pictures.h"
#include "window/window_drawing.h"

namespace tessel {
namespace {

// Kept parallel with kButtonCommands: perform() finds a command's place in that table and sends
// the event at the same place, so reordering one table without the other makes a button raise
// another button's event.
constexpr std::array<FormEvent, 3> kButtonEvents{FormEvent::OneClick, FormEvent::StartStopClick,
                                                 FormEvent::PauseContinueClick};
constexpr std::array<Command, 3> kButtonCommands{Command::One, Command::StartStop,
                                                 Command::PauseContinue};

// The decimal separator the user writes rates with: the language's, as
// every number the window shows is written; a point is read too.
NumberFormat spokenNumbers() {
  // Reads the separator of the language set now, so it must run after setLanguage(); speak() keeps
  // that order.
  return NumberFormat{decimalSeparator()};
}

}  // namespace

// ownRandom_ is declared before form_, so it is built first and form_ can be given *ownRandom_.
// form_ starts with a default NumberFormat until start() replaces it.
Session::Session(Setup setup)
    : ownRandom_(setup.seed ? ClockSeededRandom::withFixedSeed(*setup.seed) : ClockSeededRandom()),
      form_(*ownRandom_, NumberFormat{}),
      surface_(std::move(setup.surface)),
      platformLanguages_(std::move(setup.languages)),
      preferences_(std::move(setup.saved)) {
  start();
}

// ownRandom_ stays empty here and setup.seed goes unused; form_ draws from `random`.
Session::Session(Setup setup, RandomSource& random)
    : form_(random, NumberFormat{}),
      surface_(std::move(setup.surface)),
      platformLanguages_(std::move(setup.languages)),
      preferences_(std::move(setup.saved)) {
  start();
}

void Session::start() {
  // Without a saved choice or the platform's languages, the language
  // spoken now stays.
  if (!platformLanguages_.empty() || !preferences_.language.empty()) {
    // speak() also sets the number format and clears any notice.
    speak(tessel::chooseLanguage(std::nullopt, preferences_.language, platformLanguages_));
  } else {
    // Kept as not chosen, so lessonLink() leaves the language out of links. The number format is
    // set by hand because speak() is skipped.
    language_ = {std::string(tessel::language()), false, std::nullopt};
    form_.setNumberFormat(spokenNumbers());
  }
  speakOfTaps(surface_.coarsePointer);
  // Set on the form directly, not through setLongRun(), so starting up never marks the preference
  // as changed.
  form_.setLongRunMarksShown(preferences_.longRun);
}

bool Session::load() {
  return form_.handle(FormEvent::Load);
}

void Session::setSurface(Surface surface) {
  surface_ = std::move(surface);
  // The pointer may have changed with the surface, and the words for taps follow it.
  speakOfTaps(surface_.coarsePointer);
}

bool Session::perform(Action action) {
  for (std::size_t button = 0; button < kButtonCommands.size(); ++button) {
    if (action.command == kButtonCommands[button]) {
      form_.handle(kButtonEvents[button]);
      return true;
    }
  }
  switch (action.command) {
    case Command::PickEntry:
      // A negative entry is ignored but still counts as handled.
      if (action.entry >= 0) pickEntry(static_cast<std::size_t>(action.entry));
      return true;
    case Command::Faster:
    case Command::Slower:
      frames_.stepSpeed(action.command == Command::Faster ? 1 : -1);
      return true;
    case Command::LongRun:
      setLongRun(!form_.longRunMarksShown());
      return true;
    case Command::NextView:
      // Steps to the next view and wraps from the last to kViews[0]; this relies on each View's
      // value being its place in kViews, which pick() also assumes.
      view_ = kViews[(static_cast<std::size_t>(view_) + 1) % kViews.size()];
      return true;
    default:
      return false;
  }
}

// The command comes from a full description of the screen, so pressing gives whatever that control
// offers on this surface now. A control with no command and one the session carried out both give
// back none.
std::optional<Command> Session::press(ControlId id) {
  const Screen shown = screen();
  const Control* control = shown.find(id);
  if (control == nullptr || !control->command) return std::nullopt;
  const Command command = *control->command;
  if (perform({command})) return std::nullopt;
  return command;
}

void Session::pick(ControlId id, int entry) {
  if (entry < 0) return;
  const auto index = static_cast<std::size_t>(entry);
  switch (id) {
    case ControlId::ScenarioList:
      pickEntry(index);
      break;
    case ControlId::ViewList:
      if (index < kViews.size()) setView(kViews[index]);
      break;
    case ControlId::SpeedList:
      setSpeed(index);
      break;
    case ControlId::LanguageList: {
      // The entries come from the screen as described, so `entry` indexes the languages in the
      // order the list shows them; an index past the end changes nothing.
      const Screen shown = screen();
      const std::vector<ListEntry>& entries = shown.control(ControlId::LanguageList).entries;
      if (index < entries.size()) chooseLanguage(entries[index].value);
      break;
    }
    default:
      break;
  }
}

bool Session::pickEntry(std::size_t index) {
  return form_.pickEntry(index);
}

void Session::typeRate(int box, std::string text) {
  // A box outside 0 to kTransitionCount-1 is ignored without a notice.
  if (box >= 0 && box < kTransitionCount) form_.setRateText(box, std::move(text));
}

void Session::setSpeed(std::size_t speed) {
  frames_.setSpeed(speed);
}

void Session::setLongRun(bool shown) {
  form_.setLongRunMarksShown(shown);
  // The form always takes the value, but the preference is marked changed only when it differs, so
  // setting the same value twice queues no store.
  if (preferences_.longRun != shown) {
    preferences_.longRun = shown;
    changed(Preference::LongRun);
  }
}

void Session::setView(View view) {
  view_ = view;
}

bool Session::chooseLanguage(std::string_view code) {
  // A language the program speaks, or its test language.
  const std::vector<std::string> asked{std::string(code)};
  // A non-empty code is accepted only if matching it alone gives back exactly that code. The empty
  // code skips the check and means following the platform's languages.
  if (!code.empty() && matchLanguage(asked) != code) return false;
  preferences_.language = std::string(code);
  changed(Preference::Language);
  speak(tessel::chooseLanguage(std::nullopt, code, platformLanguages_));
  return true;
}

void Session::speak(const LanguageChoice& choice) {
  language_ = choice;
  setLanguage(choice.code);
  // The notice is cleared after the format changes, so any message raised before a language change
  // is lost. apply() relies on this by speaking first.
  form_.setNumberFormat(spokenNumbers());
  // A notice was said in the language before; what the window says next
  // is in the new one.
  form_.clearNotice();
}

void Session::changed(Preference preference) {
  // Each preference is kept once, in the order of its first change, however often it changes
  // before it is taken.
  if (std::find(changed_.begin(), changed_.end(), preference) == changed_.end()) {
    changed_.push_back(preference);
  }
}

std::vector<Preference> Session::takeChangedPreferences() {
  // Empties the list as it returns it, so each change is reported once.
  return std::exchange(changed_, {});
}

PointRequest Session::point(const PointerInput& input) {
  const Arrangement& arrangement = arrangementFor(surface_);
  // The input is in the arrangement's design pixels. Subtracting the diagram's offset, which is
  // converted from twips, gives coordinates local to the diagram, which stateAt() and rateBoxAt()
  // expect.
  const Arrangement::Offset diagram = arrangement.offset(FormPart::Diagram);
  // The diagram's own design pixels.
  const double x = input.x - diagram.dx * kPixelsPerTwip;
  const double y = input.y - diagram.dy * kPixelsPerTwip;
  const std::optional<int> state = stateAt(x, y);
  if (input.action == PointerAction::ContextMenu) {
    // Overwritten even when no state is under the pointer, so the menu's rename entry then has no
    // state. The menu is asked for either way.
    pointed_ = state;
    PointRequest menu;
    menu.kind = PointRequest::Kind::Menu;
    return menu;
  }
  // Under a finger a rate box is too small to type into: a tap on one opens
  // a larger editor, and counts towards no double tap.
  if (input.kind == PointerKind::Finger) {
    if (const std::optional<int> box = rateBoxAt(controls(), x, y)) {
      // The tap record is reset so that this tap cannot pair with the next one as a double tap.
      taps_ = {};
      return rateEditorRequest(arrangement, *box,
                               controls().rateBoxes[static_cast<std::size_t>(*box)].text(),
                               rateBoxName(*box));
    }
  }
  const bool rename = input.action == PointerAction::DoubleClick ||
                      (input.kind == PointerKind::Finger && taps_.doubleTap(input, surface_.scale));
  // No request where beginRename() refuses, such as for a hidden state.
  if (!rename || !state || !beginRename(*state)) return {};
  return nameEditorRequest(arrangement, *state, form_.stateName(*state));
}

std::vector<bool> Session::openDocuments(std::span<const Document> documents) {
  // `opened` stays parallel to `documents`. Good chains open at once, in order. Every failure is
  // gathered into a single notice after the loop, and with no failures the strip is left as it
  // was.
  std::vector<std::string> problems;
  std::vector<bool> opened;
  for (const Document& document : documents) {
    auto chain = loadChain(document);
    opened.push_back(std::holds_alternative<Chain>(chain));
    if (auto* problem = std::get_if<std::string>(&chain)) {
      problems.push_back(std::move(*problem));
      continue;
    }
    form_.openChain(std::get<Chain>(std::move(chain)));
  }
  if (!problems.empty()) notice(openingProblems(problems), true);
  return opened;
}

void Session::openChain(Chain chain) {
  form_.openChain(std::move(chain));
}

bool Session::openLinkedChain(std::string_view document, LinkPlace place) {
  auto chain = readChain(document);
  if (const auto* problem = std::get_if<std::string>(&chain)) {
    notice(fill(place == LinkPlace::Link ? _("Cannot open the chain in the link: {problem}")
                                         : _("Cannot open the chain in the address: {problem}"),
                {{"problem", *problem}}),
           true);
    return false;
  }
  form_.openChain(std::get<Chain>(std::move(chain)));
  return true;
}

std::optional<Session::ChainToSave> Session::chainToSave() {
  const auto chain = form_.chainOnWindow();
  if (const auto* problem = std::get_if<std::string>(&chain)) {
    notice(*problem, true);
    return std::nullopt;
  }
  const Chain& saved = std::get<Chain>(chain);
  return ChainToSave{writeChain(saved), saved.title + std::string(kChainFileExtension)};
}

std::string Session::saveName() const {
  const auto chain = form_.chainOnWindow();
  const Chain* saved = std::get_if<Chain>(&chain);
  // Unlike chainToSave(), a chain that cannot be read raises no notice here; the untitled text is
  // offered instead.
  return (saved != nullptr ? saved->title : uiText(UiText::UntitledChain)) +
         std::string(kChainFileExtension);
}

std::string Session::pictureName() const {
  const std::string chain = saveName();
  // Cuts as many characters as the extension has off the end, which holds because saveName()
  // always ends with kChainFileExtension: "Weather" plus the extension gives "Weather.png".
  return chain.substr(0, chain.size() - kChainFileExtension.size()) + ".png";
}

void Session::chainSaved(std::string_view path) {
  notice(savedMessage(path), false);
}

void Session::chainNotSaved(std::string_view path, std::string_view reason) {
  notice(cannotSaveMessage(path, reason), true);
}

void Session::pictureSaved(std::string_view path) {
  notice(fill(_("Saved a picture of the window as {file}."),
              {{"file", quotedForDisplay(fileNameOf(path))}}),
         false);
}

void Session::pictureNotSaved(std::string_view path) {
  notice(fill(_("Cannot save a picture of the window as {file}."),
              {{"file", quotedForDisplay(fileNameOf(path))}}),
         true);
}

void Session::pictureCopied(bool copied) {
  notice(copied ? _("Copied a picture of the window.") : _("Could not copy the picture."), !copied);
}

std::optional<std::string> Session::lessonLink() {
  if (surface_.pageAddress.empty()) return std::nullopt;
  auto chain = form_.chainOnWindow();
  if (auto* problem = std::get_if<std::string>(&chain)) {
    notice(std::move(*problem), true);
    return std::nullopt;
  }
  Lesson lesson;
  lesson.chain = std::get<Chain>(std::move(chain));
  lesson.view = view_;
  lesson.speed = speed();
  lesson.longRun = longRunShown();
  if (language_.chosen) lesson.language = language_.code;
  return writeLessonLink(surface_.pageAddress, lesson);
}

void Session::linkCopied(bool copied, std::string_view link) {
  // Even a failed copy is not shown as a problem, since the strip then carries the link for the
  // user to copy by hand.
  notice(copied ? _("Copied a link to this chain; it opens the page with the chain picked.")
                : fill(_("Could not copy the link; here it is: {link}"),
                       {{"link", std::string(link)}}),
         false);
}

// A state out of range or not shown on the window is refused and leaves any rename in progress
// unchanged.
bool Session::beginRename(int state) {
  if (state < 0 || state >= kStateCount ||
      !controls().circles[static_cast<std::size_t>(state)].visible) {
    return false;
  }
  renamed_ = state;
  return true;
}

bool Session::finishRename(std::optional<std::string> name) {
  if (!renamed_) return false;
  const int state = *renamed_;
  // Cleared before the name is checked, so a refused name still ends the editing. A missing name
  // cancels and returns true.
  renamed_.reset();
  if (!name) return true;
  if (auto problem = form_.renameState(state, std::move(*name))) {
    notice(std::move(*problem), true);
    return false;
  }
  return true;
}

void Session::countTicks(long long ticks, AtCount atCount) {
  frames_.countTicks(ticks);
  // runFrame() reads this when a frame reports that the count was reached.
  atCount_ = atCount;
}

void Session::apply(const RunSetup& setup, AtCount atCount) {
  // The language comes first because speak() clears the notice, and a notice raised before it
  // would be lost.
  if (setup.language) {
    const LanguageChoice asked =
        tessel::chooseLanguage(setup.language, preferences_.language, platformLanguages_);
    speak(asked);
    // Only where there are no address problems, since the notice at the end would replace this
    // one.
    if (asked.refused && setup.problems.empty()) {
      notice(
          fill(uiText(UiText::UnknownLanguage), {{"language", quotedForDisplay(*asked.refused)}}),
          false);
    }
  }
  // For this visit: the preference stays as the user last chose it.
  if (setup.longRun) form_.setLongRunMarksShown(*setup.longRun);
  if (setup.scenario) pickEntry(*setup.scenario);
  if (setup.chain) openLinkedChain(*setup.chain, LinkPlace::Address);
  if (setup.linkedChain) openLinkedChain(*setup.linkedChain, LinkPlace::Link);
  if (setup.speed) setSpeed(*setup.speed);
  if (setup.view && *setup.view < kViews.size()) setView(kViews[*setup.view]);
  // The count is set before "Start" is pressed, so the very first frame already counts.
  if (setup.countTicks) {
    countTicks(*setup.countTicks, atCount);
    perform({Command::StartStop});
  }
  // Only the first problem reaches the strip.
  if (!setup.problems.empty()) notice(addressNotUnderstood(setup.problems.front()), true);
}

FrameRunner::Frame Session::runFrame(int mostTicks) {
  const FrameRunner::Frame frame = frames_.run(form_, mostTicks);
  ticksRun_ += static_cast<std::uint64_t>(frame.ticks);
  // With Hold nothing changes here and the count's end is left to the caller.
  if (frame.countReached && atCount_ == AtCount::Pause) {
    // The chain pauses where the count ended, and "Cont" then runs on at
    // the same speed without a count.
    frames_.countTicks(std::nullopt);
    form_.handle(FormEvent::PauseContinueClick);
  }
  return frame;
}

int Session::runTicks(int ticks) {
  // Goes straight to the form and skips frames_, so neither the speed nor a count applies.
  const int ran = form_.runFrame(ticks);
  ticksRun_ += static_cast<std::uint64_t>(ran);
  return ran;
}

StripMessage Session::strip() const {
  // The first of these that holds wins: an error, then a notice, then the long-run note, and only
  // the hint is marked isHint.
  if (const auto& error = form_.lastError()) return {error->what(), true, false};
  if (const auto& shown = form_.notice()) return {shown->text, shown->problem, false};
  std::string note = form_.longRunNote();
  if (!note.empty()) return {std::move(note), false, false};
  return {hint(surface_), false, true};
}

std::string Session::stripToolTip() const {
  // The message whole, however much of it the strip has room for, and
  // the keys of full screen.
  return strip().text + "\n" + uiText(UiText::FullScreenKeys);
}

std::string Session::rateBoxName(int box) const {
  const std::optional<int> transition = transitionOfRateBox(box);
  // A box with no transition gets an empty name.
  if (!transition) return {};
  const Transition& t = kTransitions[static_cast<std::size_t>(*transition)];
  return fill(_("Rate from {from} to {to}"),
              {{"from", form_.stateName(t.from)}, {"to", form_.stateName(t.to)}});
}

std::optional<int> Session::stateAt(double x, double y) const {
  return tessel::stateAt(controls(), x, y);
}

void Session::draw(FormCanvas& canvas) const {
  drawWindow(canvas, {form_, view_, renamed_}, arrangementFor(surface_));
}

void Session::drawPicture(FormCanvas& canvas) const {
  const Screen shown = screen();
  // The ground goes down first and the controls last, so the controls sit over the drawing.
  canvas.fillRect(shown.form, kPictureGround);
  draw(canvas);
  drawPictureControls(canvas, shown);
}

Screen Session::screen() const {
  return describeScreen(*this);
}

std::vector<PixelRect> Session::takeRepaint(bool whole) {
  // renamed_ goes in so that starting or ending a rename shows up as a change to repaint.
  return repaintWindow(repaint_, {form_, view_, renamed_}, arrangementFor(surface_), whole);
}

void Session::notice(std::string text, bool problem) {
  // Replaces any earlier notice; an error still takes precedence in strip().
  form_.setNotice({std::move(text), problem});
}

}  // namespace tessel
