// One frame of the page's timer as the page's script spends it: the window
// runs its ticks, then the page reads the screen description and the
// drawing of what changed. The parts apart show where a frame's time goes.

#include <benchmark/benchmark.h>

#include <string>

#include "web/page_window.h"

namespace tessel {
namespace {

// "Conversation" counting at x1, its first drawing made.
struct RunningPage {
  RunningPage() {
    page.press("start-stop-button");
    page.drawing(true);
  }
  PageWindow page{"file:///tessel-demo.html?scenario=Conversation&seed=1", "1", "{}", "[\"en\"]",
                  R"({"width": 1280, "height": 800, "scale": 1, "coarse": false})"};
};

void BM_PageFrame(benchmark::State& state) {
  RunningPage running;
  PageWindow& page = running.page;
  for (auto _ : state) {
    page.runFrame();
    benchmark::DoNotOptimize(page.screen());
    benchmark::DoNotOptimize(page.drawing(false));
  }
}
BENCHMARK(BM_PageFrame)->Unit(benchmark::kMicrosecond);

void BM_ScreenDescription(benchmark::State& state) {
  RunningPage running;
  PageWindow& page = running.page;
  for (auto _ : state) benchmark::DoNotOptimize(page.session().screen());
}
BENCHMARK(BM_ScreenDescription)->Unit(benchmark::kMicrosecond);

void BM_ScreenAsJson(benchmark::State& state) {
  RunningPage running;
  PageWindow& page = running.page;
  for (auto _ : state) benchmark::DoNotOptimize(page.screen());
}
BENCHMARK(BM_ScreenAsJson)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
