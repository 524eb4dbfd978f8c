/*
 * Exercises the span form of the parser with complete command lines, frame sizes on and just past
 * their limits, and a table of arguments it must refuse. Failures are recognised by part of the
 * error text, so rewording a message in the parser means changing the expectations here too.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tessary::CommandLine;

// The vector only has to live through the call: the parsed options keep their own copies of
// numbers and paths.
CommandLine Parse(std::vector<std::string_view> args) {
  return tessary::ParseCommandLine(std::span<const std::string_view>(args));
}

TEST(CommandLine, ReadsEveryOption) {
  // The seed is the largest uint64_t, 2^64 - 1, and the capital .PNG shows that the extension
  // check ignores case.
  CommandLine line = Parse({"--headless", "--frames", "120", "--seed", "18446744073709551615", "--now",
                            "2026-12-26T10:15:00Z", "--input", "touches.txt", "--screenshot", "out/last.PNG",
                            "--data", "/tmp/player", "--services", "/etc/tessary/services.json"});
  // ASSERT rather than EXPECT, because the next line dereferences the options.
  ASSERT_TRUE(line.options) << line.error;
  const tessary::AppOptions& o = *line.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  // 2026-12-26 is day 20813 after 1970-01-01: 20813 * 86400 s, plus 36900 s for 10:15, is
  // 1798280100 s, here in milliseconds.
  EXPECT_EQ(o.nowMillis, 1798280100000);
  EXPECT_EQ(o.inputFile, "touches.txt");
  EXPECT_EQ(o.screenshotFile, "out/last.PNG");
  EXPECT_EQ(o.dataDir, "/tmp/player");
  EXPECT_EQ(o.servicesFile, "/etc/tessary/services.json");

  CommandLine none = Parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->headless);
  EXPECT_FALSE(none.options->frames);
  EXPECT_TRUE(none.options->dataDir.empty());
  EXPECT_TRUE(none.options->servicesFile.empty());
  // Zero is a real limit, distinct from the empty optional that means "run until quit".
  EXPECT_EQ(Parse({"--frames", "0"}).options->frames, 0);
  EXPECT_EQ(none.options->frameWidth, 540);
  EXPECT_EQ(none.options->frameHeight, 960);
}

TEST(CommandLine, FrameSizesWithinBoundsAreTakenAndOthersRefused) {
  struct Accepted {
    std::string_view text;
    int width, height;
  };
  // Both limits, 16 and 4096, are themselves allowed. Leading zeros do not mean octal: 0800 is
  // 800.
  for (const Accepted& c : {Accepted{"540x960", 540, 960}, Accepted{"1080x1920", 1080, 1920},
                            Accepted{"16x16", 16, 16}, Accepted{"4096x4096", 4096, 4096},
                            Accepted{"0800x0600", 800, 600}}) {
    CommandLine line = Parse({"--frame-size", c.text});
    ASSERT_TRUE(line.options) << c.text << ": " << line.error;
    EXPECT_EQ(line.options->frameWidth, c.width) << c.text;
    EXPECT_EQ(line.options->frameHeight, c.height) << c.text;
  }
  // 15 and 4097 miss the limits by one, and 99999999999 does not fit an int. The others break the
  // form: signs, spaces, a capital X, a missing side or a third one.
  for (std::string_view bad : {"0x0", "0x960", "540x0", "15x960", "540x4097", "-540x960", "540x-960",
                               "+540x960", "99999999999x960", "540", "540X960", "540*960", "x960", "540x",
                               "540x960x2", "540 x 960", "5.5x960", "big", "540x960 "}) {
    CommandLine line = Parse({"--frame-size", bad});
    EXPECT_FALSE(line.options) << bad;
    // The parser builds this range from kMinFrameSide and kMaxFrameSide, so changing either
    // constant fails here.
    EXPECT_NE(line.error.find("--frame-size takes WIDTHxHEIGHT in pixels, each from 16 to 4096"), std::string::npos)
        << bad << ": " << line.error;
  }
  EXPECT_NE(Parse({"--frame-size"}).error.find("--frame-size needs a value"), std::string::npos);
}

TEST(CommandLine, RejectsBadArgumentsWithAMessage) {
  struct Case {
    std::vector<std::string_view> args;
    std::string says;
  };
  // Each case pairs arguments with a fragment of the expected message. The seed
  // 18446744073709551616 is one above the uint64_t maximum, and a bare ".png" is refused because
  // no name precedes the extension.
  const std::vector<Case> cases = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "--frames takes a whole number"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "12x"}, "--frames takes a whole number"},
      {{"--frames", "99999999999999999999"}, "--frames takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--now", "yesterday"}, "--now takes a time"},
      {{"--now", "2026-13-01"}, "--now takes a time"},
      {{"--now", "2026-12-26T-9:-9:-9Z"}, "--now takes a time"},
      {{"--now", "-999-01-01"}, "--now takes a time"},
      {{"--screenshot", "shot.bmp"}, "ending in .png"},
      {{"--screenshot", ".png"}, "ending in .png"},
      {{"--data", ""}, "--data needs a value"},
      {{"--services"}, "--services needs a value"},
      {{"--services", ""}, "--services needs a value"},
      {{"--services", "a.json", "--services", "b.json"}, "--services is given more than once"},
      {{"--window"}, "unknown option --window"},
      {{"--help"}, "unknown option --help"},
      {{"frames", "3"}, "unexpected argument \"frames\""},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"--frames", "1", "--frames", "2"}, "--frames is given more than once"},
  };
  for (const Case& c : cases) {
    CommandLine line = Parse(c.args);
    EXPECT_FALSE(line.options) << c.says;
    EXPECT_NE(line.error.find(c.says), std::string::npos) << "got: " << line.error;
  }
}

}  // namespace
