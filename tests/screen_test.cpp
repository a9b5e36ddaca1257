// What the session describes for every front-end: the screen on each kind
// of surface, the arrangement and the tap rule, the requests a pointer
// makes, the preferences and the language, and the lesson link.

#include "window/screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "window/lesson_link.h"
#include "window/session.h"

namespace tessel {
namespace {

Surface windowSurface() {
  Surface surface;
  surface.width = 730;
  surface.height = 552;
  return surface;
}

// Builds a web page surface. It has no right-click menu, so tools take the menu's place. It
// scrolls down and leaves full screen on Esc. Its width and height decide through stackedOn
// whether the form stacks.
Surface pageSurface(double width, double height) {
  Surface surface;
  surface.width = width;
  surface.height = height;
  surface.contextMenu = false;
  surface.scrollsDown = true;
  surface.leavesFullScreenOnEsc = true;
  surface.pageAddress = "https://example.org/tessel/index.html";
  return surface;
}

// Wraps a surface in a setup built from 5, the same argument the other sessions here use. The
// surface is taken by value and moved in.
Session::Setup setupOn(Surface surface) {
  Session::Setup setup(5);
  setup.surface = std::move(surface);
  return setup;
}

// Each surface gets every control once, the form's placed in its
// arrangement and the tools only where there is no right-click menu; the
// menu only where there is one.
TEST(Screen, DescribesEachControlOnceForWhatItsSurfaceCanDo) {
  struct Case {
    Surface surface;
    std::size_t controls;
    bool stacked;
  };
  // The window lists 21 controls and each page lists 28. Each surface carries every form control
  // once, so the 7 extra controls on a page are its tools. Only the tall 390x844 page stacks.
  const Case cases[] = {{windowSurface(), 21, false},
                        {pageSurface(1280, 800), 28, false},
                        {pageSurface(390, 844), 28, true}};
  for (const Case& c : cases) {
    // Every session in these tests is loaded before its first screen is read.
    Session session(setupOn(c.surface));
    session.load();
    const Screen screen = session.screen();
    EXPECT_EQ(screen.controls.size(), c.controls);
    EXPECT_EQ(screen.stacked, c.stacked);
    EXPECT_EQ(screen.menu.empty(), !c.surface.contextMenu);
    // The set catches repeats, because insert's second member is false when an id is already
    // present.
    std::set<ControlId> ids;
    for (const Control& control : screen.controls) {
      EXPECT_TRUE(ids.insert(control.id).second) << controlName(control.id);
      // The enum's order marks tools: any id from OpenTool onward counts as one. A new form
      // control must therefore be declared before OpenTool, or this check will expect it to have
      // no box.
      const bool tool = control.id >= ControlId::OpenTool;
      EXPECT_EQ(control.box.has_value(), !tool) << controlName(control.id);
      if (control.box) {
        // Each placed box must fit inside the form. The 1e-9 allowance absorbs floating-point
        // rounding in the layout.
        EXPECT_LE(control.box->left + control.box->width, screen.form.width + 1e-9);
        EXPECT_LE(control.box->top + control.box->height, screen.form.height + 1e-9);
      }
    }
    // The buttons stand under the diagram when stacked, beside it otherwise.
    const PixelRect one = *screen.control(ControlId::OneButton).box;
    // The first state's oval gives the diagram's edge. The One button counts as under the diagram
    // only if its top lies strictly below that oval's bottom.
    const PixelRect oval = screen.states.front().box;
    EXPECT_EQ(one.top > oval.top + oval.height, c.stacked);
  }
}

TEST(Screen, AButtonShowsItsCaptionItsLetterItsToolTipAndItsCommand) {
  Session session(setupOn(windowSurface()));
  session.load();
  // Start comes first so that there is a run to pause. The caption then turns to "Cont", and its
  // access letter 'C' sits at index 0.
  session.perform({Command::StartStop});
  session.perform({Command::PauseContinue});
  const Screen paused = session.screen();
  const Control& pause = paused.control(ControlId::PauseButton);
  EXPECT_EQ(pause.text, "Cont");
  EXPECT_EQ(pause.letter, 'C');
  EXPECT_EQ(pause.letterAt, 0U);
  EXPECT_EQ(pause.keys, "Alt+C");
  EXPECT_EQ(pause.toolTip, "Pause or continue the animation (P, or Alt+C)");
  EXPECT_EQ(pause.command, Command::PauseContinue);
  // A second snapshot of the unchanged session is used for the checkbox, the lists and the timer.
  const Screen screen = session.screen();
  const Control& marks = screen.control(ControlId::LongRunBox);
  EXPECT_EQ(marks.name, "Long-run marks");
  EXPECT_FALSE(marks.checked);
  // The speed list offers one entry per element of kRunSpeeds. The scenario list starts on its
  // first entry.
  EXPECT_EQ(screen.control(ControlId::SpeedList).entries.size(), kRunSpeeds.size());
  EXPECT_EQ(screen.control(ControlId::ScenarioList).picked, 0);
  // A paused run asks the front-end for no timer, so the period is 0.
  EXPECT_EQ(screen.timerPeriod, 0) << "paused";
  // Pressing the checkbox asks the front-end for nothing. The new check mark only shows up in the
  // next screen taken.
  EXPECT_EQ(session.press(ControlId::LongRunBox), std::nullopt);
  const Screen after = session.screen();
  EXPECT_TRUE(after.control(ControlId::LongRunBox).checked);
}

TEST(Surface, StacksWhereItScrollsDownAndIsNoWiderThanItIsTall) {
  struct Case {
    double width;
    double height;
    bool scrollsDown;
    bool stacked;
  };
  // The page stacks only when it scrolls down and its width is at most its height. So 800x800
  // stacks, 801x800 does not, and a 390x844 surface that does not scroll stays side by side.
  const Case cases[] = {{390, 844, true, true},
                        {800, 800, true, true},
                        {801, 800, true, false},
                        {844, 390, true, false},
                        {390, 844, false, false}};
  for (const Case& c : cases) {
    Surface surface = pageSurface(c.width, c.height);
    surface.scrollsDown = c.scrollsDown;
    EXPECT_EQ(stackedOn(surface), c.stacked) << c.width << "x" << c.height;
  }
}

TEST(TapRule, TwoTapsMakeADoubleTapWithinHalfASecondAndAFingersWidth) {
  struct Case {
    double milliseconds;
    double designPixels;  // apart
    double scale;         // surface pixels to a design pixel
    bool twice;
  };
  // The gap must be under 500 ms and, after multiplying by scale, under 44: 499 ms passes and 500
  // fails, 43 passes and 44 fails. With scale 2, a gap of 20 becomes 40 and passes, while 30
  // becomes 60 and fails. With scale 0.5, a gap of 60 becomes 30 and passes.
  const Case cases[] = {{300, 10, 1, true},  {499, 43, 1, true}, {500, 0, 1, false},
                        {100, 44, 1, false}, {100, 20, 2, true}, {100, 30, 2, false},
                        {100, 60, 0.5, true}};
  for (const Case& c : cases) {
    // Each case gets a fresh rule, so no tap pairs with a tap from an earlier case.
    TapRule taps;
    // The first release is only remembered. By itself it is never a double tap.
    EXPECT_FALSE(
        taps.doubleTap({PointerAction::Release, PointerKind::Finger, 50, 50, 1000}, c.scale));
    EXPECT_EQ(taps.doubleTap({PointerAction::Release, PointerKind::Finger, 50 + c.designPixels, 50,
                              1000 + c.milliseconds},
                             c.scale),
              c.twice)
        << c.milliseconds << " ms, " << c.designPixels << " px";
  }
}

TEST(Pointer, AsksForTheNameEditorTheRateEditorOrTheMenu) {
  Session session(setupOn(pageSurface(390, 844)));
  session.load();
  const Screen screen = session.screen();
  const PixelRect oval = screen.states.front().box;
  const double x = oval.left + oval.width / 2;
  const double y = oval.top + oval.height / 2;
  // Double-clicking the first oval asks for the name editor. The editor holds the current name and
  // the name length limit, and its box starts above the click point. The state stays marked as
  // renamed until finishRename, where nullopt keeps the old name.
  const PointRequest name =
      session.point({PointerAction::DoubleClick, PointerKind::Mouse, x, y, 0});
  EXPECT_EQ(name.kind, PointRequest::Kind::NameEditor);
  EXPECT_EQ(name.text, "Off Phone");
  EXPECT_EQ(name.longest, kLongestStateName);
  EXPECT_LT(name.box.top, y);
  EXPECT_EQ(session.renamedState(), 0);
  session.finishRename(std::nullopt);

  const Control& rate = screen.control(ControlId::RateBox3);
  const double rx = rate.box->left + 2;
  const double ry = rate.box->top + 2;
  // The same release reaches a different result depending on the pointer kind: a mouse gets no
  // request, while a finger gets a rate editor.
  EXPECT_EQ(session.point({PointerAction::Release, PointerKind::Mouse, rx, ry, 0}).kind,
            PointRequest::Kind::None)
      << "a mouse types into the box itself";
  const PointRequest editor =
      session.point({PointerAction::Release, PointerKind::Finger, rx, ry, 0});
  EXPECT_EQ(editor.kind, PointRequest::Kind::RateEditor);
  EXPECT_EQ(editor.rateBox, 3);
  EXPECT_EQ(editor.label, rate.name);
  // A second finger release 100 ms later at the same point passes the tap rule, yet it still
  // yields the same rate editor. The box wins over the oval behind it.
  EXPECT_EQ(session.point({PointerAction::Release, PointerKind::Finger, rx, ry, 100}), editor)
      << "a second tap on the box is no double tap on the oval behind it";
}

TEST(Pointer, TheMenuRenamesTheStateItWasOpenedOn) {
  Session session(setupOn(windowSurface()));
  session.load();
  const PixelRect oval = session.screen().states.back().box;
  // Reads a fresh screen on each call. A menu without a Rename item counts as disabled.
  const auto renameEnabled = [&session] {
    for (const MenuItem& item : session.screen().menu) {
      if (item.command == Command::Rename) return item.enabled;
    }
    return false;
  };
  // The point (1,1) lies on no oval, so the menu opened there leaves Rename disabled.
  session.point({PointerAction::ContextMenu, PointerKind::Mouse, 1, 1, 0});
  EXPECT_FALSE(renameEnabled());
  EXPECT_EQ(session
                .point({PointerAction::ContextMenu, PointerKind::Mouse, oval.left + oval.width / 2,
                        oval.top + oval.height / 2, 0})
                .kind,
            PointRequest::Kind::Menu);
  EXPECT_TRUE(renameEnabled());
  // The last oval belongs to state 1. That is the state the menu will rename.
  EXPECT_EQ(session.pointedState(), 1);
}

TEST(Preferences, ALinkHoldsForTheVisitAndTheUsersOwnChoiceIsKept) {
  Session::Setup setup = setupOn(pageSurface(1280, 800));
  setup.saved.longRun = true;
  Session session(setup);
  session.load();
  EXPECT_TRUE(session.longRunShown()) << "as saved";
  RunSetup link;
  link.longRun = false;
  link.language = "de";
  // The link's long-run and language settings hold for this visit only. Display changes, but the
  // saved preferences stay as they were and nothing is reported as changed.
  session.apply(link, AtCount::Pause);
  EXPECT_FALSE(session.longRunShown());
  EXPECT_EQ(session.language().code, "de");
  EXPECT_TRUE(session.preferences().longRun);
  EXPECT_EQ(session.preferences().language, "");
  EXPECT_TRUE(session.takeChangedPreferences().empty());
  // The first toggle lands on the saved value, true, so nothing has changed. The second toggle
  // makes it false, which together with the chosen "fr" gives two changes, listed in that order.
  session.perform({Command::LongRun});
  EXPECT_TRUE(session.takeChangedPreferences().empty()) << "back to the choice saved";
  session.perform({Command::LongRun});
  session.chooseLanguage("fr");
  EXPECT_EQ(session.takeChangedPreferences(),
            (std::vector<Preference>{Preference::LongRun, Preference::Language}));
  // Preference values come back as strings, for example "0" for a long-run setting that is off.
  EXPECT_EQ(session.preferences().value(Preference::LongRun), "0");
  EXPECT_EQ(session.preferences().value(Preference::Language), "fr");
  // The language is set globally through setLanguage, so it is put back to English for the tests
  // that follow.
  setLanguage("en");
}

TEST(Languages, OneRuleChoosesTheLanguageSpoken) {
  struct Case {
    std::optional<std::string> asked;
    std::string saved;
    std::vector<std::string> platform;
    std::string spoken;
    bool chosen;
    std::optional<std::string> refused;
  };
  // An asked code wins, then the saved one, then the first platform code that is known. Platform
  // codes like "pt-BR" become "pt_BR", and "de-AT" falls back to "de". With nothing known, the
  // result is "en". chosen is true only when the code came from the asked or saved value. An
  // unknown asked code is reported as refused.
  const Case cases[] = {
      {std::nullopt, "", {"pt-BR", "de"}, "pt_BR", false, std::nullopt},
      {std::nullopt, "fr", {"de"}, "fr", true, std::nullopt},
      {"es", "fr", {"de"}, "es", true, std::nullopt},
      {"xx", "fr", {"de"}, "fr", true, "xx"},
      {"xx", "", {"nl", "de-AT"}, "de", false, "xx"},
      {std::nullopt, "", {"nl"}, "en", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const LanguageChoice choice = chooseLanguage(c.asked, c.saved, c.platform);
    EXPECT_EQ(choice.code, c.spoken);
    EXPECT_EQ(choice.chosen, c.chosen) << c.spoken;
    EXPECT_EQ(choice.refused, c.refused) << c.spoken;
  }
}

// Rates are read with the decimal separator of the language spoken, on
// every front-end alike, and with a point always.
TEST(Numbers, RatesAreReadWithTheLanguagesSeparator) {
  for (const auto& [language, commaReads] : {std::pair{"en", false}, std::pair{"de", true}}) {
    Session::Setup setup = setupOn(windowSurface());
    setup.saved.language = language;
    Session session(setup);
    session.load();
    // Typing "1,5" does not mark the box. The separator is only judged when One reads the rates:
    // in English the comma gives an error, and in German it reads fine.
    session.typeRate(3, "1,5");
    const Screen typed = session.screen();
    EXPECT_EQ(typed.control(ControlId::RateBox3).marked, false);
    session.perform({Command::One});
    EXPECT_EQ(!session.lastError(), commaReads) << language;
    // A point reads in either language, so the second One never fails.
    session.typeRate(3, "1.5");
    session.perform({Command::One});
    EXPECT_FALSE(session.lastError()) << language;
  }
  setLanguage("en");
}

TEST(LessonLink, CarriesTheChainViewSpeedLongRunAndLanguage) {
  Lesson lesson;
  lesson.chain = {"Weather & more", {"Sunny", "Cloudy ☁"}, {}, "a note"};
  lesson.chain.rates[0] = 0.1;
  lesson.chain.rates[1] = 2.5;
  lesson.view = View::History;
  lesson.speed = 4;
  lesson.longRun = true;
  lesson.language = "pt_BR";
  // The old query and fragment are dropped. Speed index 4 is written as its name, "100". The chain
  // travels in the fragment after "#chain=".
  const std::string link = writeLessonLink("https://example.org/t/index.html?old=1#x", lesson);
  EXPECT_EQ(
      link.rfind(
          "https://example.org/t/index.html?view=history&speed=100&long-run=1&lang=pt_BR#chain=",
          0),
      0U)
      << link;
  const RunSetup read = readLessonLink(link);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.view, static_cast<std::size_t>(View::History));
  // Reading the link turns "100" back into index 4. The chain, with its non-ASCII state name and
  // its two rates, returns equal to the original.
  EXPECT_EQ(read.speed, 4U);
  EXPECT_EQ(read.longRun, true);
  EXPECT_EQ(read.language, "pt_BR");
  ASSERT_TRUE(read.linkedChain);
  EXPECT_EQ(std::get<Chain>(readChain(*read.linkedChain)), lesson.chain);
  // The round trip keeps spaces, '+', '%', '/', '?', '#', '&', '=' and UTF-8 intact.
  EXPECT_EQ(percentDecoded(percentEncoded("a b+c%\xE2\x98\x81/?#&=")), "a b+c%\xE2\x98\x81/?#&=");
  // Decoding turns '+' into a space, leaves the malformed "%2x" as it is, and decodes "%41".
  EXPECT_EQ(percentDecoded("a+b%2x%41"), "a b%2xA");
}

}  // namespace
}  // namespace tessel
