#include "toolkit/quoted_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "toolkit/text.h"
#include "toolkit/utf8.h"

namespace tessel {
namespace {

void appendEscape(std::string& out, const char* format, unsigned value) {
  std::array<char, 12> escape{};
  std::snprintf(escape.data(), escape.size(), format, value);
  out += escape.data();
}

// The quotation marks of the languages spoken, and the backslash: a text
// that holds one could seem to close its quotes, or to hold an escape.
bool quotesOrEscapes(char32_t c) {
  static constexpr std::array<char32_t, 10> kMarks{U'"',      U'\\',     U'\u201C', U'\u201D',
                                                   U'\u201E', U'\u201F', U'\u00AB', U'\u00BB',
                                                   U'\u2039', U'\u203A'};
  return std::find(kMarks.begin(), kMarks.end(), c) != kMarks.end();
}

bool needsLiteralForm(std::string_view text) {
  while (!text.empty()) {
    const std::optional<Utf8Character> character = firstCharacter(text);
    if (!character || mustBeEscaped(character->codePoint) ||
        quotesOrEscapes(character->codePoint)) {
      return true;
    }
    text.remove_prefix(character->length);
  }
  return false;
}

// The text as it stands, cut after `longest` characters.
std::string cut(std::string_view text, std::size_t longest) {
  std::string out;
  for (std::size_t shown = 0; !text.empty(); ++shown) {
    if (shown == longest) return out + "...";
    const std::size_t length = firstCharacter(text)->length;
    out += text.substr(0, length);
    text.remove_prefix(length);
  }
  return out;
}

std::string literalForm(std::string_view text, std::size_t longest) {
  std::string out = "\"";
  std::size_t shown = 0;
  while (!text.empty()) {
    if (shown == longest) {
      out += "...";
      break;
    }
    const std::optional<Utf8Character> character = firstCharacter(text);
    if (!character) {
      appendEscape(out, "\\x%02X", static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
    } else {
      const char32_t c = character->codePoint;
      if (c == '\\' || c == '"') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (!mustBeEscaped(c)) {
        out += text.substr(0, character->length);
      } else if (c < 0x80) {
        appendEscape(out, "\\x%02X", static_cast<unsigned>(c));
      } else {
        appendEscape(out, "\\u%04X", static_cast<unsigned>(c));
      }
      text.remove_prefix(character->length);
    }
    ++shown;
  }
  return out + "\"";
}

}  // namespace

std::string quotedForDisplay(std::string_view text, std::size_t longest) {
  if (needsLiteralForm(text)) return literalForm(text, longest);
  // TRANSLATORS: a name or a typed text inside a sentence, in the quotation
  // marks your language prints: „{text}“, « {text} » (with no-break spaces),
  // «{text}», “{text}”.
  return fill(_("\"{text}\""), {{"text", cut(text, longest)}});
}

}  // namespace tessel
