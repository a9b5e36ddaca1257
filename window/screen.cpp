/*
 * Describes the whole window for a front-end as a Screen. It holds each control with its box,
 * text, Alt letter and tool tip, plus the shown states, the chart bars, the view's pictures and
 * the timer period, and a menu where the surface has a context menu. describeScreen builds the
 * controls through ControlsBuilder in tab order: rate boxes, scenario list, buttons, strip, then
 * tools. Each control is placed with arranged and pixelBox in the arrangement chosen for the
 * surface. The states are then read from the form. The session is only read, and each call yields
 * a fresh snapshot.
 */
#include "window/screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chain/chain_file.h"
#include "display/form_drawing.h"
#include "window/run_speed.h"
#include "window/session.h"
#include "window/view_pictures.h"

namespace tessel {
namespace {

// The page's elements carry these names, in ControlId's order.
constexpr std::array<const char*, kControlCount> kControlNames{
    "rate-box-0",        "rate-box-1",       "rate-box-2",    "rate-box-3",  "rate-box-4",
    "rate-box-5",        "rate-box-6",       "rate-box-7",    "rate-box-8",  "rate-box-9",
    "rate-box-10",       "rate-box-11",      "scenario-list", "one-button",  "start-stop-button",
    "pause-button",      "status-line",      "view-list",     "speed-label", "speed-list",
    "long-run-box",      "open-tool",        "save-tool",     "share-tool",  "save-picture-tool",
    "copy-picture-tool", "full-screen-tool", "language-list"};

// Trims only spaces, from both ends: '  12 ' gives '12', and an all-space caption gives ''.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// An empty caption stays empty instead of being passed to localPercent.
std::string percent(std::string_view caption) {
  const std::string number = trimmed(caption);
  return number.empty() ? number : localPercent(number);
}

// Rounds up, so a measured caption width is never cut short in twips; a negative width counts as
// 0.
int twips(double pixels) {
  return static_cast<int>(std::ceil(std::max(0.0, pixels) / kPixelsPerTwip));
}

// Builds the controls in the order a front-end shows them, which is the
// tab order of the arrangement: the rate boxes, the list and the buttons,
// the strip's controls, then the tools.
class ControlsBuilder {
 public:
  // Holds references only, and appends to the caller's vector. The order in which its methods are
  // called is the order the controls end up in.
  ControlsBuilder(const Session& session, std::vector<Control>& controls)
      : session_(session),
        surface_(session.surface()),
        arrangement_(arrangementFor(surface_)),
        controls_(controls) {}

  // Makes one text box per transition, visible as the form's box is. The box the form marks is
  // flagged marked, and the box's name doubles as its tool tip.
  void rateBoxes() {
    const FormControls& shown = session_.controls();
    for (int box = 0; box < kTransitionCount; ++box) {
      const auto i = static_cast<std::size_t>(box);
      Control& made = add(rateBoxControl(box), ControlKind::TextBox);
      place(made, FormPart::Diagram, kRateBoxes[i].box, kRateBoxFont);
      made.text = shown.rateBoxes[i].text();
      made.name = session_.rateBoxName(box);
      made.toolTip = made.name;
      made.visible = shown.rateBoxes[i].visible;
      made.marked = session_.form().markedRateBox() == box;
    }
  }

  void scenarioList() {
    const MainForm& form = session_.form();
    Control& list = add(ControlId::ScenarioList, ControlKind::List);
    place(list, FormPart::Controls, kScenarioListBox, kScenarioListFont);
    named(list, Command::ChooseScenario, commandInfo({Command::ChooseScenario}).caption);
    const ComboBox& shown = form.controls().scenarioList;
    for (std::size_t i = 0; i < shown.entries.size(); ++i) {
      list.entries.push_back({form.entryLabel(i), form.entryNote(i), {}});
      // A match is taken only while picked is still below 0, so among equal entries the first one
      // wins.
      if (shown.entries[i] == shown.text && list.picked < 0) list.picked = static_cast<int>(i);
    }
  }

  // The entries of buttons, kClicks and kButtons are matched by index, so all three must stay in
  // the same order.
  void buttons() {
    const FormControls& shown = session_.controls();
    const std::array<std::pair<ControlId, const PushButton*>, 3> buttons{{
        {ControlId::OneButton, &shown.oneButton},
        {ControlId::StartStopButton, &shown.startStopButton},
        {ControlId::PauseButton, &shown.pauseButton},
    }};
    constexpr std::array<Command, 3> kClicks{Command::One, Command::StartStop,
                                             Command::PauseContinue};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      Control& button = add(buttons[i].first, ControlKind::Button);
      place(button, FormPart::Controls, kButtons[i].box, kButtonFont);
      captioned(button, kClicks[i], buttons[i].second->caption.c_str());
    }
  }

