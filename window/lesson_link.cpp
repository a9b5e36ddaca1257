/*
 * Builds and reads lesson links. writeLessonLink drops any query or fragment from the page
 * address. It writes the view, speed, long-run flag and optional language as percent-encoded query
 * pairs, then puts the chain, written on one line, in a "chain" fragment pair. readLessonLink
 * splits an address at its first "#" and at the first "?" before that, hands the query pairs to
 * readAddress and keeps the fragment's chain in the setup. pairsOf and percentDecoded serve the
 * reading side, and percentEncoded serves the writing side.
 */
#include "window/lesson_link.h"

#include <array>
#include <utility>
#include <vector>

#include "window/run_speed.h"

namespace tessel {
namespace {

// Gives the value of one hexadecimal digit in either case, or -1 so the decoder can leave a
// malformed escape as written.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The name=value pairs of a query or a fragment, decoded.
std::vector<std::pair<std::string, std::string>> pairsOf(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!text.empty()) {
    // Pairs are split at "&", and a pair with no "=" gets an empty value; empty pairs are skipped,
    // so "a=1&&b" gives (a,"1") and (b,"").
    const std::size_t end = std::min(text.find('&'), text.size());
    const std::string_view pair = text.substr(0, end);
    if (!pair.empty()) {
      const std::size_t equals = std::min(pair.find('='), pair.size());
      pairs.emplace_back(percentDecoded(pair.substr(0, equals)),
                         percentDecoded(pair.substr(std::min(equals + 1, pair.size()))));
    }
    // Steps past the "&"; the clamp lets the last piece empty the view and end the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return pairs;
}

}  // namespace

std::string percentEncoded(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      // Writes the high nibble then the low one, so a blank (0x20) becomes "%20".
      encoded += kHex[byte >> 4U];
      encoded += kHex[byte & 15U];
    }
  }
  return encoded;
}

std::string percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "+" is turned into a blank before escapes are read, so only "%2B" yields a literal plus.
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      // Example: "%41" gives 4*16+1 = 65, which is "A", and i then skips the two digits.
      decoded += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::string writeLessonLink(std::string_view pageAddress, const Lesson& lesson) {
  const std::string_view page = pageAddress.substr(0, pageAddress.find_first_of("?#"));
  const std::vector<std::string> views = runOptionChoices(RunOptionId::View);
  std::string link(page);
  // at throws std::out_of_range for a view or speed outside its table rather than writing a link
  // that cannot be read back.
  link += "?view=" + percentEncoded(views.at(static_cast<std::size_t>(lesson.view)));
  link += "&speed=" + percentEncoded(kRunSpeeds.at(lesson.speed).name);
  link += std::string("&long-run=") + (lesson.longRun ? "1" : "0");
  if (lesson.language) link += "&lang=" + percentEncoded(*lesson.language);
  link += "#chain=" + percentEncoded(writeChain(lesson.chain, ChainLayout::OneLine));
  return link;
}

RunSetup readLessonLink(std::string_view address) {
  const std::size_t hash = std::min(address.find('#'), address.size());
  const std::string_view beforeHash = address.substr(0, hash);
  const std::size_t question = beforeHash.find('?');
  RunSetup setup = readAddress(pairsOf(
      question == std::string_view::npos ? std::string_view{} : beforeHash.substr(question + 1)));
  // Each non-empty "chain" value replaces the one before, so the last one wins; with no "#" the
  // fragment is empty.
  for (auto& [name, value] : pairsOf(address.substr(std::min(hash + 1, address.size())))) {
    if (name == "chain" && !value.empty()) setup.linkedChain = std::move(value);
  }
  return setup;
}

}  // namespace tessel
