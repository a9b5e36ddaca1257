// The real window on an X server, in each language it speaks and in the
// stretched test language, at its design size: every caption fits its
// control, and a run switched into the language halfway counts exactly what
// tessel-sim counts. Run under xvfb-run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>

#include "app/form_actions.h"
#include "app/form_painter.h"
#include "app/form_view.h"
#include "app/preference_store.h"
#include "app/qt_translations.h"
#include "chain/scenarios.h"
#include "sim/sim_run.h"
#include "tests/qt_test_main.h"
#include "toolkit/text.h"
#include "window/run_speed.h"

namespace tessel {
namespace {

std::string shown(const QString& text) {
  return text.toStdString();
}

// Whether every entry of a list shows whole in its closed box.
void expectEntriesFit(QComboBox* list) {
  QStyleOptionComboBox option;
  option.initFrom(list);
  const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, list);
  for (int i = 0; i < list->count(); ++i) {
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), field.width())
        << shown(list->itemText(i));
  }
}

void expectFits(QWidget* control, const QString& caption) {
  EXPECT_LE(control->sizeHint().width(), control->width()) << shown(caption);
}

// Everything the window shows in words now: the buttons' captions as they
// stand, the lists, the strip's controls and its message, and the state
// names of every scenario, wrapped as the drawing wraps them.
void expectEverythingFits(FormView& view) {
  for (int i = 0; i < 3; ++i) expectFits(view.button(i), view.button(i)->text());
  expectEntriesFit(view.scenarioList());
  expectEntriesFit(view.speedList());
  expectFits(view.speedLabel(), view.speedLabel()->text());
  expectFits(view.longRunBox(), view.longRunBox()->text());

  QLabel* line = view.statusLine();
  const QStringList lines = line->text().split(QLatin1Char('\n'));
  EXPECT_LE(lines.size(), 2) << shown(line->text());
  for (const QString& part : lines) {
    EXPECT_LE(line->fontMetrics().horizontalAdvance(part), line->contentsRect().width())
        << shown(part);
  }

  for (const Scenario& scenario : kScenarios) {
    for (std::size_t state = 0; state < kStateCount; ++state) {
      if (scenario.stateNames[state].empty()) continue;
      const QString name = QString::fromStdString(_(scenario.stateNames[state]));
      const QRectF box = pixelRect(kNameLabels[state].box);
      const QFontMetricsF names(
          fittedFont(fontFor(kNameLabelFont), name, box.width(), box.height()));
      const QRectF used = names.boundingRect(QRectF(0, 0, box.width(), 1000),
                                             Qt::TextWordWrap | Qt::AlignHCenter, name);
      EXPECT_LE(used.width(), box.width()) << shown(name);
      EXPECT_LE(used.height(), box.height()) << shown(name);
    }
  }
}

class WindowLanguages : public ::testing::TestWithParam<std::string> {};

TEST_P(WindowLanguages, EveryCaptionFitsAndTheRunGoesOnAsInEnglish) {
  const std::string language = GetParam();
  QSettings().clear();
  setLanguage("en");
  constexpr int kScenario = 3;  // Conversation, four states
  Session session({5});
  FormView view(session);
  view.load();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.pickScenario(kScenario);
  view.setSpeed(runSpeedNamed("max").value());

  // Half the run in English, the rest in the language.
  bool reached = false;
  view.countTicks(5000, [&] { reached = true; });
  view.perform({Command::StartStop});
  ASSERT_TRUE(QTest::qWaitFor([&] { return reached; }, 60000));
  view.chooseLanguage(language);
  ASSERT_EQ(tessel::language(), language);
  // Remembered for the next start; the test language is no menu's choice.
  if (language != "en@stretch") {
    EXPECT_EQ(startLanguage(), language);
  }
  // A caption whose letters all went to others shows its own after it.
  EXPECT_TRUE(shown(view.button(1)->text().remove(QLatin1Char('&'))).starts_with(_("Stop")));
  EXPECT_EQ(shown(view.scenarioList()->currentText()), _(kScenarioListOrder[kScenario]));
  expectEverythingFits(view);
  view.perform({Command::PauseContinue});
  EXPECT_TRUE(shown(view.button(2)->text().remove(QLatin1Char('&'))).starts_with(_("Cont")));
  expectFits(view.button(2), view.button(2)->text());
  view.perform({Command::PauseContinue});
  reached = false;
  view.countTicks(15000, [&] { reached = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return reached; }, 60000));

  SimJob job;
  job.scenario = std::string(kScenarioListOrder[kScenario]);
  job.ticks = 20000;
  job.seed = 5;
  const SimOutcome outcome = runSimulation(job);
  ASSERT_TRUE(std::holds_alternative<SimReport>(outcome));
  const std::vector<StateView> rows = session.screen().states;
  const SimReport& report = std::get<SimReport>(outcome);
  ASSERT_EQ(rows.size(), report.states.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, _(report.states[i].name));
    EXPECT_EQ(rows[i].visits, std::to_string(report.states[i].visits));
  }

  // Every scenario's list entry, names and hint, and the window back in English.
  for (int i = 0; i < static_cast<int>(kScenarios.size()); ++i) {
    view.pickScenario(i);
    expectEverythingFits(view);
  }
  view.chooseLanguage("en");
  EXPECT_EQ(shown(view.button(0)->text()), "&One");
}

