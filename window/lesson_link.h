#pragma once

// A lesson link: an address of the page that opens a chain in a view, at a
// speed, with the long-run marks on or off, and in a language where one was
// picked, so that a teacher can hand out "this chain, in History, at x100"
// as one link. The choices go in the query, as the page's address takes
// them; the chain goes in the fragment, which no server is sent.
//
//   https://example.org/tessel/index.html?view=history&speed=100&long-run=1&lang=de#chain=%7B...%7D

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "chain/chain_file.h"
#include "display/views.h"
#include "window/run_options.h"

namespace tessel {

struct Lesson {
  Chain chain;
  View view = View::Chart;
  std::size_t speed = 0;  // by place in kRunSpeeds
  bool longRun = false;
  std::optional<std::string> language;  // a code, where the user picked one
};

// The link to the page at `pageAddress` (any query or fragment it has is
// dropped) that opens `lesson`.
std::string writeLessonLink(std::string_view pageAddress, const Lesson& lesson);

// What an address of the page asks for, its query read as readAddress reads
// it and its fragment's chain kept as the chain a link carries.
RunSetup readLessonLink(std::string_view address);

// A text with every byte but A-Z, a-z, 0-9 and - _ . ~ written as %HH, and
// the reverse ("+" reads as a blank, as a browser's form sends it; a "%"
// not followed by two hexadecimal digits stays as it is).
std::string percentEncoded(std::string_view text);
std::string percentDecoded(std::string_view text);

}  // namespace tessel