  void strip(const CaptionWidths& widths) {
    // The strip's boxes are sized from the measured caption widths, converted to twips.
    const StripBoxes boxes =
        stripBoxes(twips(widths.speedLabel), twips(widths.longRun), twips(widths.viewList));
    const StripMessage message = session_.strip();
    Control& line = add(ControlId::StatusLine, ControlKind::Status);
    BoxLayout lineBox = boxes.statusLine;
    // Alone on its row when stacked, across the whole width.
    if (arrangement_.width != kFormWidth) lineBox.width = stacked::kStatusLineWidth;
    place(line, FormPart::StatusLine, lineBox, kStatusStripFont);
    line.text = message.text;
    line.marked = message.problem;
    line.toolTip = session_.stripToolTip();

    Control& views = add(ControlId::ViewList, ControlKind::List);
    place(views, FormPart::StripControls, boxes.viewList, kStatusStripFont);
    named(views, Command::ChooseView, commandInfo({Command::ChooseView}).caption);
    for (const View view : kViews) views.entries.push_back({viewLabel(view), {}, {}});
    // picked is the view's enumerator value, which equals its entry index only while kViews lists
    // the views in enumerator order.
    views.picked = static_cast<int>(session_.view());

    const char* speedCaption = commandInfo({Command::ChooseSpeed}).caption;
    Control& label = add(ControlId::SpeedLabel, ControlKind::Label);
    place(label, FormPart::StripControls, boxes.speedLabel, kStatusStripFont);
    captioned(label, Command::ChooseSpeed, speedCaption);
    // The label keeps the text, letter and keys that captioned set, but drops the command.
    label.command.reset();
    Control& speeds = add(ControlId::SpeedList, ControlKind::List);
    place(speeds, FormPart::StripControls, boxes.speedList, kStatusStripFont);
    named(speeds, Command::ChooseSpeed, speedCaption);
    for (std::size_t speed = 0; speed < kRunSpeeds.size(); ++speed) {
      speeds.entries.push_back({speedLabel(speed), {}, {}});
    }
    // Like the view list, picked is the session's speed index, which matches the entry order built
    // from kRunSpeeds.
    speeds.picked = static_cast<int>(session_.speed());

    Control& longRun = add(ControlId::LongRunBox, ControlKind::CheckBox);
    place(longRun, FormPart::StripControls, boxes.longRun, kStatusStripFont);
    captioned(longRun, Command::LongRun, commandInfo({Command::LongRun}).caption);
    // The check box's name is replaced by its own text; for the other captioned controls, the name
    // is the translated caption.
    longRun.name = uiText(UiText::LongRunName);
    longRun.checked = session_.longRunShown();
  }

  // Where the surface has no right-click menu, the tools under the form do
  // its work.
  void tools() {
    constexpr std::array<std::pair<ControlId, Command>, 6> kTools{{
        {ControlId::OpenTool, Command::Open},
        {ControlId::SaveTool, Command::Save},
        {ControlId::ShareTool, Command::ShareLink},
        {ControlId::SavePictureTool, Command::SavePicture},
        {ControlId::CopyPictureTool, Command::CopyPicture},
        {ControlId::FullScreenTool, Command::FullScreen},
    }};
    for (const auto& [id, command] : kTools) {
      const CommandInfo& info = commandInfo({command});
      // A tool appears only where shownOn places its command on this surface; a missing tool
      // leaves no gap in the controls.
      if (!shownOn(info, surface_)) continue;
      captioned(add(id, ControlKind::Button), command, info.caption);
    }
    const CommandInfo& chooseLanguage = commandInfo({Command::ChooseLanguage});
    if (!shownOn(chooseLanguage, surface_)) return;
    Control& list = add(ControlId::LanguageList, ControlKind::List);
    captioned(list, Command::ChooseLanguage, chooseLanguage.caption);
    // The name is taken from text, the caption with its letter marked by withLetter, rather than
    // from the plain caption captioned stored in name.
    list.name = list.text;
    list.entries = languageEntries(uiText(UiText::BrowserLanguage));
    list.picked = pickedLanguage(list.entries);
  }

