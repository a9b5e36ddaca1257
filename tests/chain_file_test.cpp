/*
 * Tests reading and writing chain files through readChain and writeChain. A sample weather
 * document is read into a Chain, and rates are written and read back with their exact bits. Each
 * kind of malformed document is checked for its own message, and unknown fields are passed over.
 * States map to colours in list order: Blue, then Purple, then Green.
 */
#include "chain/chain_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/double_bits.h"

namespace tessel {
namespace {

// Three states and four of the six possible rates. Sunny->Rainy and Rainy->Cloudy are left out, so
// absent rates can be checked.
const char* const kWeather = R"({
  "format": "tessel-chain",
  "version": 1,
  "title": "Weather",
  "states": ["Sunny", "Cloudy", "Rainy"],
  "rates": {"Sunny->Cloudy": 2, "Cloudy->Rainy": 1.5, "Rainy->Sunny": 1, "Cloudy->Sunny": 0.5},
  "note": "Three kinds of day."
})";

// Records a non-fatal failure with the reader's message and returns a default Chain, so the test
// goes on to its other checks.
Chain readOrFail(std::string_view document) {
  auto read = readChain(document);
  if (const auto* problem = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << *problem;
    return {};
  }
  return std::get<Chain>(read);
}

// An absent rate reads as 0 here, so a check for absence must look at the optional itself.
double rateOf(const Chain& chain, int from, int to) {
  return chain.rates[static_cast<std::size_t>(transitionIndex(from, to).value())].value_or(0.0);
}

TEST(ChainFile, ReadsNamesInColourOrderAndRatesByTransition) {
  const Chain chain = readOrFail(kWeather);
  EXPECT_EQ(chain.title, "Weather");
  EXPECT_EQ(chain.states, (std::vector<std::string>{"Sunny", "Cloudy", "Rainy"}));
  EXPECT_EQ(rateOf(chain, kBlue, kPurple), 2.0);
  EXPECT_EQ(rateOf(chain, kPurple, kGreen), 1.5);
  EXPECT_EQ(rateOf(chain, kGreen, kBlue), 1.0);
  EXPECT_EQ(rateOf(chain, kPurple, kBlue), 0.5);
  EXPECT_FALSE(chain.rates[static_cast<std::size_t>(transitionIndex(kBlue, kGreen).value())])
      << "an absent rate";
  EXPECT_EQ(chain.note, "Three kinds of day.");
}

TEST(ChainFile, WritesWhatReadsBackBitForBit) {
  Chain chain = readOrFail(kWeather);
  // Values a careless writer would lose: the smallest subnormal, the smallest normal double,
  // negative zero, and fractions with no exact binary form.
  const std::vector<double> awkward{
      0.1,          1.0 / 3.0, 5e-324, 2.2250738585072014e-308, -0.0, -7.5, 9.999999999999999e304,
      123456789.125};
  // The transitions among Blue, Purple and Green.
  const std::array<std::size_t, 6> among{0, 1, 2, 3, 10, 11};
  // Eight values over six transitions, so i 6 and 7 wrap to transitions 0 and 1. Each pass keeps
  // the rates set before it, so the whole chain is compared after every change.
  for (std::size_t i = 0; i < awkward.size(); ++i) {
    const std::size_t transition = among[i % among.size()];
    chain.rates[transition] = awkward[i];
    const std::string written = writeChain(chain);
    const Chain back = readOrFail(written);
    // Bits are compared because EXPECT_EQ on doubles treats -0.0 as equal to 0.0. The
    // value_or(1.0) makes a dropped rate fail, since 1.0 is not among the values.
    EXPECT_EQ(bitsOf(back.rates[transition].value_or(1.0)), bitsOf(awkward[i])) << written;
    EXPECT_EQ(back, chain);
    EXPECT_EQ(writeChain(back), written);
  }
  EXPECT_TRUE(writeChain(readOrFail(kWeather))
                  .starts_with("{\n  \"format\": \"tessel-chain\",\n  \"version\": 1,\n"))
      << "the fields in the documented order";
}

