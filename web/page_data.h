#pragma once

// What the page's build writes into the page, from the core: the screen as
// it opens (every control in the default arrangement, in English), the
// texts that are no control's, and the page's constants; so that the page
// reads right before any script runs.

#include <string>

namespace tessel {

// {"texts": the texts no control owns, "layout": the page's constants,
// "screen": the opening screen (page_json.h)}.
std::string pageData();

// The texts no control owns, in the language spoken now: the tables'
// headings, the page's description and its words without a script.
std::string pageTexts();

}  // namespace tessel
