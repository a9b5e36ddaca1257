// The views in the chart's place: the law of one tick that the Chances view
// shows, the History's bounded memory, and views that change nothing in the
// chain they show.

#include "display/views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "display/form_drawing.h"
#include "display/recording_canvas.h"
#include "window/session.h"
#include "window/view_pictures.h"

namespace tessel {
namespace {

constexpr std::size_t kFourElementQueue = 4;

// For 300 random sets of rates, checks that each row of the one-tick matrix sums to 1 and that the
// long-run row is left unchanged by one step of the matrix.
TEST(StepChances, RowsAddUpToOneAndTheLongRunRowStaysForAnyRates) {
  // Rates from 1e-300 to 1e300, zeros among them: tiny leaks, closed
  // groups, states that never leave.
  std::mt19937_64 random(20261210);
  // Exponents stay within -300..300 so every typed "1eN" remains a finite, nonzero double.
  std::uniform_int_distribution<int> exponent(-300, 300);
  // A draw of 0 out of 0..3 makes a quarter of the rates exactly zero.
  std::uniform_int_distribution<int> kind(0, 3);
  Session session({1});
  session.load();
  session.pickEntry(kFourElementQueue);
  for (int trial = 0; trial < 300; ++trial) {
    std::string rates;
    for (int box = 0; box < kTransitionCount; ++box) {
      const std::string rate = kind(random) == 0 ? "0" : "1e" + std::to_string(exponent(random));
      session.typeRate(box, rate);
      rates += rate + ' ';
    }
    const std::optional<StepChances> chances = stepChances(session.form());
    if (!chances) continue;  // no positive rate: a draw would raise an error
    ASSERT_EQ(chances->matrix.size(), 4U);
    ASSERT_EQ(chances->longRun.size(), 4U);
    // For row `to`, sum adds that row's entries, and stepped takes entry `to` of longRun times the
    // matrix; the two checks below need 1 and longRun[to].
    for (std::size_t to = 0; to < 4; ++to) {
      double sum = 0.0;
      double stepped = 0.0;
      for (std::size_t from = 0; from < 4; ++from) {
        sum += chances->matrix[to][from];
        stepped += chances->longRun[from] * chances->matrix[from][to];
      }
      // The rates string is printed so a failing draw can be typed in again.
      EXPECT_NEAR(sum, 1.0, 1e-12) << rates;
      EXPECT_NEAR(stepped, chances->longRun[to], 1e-12) << rates;
    }
  }
}

// Counts the state-to-state steps of a seeded 400000-tick run and tests each observed frequency
// against its matrix entry.
TEST(StepChances, AgreeWithTheStepsOfALongSeededRun) {
  Session session({7});
  session.load();
  session.pickEntry(3);  // Conversation
  session.perform({Command::StartStop});
  const StepChances chances = stepChances(session.form()).value();
  std::array<std::array<double, kStateCount>, kStateCount> steps{};
  std::optional<std::size_t> last;
  std::uint64_t counted = 0;
  for (int tick = 0; tick < 400000; ++tick) {
    session.runTicks(1);
    // Only ticks that raise countedTicks count as steps; the others are skipped so they do not add
    // self-transitions.
    if (session.form().countedTicks() == counted) continue;
    counted = session.form().countedTicks();
    const auto now = static_cast<std::size_t>(*stateIndex(session.form().variables().currentState));
    // The first counted state has no predecessor, so it only sets last.
    if (last) steps[*last][now] += 1.0;
    last = now;
  }
  for (std::size_t from = 0; from < 4; ++from) {
    double total = 0.0;
    for (const double n : steps[from]) total += n;
    // Each state must be left more than 1000 times for the normal approximation below to hold.
    ASSERT_GT(total, 1000.0);
    for (std::size_t to = 0; to < 4; ++to) {
      const double p = chances.matrix[from][to];
      // A transition with chance zero must never be seen, and the z-score would divide by zero.
      if (p == 0.0) {
        EXPECT_EQ(steps[from][to], 0.0) << from << "->" << to;
        continue;
      }
      // Binomial z-score. With total 10000 and p 0.25, the mean is 2500 and sd is sqrt(1875),
      // about 43.3, so a limit of 5 allows about ±216.
      const double z = (steps[from][to] - total * p) / std::sqrt(total * p * (1.0 - p));
      EXPECT_LT(std::fabs(z), 5.0)
          << from << "->" << to << ": " << steps[from][to] << " of " << total << " against " << p;
    }
  }
}

// Zero prints "0", chances below 1e-5 print "< 0.001%", and others print three significant digits
// of the percent. 0.0099996 is 0.99996%, which rounds up to "1.00%".
TEST(ChanceText, ThreeDigitsAndNeverZeroForAChanceThatIsNot) {
  const std::pair<double, std::string_view> cases[] = {{0.0, "0"},
                                                       {1e-300, "< 0.001%"},
                                                       {9.99e-6, "< 0.001%"},
                                                       {1e-5, "0.00100%"},
                                                       {1.234e-4, "0.0123%"},
                                                       {0.0656018, "6.56%"},
                                                       {0.12030164, "12.0%"},
                                                       {0.99951, "100%"},
                                                       {0.0099996, "1.00%"},
                                                       {1.0, "100%"}};
  for (const auto& [chance, text] : cases) EXPECT_EQ(chanceText(chance), text) << chance;
}

// Walks the tick counts nextKept keeps up to one billion: fewer than 1000 in all and at most 101
// per decade. A step near the top saturates at UINT64_MAX rather than wrapping.
TEST(ShareHistory, KeepsUnderAThousandPointsForABillionTicks) {
  std::uint64_t kept = 0;
  std::map<int, int> perDecade;
  for (std::uint64_t ticks = 1; ticks <= 1'000'000'000; ticks = ShareHistory::nextKept(ticks)) {
    ++kept;
    // The decade is floor(log10(ticks)), so ticks 1 to 9 fall in decade 0 and ticks 10 to 99 in
    // decade 1.
    ++perDecade[static_cast<int>(std::log10(static_cast<double>(ticks)))];
  }
  EXPECT_LT(kept, 1000U);
  for (const auto& [decade, points] : perDecade) EXPECT_LE(points, 101) << "decade " << decade;
  EXPECT_EQ(ShareHistory::nextKept(UINT64_MAX - 1), UINT64_MAX);
}

// Two sessions with the same seed run side by side. Only one cycles its view and draws every
// frame, yet their chains and chart drawings must end up identical.
TEST(Views, SwitchingViewsChangesNothingInTheRunAndTheChartComesBackAsItWas) {
  Session plain({11});
  Session switched({11});
  for (Session* session : {&plain, &switched}) {
    session->load();
    session->setLongRun(true);
    session->perform({Command::StartStop});
  }
  std::vector<View> seen;
  for (int frame = 0; frame < 300; ++frame) {
    plain.runFrame();
    switched.runFrame();
    // From Chart the cycle runs History, Chances, Chart, as the first four entries of seen show.
    switched.perform({Command::NextView});
    seen.push_back(switched.view());
    RecordingCanvas canvas;
    switched.draw(canvas);
    switched.takeRepaint();
  }
  EXPECT_EQ((std::vector<View>(seen.begin(), seen.begin() + 4)),
            (std::vector<View>{View::History, View::Chances, View::Chart, View::History}));
  switched.setView(View::Chart);
  EXPECT_EQ(switched.form().variables().occupancy, plain.form().variables().occupancy);
  EXPECT_EQ(switched.form().jumps(), plain.form().jumps());
  RecordingCanvas a;
  RecordingCanvas b;
  plain.draw(a);
  switched.draw(b);
  // Identical canvas operations show the chart kept nothing from the other views' drawing.
  EXPECT_EQ(a.operations(), b.operations());
}

TEST(Views, EachViewDrawsItsPictureAndRepaintsWhereItChanged) {
  Session session({3});
  session.load();
  session.pickEntry(kFourElementQueue);
  session.perform({Command::StartStop});
  session.runTicks(5000);
  session.setView(View::History);
  session.takeRepaint(true);
  // Counts lines of width 2 that are not black, which are taken as the coloured state lines; each
  // matching line adds 1 through the bool.
  const auto statesDrawn = [&session] {
    RecordingCanvas canvas;
    session.draw(canvas);
    int strokes = 0;
    for (const auto& op : canvas.operations()) {
      strokes += op.kind == RecordingCanvas::Operation::Kind::kLine && op.width == 2 &&
                 op.colour != rgb(0, 0, 0);
    }
    return strokes;
  };
  session.runFrame();
  // The view's box is repainted as its lines grow.
  const PixelRect viewBox = pixelBox(kViewBox);
  const std::vector<PixelRect> region = session.takeRepaint();
  EXPECT_NE(std::find(region.begin(), region.end(), viewBox), region.end());
  const int withoutMarks = statesDrawn();
  EXPECT_GT(withoutMarks, 0);
  // Turning on long run adds dashed share lines, so the stroke count must rise.
  session.setLongRun(true);
  EXPECT_GT(statesDrawn(), withoutMarks) << "the long-run shares dashed";

  session.setView(View::Chances);
  // With an empty rate text, Chances shows no cells and gives a problem message instead.
  session.typeRate(0, "");
  const ChancesPicture chances = session.screen().chances;
  EXPECT_TRUE(chances.cells.empty());
  EXPECT_NE(chances.problem.find("holds no number"), std::string::npos) << chances.problem;
  RecordingCanvas canvas;
  session.draw(canvas);
  // The problem message is the last thing drawn.
  EXPECT_EQ(canvas.operations().back().text, chances.problem);
}

}  // namespace
}  // namespace tessel
