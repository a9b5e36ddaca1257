#pragma once

// Everything the user can ask of the window, once for every front-end: each
// command's keys, the letter that Alt takes with it, its caption, tooltip and
// menu text, whether a rate box takes its keys as text, and on which kind of
// front-end it exists. The desktop builds its shortcuts and right-click menu
// from this table, the page its keys and tools, and the strip its hints.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/form_controls.h"
#include "display/surface.h"

namespace tessel {

enum class Command {
  One,            // "One"
  StartStop,      // "Start" / "Stop"
  PauseContinue,  // "Pause" / "Cont"
  PickEntry,      // an entry of the scenario list, by its place
  Open,           // chain files
  Save,           // the chain on the window, as a file
  ShareLink,      // a link that carries the chain
  Rename,         // a state's name
  Faster,         // one speed up
  Slower,         // one speed down
  LongRun,        // the long-run marks on or off
  FullScreen,     // full screen on or off
  LeaveFullScreen,
  ChooseSpeed,     // the focus to the speed list
  ChooseLanguage,  // the language the window speaks
  NextView,        // the next view in the chart's place
  ChooseView,      // the focus to the view list
  ChooseScenario,  // the focus to the scenario list
  SavePicture,     // a picture of the window, as a file
  CopyPicture,     // the same picture, to the clipboard
};

struct Action {
  Command command = Command::One;
  int entry = 0;  // PickEntry's place in the list

