#pragma once

// Screen: everything a front-end shows, described by the session after each
// event, in the language spoken and the arrangement the surface gets: every
// control by its role, with its place, words, letter and state; the states,
// bars and tables a screen reader is told of; the strip, the timer, the
// right-click menu and the preferences to keep. A front-end maps each
// control to one of its widgets or elements in one loop and shows what the
// description says; it decides none of it.
//
// What differs between front-ends is decided here too, by what a surface
// can do (Surface): a surface with a right-click menu gets the menu, one
// without gets the tools row under the form instead; a surface that scrolls
// down may stack the form; a coarse pointer gets the words for taps.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "display/arrangement.h"
#include "display/views.h"
#include "window/commands.h"
#include "window/preferences.h"

namespace tessel {

// Every control a screen can show, by its role. The rate boxes are in
// kTransitions' rate-box order.
enum class ControlId {
  RateBox0,
  RateBox1,
  RateBox2,
  RateBox3,
  RateBox4,
  RateBox5,
  RateBox6,
  RateBox7,
  RateBox8,
  RateBox9,
  RateBox10,
  RateBox11,
  ScenarioList,
  OneButton,
  StartStopButton,
  PauseButton,
  StatusLine,
  ViewList,
  SpeedLabel,
  SpeedList,
  LongRunBox,
  // The tools under the form, where the surface has no right-click menu.
  OpenTool,
  SaveTool,
  ShareTool,
  SavePictureTool,
  CopyPictureTool,
  FullScreenTool,
  LanguageList,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(ControlId::LanguageList) + 1;

constexpr ControlId rateBoxControl(int box) {
  return static_cast<ControlId>(static_cast<int>(ControlId::RateBox0) + box);
}
// The rate box a control is; none for another control.
std::optional<int> rateBoxOf(ControlId id);
// The control's name as the page's elements carry it ("one-button").
const char* controlName(ControlId id);

enum class ControlKind {
  Button,    // a push button or a tool: its caption, pressed
  List,      // a drop-down list: its entries, one picked
  TextBox,   // a rate box: its text, typed
  CheckBox,  // its caption, checked or not
  Label,     // a caption that names the list after it
  Status,    // the strip's message, read as it changes
};

struct ListEntry {
  std::string text;   // as the list shows it
  std::string note;   // its tooltip; empty for none
  std::string value;  // what picking it chooses ("de" for a language); empty for its place

  bool operator==(const ListEntry&) const = default;
};

struct Control {
  ControlId id = ControlId::ScenarioList;
  ControlKind kind = ControlKind::Button;
  // What pressing it, or its letter, asks for: a button's command, a
  // list's focus; none for a rate box, the label and the strip.
  std::optional<Command> command;
  // Where it stands in the arrangement, in design pixels, and its font; the
  // tools have no place on the form (the front-end rows them under it).
  std::optional<PixelRect> box;
  FontSpec font{};
  std::string text;  // a caption, a rate box's text, the strip's message
  // The letter Alt takes with it, the byte offset of that letter in `text`
  // (npos where it stands in no text), and the keys that reach it, as a
  // screen reader names them ("Alt+O"); none for a control without.
  char letter = 0;
  std::size_t letterAt = std::string::npos;
  std::string keys;
  std::string toolTip;
  std::string name;         // accessible name
  std::string description;  // accessible description; empty for none
  bool visible = true;
  bool enabled = true;
  bool checked = false;  // a checkbox's tick
  bool marked = false;   // a rate box an error names
  std::vector<ListEntry> entries;
  int picked = -1;  // the list's picked entry; -1 for none

  bool operator==(const Control&) const = default;
};

// A shown state, as a screen reader is told of it.
struct StateView {
  int state = 0;
  std::string colour;   // "Blue", in the language spoken
  std::string name;     // the state's name on the window
  std::string visits;   // "12"
  std::string share;    // "25%"; empty before any tick is counted
  std::string longRun;  // "24.9%"; empty while the marks are off or hidden
  bool tokenHere = false;
  PixelRect box{};  // its oval, in the arrangement

  bool operator==(const StateView&) const = default;
};

// A bar of the chart, where the chart is shown.
struct BarView {
  int state = 0;
  std::string share;    // its percentage label: "25"
  std::string longRun;  // its long-run mark's share, where shown: "24.9"

  bool operator==(const BarView&) const = default;
};

struct MenuItem {
  Command command = Command::One;
  std::string text;  // with its letter marked as Qt marks it: "&Faster"
  std::string keys;  // the table's first key, in Qt's portable names; empty for none
  std::string gesture;
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
  bool separatorBefore = false;
  // A submenu's entries (the views, the languages); each checkable.
  std::vector<MenuItem> entries;
  std::string value;  // what an entry of a submenu chooses

  bool operator==(const MenuItem&) const = default;
};

struct Screen {
  Arrangement arrangement = kDesignArrangement;
  bool stacked = false;
  PixelRect form{};  // the whole form in the arrangement, design pixels
  std::vector<Control> controls;
  std::vector<StateView> states;
  std::vector<BarView> bars;  // empty while another view stands in the chart's place
  View view = View::Chart;
  std::string historySummary;  // empty before any tick is counted
  ChancesPicture chances;
  // How often the front-end's timer fires, in milliseconds; 0 while it is
  // off (and while the page is hidden, which the front-end knows).
  int timerPeriod = 0;
  // The right-click menu, where the surface has one; its rename entry is
  // for the state last pointed at, if any.
  std::vector<MenuItem> menu;
  std::string language;  // the language spoken, as its code
  bool languageChosen = false;
  // The name editor's limit, in characters.
  std::size_t longestName = 0;

  // Into this description, so never asked of a passing one (screen().find()).
  const Control& control(ControlId id) const&;
  const Control* find(ControlId id) const&;
  const Control& control(ControlId id) const&& = delete;
  const Control* find(ControlId id) const&& = delete;
};

class Session;
// The screen a session describes now.
Screen describeScreen(const Session& session);

}  // namespace tessel
