#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessel {

// Messages quote at most this many characters of what the user typed.
inline constexpr std::size_t kLongestQuotedText = 40;

// A name or a typed text, ready to stand inside a message, cut after
// `longest` characters (never inside one) with "..." added.
//
// A text that reads the same wherever it is shown stands in the quotation
// marks of the language spoken now: "Idle", „Idle“, « Idle », “Idle”.
// A text that could disguise the message, or that holds a quotation mark of
// its own, keeps one literal form in every language instead: in ASCII
// double quotes, with every character that mustBeEscaped names
// (toolkit/utf8.h: controls, line and paragraph separators, bidirectional
// controls) and every byte that is not part of valid UTF-8 shown as a
// visible escape. Characters below U+0080 and invalid bytes read \xHH
// ("\x1B"), the others \uHHHH ("\u202E"); a backslash reads "\\" and a
// double quote "\"", so that nothing typed can close the quotes or pass for
// an escape.
std::string quotedForDisplay(std::string_view text, std::size_t longest = kLongestQuotedText);

}  // namespace tessel