  bool operator==(const Action&) const = default;
};

// What a command needs of the surface to exist there (display/surface.h).
enum class Needs {
  Nothing,
  Link,         // a page address to make links to
  NoOwnEscape,  // a platform that does not leave full screen on Esc by itself
};

// Where a command's control stands: on the form; among the tools under the
// form, where the surface has no right-click menu to hold them; or nowhere
// (a key or a menu entry only).
enum class ControlPlace { None, Form, Tool };

struct CommandInfo {
  Action action;
  // The command's name where a front-end and the core speak in words (the
  // page's script): "start-stop", "open".
  const char* name = nullptr;
  // Key names as Qt's portable text writes them ("O", "Ctrl+O", "F11",
  // "Num++" for the keypad's +), at most four. A tooltip names those that
  // are neither the keypad's nor Shift's variants of another.
  std::array<std::string_view, 4> keys{};
  // The letter Alt takes with the command's control, where its caption
  // holds it and no control before took it (see altLetters), and with its
  // menu entry likewise among the menu's entries.
  char altLetter = 0;
  ControlPlace control = ControlPlace::None;
  const char* caption = nullptr;       // the control's caption, or its name where it shows none
  const char* otherCaption = nullptr;  // a button's caption in its other state
  // What the command does, for its control's tooltip; the front-ends show
  // toolTip(), which adds the keys.
  const char* toolTip = nullptr;
  const char* menuText = nullptr;  // in the desktop's right-click menu; none: not there
  const char* gesture = nullptr;   // a mouse gesture the menu names instead of keys
  bool startsMenuGroup = false;    // the menu draws a separator before it
  // A rate box takes the command's keys as text, so they act only where
  // the focus is elsewhere; the others act wherever it is.
  bool typedInRateBox = false;
  Needs needs = Needs::Nothing;
};

const std::array<CommandInfo, 24>& commandTable();

// The row of a command (of an entry's pick, the row with its place).
const CommandInfo& commandInfo(Action action);
// The command a name names, as the table names it; none for another.
std::optional<Command> commandNamed(std::string_view name);

bool existsOn(const CommandInfo& command, const Surface& surface);
// Whether the command's control stands on the surface: the form's always,
// the tools where it has no right-click menu.
bool shownOn(const CommandInfo& command, const Surface& surface);

// ---- The letters Alt takes

// One caption of a control and the letter Alt takes with it.
struct AltLetter {
  Command command = Command::One;
  const char* caption = nullptr;  // in English, as the table holds it
  char letter = 0;                // 'A' to 'Z'; 0 where the caption has no free letter
};

// Every control's letters on `surface`, in the language spoken now, by one
// rule: the form's controls in the table's order, then the page's tools in
// the table's order, each caption of each (both of a button's) taking the
// table's letter where the caption holds it and no caption before took it,
// else the caption's first letter from A to Z that none took. So no two
// captions on a screen share a letter, a button keeps its letters in either
// state, and the form's letters are the same on every surface.
std::vector<AltLetter> altLetters(const Surface& surface);
// The letter of a command's control while it shows `caption` (in English);
// 0 where it has none.
char altLetter(Command command, std::string_view caption, const Surface& surface);
// The letter of a command's entry in the desktop's right-click menu, by the
// same rule among the menu's entries; 0 where it has none.
char menuLetter(Command command);

// The caption a command's control shows now, in English: a button's in
// the state it is in.
const char* shownCaption(const CommandInfo& command, const FormControls& controls);

// The action that a key, named as in the table, asks for on `surface`;
// none where it asks for nothing, or where the focus is in a rate box that
// takes the key as text. "Alt+X" asks for the control whose caption shows X
// now: a button by its caption now ("Cont" takes Alt+C), the others by
// theirs.
std::optional<Action> actionForKey(std::string_view key, const Surface& surface, bool inRateBox,
                                   const FormControls& controls);

// Where a caption underlines the letter that Alt takes with it: the byte
// offset of that letter where the caption holds it (either case), else of
// its first letter from A to Z; npos where it holds none.
std::size_t mnemonicOffset(std::string_view caption, char letter);

// The caption as it shows its letter: as it stands where it holds the
// letter, else with the letter after it: "Plein écran (K)".
std::string withLetter(std::string_view caption, char letter);

// The caption with its mnemonic marked as Qt marks it: "&One", "&Cont"; an
// ampersand of the caption doubled.
std::string withAmpersandMnemonic(std::string_view caption, char letter);

// ---- Tooltips and key names

// A key as the table names it ("Ctrl+O", "Esc"), in the key names of the
// language spoken now: "Strg+O" in German, "Échap" in French.
std::string keyText(std::string_view key);

// The tooltip of a command's control on `surface` with the controls as
// they stand: what it does, then its keys and its letter now, from the
// table: "One jump of the chain (O, or Alt+O)".
std::string toolTip(Command command, const Surface& surface, const FormControls& controls);

// The strip's hint when the window has nothing else to say: where the
// menu is, and how to rename; under a finger it speaks of taps.
std::string hint(const Surface& surface);

// The texts of the controls, dialogs and page parts that no command owns.
enum class UiText {
  LongRunName,          // the long-run checkbox's accessible name
  NameEditor,           // the state name editor's accessible name
  RenameByDoubleClick,  // the menu's rename entry away from any oval
  FullScreenKeys,       // the strip's tooltip: the keys of full screen
  OpenTitle,            // the file dialogs' titles and filters
  SaveTitle,
  ChainFiles,
  AllFiles,
  CountsCaption,  // the counts table, for screen readers
  StateHeading,
  NameHeading,
  VisitsHeading,
  ShareHeading,
  LongRunHeading,
  ToolsName,        // the page's tools, for screen readers
  PageDescription,  // the page's description for search engines and links
  NoScript,         // the page without JavaScript
  CannotStart,      // the page whose core cannot start: {reason}
  HelpNotWritten,   // a program's --help or --version that could not be written
  VersionNotWritten,
  PictureNotWritten,  // tessel-demo's --screenshot: {file}
  SystemLanguage,     // the language choice that follows the system
  BrowserLanguage,    // the page's language choice that follows the browser
  UnknownLanguage,    // the page's address asks for a language it does not speak: {language}
  RoleDescription,    // what the page's form is, for a screen reader
  UntitledChain,      // the file name offered for a chain without a title
  PictureTitle,       // the picture's save dialog: its title and filters
  PngFiles,
  SvgFiles,
};
std::string uiText(UiText text);

// A speed's name as the speed list shows it.
std::string speedLabel(std::size_t speed);

}  // namespace tessel