// Qt's own texts (its dialogs' buttons) follow the language chosen, and the
// menu's first entry hands the choice back to the system.
TEST(WindowLanguages, QtsOwnTextsFollowTheChoice) {
  QSettings().clear();
  Session session({5});
  FormView view(session);
  const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
  view.chooseLanguage("de");
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
  qputenv("LANGUAGE", "en");  // the system's language, whatever the caller's
  view.chooseLanguage("");
  EXPECT_EQ(tessel::language(), "en");
  EXPECT_EQ(startLanguage(), "en");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

// The letter Qt underlines in a caption ("&Cont" underlines C).
char underlined(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at < 0 || at + 1 >= text.size() ? char{0}
                                         : static_cast<char>(text.at(at + 1).toUpper().toLatin1());
}

class AltLetters : public ::testing::TestWithParam<std::string> {};

// In each language every control underlines the letter the command table
// gives it, and Alt with that letter reaches it: a button clicks, a list
// takes the focus, the long-run box toggles. The right-click menu's entries
// answer their own letters while it is open.
TEST_P(AltLetters, EachControlsLetterReachesIt) {
  QSettings().clear();
  Session session({5});
  FormView view(session);
  view.chooseLanguage(GetParam());
  view.load();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

  const auto press = [&view](char letter) {
    QTest::keyClick(&view, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
  };
  const auto focusedBy = [&](Command command, QWidget* list) {
    view.setFocus();
    press(altLetter(command, commandInfo({command}).caption, Surface{}));
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 2000))
        << _(commandInfo({command}).caption);
  };
  focusedBy(Command::ChooseScenario, view.scenarioList());
  focusedBy(Command::ChooseView, view.viewList());
  focusedBy(Command::ChooseSpeed, view.speedList());
  const char speed =
      altLetter(Command::ChooseSpeed, commandInfo({Command::ChooseSpeed}).caption, Surface{});
  EXPECT_EQ(underlined(view.speedLabel()->text()), speed);

  const char longRun = altLetter(Command::LongRun, "Long run", Surface{});
  EXPECT_EQ(underlined(view.longRunBox()->text()), longRun);
  const bool marks = view.longRunBox()->isChecked();
  press(longRun);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.longRunBox()->isChecked() != marks; }, 2000));

  // The buttons, in either caption: the first pass leaves Start and Pause
  // showing their others.
  const std::array<Command, 3> clicks{Command::One, Command::StartStop, Command::PauseContinue};
  for (const bool second : {false, true}) {
    for (int i = 0; i < 3; ++i) {
      QPushButton* button = view.button(i);
      const std::string caption = i == 0   ? "One"
                                  : i == 1 ? (second ? "Stop" : "Start")
                                           : (second ? "Cont" : "Pause");
      const char letter = altLetter(clicks[static_cast<std::size_t>(i)], caption, Surface{});
      ASSERT_EQ(underlined(button->text()), letter) << _(caption);
      QSignalSpy clicked(button, &QPushButton::clicked);
      press(letter);
      EXPECT_TRUE(QTest::qWaitFor([&clicked] { return !clicked.isEmpty(); }, 2000)) << _(caption);
    }
  }

  // The menu: each entry's letter, pressed while it is open, with a page
  // to link to, a state pointed at and a speed to step down from.
  Session::Setup linked(5);
  linked.surface.pageAddress = "https://example.org/index.html";
  Session pointed(linked);
  pointed.load();
  pointed.setSpeed(1);
  const PixelRect oval = pointed.screen().states.front().box;
  pointed.point({PointerAction::ContextMenu, PointerKind::Mouse, oval.left + 10, oval.top + 40, 0});
  const std::vector<MenuItem> items = pointed.screen().menu;
  QWidget window;
  std::vector<Action> performed;
  FormActions actions(
      window, pointed.surface(), [&performed](Action action) { performed.push_back(action); },
      [](Command, const std::string&) {});
  ASSERT_EQ(items.size(), 12U);
  for (const MenuItem& item : items) {
    ASSERT_TRUE(item.enabled) << item.text;
    const CommandInfo& command = commandInfo({item.command});
    QMenu menu;
    actions.fillMenu(menu, items);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    performed.clear();
    const char letter = menuLetter(command.action.command);
    QTest::keyClick(&menu, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')));
    if (!item.entries.empty()) {
      // A submenu opens.
      ASSERT_NE(menu.activeAction(), nullptr) << _(command.menuText);
      EXPECT_EQ(shown(menu.activeAction()->text().remove(QLatin1Char('&'))), _(command.menuText));
    } else {
      EXPECT_EQ(performed, std::vector<Action>{command.action}) << _(command.menuText);
    }
    menu.close();
  }
}

// Every language the program speaks, English first.
std::vector<std::string> spokenLanguages() {
  std::vector<std::string> spoken;
  for (const Language& language : languages()) spoken.emplace_back(language.code);
  return spoken;
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, AltLetters, ::testing::ValuesIn(spokenLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

// Every language the program lists but English, and the test language.
std::vector<std::string> checkedLanguages() {
  std::vector<std::string> checked;
  for (const Language& spoken : languages()) {
    if (spoken.code != "en") checked.emplace_back(spoken.code);
  }
  checked.emplace_back("en@stretch");
  return checked;
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, WindowLanguages, ::testing::ValuesIn(checkedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '@', '_');
                           return name;
                         });

}  // namespace
}  // namespace tessel

int main(int argc, char* argv[]) {
  return tessel::testing::runQtTests(argc, argv, "xcb");
}
