// The page's window (page_window.h) bound with embind for the page's
// script: every call passes on as it stands, but for the files, which come
// as JavaScript arrays.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "web/page_data.h"
#include "web/page_window.h"

namespace tessel {
namespace {

using emscripten::val;

// Reads a JavaScript array by its length property and converts each element with as<std::string>,
// keeping the page's order, so names and problems arrive as plain C++ strings.
std::vector<std::string> strings(const val& list) {
  std::vector<std::string> made;
  const auto count = list["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) made.push_back(list[i].as<std::string>());
  return made;
}

// Chain files as read: names, their bytes (Uint8Arrays), and why a file
// could not be read ("" where it was).
void openFiles(PageWindow& window, const val& names, const val& contents, const val& problems) {
  // Each Uint8Array in contents becomes one std::string of raw bytes, appended in order, so the
  // i-th entry stays paired by index with the i-th name and problem.
  std::vector<std::string> bytes;
  const auto count = contents["length"].as<unsigned>();
  for (unsigned i = 0; i < count; ++i) {
    // The typed array's values are copied into a byte vector first. The string is then built from
    // that iterator range, so zero bytes inside a file are kept rather than ending the text.
    const std::vector<std::uint8_t> read =
        emscripten::convertJSArrayToNumberVector<std::uint8_t>(contents[i]);
    bytes.emplace_back(read.begin(), read.end());
  }
  window.openFiles(strings(names), bytes, strings(problems));
}

}  // namespace
}  // namespace tessel

// Registers the names the page's script uses under the module name tessel: texts for pageTexts,
// and PageWindow with a constructor of five strings and its methods.
EMSCRIPTEN_BINDINGS(tessel) {
  using namespace emscripten;
  using tessel::PageWindow;
  function("texts", &tessel::pageTexts);
  class_<PageWindow>("PageWindow")
      .constructor<const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&>()
      .function("setSurface", &PageWindow::setSurface)
      .function("setCaptionWidths", &PageWindow::setCaptionWidths)
      .function("key", &PageWindow::key)
      .function("press", &PageWindow::press)
      .function("pick", &PageWindow::pick)
      .function("typeRate", &PageWindow::typeRate)
      .function("point", &PageWindow::point)
      .function("finishRename", &PageWindow::finishRename)
      .function("runFrame", &PageWindow::runFrame)
      .function("openFiles", &tessel::openFiles)
      .function("openLinkedChain", &PageWindow::openLinkedChain)
      .function("save", &PageWindow::save)
      .function("saved", &PageWindow::saved)
      .function("lessonLink", &PageWindow::lessonLink)
      .function("linkCopied", &PageWindow::linkCopied)
      .function("picture", &PageWindow::picture)
      .function("pictureName", &PageWindow::pictureName)
      .function("pictureSaved", &PageWindow::pictureSaved)
      .function("pictureCopied", &PageWindow::pictureCopied)
      .function("screen", &PageWindow::screen)
      .function("drawing", &PageWindow::drawing)
      .function("takeChangedPreferences", &PageWindow::takeChangedPreferences)
      .function("ticksRun", &PageWindow::ticksRun)
      .function("jumps", &PageWindow::jumps);
}