// One document per message: each is refused, and the message says why.
TEST(ChainFile, RefusesEachKindOfBadDocumentWithItsOwnMessage) {
  // A valid format, version and title, so documents built by doc reach the checks on states and
  // rates.
  const std::string head = R"("format": "tessel-chain", "version": 1, "title": "T", )";
  const auto doc = [&](const std::string& rest) { return "{" + head + rest + "}"; };
  struct Bad {
    std::string document;
    std::string message;
  };
  // Messages are matched as substrings. 1e400 overflows a double, so it is refused as not JSON
  // rather than as too large. A document of spaces one byte over the limit must get the size
  // message, not a JSON one.
  const std::vector<Bad> cases{
      {"{\n  \"format\": \"tessel-chain\",\n  oops\n}", "not JSON: at line 3, column 3"},
      {"[1, 2]", "holds no JSON object"},
      {R"({"version": 1})", "no \"format\" field"},
      {R"({"format": 7})", "\"format\" must be a text"},
      {R"({"format": "other-thing", "version": 1})", "not a Tessel chain"},
      {R"({"format": "tessel-chain"})", "no \"version\" field"},
      {R"({"format": "tessel-chain", "version": "1"})", "\"version\" must be a whole number"},
      {R"({"format": "tessel-chain", "version": 2})", "version 2 of the chain format"},
      {R"({"format": "tessel-chain", "version": 1, "states": ["A", "B"], "rates": {}})",
       "no \"title\" field"},
      {R"({"format": "tessel-chain", "version": 1, "title": " ", "states": ["A", "B"]})",
       "\"title\" is empty"},
      {doc(R"("rates": {})"), "no \"states\" field"},
      {doc(R"("states": "A, B", "rates": {})"), "\"states\" must be a list of names"},
      {doc(R"("states": ["A"], "rates": {})"), "it has 1 state;"},
      {doc(R"("states": ["A", "B", "C", "D", "E"], "rates": {})"), "it has 5 states"},
      {doc(R"("states": ["A", 2], "rates": {})"), "\"states\" must be a list of names"},
      {doc(R"("states": ["A", ""], "rates": {})"), "a state's name is empty"},
      {doc(R"("states": ["Sunny", "sunny"], "rates": {})"), "two states are named"},
      {doc(R"("states": ["A", "abcdefghijklmnopq"], "rates": {})"), "longer than 16"},
      {doc(R"("states": ["A", "B->C"], "rates": {})"), "holds \"->\""},
      {doc(R"("states": ["A", "B\u0007"], "rates": {})"), "control character"},
      {doc(R"("states": ["A", "B"])"), "no \"rates\" field"},
      {doc(R"("states": ["A", "B"], "rates": [1])"), "\"rates\" must map"},
      {doc(R"("states": ["A", "B"], "rates": {"A->C": 1})"), "does not name two of its states"},
      {doc(R"("states": ["A", "B"], "rates": {"A->A": 1})"), "does not name two of its states"},
      {doc(R"("states": ["A", "B"], "rates": {"A->B": "fast"})"), "is not a number"},
      {doc(R"("states": ["A", "B"], "rates": {"A->B": true})"), "is not a number"},
      {doc(R"("states": ["A", "B"], "rates": {"A->B": 1e306})"), "too large"},
      {doc(R"("states": ["A", "B"], "rates": {"A->B": 1e400})"), "not JSON"},
      {doc(R"("states": ["A", "B"], "rates": {}, "note": 3)"), "\"note\" must be a text"},
      {std::string(kMostChainFileBytes + 1, ' '), "larger than 1 MiB"},
  };
  for (const Bad& bad : cases) {
    const auto read = readChain(bad.document);
    const auto* problem = std::get_if<std::string>(&read);
    // Asserted so that a wrongly accepted document ends the test before problem is dereferenced.
    ASSERT_NE(problem, nullptr) << bad.document;
    EXPECT_NE(problem->find(bad.message), std::string::npos)
        << bad.document << "\n  said: " << *problem << "\n  expected: " << bad.message;
  }
}

// The extra colour field is skipped; B->A is Purple to Blue, with rate 3.
TEST(ChainFile, IgnoresFieldsItDoesNotKnow) {
  const Chain chain = readOrFail(
      R"({"format": "tessel-chain", "version": 1, "title": "T", "states": ["A", "B"],
          "rates": {"B->A": 3}, "colour": "red"})");
  EXPECT_EQ(rateOf(chain, kPurple, kBlue), 3.0);
}

}  // namespace
}  // namespace tessel
