/*
 * Converts the window's screen, pointer requests and recorded canvas operations into ordered JSON
 * for the page's script, and reads the script's JSON back into a surface, pointer input,
 * preferences and string lists. controlJson and screenRestJson each build one half of a screen.
 * screenJson joins the halves with "controls" as the last key, while ScreenWriter::write puts
 * "controls" first and reuses each control's cached text. On the reading side, parsed turns
 * malformed text into an empty object, and take assigns a field only when it is present with the
 * matching JSON type, so every default or earlier value survives anything else.
 */
#include "web/page_json.h"

#include <array>

namespace tessel {
namespace {

// Indexed by the numeric value of a control's kind; .at throws std::out_of_range for any value
// past the sixth entry.
constexpr std::array<const char*, 6> kKinds{"button",    "list",  "text-box",
                                            "check-box", "label", "status"};

Json boxJson(const PixelRect& box) {
  return {box.left, box.top, box.width, box.height};
}

Json fontJson(const FontSpec& font) {
  return {{"pixels", fontPixels(font)}, {"weight", font.weight}, {"italic", font.italic}};
}

// A byte offset in UTF-8 text as a script counts it: in UTF-16 units.
int utf16Offset(const std::string& text, std::size_t bytes) {
  // npos marks a control with no underlined letter, which the page receives as -1.
  if (bytes == std::string::npos) return -1;
  int at = 0;
  for (const char c : std::string_view(text).substr(0, bytes)) {
    const auto byte = static_cast<unsigned char>(c);
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), and counts 2 for lead
    // bytes from 0xF0 up, whose four-byte characters need a surrogate pair. For example, "Ça" with
    // letterAt 2 counts C3 as 1 and skips 87, giving 1; a four-byte emoji before byte 4 gives 2.
    if ((byte & 0xC0U) != 0x80U) at += byte >= 0xF0U ? 2 : 1;
  }
  return at;
}

Json controlJson(const Control& control) {
  Json entries = Json::array();
  for (const ListEntry& entry : control.entries) {
    entries.push_back(Json::array({entry.text, entry.note, entry.value}));
  }
  // "box" is null for a control without a box, and "command" is "" when the control carries no
  // command; otherwise it is the name from the command table.
  return {{"name", controlName(control.id)},
          {"kind", kKinds.at(static_cast<std::size_t>(control.kind))},
          {"box", control.box ? boxJson(*control.box) : Json(nullptr)},
          {"font", fontJson(control.font)},
          {"text", control.text},
          {"at", utf16Offset(control.text, control.letterAt)},
          {"keys", control.keys},
          {"title", control.toolTip},
          {"label", control.name},
          {"description", control.description},
          {"visible", control.visible},
          {"enabled", control.enabled},
          {"checked", control.checked},
          {"marked", control.marked},
          {"entries", entries},
          {"picked", control.picked},
          {"command", control.command ? commandInfo({*control.command}).name : ""}};
}

// The Chances for the page's table: its head row, its rows (the long-run
// row last, where there is one), or the problem that leaves it empty.
Json chancesJson(const ChancesPicture& chances) {
  Json head = Json::array();
  Json rows = Json::array();
  // A table with a problem is sent as empty head and rows; "problem" is always sent, so the page
  // can show either form.
  if (chances.problem.empty()) {
    head.push_back(chances.cornerText);
    for (const std::string& name : chances.names) head.push_back(name);
    for (std::size_t row = 0; row < chances.cells.size(); ++row) {
      rows.push_back(Json::array({chances.names[row]}));
      for (const std::string& cell : chances.cells[row]) rows.back().push_back(cell);
    }
    if (!chances.longRun.empty()) {
      rows.push_back(Json::array({chances.longRunHead}));
      for (const std::string& share : chances.longRun) rows.back().push_back(share);
    }
  }
  return {{"head", head}, {"rows", rows}, {"problem", chances.problem}};
}

// Chooses the type check from the target type; a number accepts either integer or floating JSON
// and converts with get, and a mismatched or missing field leaves `into` untouched.
template <typename Value>
void take(const nlohmann::json& from, const char* name, Value& into) {
  const auto found = from.find(name);
  if (found == from.end()) return;
  if constexpr (std::is_same_v<Value, bool>) {
    if (found->is_boolean()) into = found->get<bool>();
  } else if constexpr (std::is_same_v<Value, std::string>) {
    if (found->is_string()) into = found->get<std::string>();
  } else {
    if (found->is_number()) into = found->get<Value>();
  }
}

nlohmann::json parsed(std::string_view json) {
  // With exceptions off, bad text gives a discarded value; an empty object in its place lets every
  // later find return end() instead of failing.
  nlohmann::json read = nlohmann::json::parse(json, nullptr, false);
  return read.is_discarded() ? nlohmann::json::object() : read;
}

// All but the controls.
Json screenRestJson(const Screen& screen) {
  Json states = Json::array();
  for (const StateView& state : screen.states) {
    states.push_back({{"state", state.state},
                      {"colour", state.colour},
                      {"name", state.name},
                      {"visits", state.visits},
                      {"share", state.share},
                      {"longRun", state.longRun},
                      {"token", state.tokenHere},
                      {"box", boxJson(state.box)}});
  }
  Json bars = Json::array();
  for (const BarView& bar : screen.bars) {
    bars.push_back({{"state", bar.state}, {"share", bar.share}, {"longRun", bar.longRun}});
  }
  return {{"stacked", screen.stacked},
          {"form", boxJson(screen.form)},
          {"states", states},
          {"bars", bars},
          {"view", static_cast<int>(screen.view)},
          {"history", screen.historySummary},
          {"chances", chancesJson(screen.chances)},
          {"timer", screen.timerPeriod},
          {"language", screen.language},
          {"languageChosen", screen.languageChosen},
          {"longestName", screen.longestName}};
}

}  // namespace

