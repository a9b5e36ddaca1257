/*
 * Swaps Qt's qtbase translator for one in the program's language, with at most one installed at a
 * time across calls.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "toolkit/text.h"

namespace tessel {

void useQtTranslations(const std::string& language) {
  // The static owns the installed translator, so a later call can remove it.
  static std::unique_ptr<QTranslator> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  // English and codes holding '@' load nothing and stay on Qt's built-in English.
  if (language == "en" || language.find('@') != std::string::npos) return;
  auto translator = std::make_unique<QTranslator>();
  // Only a translator that loaded is installed and kept.
  if (translator->load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
  }
}

}  // namespace tessel
