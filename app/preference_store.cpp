/*
 * Keeps the session's preferences in QSettings under each table entry's key, moving a value found
 * only under its former desktop key, and reads the page address setting with the address built
 * into the program as its fallback.
 */
#include "app/preference_store.h"

#include <QSettings>

#include "toolkit/text.h"

#ifndef TESSEL_PAGE_ADDRESS
#define TESSEL_PAGE_ADDRESS ""
#endif

namespace tessel {
namespace {

QString qKey(std::string_view key) {
  return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

Preferences storedPreferences() {
  QSettings settings;
  Preferences preferences;
  for (const PreferenceInfo& info : preferenceTable()) {
    const QString key = qKey(info.key);
    const QString former = qKey(info.formerDesktopKey);
    // The move runs only while the new key is absent, so a value already under the new key always
    // wins and the former key is removed once it has been copied.
    if (!settings.contains(key) && settings.contains(former)) {
      // Kept from now on as every front-end keeps it ("true" becomes "1").
      Preferences earlier;
      // The value goes through a scratch Preferences so that what is stored is what value() gives
      // back, not the raw former text.
      earlier.set(info.id, settings.value(former).toString().toStdString());
      settings.setValue(key, QString::fromStdString(earlier.value(info.id)));
      settings.remove(former);
    }
    if (settings.contains(key)) {
      preferences.set(info.id, settings.value(key).toString().toStdString());
    }
  }
  return preferences;
}

void storePreference(Preference preference, const std::string& value) {
  QSettings().setValue(qKey(preferenceInfo(preference).key), QString::fromStdString(value));
}

std::string startLanguage() {
  return chooseLanguage(std::nullopt, storedPreferences().language, systemLanguages()).code;
}

std::string pageAddress() {
  const QString configured = QSettings().value(QStringLiteral("link/pageAddress")).toString();
  // An empty setting counts as unset, so the built-in address is used.
  return configured.isEmpty() ? std::string(TESSEL_PAGE_ADDRESS) : configured.toStdString();
}

}  // namespace tessel
