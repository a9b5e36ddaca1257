#pragma once

// The desktop's store: the preferences the session names, in the program's
// settings (QSettings) under the table's keys, a former key read once and
// then dropped; and the settings that are no preference a user picks in
// the window, such as the page address that links open.

#include <QString>
#include <string>

#include "window/preferences.h"

namespace tessel {

Preferences storedPreferences();
void storePreference(Preference preference, const std::string& value);

// The language to start in: the one stored, else the system's.
std::string startLanguage();

// Where the page is served from, for "Copy Link": the setting
// link/pageAddress, else the address the program was built with; empty
// where there is none, and then there is no link to copy.
std::string pageAddress();

}  // namespace tessel
