#include <algorithm>

#include "toolkit/ascii.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"
#include "window/commands.h"
#include "window/run_speed.h"

// The words of the command table: key names in the language, tooltips with
// their keys and letters, the hint, and the texts no command owns.

namespace tessel {
namespace {

// The keys a tooltip names: none of the keypad's or Shift's variants.
std::string keysText(const CommandInfo& command) {
  std::string text;
  for (const std::string_view key : command.keys) {
    if (key.empty() || key.starts_with("Num+") || key.starts_with("Shift+")) continue;
    text = text.empty() ? keyText(key)
                        : fill(_("{key} or {other}"), {{"key", text}, {"other", keyText(key)}});
  }
  return text;
}

// What a tooltip says of a command's keys and letter, from the table.
std::string keyNote(const CommandInfo& command, char letter) {
  const std::string alt = letter != 0 ? keyText(std::string("Alt+") + letter) : std::string();
  std::string keys;
  bool phrase = true;  // keys said in words, which a semicolon parts from the letter
  switch (command.action.command) {
    case Command::ChooseSpeed:
      keys = fill(_("{faster} faster, {slower} slower"),
                  {{"faster", keysText(commandInfo({Command::Faster}))},
                   {"slower", keysText(commandInfo({Command::Slower}))}});
      break;
    case Command::ChooseView:
      keys = keysText(commandInfo({Command::NextView}));
      phrase = false;
      break;
    case Command::ChooseScenario:
      keys = fill(_("keys {first} to {last} pick them in list order"),
                  {{"first", keysText(commandInfo({Command::PickEntry, 0}))},
                   {"last", keysText(commandInfo({Command::PickEntry, 4}))}});
      break;
    default:
      keys = keysText(command);
      phrase = false;
      break;
  }
  std::string note = keys.empty() || alt.empty()
                         ? keys + alt
                         : fill(phrase ? _("{keys}; {alt}") : _("{keys}, or {alt}"),
                                {{"keys", keys}, {"alt", alt}});
  if (command.action.command == Command::FullScreen) {
    note = fill(_("{keys}; {leave} leaves it"),
                {{"keys", note}, {"leave", keysText(commandInfo({Command::LeaveFullScreen}))}});
  }
  return note;
}

}  // namespace

std::string keyText(std::string_view key) {
  // The modifiers and the named keys as the language's keyboards label
  // them; letters, digits, signs and function keys read alike everywhere.
  struct KeyName {
    std::string_view key;
    const char* text;
  };
  static constexpr std::array<KeyName, 4> kNamed{{
      // TRANSLATORS: the Control key, as keyboards in your language label it ("Strg").
      {"Ctrl", N_("Ctrl")},
      // TRANSLATORS: the Alt key, as keyboards in your language label it.
      {"Alt", N_("Alt")},
      // TRANSLATORS: the Shift key, as keyboards in your language label it ("Maj").
      {"Shift", N_("Shift")},
      // TRANSLATORS: the Escape key, as keyboards in your language label it ("Échap").
      {"Esc", N_("Esc")},
  }};
  std::string text;
  while (!key.empty()) {
    // A part ends at the "+" after it; a "+" alone, or last, is the key itself.
    std::size_t end = key.find('+', 1);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view part = key.substr(0, end);
    const auto named = std::find_if(kNamed.begin(), kNamed.end(),
                                    [part](const KeyName& n) { return n.key == part; });
    text += named != kNamed.end() ? _(named->text) : std::string(part);
    key.remove_prefix(std::min(end + 1, key.size()));
    if (!key.empty()) text += '+';
  }
  return text;
}

std::string toolTip(Command command, const Surface& surface, const FormControls& controls) {
  const CommandInfo& info = commandInfo({command});
  std::string what = info.toolTip != nullptr ? _(info.toolTip) : _(info.caption);
  if (command == Command::ChooseSpeed) {
    what = fill(what, {{"max", quotedForDisplay(speedLabel(kRunSpeeds.size() - 1))}});
  }
  const char* caption = shownCaption(info, controls);
  const char letter =
      info.control != ControlPlace::None ? altLetter(command, caption, surface) : char{0};
  const std::string note = keyNote(info, letter);
  return note.empty() ? what : fill(_("{tip} ({keys})"), {{"tip", what}, {"keys", note}});
}

std::string uiText(UiText text) {
  constexpr std::array<const char*, 29> kUiTexts{
      N_("Long-run marks"),
      N_("Name of the state"),
      N_("Rename a State: double-click it"),
      N_("{enter}: full screen ({leave} leaves it)"),
      N_("Open Chains"),
      N_("Save Chain"),
      N_("Tessel chains (*.tessel)"),
      N_("All files (*)"),
      N_("Counts"),
      N_("State"),
      N_("Name"),
      N_("Visits"),
      N_("Share"),
      N_("Long run"),
      N_("Chains and display"),
      N_("A chain that hops at random between up to four states, shown as it runs."),
      N_("Tessel Demo runs in JavaScript and WebAssembly; please turn JavaScript on."),
      N_("The demonstration cannot start in this browser: {reason}"),
      N_("could not write the help text"),
      N_("could not write the version"),
      N_("could not write the picture to {file}"),
      N_("The system's language"),
      N_("The browser's language"),
      N_("The page does not speak the language {language} that its address asks for; it speaks "
         "the browser's language instead."),
      // TRANSLATORS: what the page's form is, for a screen reader.
      N_("demonstration"),
      // TRANSLATORS: the file name offered for a chain that has no title yet.
      N_("chain"),
      N_("Save Picture"),
      N_("PNG pictures (*.png)"),
      N_("SVG pictures (*.svg)"),
  };
  static_assert(kUiTexts.size() == static_cast<std::size_t>(UiText::SvgFiles) + 1,
                "a text for every UiText, in its order");
  const std::string shown = _(kUiTexts.at(static_cast<std::size_t>(text)));
  if (text != UiText::FullScreenKeys) return shown;
  return fill(shown, {{"enter", keysText(commandInfo({Command::FullScreen}))},
                      {"leave", keysText(commandInfo({Command::LeaveFullScreen}))}});
}

std::string speedLabel(std::size_t speed) {
  return speed < kRunSpeeds.size() ? _(kRunSpeeds[speed].label) : std::string();
}

std::string hint(const Surface& surface) {
  const bool touch = surface.coarsePointer && !surface.contextMenu;
  const std::string pick =
      fill(touch ? _("Pick a scenario, then tap {one} for a single jump or {start} to run and "
                     "count.")
                 : _("Pick a scenario, then click {one} for a single jump or {start} to run and "
                     "count."),
           {{"one", quotedForDisplay(_(commandInfo({Command::One}).caption))},
            {"start", quotedForDisplay(_(commandInfo({Command::StartStop}).caption))}});
  const std::string more = surface.contextMenu ? _("Right-click to open or save a chain, and more.")
                           : touch             ? _("Tap a state twice to rename it.")
                                               : _("Double-click a state to rename it.");
  return pick + " " + more;
}

}  // namespace tessel