  // The languages to choose from: the platform's own first, then each in its
  // own words.
  std::vector<ListEntry> languageEntries(std::string platform) const {
    // Entry 0 is the platform's choice, with an empty value. Each language after it carries its
    // code as value, which pickedLanguage compares against.
    std::vector<ListEntry> entries{{std::move(platform), {}, {}}};
    for (const Language& language : languages()) {
      entries.push_back({std::string(language.name), {}, std::string(language.code)});
    }
    return entries;
  }

  int pickedLanguage(const std::vector<ListEntry>& entries) const {
    const std::string& chosen = session_.preferences().language;
    const LanguageChoice& spoken = session_.language();
    for (std::size_t i = 1; i < entries.size(); ++i) {
      // Entry 0 is skipped. The code looked for is the spoken one when the user or the address
      // chose it, else the saved preference; with no match, entry 0 is picked.
      if (entries[i].value == (spoken.chosen ? spoken.code : chosen)) return static_cast<int>(i);
    }
    return 0;
  }

 private:
  Control& add(ControlId id, ControlKind kind) {
    // emplace_back can move earlier controls, so each reference returned here is used only before
    // the next add.
    Control& made = controls_.emplace_back();
    made.id = id;
    made.kind = kind;
    return made;
  }

  void place(Control& control, FormPart part, const BoxLayout& box, const FontSpec& font) const {
    // The box is given in form coordinates for its part; arranged moves it into this arrangement,
    // and pixelBox turns it into pixels.
    control.box = pixelBox(arranged(arrangement_, part, box));
    control.font = font;
  }

  // A control that shows its caption, with the letter Alt takes underlined.
  void captioned(Control& control, Command command, const char* caption) const {
    control.command = command;
    // The letter is found from the untranslated caption but marked in the translated one. A letter
    // of 0 means no Alt key, and then letterAt and keys stay unset.
    control.letter = altLetter(command, caption, surface_);
    control.text = withLetter(_(caption), control.letter);
    control.name = _(caption);
    control.toolTip = toolTip(command, surface_, session_.controls());
    if (control.letter != 0) {
      control.letterAt = mnemonicOffset(control.text, control.letter);
      control.keys = std::string("Alt+") + control.letter;
    }
  }

  // A control that shows no caption of its own: its name stands for one.
  void named(Control& control, Command command, const char* caption) const {
    // Unlike captioned, this leaves text untouched and sets no letterAt, since there is no shown
    // caption for the letter to sit in.
    control.command = command;
    control.name = _(caption);
    control.toolTip = toolTip(command, surface_, session_.controls());
    control.letter = altLetter(command, caption, surface_);
    if (control.letter != 0) control.keys = std::string("Alt+") + control.letter;
  }

  const Session& session_;
  const Surface& surface_;
  const Arrangement& arrangement_;
  std::vector<Control>& controls_;
};

// An entry of a submenu: one of its choices.
MenuItem choice(Command command, std::string text, bool checked, std::string value) {
  // Every choice is checkable. value carries what the command is applied with: a view's number, or
  // a language code.
  MenuItem item;
  item.command = command;
  item.text = std::move(text);
  item.checkable = true;
  item.checked = checked;
  item.value = std::move(value);
  return item;
}

std::vector<MenuItem> describeMenu(const Session& session) {
  std::vector<MenuItem> menu;
  // The menu text marks the command's menu letter twice: once with withLetter, then as an
  // ampersand mnemonic.
  const auto text = [](const CommandInfo& command) {
    const char letter = menuLetter(command.action.command);
    return withAmpersandMnemonic(withLetter(_(command.menuText), letter), letter);
  };
  for (const CommandInfo& command : commandTable()) {
    // Commands without menu text, or that do not exist on this surface, are left out; the rest
    // keep commandTable's order.
    if (command.menuText == nullptr || !existsOn(command, session.surface())) continue;
    MenuItem& item = menu.emplace_back();
    item.command = command.action.command;
    item.text = text(command);
    // Only a command's first key is shown, so a command with menu text needs at least one key.
    item.keys = std::string(command.keys.front());
    item.separatorBefore = command.startsMenuGroup;
    switch (command.action.command) {
      case Command::Rename:
        // A gesture, not a key: the menu names it in the keys' column.
        item.enabled = session.pointedState().has_value();
        if (item.enabled) {
          item.gesture = _(command.gesture);
        } else {
          item.text = uiText(UiText::RenameByDoubleClick);
        }
        break;
      case Command::Faster:
        // Faster stays enabled below the last speed. With three speeds, index 1 is enabled (2 < 3)
        // and index 2 is not.
        item.enabled = session.speed() + 1 < kRunSpeeds.size();
        break;
      case Command::Slower:
        item.enabled = session.speed() > 0;
        break;
      case Command::LongRun:
      case Command::FullScreen:
        item.checkable = true;
        item.checked = command.action.command == Command::LongRun ? session.longRunShown()
                                                                  : session.fullScreen();
        break;
      case Command::ChooseView:
        for (const View view : kViews) {
          item.entries.push_back(choice(Command::ChooseView, viewLabel(view),
                                        view == session.view(),
                                        std::to_string(static_cast<int>(view))));
        }
        break;
      case Command::ChooseLanguage: {
        const std::string& chosen = session.preferences().language;
        item.entries.push_back(
            choice(Command::ChooseLanguage, uiText(UiText::SystemLanguage), chosen.empty(), {}));
        for (const Language& language : languages()) {
          item.entries.push_back(choice(Command::ChooseLanguage, std::string(language.name),
                                        chosen == language.code, std::string(language.code)));
        }
        // The platform's choice stands apart from the languages.
        if (item.entries.size() > 1) item.entries[1].separatorBefore = true;
        break;
      }
      default:
        break;
    }
  }
  return menu;
}

}  // namespace

