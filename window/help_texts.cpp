/*
 * Builds the command-line help of the demo window and the usage text of the simulator that runs
 * without a display, translating each text at call time. demoHelp gathers one help line per run
 * option into a CommandLineHelp, taking limits from runOption and choice lists from choicesText;
 * simUsage returns a single usage block. Each template is translated before fill runs, so a
 * translation keeps the {names} and the values go in afterwards.
 */
#include "window/help_texts.h"

#include "chain/scenarios.h"
#include "display/layout.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"
#include "window/run_speed.h"

namespace tessel {

// Every _() here runs on each call, so the help follows the language spoken when it is called.
CommandLineHelp demoHelp() {
  CommandLineHelp help;
  help.description =
      _("Tessel Demo: an interactive classroom demonstration of a chain that hops at random\n"
        "between up to four states. Without options it opens its window.");
  // The limits come from runOption's table through limitText rather than being written into the
  // texts, so a changed limit changes the help with it.
  const auto least = [](RunOptionId id) { return limitText(runOption(id).least); };
  const auto most = [](RunOptionId id) { return limitText(runOption(id).most); };
  // kButtons[1]'s caption, translated and passed through quotedForDisplay, fills {start} in both
  // counting options.
  const std::string start = quotedForDisplay(_(kButtons[1].caption));
  // Each pair ties a RunOptionId to its text; an option this list leaves out gets no text from
  // here.
  help.options = {
      {RunOptionId::Help, _("Show this text and exit.")},
      {RunOptionId::Version, _("Show the program's version and exit.")},
      {RunOptionId::Screenshot,
       _("Save a PNG picture of the window to FILE, and the same picture as SVG beside it, and "
         "exit, instead of waiting for the user.")},
      {RunOptionId::Scenario,
       fill(_("With --screenshot: pick the scenario NAME from the list first, one of {choices}."),
            {{"choices", choicesText(RunOptionId::Scenario)}})},
      {RunOptionId::CountSeconds,
       fill(_("With --screenshot: click {start} and let the chain run for S seconds ({least} to "
              "{most}) before the picture is taken."),
            {{"start", start},
             {"least", least(RunOptionId::CountSeconds)},
             {"most", most(RunOptionId::CountSeconds)}})},
      {RunOptionId::CountTicks,
       fill(_("With --screenshot: click {start} and count exactly N timer ticks ({least} to "
              "{most}) before the picture is taken; the counts then equal tessel-sim's for the "
              "same scenario, seed and ticks. Not with --count-seconds."),
            {{"start", start},
             {"least", least(RunOptionId::CountTicks)},
             {"most", most(RunOptionId::CountTicks)}})},
      {RunOptionId::Speed,
       fill(_("With --screenshot: run at speed S, one of {choices}: the ticks each timer event "
              "runs (the chain is the same at every speed)."),
            {{"choices", choicesText(RunOptionId::Speed)}})},
      {RunOptionId::Seed,
       fill(_("With --screenshot: seed the random numbers with N ({least} to {most}) instead of "
              "the clock, so that the picture repeats."),
            {{"least", least(RunOptionId::Seed)}, {"most", most(RunOptionId::Seed)}})},
      {RunOptionId::LongRun,
       _("With --screenshot: show the long-run marks on the chart, whatever the window last "
         "remembered.")},
      {RunOptionId::View,
       fill(_("With --screenshot: show VIEW in the chart's place, one of {choices}."),
            {{"choices", choicesText(RunOptionId::View)}})},
      {RunOptionId::Size,
       fill(_("With --screenshot: make the window W by H pixels (each {least} to {most}), the "
              "form scaled to fit, for example 1920x1080."),
            {{"least", least(RunOptionId::Size)}, {"most", most(RunOptionId::Size)}})},
  };
  // The file name and syntax are not wrapped in _(), so they read the same in every language,
  // unlike filesHelp.
  help.filesName = "FILE";
  help.filesHelp =
      _("Chain files (.tessel) to open into the scenario list; the last one is picked.");
  help.filesSyntax = "[FILE...]";
  return help;
}

std::string simUsage() {
  // Here {start} is translated but not passed through quotedForDisplay, while the default scenario
  // is. The tick limit and default come from kMostRunTicks and kDefaultRunTicks, so the text
  // follows them; the seed range and the rate boxes' 0 to 11 are written into the template itself.
  return fill(
      _("Usage: tessel-sim [OPTION]...\n"
        "Runs the demonstration's window logic without a display: selects the scenario,\n"
        "types the rates, clicks {start} and delivers N timer ticks, then prints the visit\n"
        "counts, resting ticks and chart shares of the states the scenario shows, with\n"
        "the long-run shares the chart settles to.\n"
        "\n"
        "Options:\n"
        "  --scenario NAME  the scenario to run (default {default_scenario}), one of\n"
        "                   {scenarios}\n"
        "  --chain FILE     open the chain in FILE (a .tessel document) and run it instead,\n"
        "                   exactly as the window runs it\n"
        "  --ticks N        timer ticks to deliver, 0 to {most_ticks} (default {default_ticks})\n"
        "  --seed N         random seed, 0 to 2^64-1 (default: from the clock; always printed)\n"
        "  --rate I=TEXT    type TEXT into rate box I (0 to 11) after the scenario sets its\n"
        "                   rates; may be repeated\n"
        "  --rate FROM->TO=TEXT\n"
        "                   the same for the rate from state FROM to state TO, by colour\n"
        "                   or by the scenario's or chain's name: --rate \"Bored->On Phone=2\"\n"
        "  --format F       text (default), csv or json\n"
        "  --trace-every N  instead of the report, write CSV: every N ticks each state's\n"
        "                   share so far, beside its long-run share\n"
        "  --chances        under the text report, the chances of one resting tick's step\n"
        "                   from each shown state to each (json always has them)\n"
        "  --help           show this text\n"
        "  --version        show the program's version\n"
        "Exit status: 0 on success, 1 when the window raised an error, 2 on a usage error.\n"),
      {{"default_scenario", quotedForDisplay(_(kScenarioListOrder[0]))},
       {"scenarios", choicesText(RunOptionId::Scenario)},
       {"start", _(kButtons[1].caption)},
       {"most_ticks", std::to_string(kMostRunTicks)},
       {"default_ticks", std::to_string(kDefaultRunTicks)}});
}

}  // namespace tessel
