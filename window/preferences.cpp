/*
 * Keeps the two user preferences, long-run marks and language, with a table of the keys each is
 * stored under, and picks the language to run in. Preferences::set accepts only values it can read
 * and otherwise keeps the old value. chooseLanguage tries the asked language, then the saved one,
 * then the platform's list, and reports an asked tag it could not use.
 */
#include "window/preferences.h"

#include <vector>

#include "toolkit/text.h"

namespace tessel {
namespace {

// preferenceInfo indexes this table by the enum's value, so the entries must stay in enum order.
constexpr std::array<PreferenceInfo, 2> kPreferences{{
    {Preference::LongRun, "preferences/long-run", "chart/longRunMarks", "tessel-demo.longRunMarks"},
    {Preference::Language, "preferences/language", "view/language", "tessel-demo.language"},
}};

}  // namespace

const std::array<PreferenceInfo, 2>& preferenceTable() {
  return kPreferences;
}

const PreferenceInfo& preferenceInfo(Preference preference) {
  return kPreferences.at(static_cast<std::size_t>(preference));
}

std::string Preferences::value(Preference preference) const {
  if (preference == Preference::LongRun) return longRun ? "1" : "0";
  return language;
}

void Preferences::set(Preference preference, std::string_view value) {
  if (preference == Preference::LongRun) {
    // The desktop's settings once kept it as "true" or "false".
    if (value == "1" || value == "true") longRun = true;
    if (value == "0" || value == "false") longRun = false;
    return;
  }
  if (value.empty()) {
    language.clear();
    return;
  }
  for (const Language& spoken : languages()) {
    // An unknown code leaves the language as it was.
    if (spoken.code == value) language = value;
  }
}

LanguageChoice chooseLanguage(const std::optional<std::string>& asked, std::string_view saved,
                              std::span<const std::string> platform) {
  LanguageChoice chosen;
  // A tag the program speaks, as matchLanguage reads it; "en" answers both
  // English and a language it does not speak.
  const auto speaks = [](std::string_view tag) -> std::optional<std::string> {
    const std::vector<std::string> one{std::string(tag)};
    std::string match = matchLanguage(one);
    // "en" is accepted only for tags starting with "en", so a tag it does not speak, such as "xx",
    // yields nothing and the next source is tried.
    if (match != "en" || tag.substr(0, 2) == "en") return match;
    return std::nullopt;
  };
  if (asked && !asked->empty()) {
    if (auto match = speaks(*asked)) return {std::move(*match), true, std::nullopt};
    // A refused ask is reported, and the saved language is tried next.
    chosen.refused = *asked;
  }
  if (!saved.empty()) {
    if (auto match = speaks(saved)) {
      chosen.code = std::move(*match);
      chosen.chosen = true;
      return chosen;
    }
  }
  chosen.code = matchLanguage(platform);
  return chosen;
}

}  // namespace tessel
