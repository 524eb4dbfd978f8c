/*
 * Checks which texts and paths give a configuration and which defaults absent entries keep. A
 * table of texts goes straight to ParseOrvexConfig; a good file, an address, a missing file and a
 * folder go through LoadOrvexConfig.
 */
#include "services/orvex/orvex_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

TEST(OrvexConfig, ReadsTheNameAndTheDebugSwitchAndRefusesWhatIsNotAConfiguration) {
  struct Case {
    const char* text;
    bool loaded;
    const char* gameName;
    bool debug;
    int bannerWidth;
  };
  const Case cases[] = {
      {R"({"gameName": "Tessary", "debug": true, "bannerWidth": 320})", true, "Tessary", true, 320},
      {R"({"gameName": "Tessary"})", true, "Tessary", false, -1},
      {R"({"gameName": 5, "debug": "yes"})", true, "", false, -1},  // wrong types read as absent
      {"{}", true, "", false, -1},
      {"", false, "", false, -1},
      {"[]", false, "", false, -1},
      {R"({"gameName": )", false, "", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto config = ParseOrvexConfig(c.text, "OrvexConfig.json");
    ASSERT_EQ(config.has_value(), c.loaded);
    // A refused text has no fields to compare, so the last three expectations in those rows are
    // not looked at.
    if (!config) continue;
    EXPECT_EQ(config->gameName, c.gameName);
    EXPECT_EQ(config->debug, c.debug);
    EXPECT_EQ(config->bannerWidth, c.bannerWidth);
  }
}

TEST(OrvexConfig, IsReadFromALocalFileOnly) {
  testing_support::TempDir dir;
  std::ofstream(dir / "OrvexConfig.json") << R"({"gameName": "Tessary"})";
  EXPECT_TRUE(LoadOrvexConfig(dir / "OrvexConfig.json").has_value());
  // Capturing starts after the good load. The address is refused before any parsing, so the
  // expected line has to come from the missing file or the folder.
  engine::LogCapture log;
  EXPECT_FALSE(LoadOrvexConfig("https://example.org/OrvexConfig.json").has_value());
  EXPECT_FALSE(LoadOrvexConfig(dir / "missing.json").has_value());
  EXPECT_FALSE(LoadOrvexConfig(dir.Path()).has_value());  // a folder
  EXPECT_TRUE(log.Contains("Orvex fail to read config file"));
}

}  // namespace
}  // namespace tessary
