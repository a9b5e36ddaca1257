/*
 * Turns Documents into chains or into one translated sentence, merges an opening's problems into
 * one strip message, copies the rate boxes into a chain before saving, and builds save file names
 * and messages. Every message names a file through fileNameOf and quotedForDisplay, and fills a
 * translated template with fill.
 */
#include "window/chain_documents.h"

#include <cmath>

#include "toolkit/quoted_text.h"
#include "toolkit/text.h"

namespace tessel {

std::string fileNameOf(std::string_view path) {
  // Only '/' separates parts: "a/b/c.tessel" gives "c.tessel", and a trailing slash gives "".
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::variant<Chain, std::string> loadChain(const Document& document) {
  const auto cannot = [&](const std::string& problem) {
    return fill(_("Cannot open {file}: {problem}"),
                {{"file", quotedForDisplay(fileNameOf(document.name))}, {"problem", problem}});
  };
  // A document marked unreadable is reported before its bytes are looked at; an empty reason gives
  // the shorter sentence.
  if (document.unreadable) {
    return cannot(document.unreadable->empty() ? _("it cannot be read.")
                                               : fill(_("it cannot be read ({reason})."),
                                                      {{"reason", *document.unreadable}}));
  }
  auto chain = readChain(document.bytes);
  // readChain's own problem text is wrapped in the same "Cannot open" sentence.
  if (const auto* problem = std::get_if<std::string>(&chain)) return cannot(*problem);
  return chain;
}

std::string openingProblems(const std::vector<std::string>& problems) {
  // No problems give "" and one gives itself; three give the first plus "(2 more files …)", with
  // _n choosing the plural from the count of the rest.
  if (problems.size() <= 1) return problems.empty() ? std::string() : problems.front();
  const std::size_t more = problems.size() - 1;
  return fill(_n("{problem} ({count} more file could not be opened either.)",
                 "{problem} ({count} more files could not be opened either.)", more),
              {{"problem", problems.front()}, {"count", std::to_string(more)}});
}

std::optional<std::string> takeRates(Chain& chain,
                                     const std::array<TextBox, kTransitionCount>& boxes,
                                     const NumberFormat& format) {
  const int shown = static_cast<int>(chain.states.size());
  for (int transition = 0; transition < kTransitionCount; ++transition) {
    const Transition& t = kTransitions[static_cast<std::size_t>(transition)];
    // Transitions that touch a state beyond the chain's states are skipped, so their boxes are not
    // checked.
    if (t.from >= shown || t.to >= shown) continue;
    const TextBox& box = boxes[static_cast<std::size_t>(t.rateBox)];
    const std::string from = quotedForDisplay(chain.states[static_cast<std::size_t>(t.from)]);
    const std::string to = quotedForDisplay(chain.states[static_cast<std::size_t>(t.to)]);
    const StrictReading reading = box.strictNumber(format);
    if (reading.status != StrictStatus::Number) {
      // A box holding only spaces or tabs gets the "empty" message instead of the "not a number"
      // one.
      if (box.text().find_first_not_of(" \t") == std::string::npos) {
        return fill(_("The rate from {from} to {to} is empty; the chain is not saved until it "
                      "holds one."),
                    {{"from", from}, {"to", to}});
      }
      return fill(_("The rate from {from} to {to} holds {text}, which is not a number; the chain "
                    "is not saved until it holds one."),
                  {{"from", from}, {"to", to}, {"text", quotedForDisplay(box.text())}});
    }
    if (std::fabs(reading.value) > kLargestChainRate) {
      return fill(_("The rate from {from} to {to} is above 1e305, too large to save."),
                  {{"from", from}, {"to", to}});
    }
    // A zero leaves the chain's rate as it was. The first failing transition returns at once, and
    // rates written before it stay in `chain`.
    if (reading.value != 0.0) chain.rates[static_cast<std::size_t>(transition)] = reading.value;
  }
  return std::nullopt;
}

std::string withChainExtension(std::string_view path) {
  const std::string name = fileNameOf(path);
  const std::size_t dot = name.find_last_of('.');
  // Only the file's own name is checked, so "runs.d/a" still gains the extension; a dot with
  // something after it, as in "a.b", counts as an extension, but "a." does not.
  if (dot != std::string::npos && dot + 1 < name.size()) return std::string(path);
  return std::string(path) + std::string(kChainFileExtension);
}

std::string savedMessage(std::string_view path) {
  return fill(_("Saved the chain as {file}."), {{"file", quotedForDisplay(fileNameOf(path))}});
}

std::string cannotSaveMessage(std::string_view path, std::string_view reason) {
  return fill(_("Cannot save {file}: {reason}."),
              {{"file", quotedForDisplay(fileNameOf(path))}, {"reason", std::string(reason)}});
}

}  // namespace tessel
