/*
 * Holds one fixed table of 24 command rows and answers every lookup against it: by name, by
 * action, by key name on a surface, and the Alt letter of each caption. Letters are handed out
 * greedily, with form controls first and then tools, in table order. Each caption takes a letter
 * by freeLetter's rule and adds it to a shared taken string, and a button's second caption may
 * reuse its first's letter. Both letter lists are kept in function-local statics and worked out
 * again when the language or the relevant surface flags change. actionForKey resolves Alt+X
 * through those letters and plain keys through the rows' key names, and the mnemonic helpers then
 * place a letter inside or after a caption.
 */
#include "window/commands.h"

#include <algorithm>

#include "toolkit/ascii.h"
#include "toolkit/text.h"

namespace tessel {
namespace {

// Row order matters: commandNamed and commandInfo return the first match, a plain key goes to the
// first row naming it, and letters are handed out in this order, so moving a row can change which
// caption gets a letter. The five pick-entry rows share one name, so a name lookup yields
// Command::PickEntry but no entry.
constexpr std::array<CommandInfo, 24> kCommands{{
    {.action = {Command::One},
     .name = "one",
     .keys = {"O"},
     .altLetter = 'O',
     .control = ControlPlace::Form,
     .caption = N_("One"),
     .toolTip = N_("One jump of the chain"),
     .typedInRateBox = true},
    {.action = {Command::StartStop},
     .name = "start-stop",
     .keys = {"S"},
     .altLetter = 'S',
     .control = ControlPlace::Form,
     .caption = N_("Start"),
     .otherCaption = N_("Stop"),
     .toolTip = N_("Start or stop running and counting"),
     .typedInRateBox = true},
    {.action = {Command::PauseContinue},
     .name = "pause",
     .keys = {"P"},
     .altLetter = 'P',
     .control = ControlPlace::Form,
     .caption = N_("Pause"),
     .otherCaption = N_("Cont"),
     .toolTip = N_("Pause or continue the animation"),
     .typedInRateBox = true},
    // The digits pick the scenarios in the list's order; the keypad's do not.
    {.action = {Command::PickEntry, 0},
     .name = "pick-entry",
     .keys = {"1"},
     .typedInRateBox = true},
    {.action = {Command::PickEntry, 1},
     .name = "pick-entry",
     .keys = {"2"},
     .typedInRateBox = true},
    {.action = {Command::PickEntry, 2},
     .name = "pick-entry",
     .keys = {"3"},
     .typedInRateBox = true},
    {.action = {Command::PickEntry, 3},
     .name = "pick-entry",
     .keys = {"4"},
     .typedInRateBox = true},
    {.action = {Command::PickEntry, 4},
     .name = "pick-entry",
     .keys = {"5"},
     .typedInRateBox = true},
    {.action = {Command::Open},
     .name = "open",
     .keys = {"Ctrl+O"},
     .altLetter = 'O',
     .control = ControlPlace::Tool,
     .caption = N_("Open\u2026"),
     .toolTip = N_("Open chain files, or drop them on the page"),
     .menuText = N_("Open Chains\u2026")},
    {.action = {Command::Save},
     .name = "save",
     .keys = {"Ctrl+S"},
     .altLetter = 'S',
     .control = ControlPlace::Tool,
     .caption = N_("Save\u2026"),
     .toolTip = N_("Save the chain on the window as a file"),
     .menuText = N_("Save Chain As\u2026")},
    {.action = {Command::ShareLink},
     .name = "share",
     .altLetter = 'H',
     .control = ControlPlace::Tool,
     .caption = N_("Share link"),
     .toolTip = N_("Copy a link that opens the chain on the window, in this view, speed and "
                   "language"),
     .menuText = N_("Copy Link"),
     .needs = Needs::Link},
    {.action = {Command::SavePicture},
     .name = "save-picture",
     .altLetter = 'P',
     .control = ControlPlace::Tool,
     .caption = N_("Save picture\u2026"),
     .toolTip = N_("Save a picture of the window, for a worksheet or a slide"),
     .menuText = N_("Save Picture\u2026")},
    {.action = {Command::CopyPicture},
     .name = "copy-picture",
     .altLetter = 'C',
     .control = ControlPlace::Tool,
     .caption = N_("Copy picture"),
     .toolTip = N_("Copy a picture of the window"),
     .menuText = N_("Copy Picture")},
    {.action = {Command::Rename},
     .name = "rename",
     .altLetter = 'R',
     .menuText = N_("Rename State"),
     .gesture = N_("double-click")},
    // + shares its key with =, which is taken too; some keyboards give
    // Shift with the +.
    {.action = {Command::Faster},
     .name = "faster",
     .keys = {"+", "=", "Num++", "Shift++"},
     .altLetter = 'F',
     .menuText = N_("Faster"),
     .startsMenuGroup = true,
     .typedInRateBox = true},
    {.action = {Command::Slower},
     .name = "slower",
     .keys = {"-", "Num+-"},
     .altLetter = 'W',
     .menuText = N_("Slower"),
     .typedInRateBox = true},
    {.action = {Command::LongRun},
     .name = "long-run",
     .keys = {"L"},
     .altLetter = 'L',
     .control = ControlPlace::Form,
     .caption = N_("Long run"),
     .toolTip = N_("Mark on each bar the share it settles to in the long run"),
     .menuText = N_("Long Run"),
     .typedInRateBox = true},
    {.action = {Command::FullScreen},
     .name = "full-screen",
     .keys = {"F11"},
     .altLetter = 'F',
     .control = ControlPlace::Tool,
     .caption = N_("Full screen"),
     .toolTip = N_("Full screen"),
     .menuText = N_("Full Screen")},
    // A browser leaves full screen on Esc by itself.
    {.action = {Command::LeaveFullScreen},
     .name = "leave-full-screen",
     .keys = {"Esc"},
     .needs = Needs::NoOwnEscape},
    {.action = {Command::ChooseSpeed},
     .name = "choose-speed",
     .altLetter = 'D',
     .control = ControlPlace::Form,
     .caption = N_("Speed"),
     .toolTip = N_("Ticks run for each of the timer's events: \u00d71 is the demonstration's own "
                   "pace, {max} as many as fit in half of it. The chain is the same at every "
                   "speed.")},
    {.action = {Command::NextView}, .name = "next-view", .keys = {"V"}, .typedInRateBox = true},
    // The desktop's menu lists the views, as the strip's list does.
    {.action = {Command::ChooseView},
     .name = "choose-view",
     .altLetter = 'V',
     .control = ControlPlace::Form,
     .caption = N_("View"),
     .toolTip = N_("What stands in the chart's place: the bars, each state's share over time, or "
                   "the chances of one tick. The chain is the same in each."),
     .menuText = N_("View")},
    // The desktop's menu lists the languages; the page's tools hold their list.
    {.action = {Command::ChooseLanguage},
     .name = "choose-language",
     .altLetter = 'G',
     .control = ControlPlace::Tool,
     .caption = N_("Language"),
     .toolTip = N_("The language the demonstration speaks"),
     .menuText = N_("Language"),
     .startsMenuGroup = true},
    // The list shows no caption of its own: its name stands for one.
    {.action = {Command::ChooseScenario},
     .name = "choose-scenario",
     .altLetter = 'N',
     .control = ControlPlace::Form,
     .caption = N_("Scenario")},
}};

// Case-blind for ASCII letters, so 'o' and 'O' count as one letter.
bool sameLetter(char a, char b) {
  return upperAscii(a) == upperAscii(b);
}

// Bytes of a multibyte UTF-8 letter fail this test, so only A to Z can become a letter of a
// caption.
bool isAsciiLetter(char c) {
  return upperAscii(c) >= 'A' && upperAscii(c) <= 'Z';
}

// A zero letter is never held, so callers can pass 0 for no wanted or no own letter.
bool holds(std::string_view caption, char letter) {
  return letter != 0 && std::any_of(caption.begin(), caption.end(),
                                    [letter](char c) { return sameLetter(c, letter); });
}

// The letter a caption takes: the table's where the caption holds it and
// it is free, else the caption's first free letter from A to Z. The letter
// the control's first caption took stays free for its second. Where the
// caption holds no free letter (its letters all taken, or none from A to
// Z), the table's letter if free, else the alphabet's first free one, which
// the caption then shows after it (see withLetter).
char freeLetter(std::string_view caption, char wanted, const std::string& taken, char own) {
  // A button's own letter counts as free even though its first caption already put it in taken, so
  // Start and Stop can both keep S.
  const auto free = [&](char c) {
    return sameLetter(c, own) || taken.find(upperAscii(c)) == std::string::npos;
  };
  // In English, Pause takes P; then Cont, wanting P, holds neither P nor its own P, so the loop
  // below gives it C, the first letter of Cont that One, Start/Stop and Pause left free.
  if (holds(caption, wanted) && free(wanted)) return upperAscii(wanted);
  if (holds(caption, own)) return own;
  for (const char c : caption) {
    if (isAsciiLetter(c) && free(c)) return upperAscii(c);
  }
  // Reached only when the caption holds no free A to Z letter; the letter returned from here on is
  // not in the caption, and withLetter appends it.
  if (wanted != 0 && free(wanted)) return upperAscii(wanted);
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (free(c)) return c;
  }
  // Every letter from A to Z is taken: the caption gets none, and assign records 0.
  return 0;
}

// The letters of one screen's captions, each taken in turn.
char assign(std::vector<AltLetter>& letters, std::string& taken, Command command,
            const char* caption, char wanted, char own = 0) {
  const char letter = freeLetter(_(caption), wanted, taken, own);
  // The own letter is already in taken from the first caption, and 0 means none, so neither is
  // added; any other letter now blocks the captions after it.
  if (letter != 0 && !sameLetter(letter, own)) taken += letter;
  // Stores the English caption pointer while the letter was chosen on the translated text, so
  // lookups by the table's caption work in any language.
  letters.push_back({command, caption, letter});
  return letter;
}

std::vector<AltLetter> assignLetters(const Surface& surface) {
  std::vector<AltLetter> letters;
  std::string taken;
  // Form controls go first, so whether the tools are shown cannot move a form control's letter.
  for (const ControlPlace place : {ControlPlace::Form, ControlPlace::Tool}) {
    for (const CommandInfo& command : kCommands) {
      if (command.control != place || !shownOn(command, surface)) continue;
      // The first caption's letter becomes the second's own, so a button keeps one letter in both
      // states wherever its second caption holds that letter.
      const char own =
          assign(letters, taken, command.action.command, command.caption, command.altLetter);
      if (command.otherCaption != nullptr) {
        assign(letters, taken, command.action.command, command.otherCaption, command.altLetter,
               own);
      }
    }
  }
  return letters;
}

// The letters are worked out again only when the language or the controls
// shown change.
const std::vector<AltLetter>& lettersNow(const Surface& surface) {
  struct Kept {
    std::string language;
    bool tools = false;
    bool link = false;
    std::vector<AltLetter> letters;
  };
  // The key covers what assignLetters depends on: the language for _(), and the two surface flags
  // that shownOn can turn on or off. leavesFullScreenOnEsc is left out; the one row needing it has
  // no control, so it never gets a letter.
  static Kept kept;
  const bool tools = !surface.contextMenu;
  const bool link = !surface.pageAddress.empty();
  // An empty list is also redone, which covers the first call; callers get a reference to this
  // static, so its contents change under them on the next redo.
  if (kept.language != language() || kept.tools != tools || kept.link != link ||
      kept.letters.empty()) {
    kept = {std::string(language()), tools, link, assignLetters(surface)};
  }
  return kept.letters;
}

// Menu letters ignore the surface: every row with menu text takes part in table order. In English,
// Faster takes F first, so Full Screen gets U; Copy Link takes C, so Copy Picture, whose C, O and
// P are taken, gets Y.
const std::vector<AltLetter>& menuLettersNow() {
  static std::string spoken;
  static std::vector<AltLetter> letters;
  if (spoken != language() || letters.empty()) {
    spoken = language();
    letters.clear();
    std::string taken;
    for (const CommandInfo& command : kCommands) {
      if (command.menuText == nullptr) continue;
      assign(letters, taken, command.action.command, command.menuText, command.altLetter);
    }
  }
  return letters;
}

}  // namespace

