#pragma once

// The choices a user makes that the program keeps for the next start, and
// the one rule for the language spoken. Each front-end stores the
// preferences in its own store (the desktop's settings, the page's local
// storage) under the same keys, and reads its former keys once.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessel {

enum class Preference { LongRun, Language };

struct PreferenceInfo {
  Preference id;
  std::string_view key;  // as every front-end stores it
  // Where the desktop and the page kept it before; read once, when the key
  // itself holds nothing, and then dropped.
  std::string_view formerDesktopKey;
  std::string_view formerPageKey;
};

const std::array<PreferenceInfo, 2>& preferenceTable();
const PreferenceInfo& preferenceInfo(Preference preference);

// The preferences' values, as stored: the long-run marks "1" or "0", the
// language by its code, "" to follow the platform's languages.
struct Preferences {
  bool longRun = false;
  std::string language;

  std::string value(Preference preference) const;
  // Takes a stored value; one that cannot be read leaves the preference as it is.
  void set(Preference preference, std::string_view value);

  bool operator==(const Preferences&) const = default;
};

// The language spoken: the one asked for (by a page's address or a link)
// where the program speaks it, else the one the user chose before, else the
// first of the platform's languages it speaks (a browser's tags, or the
// system's in gettext's order); English where none is. `chosen` tells
// whether the user (or the address) picked it, and `refused` holds a
// language asked for in vain.
struct LanguageChoice {
  std::string code;
  bool chosen = false;
  std::optional<std::string> refused;
};
LanguageChoice chooseLanguage(const std::optional<std::string>& asked, std::string_view saved,
                              std::span<const std::string> platform);

}  // namespace tessel
