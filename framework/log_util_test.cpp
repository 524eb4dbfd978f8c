/*
 * Checks which messages pass the level filter and the exact tagged text they produce, then the bit
 * operations behind it and the language look-up's handling of plain and absent ids. The filter is
 * process-wide, so the first test has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/lan_system.h"
#include "framework/log_util.h"

using namespace tessary;

TEST(LogUtil, FilterAndColourTags) {
  engine::LogCapture capture;
  LogUtil::Level = LogLevel::INFO | LogLevel::ERROR;  // 10
  LogUtil::Verbose("v");
  LogUtil::Info("i");
  LogUtil::Warning("w");
  LogUtil::Error("e");
  LogUtil::Info("Board", "ctx");
  // 10 is 2 + 8, so Verbose (1) and Warning (4) are dropped, leaving two Info lines and one Error.
  ASSERT_EQ(capture.Records().size(), 3u);
  EXPECT_EQ(capture.Records()[0].text, "<color=#00ff00>i</color>");
  EXPECT_EQ(capture.Records()[1].text, "<color=#FFD700>e</color>");
  EXPECT_EQ(capture.Records()[1].channel, engine::LogChannel::Error);
  EXPECT_EQ(capture.Records()[2].text, "<color=#00FF00>ctx</color>");
  EXPECT_EQ(capture.Records()[2].context, "Board");
  capture.Clear();
  LogUtil::Level = LogLevel(0);
  LogUtil::Error("nothing");
  EXPECT_TRUE(capture.Records().empty());
  // 15 is the starting value with all four bits, put back for tests that run later in this
  // process.
  LogUtil::Level = LogLevel(15);
}

TEST(LogLevelExtend, FlagOperations) {
  EXPECT_TRUE(LogLevelExtend::Equal(LogLevel::VERBOSE | LogLevel::INFO, LogLevel::INFO));
  EXPECT_FALSE(LogLevelExtend::Equal(LogLevel::INFO, LogLevel::INFO | LogLevel::WARN));
  // 4 & 0 equals 0, so an empty set counts as contained in any level.
  EXPECT_TRUE(LogLevelExtend::Equal(LogLevel::WARN, LogLevel(0)));
  LogLevel level = LogLevel::INFO;
  LogLevelExtend::Add(level, LogLevel::INFO);
  EXPECT_EQ(level, LogLevel::INFO);
  LogLevelExtend::Remove(level, LogLevel::WARN);
  EXPECT_EQ(level, LogLevel::INFO);
  LogLevelExtend::Add(level, LogLevel::WARN);
  LogLevelExtend::Remove(level, LogLevel::INFO);
  EXPECT_EQ(level, LogLevel::WARN);
}

TEST(LanSystem, TextIdsPassThrough) {
  LanSystem lan;
  EXPECT_EQ(lan.GetLan(std::string("CHAPTER")), "CHAPTER");
  EXPECT_EQ(lan.GetLan(std::optional<std::string>()), std::nullopt);
}