// Only the start-stop and pause buttons have a second state; for them the other caption is
// returned while the button shows it. Every other row gets its first caption, which is null for
// rows without a control.
const char* shownCaption(const CommandInfo& command, const FormControls& controls) {
  const PushButton* button = nullptr;
  if (command.action.command == Command::StartStop) button = &controls.startStopButton;
  if (command.action.command == Command::PauseContinue) button = &controls.pauseButton;
  if (button != nullptr && command.otherCaption != nullptr &&
      button->caption == command.otherCaption) {
    return command.otherCaption;
  }
  return command.caption;
}

const std::array<CommandInfo, 24>& commandTable() {
  return kCommands;
}

std::optional<Command> commandNamed(std::string_view name) {
  for (const CommandInfo& command : kCommands) {
    if (name == command.name) return command.action.command;
  }
  return std::nullopt;
}

const CommandInfo& commandInfo(Action action) {
  for (const CommandInfo& command : kCommands) {
    if (command.action == action) return command;
  }
  // An action no row holds, such as a pick of entry 7, gets the first row, One's.
  return kCommands.front();
}

// Rows needing nothing exist everywhere; a Link row needs a page address, and the Esc row a
// platform that does not leave full screen on Esc by itself.
bool existsOn(const CommandInfo& command, const Surface& surface) {
  switch (command.needs) {
    case Needs::Link:
      return !surface.pageAddress.empty();
    case Needs::NoOwnEscape:
      return !surface.leavesFullScreenOnEsc;
    case Needs::Nothing:
      break;
  }
  return true;
}