Json screenJson(const Screen& screen) {
  Json controls = Json::array();
  for (const Control& control : screen.controls) controls.push_back(controlJson(control));
  Json made = screenRestJson(screen);
  // ordered_json keeps insertion order, so "controls" comes after every key from screenRestJson.
  made["controls"] = std::move(controls);
  return made;
}

std::string ScreenWriter::write(const Screen& screen) {
  // Resizing keeps the cached entries for indices that still exist, and new slots start with empty
  // text.
  controls_.resize(screen.controls.size());
  texts_.resize(screen.controls.size());
  std::string text = R"({"controls":[)";
  for (std::size_t i = 0; i < screen.controls.size(); ++i) {
    // Empty text forces the first dump even when a default Control compares equal to the screen's
    // control.
    if (texts_[i].empty() || !(controls_[i] == screen.controls[i])) {
      controls_[i] = screen.controls[i];
      texts_[i] = controlJson(controls_[i]).dump();
    }
    if (i > 0) text += ',';
    text += texts_[i];
  }
  text += "],";
  // Drops the rest's opening brace, so its keys continue the same object after "controls";
  // `{"stacked":…}` becomes `"stacked":…}` after `],`. The rest always has keys, so the comma is
  // never followed by a bare `}`.
  text += std::string_view(screenRestJson(screen).dump()).substr(1);
  return text;
}

Json requestJson(const PointRequest& request) {
  static constexpr std::array<const char*, 4> kRequests{"", "name-editor", "rate-editor", "menu"};
  // None becomes JSON null, so the empty name at index 0 is never written.
  if (request.kind == PointRequest::Kind::None) return nullptr;
  return {{"kind", kRequests.at(static_cast<std::size_t>(request.kind))},
          {"state", request.state},
          {"rateBox", request.rateBox},
          {"box", boxJson(request.box)},
          {"font", fontJson(request.font)},
          {"text", request.text},
          {"label", request.label},
          {"longest", request.longest}};
}

Json operationsJson(const std::vector<RecordingCanvas::Operation>& operations) {
  using Kind = RecordingCanvas::Operation::Kind;
  static constexpr std::array<const char*, 4> kOperations{"ellipse", "line", "rect", "text"};
  Json made = Json::array();
  for (const RecordingCanvas::Operation& op : operations) {
    // Every item starts with the kind and four place numbers. Text inserts its string and font
    // before the colour, an ellipse appends border and width, and a line appends width and cap;
    // line and text end with the flag.
    Json item{kOperations.at(static_cast<std::size_t>(op.kind)), op.place[0], op.place[1],
              op.place[2], op.place[3]};
    if (op.kind == Kind::kText) item.insert(item.end(), {op.text, fontJson(op.font)});
    item.push_back(op.colour);
    if (op.kind == Kind::kEllipse) item.insert(item.end(), {op.border, op.width});
    if (op.kind == Kind::kLine) item.insert(item.end(), {op.width, static_cast<int>(op.cap)});
    if (op.kind == Kind::kLine || op.kind == Kind::kText) item.push_back(op.flag);
    made.push_back(std::move(item));
  }
  return made;
}

// Starts from the given surface, so only fields present in the JSON replace its values.
Surface readSurface(std::string_view json, Surface surface) {
  const nlohmann::json read = parsed(json);
  take(read, "width", surface.width);
  take(read, "height", surface.height);
  take(read, "scale", surface.scale);
  take(read, "coarse", surface.coarsePointer);
  take(read, "pageAddress", surface.pageAddress);
  return surface;
}

PointerInput readPointer(std::string_view json) {
  const nlohmann::json read = parsed(json);
  PointerInput input;
  std::string action;
  std::string kind;
  take(read, "action", action);
  take(read, "kind", kind);
  // Any action other than "double-click", including a missing one, reads as Release; any kind
  // other than "finger" reads as Mouse.
  input.action = action == "double-click" ? PointerAction::DoubleClick : PointerAction::Release;
  input.kind = kind == "finger" ? PointerKind::Finger : PointerKind::Mouse;
  take(read, "x", input.x);
  take(read, "y", input.y);
  take(read, "ms", input.milliseconds);
  return input;
}

Preferences readPreferences(std::string_view json) {
  const nlohmann::json read = parsed(json);
  Preferences preferences;
  for (const PreferenceInfo& info : preferenceTable()) {
    std::string value;
    take(read, std::string(info.key).c_str(), value);
    // set runs for every key present in the object, with "" when the value is not a string; an
    // absent key leaves the preference at its default.
    if (read.contains(std::string(info.key))) preferences.set(info.id, value);
  }
  return preferences;
}

std::vector<std::string> readStrings(std::string_view json) {
  std::vector<std::string> strings;
  const nlohmann::json read = parsed(json);
  // Non-array input, malformed text included, gives an empty list, and non-string items are
  // skipped.
  if (!read.is_array()) return strings;
  for (const nlohmann::json& item : read) {
    if (item.is_string()) strings.push_back(item.get<std::string>());
  }
  return strings;
}

}  // namespace tessel
