/*
 * Turns the arguments into either a filled AppOptions or one error message for the user. A single
 * pass goes left to right and stops at the first problem, so half-filled options never reach the
 * caller. The argc/argv form drops the program name and hands the rest to the span form, which
 * does all the checking.
 */
#include "app/command_line.h"

#include <set>
#include <vector>

#include "engine/core/command_values.h"
#include "engine/core/wall_clock.h"

namespace tessary {

namespace {

CommandLine Fail(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string_view Usage() {
  return "usage: tessary [--headless] [--frames N] [--seed S] [--now ISO-TIME] [--input FILE]\n"
         "               [--screenshot FILE.png] [--frame-size WxH] [--data DIR] [--services FILE]\n"
         "  --headless         no window and no sound device; frames step by a fixed 1/60 s\n"
         "  --frames N         stop after N frames (N >= 0)\n"
         "  --seed S           seed of the random numbers (0 to 18446744073709551615)\n"
         "  --now ISO-TIME     fix the wall clock, e.g. 2026-12-26T10:15:00Z; it moves with the frames\n"
         "  --input FILE       scripted touches, keys and text by frame\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --frame-size WxH   pixels of the frame and the window's first size (default 540x960)\n"
         "  --data DIR         the player's data folder (default $XDG_DATA_HOME/tessary)\n"
         "  --services FILE    the remote endpoints (default services.json in the data folder;\n"
         "                     none: every remote feature is off)\n";
}

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  AppOptions options;
  // Holds views of the caller's text, not copies, which is enough because the set ends with this
  // call.
  std::set<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!arg.starts_with("--")) return Fail("unexpected argument \"" + std::string(arg) + "\"");
    // Only option names get this far, since a value is consumed together with its option. In
    // "--input --data" the second word is the file name and does not count as a use of --data.
    if (!seen.insert(arg).second) return Fail(std::string(arg) + " is given more than once");
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    static const std::set<std::string_view> kWithValue = {"--frames",     "--seed", "--now",      "--input",
                                                          "--screenshot", "--data", "--services", "--frame-size"};
    // Unknown names stop here, so the chain below has no final else. A new option that takes a
    // value needs an entry in this set and a branch below; with the entry alone it would be
    // accepted and ignored.
    if (!kWithValue.count(arg)) return Fail("unknown option " + std::string(arg));
    if (i + 1 >= args.size()) return Fail(std::string(arg) + " needs a value");
    const std::string_view value = args[++i];
    // An empty path in AppOptions means "not given", so --data "" would otherwise silently select
    // the default folder.
    if (value.empty()) return Fail(std::string(arg) + " needs a value");
    if (arg == "--frames") {
      int64_t frames = 0;
      // The variable's type sets the upper limit: frames must fit int64_t, while the seed below
      // may use all of uint64_t.
      if (!engine::ParseUnsigned(value, frames))
        return Fail("--frames takes a whole number >= 0, not \"" + std::string(value) + "\"");
      options.frames = frames;
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!engine::ParseUnsigned(value, seed))
        return Fail("--seed takes a whole number from 0 to 18446744073709551615, not \"" +
                    std::string(value) + "\"");
      options.seed = seed;
    } else if (arg == "--now") {
      auto millis = engine::ParseIsoTime(value);
      if (!millis)
        return Fail("--now takes a time like 2026-12-26 or 2026-12-26T10:15:00Z (ISO 8601, 1970 to 9999), not \"" +
                    std::string(value) + "\"");
      options.nowMillis = *millis;
    } else if (arg == "--input") {
      options.inputFile = std::string(value);
    } else if (arg == "--screenshot") {
      if (!engine::EndsWithPng(value))
        return Fail("--screenshot takes a file name ending in .png, not \"" + std::string(value) + "\"");
      options.screenshotFile = std::string(value);
    } else if (arg == "--frame-size") {
      // Writes straight into the options; on failure they are discarded whole, so the defaults
      // need no restoring.
      if (!engine::ParseFrameSize(value, options.frameWidth, options.frameHeight))
        return Fail("--frame-size takes WIDTHxHEIGHT in pixels, each from " + std::to_string(engine::kMinFrameSide) +
                    " to " + std::to_string(engine::kMaxFrameSide) + " (e.g. 1080x1920), not \"" + std::string(value) +
                    "\"");
    } else if (arg == "--data") {
      options.dataDir = std::string(value);
    } else if (arg == "--services") {
      options.servicesFile = std::string(value);
    }
  }
  return {std::move(options), {}};
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list, which parses to
  // the defaults.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(std::span<const std::string_view>(args));
}

}  // namespace tessary
