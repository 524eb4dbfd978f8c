/*
 * Checks the QoBase helpers against fixed input and output pairs, mostly as tables with one loop
 * that prints the failing case. Some tests change state of the whole process: the TZ variable, the
 * persistent-data path, the debug switch. ZoneScope puts TZ back when it leaves scope, and the
 * debug test switches debug off at its end.
 */
#include "cashreward/qo_base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/wall_clock.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

TEST(QoBase, CentToStringWritesDollarsAndTwoDigitCents) {
  // The values sit at the edges: one-digit cents, amounts between -1 and 0 dollars whose sign
  // integer division would drop, and both ends of int.
  struct Case {
    int cent;
    const char* text;
  } cases[] = {{0, "0.00"},
               {5, "0.05"},
               {7, "0.07"},
               {100, "1.00"},
               {1234, "12.34"},
               {-5, "-0.05"},
               {-99, "-0.99"},
               {-150, "-1.50"},
               {2147483647, "21474836.47"},
               {-2147483647 - 1, "-21474836.48"}};
  for (auto& c : cases) EXPECT_EQ(QoBase::CentToString(c.cent), c.text) << c.cent;
}

TEST(QoBase, JudgeOpByOperatorName) {
  // Equal operands tell the inclusive names from the strict ones; "Equal" and "" show that an
  // unknown or differently cased name is false.
  struct Case {
    int ori;
    const char* op;
    int value;
    bool result;
  } cases[] = {{5, "lessThan", 5, true},  {6, "lessThan", 5, false}, {5, "moreThan", 5, true},
               {4, "moreThan", 5, false}, {5, "less", 5, false},     {4, "less", 5, true},
               {5, "more", 5, false},     {6, "more", 5, true},      {5, "equal", 5, true},
               {4, "equal", 5, false},    {5, "Equal", 5, false},    {5, "", 5, false}};
  for (auto& c : cases)
    EXPECT_EQ(QoBase::JudgeOp(c.ori, c.op, c.value), c.result) << c.ori << c.op << c.value;
}

TEST(QoBase, CheckEmailPattern) {
  // The last part may have 2 to 4 letters: .info passes, .c and .museum fail. The two long
  // addresses stand on either side of the 254 limit.
  struct Case {
    std::string email;
    bool ok;
  } cases[] = {{"a.b-c_d@example.com", true},
               {"x@mail.example.org", true},
               {"x@example.info", true},
               {"x@[10.0.0.1]", true},
               {"x@example", false},
               {"x@example.c", false},
               {"x@example.museum", false},
               {"x y@example.com", false},
               {"x@exa mple.com", false},
               {" x@example.com", false},
               {"@example.com", false},
               {"x@@example.com", false},
               {"x@example.com\n", false},
               {std::string(240, 'a') + "@example.com", true},    // 252 characters
               {std::string(243, 'a') + "@example.com", false}};  // 255 characters
  for (auto& c : cases) EXPECT_EQ(QoBase::CheckEmail(c.email), c.ok) << c.email;
}

// The zone is set through TZ (POSIX rules, no zone files needed).
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", tz, 1);
    // Makes the C library read the changed TZ.
    tzset();
  }
  ~ZoneScope() {
    // TZ unset and TZ empty are different settings, so an absent value is removed again, not set
    // to "".
    if (_old)
      setenv("TZ", _old->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

TEST(QoBase, TimestampAndZonePerZone) {
  const int64_t now = 4102444800;  // 2100-01-01T00:00:00Z: past 2038, so 64 bits are needed
  // POSIX counts TZ offsets west of UTC, so "CST-8" is UTC+8 and "EST5" is UTC-5. The half-hour
  // zone shows that the timestamp keeps the 1800 seconds the zone text drops.
  struct Case {
    const char* tz;
    int64_t timestamp;
    const char* zone;
    const char* date;  // local date of `now`
  } cases[] = {{"UTC0", now, "+0", "2100-01-01"},
               {"CST-8", now - 8 * 3600, "+8", "2100-01-01"},
               {"EST5", now + 5 * 3600, "-5", "2099-12-31"},
               {"IST-5:30", now - 5 * 3600 - 1800, "+5", "2100-01-01"}};
  for (auto& c : cases) {
    ZoneScope zone(c.tz);
    EXPECT_EQ(QoBase::ToTimestamp(now), c.timestamp) << c.tz;
    EXPECT_EQ(QoBase::GetTimeZone(), c.zone) << c.tz;
    EXPECT_EQ(QoBase::LocalDate(now), c.date) << c.tz;
  }
  EXPECT_EQ(QoBase::FromTimestamp(86400 + 61).ToIso(), "1970-01-02T00:01:01");
}

TEST(QoBase, Md5OfTheExactBytes) {
  EXPECT_EQ(QoBase::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(QoBase::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(QoBase::MD5("\xe4\xb8\xad"), "aed1dfbc31703955e64806b799b67645");  // one CJK character
  // One added space gives another digest, so a body must be signed in the exact form it is sent.
  EXPECT_NE(QoBase::MD5("{\"a\":1}"), QoBase::MD5("{\"a\": 1}"));
}

TEST(QoBase, JsonTextIsCompactAsciiInInsertionOrder) {
  nlohmann::ordered_json value;
  value["z"] = "a/b \"q\" \\ \b\f\n\r\t \x01 \x7f";
  value["a"] = "\xe4\xb8\xad \xf0\x9f\x98\x80";  // U+4E2D and a pair of surrogates
  value["n"] = -12;
  // Each of the two bad bytes becomes a U+FFFD of its own.
  value["bad"] = "\xff\xfe";  // not UTF-8
  EXPECT_EQ(
      QoBase::JsonText(value),
      R"({"z":"a/b \"q\" \\ \b\f\n\r\t \u0001 \u007f","a":"\u4e2d \ud83d\ude00","n":-12,"bad":"\ufffd\ufffd"})");
}

TEST(QoBase, SaveFileReplacesTheWholeFile) {
  testing_support::TempDir dir("qo");
  engine::SetPersistentDataPath(dir.Path());
  EXPECT_FALSE(QoBase::LoadFile("qo_config.dat"));
  ASSERT_TRUE(QoBase::SaveFile("qo_config.dat", std::string(500, 'x')));
  // The second text is shorter: writing over the old bytes in place would leave some of the 500 x
  // behind.
  ASSERT_TRUE(QoBase::SaveFile("qo_config.dat", "short"));
  EXPECT_EQ(QoBase::LoadFile("qo_config.dat"), "short");
  EXPECT_EQ(engine::ReadFile(dir / "qo_config.dat"), "short");
}

TEST(QoBase, DebugLinesOnlyWhileDebugIsOn) {
  engine::LogCapture log;
  QoBase::SetDebug(false);
  QoBase::Log("hidden");
  QoBase::SetDebug(true);
  QoBase::Log("qo:shown");
  QoBase::SetDebug(false);
  EXPECT_FALSE(log.Contains("hidden"));
  // Log puts its own "qo:" before the text, even when the text already starts with it.
  EXPECT_TRUE(log.Contains("qo:qo:shown"));
}

}  // namespace
}  // namespace tessary