// Rows placed nowhere (ControlPlace::None) are never shown, even where they exist.
bool shownOn(const CommandInfo& command, const Surface& surface) {
  if (!existsOn(command, surface)) return false;
  return command.control == ControlPlace::Form ||
         (command.control == ControlPlace::Tool && !surface.contextMenu);
}

// Returns a copy, so the caller's vector does not change when the cache is redone.
std::vector<AltLetter> altLetters(const Surface& surface) {
  return lettersNow(surface);
}

char altLetter(Command command, std::string_view caption, const Surface& surface) {
  for (const AltLetter& letter : lettersNow(surface)) {
    // The caption is compared by content here, so a caller may pass its own copy of the English
    // text.
    if (letter.command == command && letter.caption == caption) return letter.letter;
  }
  return 0;
}

char menuLetter(Command command) {
  for (const AltLetter& letter : menuLettersNow()) {
    // Each row with menu text has its own command, so the first match is the only one.
    if (letter.command == command) return letter.letter;
  }
  return 0;
}

std::optional<Action> actionForKey(std::string_view key, const Surface& surface, bool inRateBox,
                                   const FormControls& controls) {
  constexpr std::string_view kAlt = "Alt+";
  // Only Alt plus exactly one character takes this path; Alt+F4 or Alt+Shift+O go on to the rows'
  // key names.
  if (key.starts_with(kAlt) && key.size() == kAlt.size() + 1) {
    const char letter = upperAscii(key.back());
    // This path ignores inRateBox, so Alt letters act even while a rate box has the focus.
    for (const AltLetter& lettered : lettersNow(surface)) {
      const CommandInfo& command = commandInfo({lettered.command});
      // Both sides are the table's own caption pointers, so a letter acts only for the caption
      // shown now: Alt+P while the pause button reads Pause, Alt+C while it reads Cont.
      if (lettered.letter == letter && lettered.caption == shownCaption(command, controls)) {
        return command.action;
      }
    }
    // A letter no shown caption takes asks for nothing; it is not tried as a plain key.
    return std::nullopt;
  }
  // The first row naming the key wins: "3" gives PickEntry with entry 2, and "Esc" gives
  // LeaveFullScreen only where the platform does not handle Esc itself.
  for (const CommandInfo& command : kCommands) {
    // In a rate box the typed rows are skipped, so digits, + and - reach the box as text.
    if (!existsOn(command, surface) || (inRateBox && command.typedInRateBox)) continue;
    for (const std::string_view name : command.keys) {
      // Unused key slots are empty views and never match.
      if (!name.empty() && name == key) return command.action;
    }
  }
  return std::nullopt;
}

// The result is a byte offset, which in a UTF-8 caption can exceed the count of characters before
// it.
std::size_t mnemonicOffset(std::string_view caption, char letter) {
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (sameLetter(caption[i], letter)) return i;
  }
  // The letter is not in the caption, so the caption's first A to Z byte is underlined instead.
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (isAsciiLetter(caption[i])) return i;
  }
  return std::string_view::npos;
}

std::string withLetter(std::string_view caption, char letter) {
  // ("Speed", 'X') gives "Speed (X)"; ("Speed", 's') stays "Speed", because holds ignores case.
  if (letter == 0 || holds(caption, letter)) return std::string(caption);
  return std::string(caption) + " (" + upperAscii(letter) + ")";
}

std::string withAmpersandMnemonic(std::string_view caption, char letter) {
  const std::size_t at = mnemonicOffset(caption, letter);
  std::string marked;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // At npos no marker is added and only ampersands are doubled. ("A&B", 'B') gives "A&&&B": Qt
    // reads && as a literal ampersand and &B as the mnemonic.
    if (i == at) marked += '&';
    if (caption[i] == '&') marked += '&';
    marked += caption[i];
  }
  return marked;
}

}  // namespace tessel
