// The page's window, driven as the page's script drives it: started from
// an address and a store, pressed, picked and pointed at by name, read back
// as the JSON the page shows; and what the page's build writes in.

#include "web/page_window.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "web/page_data.h"
#include "web/page_json.h"
#include "window/lesson_link.h"

namespace tessel {
namespace {

using nlohmann::json;

constexpr const char* kPage = "https://example.org/tessel/index.html";
constexpr const char* kRoom = R"({"width": 1280, "height": 800, "scale": 1})";

json control(const PageWindow& window, const std::string& name) {
  const json screen = json::parse(window.screen());
  for (const json& shown : screen["controls"]) {
    if (shown["name"] == name) return shown;
  }
  return nullptr;
}

struct EnglishAfterwards {
  ~EnglishAfterwards() { setLanguage("en"); }
};

// A link made on the desktop (a session told the page's address) opens the
// same chain, view, speed and long run on the page, and leaves the page's
// saved preferences as they were.
TEST(PageWindow, OpensALessonLinkMadeOnTheDesktopWithoutTouchingItsPreferences) {
  const EnglishAfterwards english;
  Session::Setup desktop(3);
  desktop.surface.pageAddress = kPage;
  Session teacher(desktop);
  teacher.load();
  teacher.pickEntry(3);  // Conversation
  teacher.typeRate(0, "2.5");
  teacher.setView(View::Chances);
  teacher.setSpeed(5);
  teacher.setLongRun(true);
  const std::optional<std::string> link = teacher.lessonLink();
  ASSERT_TRUE(link.has_value());

  PageWindow page(*link, "7", R"({"preferences/long-run": "0", "preferences/language": "de"})",
                  R"(["fr"])", kRoom);
  const json screen = json::parse(page.screen());
  EXPECT_EQ(screen["view"], static_cast<int>(View::Chances));
  EXPECT_EQ(control(page, "speed-list")["picked"], 5);
  EXPECT_EQ(control(page, "long-run-box")["checked"], true);
  EXPECT_EQ(control(page, "rate-box-0")["text"], " 2.5") << "as the window writes a rate";
  EXPECT_EQ(control(page, "scenario-list")["entries"].size(), 6U) << "the chain opened";
  EXPECT_EQ(screen["language"], "de") << "the saved choice: the link picked none";
  EXPECT_EQ(page.takeChangedPreferences(), "{}");
  page.pick("language-list", 3);  // the languages, after the browser's: en, de, fr
  EXPECT_EQ(page.takeChangedPreferences(), R"({"preferences/language":"fr"})");
}

// Every control answers by its name: the core does what it can, and hands
// the page its own commands by the table's names.
TEST(PageWindow, ControlsKeysAndPointersAnswerByName) {
  const EnglishAfterwards english;
  PageWindow page(kPage, "5", "{}", R"(["en"])", kRoom);
  EXPECT_EQ(page.press("one-button"), "done");
  EXPECT_EQ(page.press("open-tool"), "open");
  EXPECT_EQ(page.press("copy-picture-tool"), "copy-picture");
  EXPECT_EQ(page.key("Ctrl+O", true), "open");
  EXPECT_EQ(page.key("Alt+V", false), "choose-view");
  EXPECT_EQ(page.key("Q", false), "");
  EXPECT_EQ(page.press("no-such-control"), "");
  page.pick("view-list", 1);
  EXPECT_EQ(json::parse(page.screen())["view"], 1);
  EXPECT_EQ(page.point(R"({"action": "release", "kind": "mouse", "x": 1, "y": 1, "ms": 5})"),
            "null");
  const json oval = json::parse(page.screen())["states"][0]["box"];
  const double x = oval[0].get<double>() + 20;
  const double y = oval[1].get<double>() + 40;
  const std::string tap = R"({"action": "release", "kind": "finger", "x": )" + std::to_string(x) +
                          R"(, "y": )" + std::to_string(y) + R"(, "ms": )";
  EXPECT_EQ(page.point(tap + "100}"), "null");
  const json editor = json::parse(page.point(tap + "300}"));
  EXPECT_EQ(editor["kind"], "name-editor");
  EXPECT_EQ(editor["longest"], 16);
  page.finishRename(true, "Idle");
  EXPECT_EQ(json::parse(page.screen())["states"][0]["name"], "Idle");
}

// Frame by frame the page reads the screen with the controls' texts kept
// from the frame before where a control did not change: every step reads
// as the screen written afresh.
TEST(PageWindow, TheScreenReadEveryFrameIsTheScreenAfresh) {
  const EnglishAfterwards english;
  PageWindow page(kPage, "5", "{}", R"(["en"])", kRoom);
  const auto same = [&page](const char* step) {
    EXPECT_EQ(json::parse(page.screen()), json::parse(screenJson(page.session().screen()).dump()))
        << step;
  };
  same("at the start");
  page.press("start-stop-button");
  for (int frame = 0; frame < 40; ++frame) page.runFrame();
  same("counting");
  page.typeRate(3, "x");
  same("a rate the window cannot read");
  page.pick("language-list", 2);
  same("in another language");
  page.pick("scenario-list", 4);
  same("another scenario");
}

// The page's build writes in the opening screen, the commands the page's
// script must handle, and the stacking rule as a media query.
TEST(PageData, HoldsTheOpeningScreenAndThePagesOwnCommands) {
  const json data = json::parse(pageData());
  EXPECT_EQ(data["layout"]["stackedMedia"], "(max-aspect-ratio: 1/1)");
  const json commands = data["layout"]["pageCommands"];
  for (const char* name : {"open", "save", "share", "save-picture", "copy-picture", "full-screen",
                           "choose-scenario", "choose-view", "choose-speed", "choose-language"}) {
    EXPECT_NE(std::find(commands.begin(), commands.end(), name), commands.end()) << name;
  }
  EXPECT_EQ(std::find(commands.begin(), commands.end(), "one"), commands.end());
  EXPECT_EQ(data["screen"]["controls"].size(), 28U);
  EXPECT_EQ(data["screen"]["stacked"], false);
}

}  // namespace
}  // namespace tessel
