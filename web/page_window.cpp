/*
 * Adapts the page script's calls, made in plain strings and JSON, to a Session, and returns its
 * answers as strings or JSON. The constructor reads the address as a lesson link twice: once to
 * seed the setup and once to apply the link after load. Key and press answers are "" for nothing,
 * "done", or a command name the page carries out itself. Picture and drawing record the session
 * onto a RecordingCanvas and serialize its operations.
 */
#include "web/page_window.h"

#include <utility>

#include "display/recording_canvas.h"
#include "web/page_json.h"
#include "window/lesson_link.h"

namespace tessel {
namespace {

// A page: a finger or a mouse, no right-click menu (its tools do that
// work), a page that scrolls down, and a browser that leaves full screen on
// Esc by itself. Its links open the page at its own address.
Surface pageSurface(const std::string& address, const std::string& surface) {
  Surface page;
  page.contextMenu = false;
  page.scrollsDown = true;
  page.leavesFullScreenOnEsc = true;
  // Cuts off the query and fragment, so "page.html?seed=3#c" becomes "page.html".
  page.pageAddress = address.substr(0, address.find_first_of("?#"));
  // The script's surface JSON goes on top of these defaults, so any width, height, scale, coarse
  // or pageAddress it holds wins.
  return readSurface(surface, page);
}

Session::Setup pageSetup(const RunSetup& link, const std::string& address,
                         const std::string& freshSeed, const std::string& stored,
                         const std::string& browser, const std::string& surface) {
  // A link seed of zero counts as no seed, and the digits in freshSeed are read instead.
  Session::Setup setup(link.seed ? link.seed : readWholeNumber(freshSeed, 0, UINT64_MAX));
  setup.surface = pageSurface(address, surface);
  setup.saved = readPreferences(stored);
  setup.languages = readStrings(browser);
  return setup;
}

std::optional<ControlId> controlNamed(const std::string& name) {
  // Linear search over every id by its name; an unknown name gives nullopt, which press turns into
  // "" and pick ignores.
  for (std::size_t id = 0; id < kControlCount; ++id) {
    if (name == controlName(static_cast<ControlId>(id))) return static_cast<ControlId>(id);
  }
  return std::nullopt;
}

// What the page hears back of a command: it was done, or the page's own.
std::string outcome(const std::optional<Command>& command) {
  // A command left for the page is named so the page can carry it out; none means the session
  // handled it.
  return command ? commandInfo({*command}).name : "done";
}

}  // namespace

PageWindow::PageWindow(const std::string& address, const std::string& freshSeed,
                       const std::string& stored, const std::string& browser,
                       const std::string& surface)
    : session_([&] {
        // The lambda builds the setup inside the member initializer, so session_ is constructed
        // from it directly.
        const RunSetup link = readLessonLink(address);
        return pageSetup(link, address, freshSeed, stored, browser, surface);
      }()) {
  session_.load();
  // The address is read again and applied after load; the first reading only fed the setup.
  session_.apply(readLessonLink(address), AtCount::Pause);
}

void PageWindow::setSurface(const std::string& surface) {
  // Starts from the session's current surface, so fields the JSON leaves out keep their values.
  session_.setSurface(readSurface(surface, session_.surface()));
}

void PageWindow::setCaptionWidths(double speedLabel, double longRun, double viewList) {
  session_.setCaptionWidths({speedLabel, longRun, viewList});
}

std::string PageWindow::key(const std::string& name, bool inRateBox) {
  const std::optional<Action> action =
      actionForKey(name, session_.surface(), inRateBox, session_.controls());
  if (!action) return {};
  // A performed action reports "done"; otherwise the page receives the action's command name, or
  // "done" when it has none.
  if (session_.perform(*action)) return "done";
  return outcome(action->command);
}

std::string PageWindow::press(const std::string& control) {
  const std::optional<ControlId> id = controlNamed(control);
  return id ? outcome(session_.press(*id)) : std::string();
}

void PageWindow::pick(const std::string& control, int entry) {
  if (const std::optional<ControlId> id = controlNamed(control)) session_.pick(*id, entry);
}

void PageWindow::typeRate(int box, const std::string& text) {
  session_.typeRate(box, text);
}

std::string PageWindow::point(const std::string& input) {
  // Kind None becomes JSON null, which dumps as the text "null".
  return requestJson(session_.point(readPointer(input))).dump();
}

void PageWindow::finishRename(bool keep, const std::string& name) {
  // When keep is false, nullopt is passed and `name` is ignored.
  session_.finishRename(keep ? std::optional(name) : std::nullopt);
}

bool PageWindow::runFrame() {
  return session_.runFrame().countReached;
}

void PageWindow::openFiles(const std::vector<std::string>& names,
                           const std::vector<std::string>& contents,
                           const std::vector<std::string>& problems) {
  std::vector<Document> documents;
  // The number of names sets the document count. A non-empty problem marks a document unreadable;
  // an empty problem counts as read. A name with neither a problem nor contents gets empty bytes.
  for (std::size_t i = 0; i < names.size(); ++i) {
    Document& document = documents.emplace_back();
    document.name = names[i];
    if (i < problems.size() && !problems[i].empty()) {
      document.unreadable = problems[i];
    } else if (i < contents.size()) {
      document.bytes = contents[i];
    }
  }
  session_.openDocuments(documents);
}

void PageWindow::openLinkedChain(const std::string& address) {
  // An address that carries no linked chain leaves the session as it is.
  if (const auto chain = readLessonLink(address).linkedChain) {
    session_.openLinkedChain(*chain, LinkPlace::Link);
  }
}

std::string PageWindow::save() {
  const std::optional<Session::ChainToSave> chain = session_.chainToSave();
  // The bare text "null" tells the page there is nothing to save.
  if (!chain) return "null";
  return Json{{"document", chain->document}, {"fileName", chain->fileName}}.dump();
}

void PageWindow::saved(const std::string& fileName) {
  session_.chainSaved(fileName);
}

std::string PageWindow::lessonLink() {
  return session_.lessonLink().value_or(std::string());
}

void PageWindow::linkCopied(bool copied, const std::string& link) {
  session_.linkCopied(copied, link);
}

std::string PageWindow::picture() const {
  RecordingCanvas canvas;
  session_.drawPicture(canvas);
  // Builds the whole screen JSON only to take the form's box for the picture.
  return Json{{"form", screenJson(session_.screen())["form"]},
              {"operations", operationsJson(canvas.operations())}}
      .dump();
}

std::string PageWindow::screen() const {
  // screen() is const; the writer is mutable so its cache can update here.
  return screenWriter_.write(session_.screen());
}

std::string PageWindow::drawing(bool whole) {
  const std::vector<PixelRect> changed = session_.takeRepaint(whole);
  // Nothing to repaint gives "null". Otherwise the whole drawing is recorded, and "region" lists
  // only the changed boxes in the same [left, top, width, height] form as boxJson.
  if (changed.empty()) return "null";
  RecordingCanvas canvas;
  session_.draw(canvas);
  Json region = Json::array();
  for (const PixelRect& box : changed) region.push_back({box.left, box.top, box.width, box.height});
  return Json{{"operations", operationsJson(canvas.operations())}, {"region", region}}.dump();
}

std::string PageWindow::takeChangedPreferences() {
  Json changed = Json::object();
  for (const Preference preference : session_.takeChangedPreferences()) {
    // Each changed preference is sent by its table key with its current value.
    changed[std::string(preferenceInfo(preference).key)] = session_.preferences().value(preference);
  }
  return changed.dump();
}

}  // namespace tessel
