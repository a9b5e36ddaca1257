// The session every front-end drives: what a user does through it and what
// it tells a front-end to show, checked without any front-end.

#include "window/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/recording_canvas.h"

namespace tessel {
namespace {

// The chain document has three states and two rates keyed "From->To". The opening and saving tests
// below use it.
const std::string kWeather = R"({"format": "tessel-chain", "version": 1, "title": "Weather",
  "states": ["Sunny", "Cloudy", "Rainy"], "rates": {"Sunny->Cloudy": 2, "Cloudy->Rainy": 1.5}})";

class SessionTest : public ::testing::Test {
 protected:
  // Every test starts from a loaded page session, built from 5 like the sessions in the screen
  // tests.
  SessionTest() : session_(pageSetup()) { session_.load(); }

  // A page's session: no right-click menu, a page that scrolls.
  static Session::Setup pageSetup() {
    Session::Setup setup(5);
    setup.surface.contextMenu = false;
    setup.surface.scrollsDown = true;
    setup.surface.leavesFullScreenOnEsc = true;
    return setup;
  }

  // Returns the text of the message strip.
  std::string strip() const { return session_.strip().text; }
  std::string caption(ControlId id) const {
    const Screen shown = session_.screen();
    return shown.control(id).text;
  }

  Session session_;
};

TEST_F(SessionTest, ACountEndsExactlyAtItsTickAtEverySpeedAndPausesOrHolds) {
  for (std::size_t speed = 0; speed < kRunSpeeds.size(); ++speed) {
    for (const AtCount atCount : {AtCount::Pause, AtCount::Hold}) {
      // Each speed and each mode gets a fresh default session, so no count or tick total carries
      // over between cases.
      Session session({5});
      session.load();
      session.setSpeed(speed);
      RunSetup count;
      count.countTicks = 2345;
      session.apply(count, atCount);
      int reached = 0;
      // countReached is summed across all frames, which proves the count fires exactly once rather
      // than on every frame after it is reached.
      for (int frame = 0; frame < 3000; ++frame) reached += session.runFrame().countReached;
      EXPECT_EQ(session.ticksRun(), 2345U) << kRunSpeeds[speed].name;
      EXPECT_EQ(reached, 1) << kRunSpeeds[speed].name;
      // Paused there, "Cont" runs on without a count; held, nothing more runs.
      const Screen shown = session.screen();
      EXPECT_EQ(shown.control(ControlId::PauseButton).text,
                atCount == AtCount::Pause ? "Cont" : "Pause");
      // A paused session resumes on Cont and runs past 2345 with no count left. A held session
      // stays at 2345.
      session.perform({Command::PauseContinue});
      session.runFrame();
      EXPECT_EQ(session.ticksRun() > 2345U, atCount == AtCount::Pause);
    }
  }
}

TEST_F(SessionTest, TheStripShowsAnErrorBeforeANoticeBeforeTheLongRunNoteBeforeTheHint) {
  EXPECT_EQ(session_.strip().isHint, true);
  EXPECT_EQ(strip(), hint(session_.surface()));
  Surface finger = session_.surface();
  finger.coarsePointer = true;
  session_.setSurface(finger);
  // With a coarse pointer, the hint avoids the word "click".
  EXPECT_EQ(strip().find("click"), std::string::npos) << strip();
  finger.coarsePointer = false;
  session_.setSurface(finger);
  session_.setLongRun(true);
  // Blue leaves for Purple or for Green, and neither comes back.
  session_.pickEntry(2);  // Office
  // Zeroing rates 4 and 2 on Office gives a chain whose long run depends on the start state, and
  // the strip begins with that note.
  session_.typeRate(4, "0");
  session_.typeRate(2, "0");
  EXPECT_EQ(strip().rfind("The long run depends on the start", 0), 0U) << strip();
  // The saved notice replaces the long-run note and names only the file, without its folders.
  session_.chainSaved("/tmp/deep/folder/weather.tessel");
  EXPECT_EQ(strip(), "Saved the chain as \"weather.tessel\".");
  session_.typeRate(3, "abc");
  // The bad rate is only found when One runs. Its error then takes the strip's place ahead of the
  // notice.
  session_.perform({Command::One});
  EXPECT_TRUE(session_.strip().problem);
  EXPECT_EQ(strip(), session_.lastError()->what());
}

