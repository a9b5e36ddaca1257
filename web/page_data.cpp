#include "web/page_data.h"

#include <algorithm>
#include <array>
#include <utility>

#include "chain/chain_file.h"
#include "display/arrangement.h"
#include "display/form_drawing.h"
#include "web/page_json.h"
#include "web/page_window.h"
#include "window/commands.h"
#include "window/preferences.h"
#include "window/run_speed.h"
#include "window/view_pictures.h"

namespace tessel {
namespace {

// The least size of a target a finger taps, in CSS pixels, as phones'
// guidelines ask for.
constexpr int kFingerTargetPixels = 44;

// The stacking rule as a CSS media query: a page that scrolls down stacks
// where it is no wider than kStackedWidthPerHeight of its height.
std::string stackedMedia() {
  return "(max-aspect-ratio: " + std::to_string(kStackedWidthPerHeight[0]) + "/" +
         std::to_string(kStackedWidthPerHeight[1]) + ")";
}

// The commands a page carries out itself, by name: each needs its handler
// in the page's script, which checks that it has one.
Json pageCommands(PageWindow& probe) {
  Json names = Json::array();
  for (const CommandInfo& command : commandTable()) {
    const bool reached = !command.keys.front().empty() || command.control != ControlPlace::None;
    if (!reached || !existsOn(command, probe.session().surface())) continue;
    const std::string name = command.name;
    if (command.action.command != Command::PickEntry &&
        probe.key(std::string(command.keys.front()), false) != "done" &&
        std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  }
  return names;
}

Json pageLayout(PageWindow& probe) {
  Json preferences = Json::array();
  for (const PreferenceInfo& info : preferenceTable()) {
    preferences.push_back(Json::array({info.key, info.formerPageKey}));
  }
  return {{"caption", kMainForm.caption},        {"smallestCaptionShare", kSmallestCaptionShare},
          {"fingerTarget", kFingerTargetPixels}, {"mostChainFileBytes", kMostChainFileBytes},
          {"stackedMedia", stackedMedia()},      {"preferences", preferences},
          {"pageCommands", pageCommands(probe)}};
}

}  // namespace

std::string pageTexts() {
  // Assigned one by one from tables: an initializer list this long makes
  // much more code in the page's core.
  constexpr std::array<std::pair<const char*, UiText>, 9> kUiTexts{{
      {"longRunName", UiText::LongRunName},
      {"nameEditor", UiText::NameEditor},
      {"fullScreenKeys", UiText::FullScreenKeys},
      {"toolsName", UiText::ToolsName},
      {"counts", UiText::CountsCaption},
      {"description", UiText::PageDescription},
      {"noScript", UiText::NoScript},
      {"cannotStart", UiText::CannotStart},
      {"roleDescription", UiText::RoleDescription},
  }};
  Json texts = Json::object();
  std::string tag(language());
  std::replace(tag.begin(), tag.end(), '_', '-');
  texts["caption"] = kMainForm.caption;
  texts["lang"] = tag.substr(0, tag.find('@'));
  for (const auto& [key, text] : kUiTexts) texts[key] = uiText(text);
  // TRANSLATORS: confirms a rate typed in the larger editor a tap on a rate box opens.
  texts["ok"] = _("OK");
  // TRANSLATORS: closes that editor and keeps the rate as it was.
  texts["cancel"] = _("Cancel");
  for (const UiText heading : {UiText::StateHeading, UiText::NameHeading, UiText::VisitsHeading,
                               UiText::ShareHeading, UiText::LongRunHeading}) {
    texts["headings"].push_back(uiText(heading));
  }
  for (const View view : kViews) texts["views"].push_back(viewLabel(view));
  return texts.dump();
}

std::string pageData() {
  // The page as it opens: a fresh visit, in English, 1280 by 800.
  PageWindow probe("index.html", "1", "{}", "[\"en\"]", R"({"width": 1280, "height": 800})");
  const std::string screen = probe.screen();
  return "{\"texts\": " + pageTexts() + ", \"layout\": " + pageLayout(probe).dump() +
         ", \"screen\": " + screen + "}";
}

}  // namespace tessel
