/*
 * Turns the arguments into QoDemoOptions in a single pass, then applies the rules that involve
 * more than one option, and reads the secret file last. The first problem ends the parse with a
 * message for the caller, and nothing is printed here. The argc overload only drops the program
 * name and forwards, so both entry points keep the same rules.
 */
#include "cashreward/demo/qo_demo_command_line.h"

#include <set>
#include <vector>

#include "engine/core/command_values.h"
#include "engine/core/wall_clock.h"

namespace tessary {

namespace {

// The empty options value is what marks a failure; the text only explains it.
QoDemoCommandLine Fail(std::string error) { return {std::nullopt, false, std::move(error)}; }

}  // namespace

// The adjacent literals join into one string with static storage, so the returned view stays valid
// for the whole run.
std::string_view QoDemoUsage() {
  return "usage: qo_demo (--local-server | --server URL --secret-file FILE) [--data DIR]\n"
         "               [--headless] [--frames N] [--seed S] [--now ISO-TIME] [--input FILE]\n"
         "               [--screenshot FILE.png] [--frame-size WxH]\n"
         "  --local-server     run a stand-in cash-reward server on 127.0.0.1 with sample rules\n"
         "  --server URL       the cash-reward server (https, or http to 127.0.0.1)\n"
         "  --secret-file FILE the signing secret, in a file only its owner can read\n"
         "  --data DIR         the demo's state (default $XDG_DATA_HOME/tessary/qo_demo)\n"
         "  --headless         no window; frames step by a fixed 1/60 s\n"
         "  --frames N         stop after N frames\n"
         "  --input FILE       scripted touches, keys and text by frame\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --frame-size WxH   pixels of the frame (default 540x960)\n";
}

QoDemoCommandLine ParseQoDemoCommandLine(std::span<const std::string_view> args) {
  QoDemoOptions options;
  bool localServer = false;
  std::string secretFile;
  // Holds views into args, which outlives the set. Flags are recorded too, so a second --headless
  // is refused just like a second --frames.
  std::set<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!arg.starts_with("--")) return Fail("unexpected argument \"" + std::string(arg) + "\"");
    if (!seen.insert(arg).second) return Fail(std::string(arg) + " is given more than once");
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--local-server") {
      localServer = true;
      continue;
    }
    static const std::set<std::string_view> kWithValue = {"--frames",     "--seed",       "--now",
                                                          "--input",      "--screenshot", "--data",
                                                          "--frame-size", "--server",     "--secret-file"};
    // Checked before the value is looked for, so a misspelt option at the end of the line is
    // called unknown rather than short of a value.
    if (!kWithValue.count(arg)) return Fail("unknown option " + std::string(arg));
    if (i + 1 >= args.size()) return Fail(std::string(arg) + " needs a value");
    // Moving i on consumes the value, so it is not tested as an option itself: in "--frames -3"
    // the "-3" reaches the number check and is refused there.
    const std::string_view value = args[++i];
    if (value.empty()) return Fail(std::string(arg) + " needs a value");
    if (arg == "--frames") {
      int64_t frames = 0;
      if (!engine::ParseUnsigned(value, frames)) return Fail("--frames takes a whole number >= 0");
      // A limit of 0 is stored as a value and stays distinct from no limit, which leaves the
      // optional empty.
      options.frames = frames;
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!engine::ParseUnsigned(value, seed)) return Fail("--seed takes a whole number >= 0");
      options.seed = seed;
    } else if (arg == "--now") {
      auto millis = engine::ParseIsoTime(value);
      if (!millis) return Fail("--now takes a time like 2026-12-26T10:15:00Z");
      options.nowMillis = *millis;
    } else if (arg == "--input") {
      options.inputFile = std::string(value);
    } else if (arg == "--screenshot") {
      if (!engine::EndsWithPng(value))
        return Fail("--screenshot takes a file name ending in .png");
      options.screenshotFile = std::string(value);
    } else if (arg == "--frame-size") {
      if (!engine::ParseFrameSize(value, options.frameWidth, options.frameHeight))
        return Fail("--frame-size takes WIDTHxHEIGHT, each from 16 to 4096");
    } else if (arg == "--data") {
      options.dataDir = std::string(value);
    } else if (arg == "--server") {
      options.serverUrl = std::string(value);
    } else if (arg == "--secret-file") {
      secretFile = std::string(value);
    }
  }
  // These checks wait until all arguments are read, so the order of the options on the line does
  // not matter.
  if (localServer && (!options.serverUrl.empty() || !secretFile.empty()))
    return Fail("--local-server takes neither --server nor --secret-file");
  // The two sides differ when exactly one of the pair is given. With neither given the line is
  // still usable, and the server address stays empty.
  if (options.serverUrl.empty() != secretFile.empty()) return Fail("--server and --secret-file go together");
  if (!secretFile.empty()) {
    std::string problem;
    // Reached only after the other rules have passed, so a command line refused for another reason
    // does not open the file.
    std::optional<Secret> secret = ReadSecretFile(secretFile, &problem);
    if (!secret) return Fail("the secret file " + secretFile + " " + problem);
    options.secret = std::move(*secret);
  }
  return {std::move(options), localServer, {}};
}

QoDemoCommandLine ParseQoDemoCommandLine(int argc, const char* const* argv) {
  // The views point into argv without copying it, which is enough because the parser turns the
  // values it keeps into strings of its own. Starting at 1 skips the program name.
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseQoDemoCommandLine(std::span<const std::string_view>(args));
}

}  // namespace tessary