TEST_F(SessionTest, OpensEachDocumentAndNamesTheFilesThatCannotBeOpened) {
  // The third field is the read failure. nullopt means the text was read. A message, even an empty
  // one, means the file could not be read, and only a non-empty message is shown in parentheses.
  const std::vector<Document> documents{
      {"weather.tessel", kWeather, std::nullopt},
      {"/tmp/home/teacher/Documents/Lessons/Week 3/broken.tessel", "{", std::nullopt},
      {"gone.tessel", "", "No such file or directory"},
      {"empty.tessel", "", ""}};
  // Only the first document opens. The strip names the first failure by file name alone and counts
  // the remaining failures.
  EXPECT_EQ(session_.openDocuments(documents), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(session_.controls().scenarioList.text, "Weather");
  EXPECT_EQ(strip(),
            "Cannot open \"broken.tessel\": it is not JSON: at line 1, column 2, syntax error "
            "while parsing object key - unexpected end of input; expected string literal. (2 "
            "more files could not be opened either.)");
  EXPECT_TRUE(session_.strip().problem);
  session_.openDocuments(std::vector<Document>{documents[2]});
  EXPECT_EQ(strip(), "Cannot open \"gone.tessel\": it cannot be read (No such file or directory).");
  session_.openDocuments(std::vector<Document>{documents[3]});
  EXPECT_EQ(strip(), "Cannot open \"empty.tessel\": it cannot be read.");
  // "[]" is valid JSON but not an object, so the linked chain is refused.
  EXPECT_FALSE(session_.openLinkedChain("[]", LinkPlace::Address));
  EXPECT_EQ(strip(),
            "Cannot open the chain in the address: it is not a chain: it holds no JSON "
            "object.");
}

TEST_F(SessionTest, SavesTheChainOnTheWindowOrSaysWhichRateHoldsNoNumber) {
  session_.openDocuments(std::vector<Document>{{"weather.tessel", kWeather, std::nullopt}});
  // The save name comes from the chain's title, "Weather".
  const auto chain = session_.chainToSave();
  ASSERT_TRUE(chain.has_value());
  EXPECT_EQ(chain->fileName, "Weather.tessel");
  EXPECT_EQ(std::get<Chain>(readChain(chain->document)).states[2], "Rainy");
  // A blank rate 3, from the first state to the second, stops saving, and the strip names that
  // rate. The save name then reads "chain.tessel".
  session_.typeRate(3, " ");
  EXPECT_FALSE(session_.chainToSave().has_value());
  EXPECT_EQ(strip(),
            "The rate from \"Sunny\" to \"Cloudy\" is empty; the chain is not saved "
            "until it holds one.");
  EXPECT_EQ(session_.saveName(), "chain.tessel");
}

TEST_F(SessionTest, ARenamedStateIsLeftOutOfTheDrawingUntilTheEditEnds) {
  // Collects the label of each drawn state name in drawing order. A state with no name shown gives
  // an empty label.
  const auto names = [this] {
    RecordingCanvas canvas;
    session_.draw(canvas);
    std::vector<std::string> texts;
    for (const auto& op : canvas.operations()) {
      if (op.font == kNameLabelFont) texts.push_back(op.text);
    }
    return texts;
  };
  // takeRepaint hands over the pending region and clears it. The first region is the whole
  // drawing, and the next is empty until something changes.
  ASSERT_FALSE(session_.takeRepaint().empty()) << "the first drawing is whole";
  EXPECT_TRUE(session_.takeRepaint().empty());
  // Cyan is not shown in the loaded scenario, so it cannot be renamed.
  EXPECT_FALSE(session_.beginRename(kCyan)) << "not on the window";
  ASSERT_TRUE(session_.beginRename(kBlue));
  EXPECT_EQ(names(), (std::vector<std::string>{"", "On Phone", "", ""}));
  EXPECT_FALSE(session_.takeRepaint().empty()) << "the name's box is drawn again";
  EXPECT_TRUE(session_.finishRename(std::nullopt)) << "Esc drops it";
  EXPECT_EQ(names(), (std::vector<std::string>{"Off Phone", "On Phone", "", ""}));
  session_.beginRename(kBlue);
  // Names are compared without regard to case: "on phone" clashes with "On Phone". The rename is
  // refused and the strip says why.
  EXPECT_FALSE(session_.finishRename("on phone"));
  EXPECT_EQ(strip(), "Two states are named \"on phone\".");
  session_.beginRename(kBlue);
  EXPECT_TRUE(session_.finishRename("Idle"));
  // The new name flows into rate box 3's name, since that box holds the rate from the renamed
  // state to the second state.
  EXPECT_EQ(session_.rateBoxName(3), "Rate from Idle to On Phone");
}

TEST_F(SessionTest, DescribesEachShownStateInTheWordsOfTheScreen) {
  session_.setLongRun(true);
  session_.perform({Command::StartStop});
  session_.runTicks(1000);
  const std::vector<StateView> rows = session_.screen().states;
  // The loaded scenario shows two states, so there are two rows.
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].colour, "Blue");
  EXPECT_EQ(rows[0].name, "Off Phone");
  // Visit and share captions carry one leading character that the row omits. The share row then
  // adds "%". The long-run caption is used whole.
  EXPECT_EQ(rows[1].visits, session_.controls().visitCounts[1].caption.substr(1));
  EXPECT_EQ(rows[1].share, session_.controls().shareLabels[1].caption.substr(1) + "%");
  EXPECT_EQ(rows[0].longRun, session_.controls().longRunMarks[0].caption + "%");
}

TEST_F(SessionTest, AnAddressIsAppliedInTheOrderThePageReadsIt) {
  const std::vector<std::pair<std::string, std::string>> address{
      {"speed", "3"},    {"scenario", "Office"}, {"seed", "-1"},
      {"colour", "red"}, {"count-ticks", "20"},  {"long-run", "1"}};
  const RunSetup setup = readAddress(address);
  // Each bad entry gives one problem, in the order shown: seed, then the unknown key, then speed.
  // The valid entries still apply.
  EXPECT_EQ(setup.problems, (std::vector<std::string>{
                                "seed needs a whole number from 0 to 2^64-1, not \"-1\"",
                                "\"colour\" is not one of scenario, seed, speed, long-run, "
                                "count-ticks, chain, lang, view",
                                "speed needs one of 1, 2, 5, 10, 100, 1000, max, not \"3\""}));
  session_.apply(setup, AtCount::Pause);
  EXPECT_EQ(session_.controls().scenarioList.text, "Office");
  EXPECT_TRUE(session_.longRunShown());
  // A count from the address starts the run, so the button already reads Stop.
  EXPECT_EQ(caption(ControlId::StartStopButton), "Stop") << "a count starts with Start";
  EXPECT_FALSE(session_.preferences().longRun) << "the address's choice holds for the visit";
  EXPECT_TRUE(session_.takeChangedPreferences().empty());
  // The strip shows only the first problem.
  EXPECT_EQ(strip(), "The page's address is not understood: " + setup.problems[0] + ".");
}

}  // namespace
}  // namespace tessel
