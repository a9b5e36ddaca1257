// Prints, as JSON, what the desktop window's widgets show of each control
// the session describes: the text (without Qt's mnemonic marker), the
// letter Alt takes, the tooltip as plain text, the accessible name, and
// whether it is shown, enabled and checked; a list's entries and pick. The
// page's tests compare it with what the page's elements show in the same
// state and language.
//
//   window_dump LANGUAGE [COMMAND...]   the table's command names, in turn

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/control_widgets.h"
#include "app/form_view.h"
#include "tests/scripted_random.h"

namespace {

using Json = nlohmann::ordered_json;

std::string plain(const QString& text) {
  // The status line's tooltip is rich text, line by line.
  return Qt::mightBeRichText(text)
             ? QTextDocumentFragment::fromHtml(text).toPlainText().trimmed().toStdString()
             : text.toStdString();
}

// The text Qt shows and the letter it underlines.
std::pair<std::string, std::string> captionOf(QString text) {
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  std::string letter;
  if (at >= 0 && at + 1 < text.size()) letter = text.at(at + 1).toUpper().toLatin1();
  return {text.remove(QLatin1Char('&')).toStdString(), letter};
}

Json describe(QWidget* widget) {
  Json shown{{"toolTip", plain(widget->toolTip())},
             {"name", widget->accessibleName().toStdString()},
             {"visible", widget->isVisibleTo(widget->parentWidget())},
             {"enabled", widget->isEnabled()}};
  QString text;
  if (auto* button = qobject_cast<QPushButton*>(widget)) text = button->text();
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    text = box->text();
    shown["checked"] = box->isChecked();
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    text = label->textFormat() == Qt::PlainText
               ? label->text().replace(QLatin1Char('\n'), QLatin1Char(' '))
               : label->text();
  }
  if (auto* box = qobject_cast<QLineEdit*>(widget)) text = box->text();
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    Json entries = Json::array();
    for (int i = 0; i < list->count(); ++i) entries.push_back(list->itemText(i).toStdString());
    shown["entries"] = entries;
    shown["picked"] = list->currentIndex();
  }
  const auto [caption, letter] = qobject_cast<QLabel*>(widget) != nullptr &&
                                         static_cast<QLabel*>(widget)->textFormat() == Qt::PlainText
                                     ? std::pair{text.toStdString(), std::string()}
                                     : captionOf(text);
  shown["text"] = caption;
  shown["letter"] = letter;
  return shown;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Settings of its own, thrown away after.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QCoreApplication::setOrganizationName(QStringLiteral("tessel"));
  tessel::testing::FixedRandom random(0.0F);
  tessel::Session::Setup setup(1);
  tessel::Session session(setup, random);
  tessel::FormView view(session);
  view.load();
  view.chooseLanguage(argc > 1 ? argv[1] : "en");
  for (int i = 2; i < argc; ++i) {
    if (const auto command = tessel::commandNamed(argv[i])) view.perform({*command});
  }
  view.show();
  Json controls = Json::object();
  for (const tessel::Control& control : session.screen().controls) {
    QWidget* widget =
        view.findChild<QWidget*>(QString::fromLatin1(tessel::controlName(control.id)));
    if (widget != nullptr) controls[tessel::controlName(control.id)] = describe(widget);
  }
  std::puts(controls.dump().c_str());
  return 0;
}
