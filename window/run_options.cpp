/*
 * Reads the run options that the demo, the simulator and the page share, from one table. The table
 * gives each option's name, grammar, bounds, value placeholder and, as bits, the front-ends that
 * read it. readRunOption parses one value by its grammar into an OptionValue, or returns a
 * translated refusal. readAddress applies it to a page address's name/value pairs and gathers each
 * refusal and each unknown name in RunSetup::problems. The other functions build messages with _
 * and fill, and pageLanguage picks the page's language from the address, a saved pick and the
 * browser's tags.
 */
#include "window/run_options.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "chain/scenarios.h"
#include "toolkit/numbers.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"
#include "window/run_speed.h"

namespace tessel {
namespace {

// Any limit equal to this value is the one limitText spells as 2^64-1 rather than as its twenty
// digits.
constexpr std::uint64_t kLargestSeed = std::numeric_limits<std::uint64_t>::max();

// The table's order is runOptionTable's order, and runOption and runOptionNamed search it
// linearly. least and most bound only WholeNumber, Decimal and Size values; the other grammars
// ignore them, and the flag refusal does not name them.
constexpr std::array<RunOption, 17> kRunOptions{{
    {RunOptionId::Help, "help", OptionGrammar::Flag, 0, 0, nullptr, kDemoReads | kSimReads},
    {RunOptionId::Version, "version", OptionGrammar::Flag, 0, 0, nullptr, kDemoReads | kSimReads},
    {RunOptionId::Screenshot, "screenshot", OptionGrammar::Text, 0, 0, "FILE", kDemoReads},
    {RunOptionId::Scenario, "scenario", OptionGrammar::Choice, 0, 0, "NAME",
     kDemoReads | kSimReads | kPageReads},
    {RunOptionId::Chain, "chain", OptionGrammar::Text, 0, 0, "FILE", kSimReads | kPageReads},
    {RunOptionId::Ticks, "ticks", OptionGrammar::WholeNumber, 0, kMostRunTicks, "N", kSimReads},
    {RunOptionId::CountSeconds, "count-seconds", OptionGrammar::Decimal, 0, kLongestCountSeconds,
     "S", kDemoReads},
    {RunOptionId::CountTicks, "count-ticks", OptionGrammar::WholeNumber, 1,
     static_cast<std::uint64_t>(kMostCountedTicks), "N", kDemoReads | kPageReads},
    {RunOptionId::Speed, "speed", OptionGrammar::Choice, 0, 0, "S", kDemoReads | kPageReads},
    {RunOptionId::Seed, "seed", OptionGrammar::WholeNumber, 0, kLargestSeed, "N",
     kDemoReads | kSimReads | kPageReads},
    {RunOptionId::Rate, "rate", OptionGrammar::Text, 0, 0, "I=TEXT", kSimReads},
    {RunOptionId::Format, "format", OptionGrammar::Choice, 0, 0, "F", kSimReads},
    {RunOptionId::TraceEvery, "trace-every", OptionGrammar::WholeNumber, 1, kMostRunTicks, "N",
     kSimReads},
    {RunOptionId::LongRun, "long-run", OptionGrammar::Flag, 0, 1, nullptr, kDemoReads | kPageReads},
    {RunOptionId::View, "view", OptionGrammar::Choice, 0, 0, "VIEW", kDemoReads | kPageReads},
    {RunOptionId::Size, "size", OptionGrammar::Size, 1, kLargestWindowSide, "WxH", kDemoReads},
    {RunOptionId::Language, "lang", OptionGrammar::Text, 0, 0, "LANGUAGE", kPageReads},
}};

}  // namespace

// Used only to spell a bound inside a refusal message.
std::string limitText(std::uint64_t limit) {
  return limit == kLargestSeed ? std::string("2^64-1") : std::to_string(limit);
}

// The digit check refuses signs, blanks and empty text before from_chars runs. from_chars then
// reports a value past 2^64-1 as an error, which is refused too. For example, '007' with bounds
// 1..10 gives 7, while '11' gives none.
std::optional<std::uint64_t> readWholeNumber(std::string_view text, std::uint64_t least,
                                             std::uint64_t most) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

namespace {

// Digits with at most one point among or after them: no sign, blank or
// exponent.
std::optional<double> plainDecimal(std::string_view text, double most) {
  // Splits at the first point. '2.5' gives whole '2' and fraction '5'; '3.' gives an empty
  // fraction, which passes; '.5' has an empty whole and is refused. A second point lands in the
  // fraction and fails the digit check.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(fraction)) return std::nullopt;
  // The shape is checked first, so readStrictNumber only ever sees unsigned digits with at most
  // one point. Anything it does not read as a number, or anything above most, is refused. least is
  // not applied here, and with no sign allowed the lowest value is 0.
  const StrictReading reading = readStrictNumber(text, NumberFormat{});
  if (reading.status != StrictStatus::Number || reading.value > most) return std::nullopt;
  return reading.value;
}

// Picks the template by the grammar's numeric value, so kRefusals must stay in OptionGrammar's
// order. .at throws if a grammar has no template. All five fields are handed to fill whatever the
// template names, and the offending text is quoted for display.
std::string refusal(const RunOption& option, std::string_view text, std::string_view spelled) {
  // By grammar, in OptionGrammar's order.
  constexpr std::array<const char*, 6> kRefusals{
      N_("{option} needs 0 or 1, not {value}"),
      N_("{option} needs a whole number from {least} to {most}, not {value}"),
      N_("{option} needs a number from {least} to {most}, not {value}"),
      N_("{option} needs one of {choices}, not {value}"),
      N_("{option} needs WxH, each from {least} to {most}, not {value}"),
      N_("{option} needs a file name"),
  };
  return fill(_(kRefusals.at(static_cast<std::size_t>(option.grammar))),
              {{"option", std::string(spelled)},
               {"least", limitText(option.least)},
               {"most", limitText(option.most)},
               {"choices", choicesText(option.id)},
               {"value", quotedForDisplay(text)}});
}

}  // namespace

const std::array<RunOption, 17>& runOptionTable() {
  return kRunOptions;
}

const RunOption& runOption(RunOptionId id) {
  for (const RunOption& option : kRunOptions) {
    if (option.id == id) return option;
  }
  // An id missing from the table falls back to the first entry, Help, rather than failing.
  return kRunOptions.front();
}

// Matches the table's bare names exactly, so callers pass a name without its leading dashes; any
// other name gives null.
const RunOption* runOptionNamed(std::string_view name) {
  for (const RunOption& option : kRunOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The index of a choice in this list is what readRunOption stores in OptionValue::choice, so
// callers decode choices in this order. Scenarios follow kScenarioListOrder and speeds follow
// kRunSpeeds. An option that is not a Choice gets an empty list.
std::vector<std::string> runOptionChoices(RunOptionId id) {
  std::vector<std::string> choices;
  if (id == RunOptionId::Scenario) {
    for (const std::string_view name : kScenarioListOrder) choices.emplace_back(name);
  } else if (id == RunOptionId::Speed) {
    for (const RunSpeed& speed : kRunSpeeds) choices.emplace_back(speed.name);
  } else if (id == RunOptionId::Format) {
    choices = {"text", "csv", "json"};
  } else if (id == RunOptionId::View) {
    choices = {"chart", "history", "chances"};
  }
  return choices;
}

std::string choicesText(RunOptionId id) {
  std::string text;
  for (const std::string& choice : runOptionChoices(id)) {
    if (!text.empty()) text += ", ";
    // Scenarios are listed translated and quoted; the other choices appear as the bare words the
    // option takes.
    text += id == RunOptionId::Scenario ? quotedForDisplay(_(choice)) : choice;
  }
  return text;
}

// Returns either the parsed value or a refusal. spelled is how the message names the option;
// readAddress passes the bare table name.
std::variant<OptionValue, std::string> readRunOption(RunOptionId id, std::string_view text,
                                                     std::string_view spelled) {
  const RunOption& option = runOption(id);
  OptionValue value;
  switch (option.grammar) {
    case OptionGrammar::Flag:
      // A flag's value must be exactly '0' or '1'; anything else, including an empty text, is
      // refused.
      if (text != "0" && text != "1") return refusal(option, text, spelled);
      value.whole = text == "1" ? 1 : 0;
      return value;
    case OptionGrammar::WholeNumber:
      if (const auto whole = readWholeNumber(text, option.least, option.most)) {
        value.whole = *whole;
        return value;
      }
      return refusal(option, text, spelled);
    case OptionGrammar::Decimal:
      if (const auto number = plainDecimal(text, static_cast<double>(option.most))) {
        value.number = *number;
        return value;
      }
      return refusal(option, text, spelled);
    case OptionGrammar::Choice: {
      // A scenario is named in English or in the language spoken.
      const std::vector<std::string> choices = runOptionChoices(id);
      for (std::size_t i = 0; i < choices.size(); ++i) {
        // The value is i, the index into runOptionChoices. A scenario matches by its English name
        // or by its translation, and the first matching index wins.
        if (choices[i] == text || (id == RunOptionId::Scenario && _(choices[i]) == text)) {
          value.choice = i;
          return value;
        }
      }
      return refusal(option, text, spelled);
    }
    case OptionGrammar::Size: {
      // Splits at the first 'x'. '800x600' gives 800 and 600, each checked against least..most.
      // With no 'x' the height is missing and the whole text is refused; '800x600x2' fails because
      // '600x2' is not all digits.
      const std::size_t x = text.find('x');
      const auto width = readWholeNumber(text.substr(0, x), option.least, option.most);
      const auto height = x == std::string_view::npos
                              ? std::nullopt
                              : readWholeNumber(text.substr(x + 1), option.least, option.most);
      if (!width || !height) return refusal(option, text, spelled);
      value.width = static_cast<int>(*width);
      value.height = static_cast<int>(*height);
      return value;
    }
    case OptionGrammar::Text:
      // Only the screenshot needs a non-empty text; an empty chain, rate or language value is
      // accepted as empty.
      if (text.empty() && id == RunOptionId::Screenshot) return refusal(option, text, spelled);
      value.text = text;
      return value;
  }
  return refusal(option, text, spelled);
}

// Each message below is translated with _ before fill substitutes its fields, so a translation may
// move the placeholders. What the user typed is quoted for display, while option spellings go in
// as given.
std::string unknownOption(std::string_view typed) {
  return fill(_("unknown option {option}"), {{"option", quotedForDisplay(typed)}});
}

std::string unexpectedArgument(std::string_view typed) {
  return fill(_("unexpected argument {argument}"), {{"argument", quotedForDisplay(typed)}});
}

std::string optionNeedsValue(std::string_view spelled) {
  return fill(_("{option} needs a value"), {{"option", std::string(spelled)}});
}

std::string optionGivenTwice(std::string_view spelled) {
  return fill(_("{option} is given more than once"), {{"option", std::string(spelled)}});
}

std::string optionsExclude(std::string_view spelled, std::string_view other) {
  return fill(_("{option} and {other} cannot go together"),
              {{"option", std::string(spelled)}, {"other", std::string(other)}});
}

std::string optionOnlyWith(std::string_view spelled, std::string_view needed) {
  return fill(_("{option} works only with {needed}"),
              {{"option", std::string(spelled)}, {"needed", std::string(needed)}});
}

// The command shown is quoted and never translated.
std::string demoTryHelp() {
  return fill(_("Try {command} for the options."),
              {{"command", quotedForDisplay("tessel-demo --help")}});
}

// An unreadable value or an unknown name adds a message to problems and leaves that field at its
// RunSetup default, so one bad parameter does not stop the rest. When a name appears twice, given
// finds the first occurrence, and later ones are read by no option.
RunSetup readAddress(std::span<const std::pair<std::string, std::string>> parameters) {
  RunSetup setup;
  const auto given = [&](RunOptionId id) -> const std::string* {
    for (const auto& [name, value] : parameters) {
      if (name == runOption(id).name) return &value;
    }
    return nullptr;
  };
  // Each option read with the grammar of the table, a refusal kept in turn.
  const auto read = [&](RunOptionId id) -> std::optional<OptionValue> {
    const std::string* text = given(id);
    if (text == nullptr) return std::nullopt;
    // The bare table name names the option in a refusal. In English, a bad seed reads 'seed needs
    // a whole number from 0 to 2^64-1, not …'.
    auto value = readRunOption(id, *text, runOption(id).name);
    if (auto* problem = std::get_if<std::string>(&value)) {
      setup.problems.push_back(std::move(*problem));
      return std::nullopt;
    }
    return std::get<OptionValue>(std::move(value));
  };

  // The seed is read first, so its refusal, if any, heads problems, ahead of the unknown names.
  if (const auto seed = read(RunOptionId::Seed)) setup.seed = seed->whole;
  // The address's names in the order its help has always listed them.
  constexpr std::array<RunOptionId, 8> kAddressOrder{
      RunOptionId::Scenario,   RunOptionId::Seed,  RunOptionId::Speed,    RunOptionId::LongRun,
      RunOptionId::CountTicks, RunOptionId::Chain, RunOptionId::Language, RunOptionId::View};
  // Builds the list for the unknown-name message from the table: 'scenario, seed, speed, long-run,
  // count-ticks, chain, lang, view'.
  std::string names;
  for (const RunOptionId id : kAddressOrder) {
    if (!names.empty()) names += ", ";
    names += runOption(id).name;
  }
  for (const auto& [name, value] : parameters) {
    const RunOption* option = runOptionNamed(name);
    // A name the table knows but the page does not read, such as ticks, is refused like an unknown
    // one. Each occurrence of a bad name adds its own problem.
    if (option == nullptr || (option->readers & kPageReads) == 0) {
      setup.problems.push_back(fill(_("{name} is not one of {names}"),
                                    {{"name", quotedForDisplay(name)}, {"names", names}}));
    }
  }
  // The remaining options are read in a fixed order, which is also the order their refusals join
  // problems.
  if (const auto longRun = read(RunOptionId::LongRun)) setup.longRun = longRun->whole == 1;
  if (const auto scenario = read(RunOptionId::Scenario)) setup.scenario = scenario->choice;
  if (const auto chain = read(RunOptionId::Chain)) setup.chain = chain->text;
  if (const auto language = read(RunOptionId::Language)) setup.language = language->text;
  if (const auto speed = read(RunOptionId::Speed)) setup.speed = speed->choice;
  if (const auto view = read(RunOptionId::View)) setup.view = view->choice;
  if (const auto ticks = read(RunOptionId::CountTicks)) {
    setup.countTicks = static_cast<long long>(ticks->whole);
  }
  return setup;
}

// Tries the address's language first, then the saved pick; the first one the program speaks
// becomes the code, with asked set. An address language that is not spoken is kept in refused,
// even when the saved pick then succeeds. A saved pick that fails is dropped without a record.
// When neither applies, the browser's tags decide.
PageLanguage pageLanguage(const RunSetup& address, std::string_view picked,
                          std::span<const std::string> browser) {
  PageLanguage chosen;
  // A result of 'en' counts only when the tag itself begins with 'en'. So 'en-GB' yields 'en',
  // while a tag that matchLanguage answers with 'en' only because it is not spoken yields none.
  const auto speaks = [](std::string_view tag) {
    const std::vector<std::string> one{std::string(tag)};
    const std::string match = matchLanguage(one);
    // "en" answers both English and a language not spoken.
    return match != "en" || tag.substr(0, 2) == "en" ? std::optional(match) : std::nullopt;
  };
  for (const std::optional<std::string>& tag :
       {address.language, std::optional<std::string>(picked)}) {
    // An absent or empty tag is skipped, so an empty saved pick means following the browser.
    if (!tag || tag->empty()) continue;
    if (const auto match = speaks(*tag)) {
      chosen.code = *match;
      chosen.asked = true;
      return chosen;
    }
    if (tag == address.language && !chosen.refused) chosen.refused = *tag;
  }
  chosen.code = matchLanguage(browser);
  return chosen;
}

// The problem text goes in unquoted, since it is already a complete message from readAddress's
// problems.
std::string addressNotUnderstood(std::string_view problem) {
  return fill(_("The page's address is not understood: {problem}."),
              {{"problem", std::string(problem)}});
}

}  // namespace tessel
