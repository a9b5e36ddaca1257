// The one command table: which key asks for what on each front-end, where
// the focus is, and the letters Alt takes.

#include "window/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "display/form_controls.h"
#include "toolkit/text.h"

namespace tessel {
namespace {

// A window on the desktop, and a page.
Surface desktopSurface() {
  return {};
}

Surface pageSurface() {
  Surface page;
  page.contextMenu = false;
  page.scrollsDown = true;
  page.leavesFullScreenOnEsc = true;
  page.pageAddress = "https://example.org/index.html";
  return page;
}

TEST(Commands, EachKeyAsksForOneActionWhereverItActs) {
  const FormControls controls = makeDesignControls();
  struct Case {
    const char* key;
    Surface surface;
    bool inRateBox;
    std::optional<Action> expected;
  };
  const Case cases[] = {
      {"O", desktopSurface(), false, Action{Command::One}},
      {"O", pageSurface(), true, std::nullopt},  // typed into the box
      {"S", pageSurface(), false, Action{Command::StartStop}},
      {"4", pageSurface(), false, Action{Command::PickEntry, 3}},
      {"Num+4", pageSurface(), false, std::nullopt},
      {"=", pageSurface(), false, Action{Command::Faster}},
      {"Num++", desktopSurface(), false, Action{Command::Faster}},
      {"Num+-", pageSurface(), true, std::nullopt},
      {"Ctrl+S", pageSurface(), true, Action{Command::Save}},  // acts from a rate box too
      {"F11", pageSurface(), true, Action{Command::FullScreen}},
      {"Esc", desktopSurface(), false, Action{Command::LeaveFullScreen}},
      {"Esc", pageSurface(), false, std::nullopt},  // the browser's own
      {"Alt+D", pageSurface(), true, Action{Command::ChooseSpeed}},
      {"Alt+L", pageSurface(), true, Action{Command::LongRun}},
      {"Alt+P", pageSurface(), false, Action{Command::PauseContinue}},
      {"Alt+C", pageSurface(), false, std::nullopt},  // until the button reads "Cont"
      {"Ctrl+L", pageSurface(), false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(actionForKey(c.key, c.surface, c.inRateBox, controls), c.expected) << c.key;
  }
  FormControls paused = controls;
  paused.pauseButton.caption = "Cont";
  EXPECT_EQ(actionForKey("Alt+C", pageSurface(), false, paused), Action{Command::PauseContinue});
  EXPECT_EQ(actionForKey("Alt+P", pageSurface(), false, paused), std::nullopt);

  // No key names two actions on one front-end.
  for (const Surface& surface : {desktopSurface(), pageSurface()}) {
    std::map<std::string_view, int> uses;
    for (const CommandInfo& command : commandTable()) {
      if (!existsOn(command, surface)) continue;
      for (const std::string_view key : command.keys) {
        if (key.empty()) continue;
        EXPECT_EQ(++uses[key], 1) << key;
      }
    }
  }
}

// In every language and on both front-ends, whichever captions the buttons
// show: every control has a letter its caption shows, no two controls share
// one, Alt with it reaches that control, and its tooltip names it; the
// desktop's menu entries likewise among themselves.
TEST(Commands, InEveryLanguageEachControlHasALetterOfItsOwn) {
  for (const Language& language : languages()) {
    const std::string code(language.code);
    ASSERT_TRUE(setLanguage(code));
    for (const Surface& surface : {desktopSurface(), pageSurface()}) {
      std::map<char, Command> owners;
      std::vector<Command> lettered;
      for (const AltLetter& letter : altLetters(surface)) {
        const std::string where = code + " " + _(letter.caption);
        ASSERT_TRUE(letter.letter >= 'A' && letter.letter <= 'Z') << where;
        const std::string shown = withLetter(_(letter.caption), letter.letter);
        const std::size_t at = mnemonicOffset(shown, letter.letter);
        ASSERT_NE(at, std::string::npos) << where;
        EXPECT_EQ(shown[at] & ~0x20, letter.letter) << where;
        EXPECT_EQ(owners.try_emplace(letter.letter, letter.command).first->second, letter.command)
            << where << " shares " << letter.letter;
        // The button shows this caption: the letter reaches it, and its
        // tooltip names it.
        FormControls controls = makeDesignControls();
        if (letter.command == Command::StartStop) controls.startStopButton.caption = letter.caption;
        if (letter.command == Command::PauseContinue) controls.pauseButton.caption = letter.caption;
        const std::string alt = std::string("Alt+") + letter.letter;
        EXPECT_EQ(actionForKey(alt, surface, true, controls), Action{letter.command}) << where;
        EXPECT_NE(toolTip(letter.command, surface, controls).find(keyText(alt)), std::string::npos)
            << where << ": " << toolTip(letter.command, surface, controls);
        lettered.push_back(letter.command);
      }
      // Every control on the front-end is among them.
      for (const CommandInfo& command : commandTable()) {
        if (!shownOn(command, surface)) continue;
        EXPECT_NE(std::find(lettered.begin(), lettered.end(), command.action.command),
                  lettered.end())
            << code << " " << _(command.caption);
      }
    }
    std::map<char, Command> menu;
    for (const CommandInfo& command : commandTable()) {
      if (command.menuText == nullptr) continue;
      const char letter = menuLetter(command.action.command);
      const std::string where = code + " " + _(command.menuText);
      ASSERT_TRUE(letter >= 'A' && letter <= 'Z') << where;
      EXPECT_TRUE(menu.emplace(letter, command.action.command).second) << where;
    }
  }
  setLanguage("en");
}

// The keys a tooltip names come from the table, in the language's own key
// names; in English the tooltips read as they always have, and Pause names
// the letter its caption shows.
TEST(Commands, TooltipsNameTheTablesKeysInTheLanguagesWords) {
  const FormControls controls = makeDesignControls();
  FormControls paused = controls;
  paused.pauseButton.caption = "Cont";
  struct Case {
    Command command;
    Surface surface;
    const FormControls* controls;
    std::string_view tip;
  };
  const Case cases[] = {
      {Command::One, desktopSurface(), &controls, "One jump of the chain (O, or Alt+O)"},
      {Command::PauseContinue, pageSurface(), &controls,
       "Pause or continue the animation (P, or Alt+P)"},
      {Command::PauseContinue, pageSurface(), &paused,
       "Pause or continue the animation (P, or Alt+C)"},
      {Command::ChooseView, desktopSurface(), &controls,
       "What stands in the chart's place: the bars, each state's share over time, or the chances "
       "of one tick. The chain is the same in each. (V, or Alt+V)"},
      {Command::ChooseSpeed, pageSurface(), &controls,
       "Ticks run for each of the timer's events: \u00d71 is the demonstration's own pace, "
       "\"Max\" as many as fit in half of it. The chain is the same at every speed. (+ or = "
       "faster, - slower; Alt+D)"},
      {Command::ChooseScenario, desktopSurface(), &controls,
       "Scenario (keys 1 to 5 pick them in list order; Alt+N)"},
      {Command::Save, pageSurface(), &controls,
       "Save the chain on the window as a file (Ctrl+S, or Alt+A)"},
      {Command::FullScreen, pageSurface(), &controls, "Full screen (F11, or Alt+F; Esc leaves it)"},
      {Command::ShareLink, pageSurface(), &controls,
       "Copy a link that opens the chain on the window, in this view, speed and language "
       "(Alt+H)"},
  };
  for (const Case& c : cases) EXPECT_EQ(toolTip(c.command, c.surface, *c.controls), c.tip);
  EXPECT_EQ(uiText(UiText::FullScreenKeys), "F11: full screen (Esc leaves it)");

  ASSERT_TRUE(setLanguage("de"));
  EXPECT_EQ(keyText("Ctrl+O"), "Strg+O");
  EXPECT_EQ(keyText("Shift++"), "Umschalt++");
  ASSERT_TRUE(setLanguage("fr"));
  EXPECT_EQ(keyText("Esc"), "\u00c9chap");
  EXPECT_NE(toolTip(Command::Open, pageSurface(), controls).find("Ctrl+O"), std::string::npos);
  setLanguage("en");
}

TEST(Commands, CaptionsMarkTheLetterAltTakes) {
  EXPECT_EQ(withAmpersandMnemonic("Pause", 'P'), "&Pause");
  EXPECT_EQ(withAmpersandMnemonic("Cont", 'P'), "&Cont") << "the first letter without a P";
  EXPECT_EQ(withAmpersandMnemonic("Speed", 'D'), "Spee&d");
  EXPECT_EQ(withAmpersandMnemonic("R&D", 'D'), "R&&&D");
  EXPECT_EQ(withAmpersandMnemonic("", 'O'), "");
  EXPECT_EQ(withAmpersandMnemonic("\u00c0 long terme", 'X'), "\u00c0 &long terme")
      << "the first letter from A to Z";
  EXPECT_EQ(mnemonicOffset("\u00d6\u00f1\u00e9", 'O'), std::string::npos);
}

}  // namespace
}  // namespace tessel