std::optional<int> rateBoxOf(ControlId id) {
  // Relies on the rate boxes' ids running consecutively from RateBox0. An id before RateBox0, or
  // kTransitionCount or more past it, gives none.
  const int at = static_cast<int>(id) - static_cast<int>(ControlId::RateBox0);
  if (at < 0 || at >= kTransitionCount) return std::nullopt;
  return at;
}

const char* controlName(ControlId id) {
  // kControlNames follows ControlId's order; .at throws for an id beyond the array.
  return kControlNames.at(static_cast<std::size_t>(id));
}

// A linear search that returns the first control with the id, or null when the surface left that
// control out, such as a tool not shown. The const& qualifier keeps find and control from being
// called on a temporary Screen.
const Control* Screen::find(ControlId id) const& {
  for (const Control& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// A missing control answers one shared default Control, so callers can read its fields without
// checking for null.
const Control& Screen::control(ControlId id) const& {
  static const Control kNone{};
  const Control* found = find(id);
  return found != nullptr ? *found : kNone;
}

Screen describeScreen(const Session& session) {
  Screen screen;
  const Surface& surface = session.surface();
  screen.arrangement = arrangementFor(surface);
  screen.stacked = stackedOn(surface);
  // The form's size in pixels is the arrangement's size in twips times kPixelsPerTwip.
  screen.form = {0.0, 0.0, screen.arrangement.width * kPixelsPerTwip,
                 screen.arrangement.height * kPixelsPerTwip};

  // The order of these calls is the controls' order in the Screen, which is the tab order.
  ControlsBuilder controls(session, screen.controls);
  controls.rateBoxes();
  controls.scenarioList();
  controls.buttons();
  controls.strip(session.captionWidths());
  controls.tools();

  const MainForm& form = session.form();
  const FormControls& shown = form.controls();
  screen.view = session.view();
  for (int state = 0; state < kStateCount; ++state) {
    const auto i = static_cast<std::size_t>(state);
    // Hidden states are skipped, so states and bars list only the shown states; each entry carries
    // its state number.
    if (!shown.circles[i].visible) continue;
    const LongRunMark& mark = shown.longRunMarks[i];
    // The long-run value is empty while its mark is hidden, and a state is flagged when its
    // circle's border is red.
    screen.states.push_back(
        {state, _(kStateNames[i]), form.stateName(state), trimmed(shown.visitCounts[i].caption),
         percent(shown.shareLabels[i].caption), mark.visible ? percent(mark.caption) : "",
         shown.circles[i].borderColor == kRed,
         pixelBox(arranged(screen.arrangement, FormPart::Diagram, kStateCircles[i].box))});
    // Bars are listed only in the chart view and only when visible; here the long-run value goes
    // through localNumber rather than percent.
    if (screen.view == View::Chart && shown.bars[i].visible) {
      screen.bars.push_back({state, trimmed(shown.shareLabels[i].caption),
                             mark.visible ? localNumber(mark.caption) : std::string()});
    }
  }
  screen.historySummary = historySummary(form);
  screen.chances = chancesPicture(form);
  // A disabled timer is reported as period 0.
  screen.timerPeriod = shown.moveTimer.enabled ? shown.moveTimer.interval : 0;
  // The menu is described only where the surface has a context menu; elsewhere the tools carry its
  // commands.
  if (surface.contextMenu) screen.menu = describeMenu(session);
  screen.language = session.language().code;
  screen.languageChosen = session.language().chosen;
  screen.longestName = kLongestStateName;
  return screen;
}

}  // namespace tessel
