// Checks the shipped configuration tables (content/tables) against what the game expects of
// them, and that the content build stages them where the game loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/config_table.h"
#include "data/daily_config.h"
#include "data/daily_data_controller.h"
#include "data/gift_config.h"
#include "data/global_entity.h"
#include "data/reward_entity.h"
#include "data/shop_config.h"
#include "data/theme_config.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// Reads from the source tree, not the built package. A missing file fails the test by name and
// then counts as empty text.
std::string SourceText(const std::string& name) {
  auto text = engine::ReadFile(testing_support::SourceDir() / "content" / "tables" / (name + ".json"));
  EXPECT_TRUE(text) << name;
  return text.value_or("");
}

// Parses a shipped table; a member of the wrong type fails the test.
template <class Table>
Table Shipped() {
  // Must exist before Parse runs, since wrong member types show up only in the log.
  engine::LogCapture log;
  Table table = ConfigTable::Parse<Table>(SourceText(Table::kResourceName), Table::kResourceName);
  // The streamed message is evaluated only when the check fails, so front() is called only when
  // there is a record.
  EXPECT_TRUE(log.Records().empty()) << Table::kResourceName << ": " << log.Records().front().text;
  EXPECT_FALSE(table.dataArray.empty()) << Table::kResourceName;
  return table;
}

// The result points into the table, which must outlive it; null marks an id without a row, and the
// loops below end on it.
const ThemeConfigData* Theme(const ThemeConfig& table, int32_t id) {
  for (const auto& row : table.dataArray) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The rows as plain JSON, for members such as palette that are checked in the file itself.
nlohmann::json RawRows(const std::string& name) { return nlohmann::json::parse(SourceText(name))["dataArray"]; }

TEST(ConfigTablesTest, EveryThemeTheGameNamesExists) {
  auto themes = Shipped<ThemeConfig>();
  std::set<int32_t> ids;
  // insert reports false for an id already in the set, which is how a duplicate is found.
  for (const auto& row : themes.dataArray) EXPECT_TRUE(ids.insert(row.id).second) << "theme " << row.id << " twice";

  struct Named {
    const char* what;
    int32_t first;
    int32_t count;
  };
  // Each entry is a run of consecutive ids: the start theme alone, four for the ladder, and one
  // for each month of a year.
  const Named named[] = {
      {"the first start's theme", GlobalEntity::CreateDefault().ShowThemeId, 1},
      {"the level ladder", RewardEntity::CreateDefault().NextRewardThemeId, 4},
      {"the monthly themes, one a month", DailyDataController::kFirstRewardThemeId, 12},
  };
  for (const auto& n : named) {
    for (int32_t id = n.first; id < n.first + n.count; ++id) EXPECT_TRUE(Theme(themes, id)) << n.what << ": " << id;
  }
  // The ladder is won in id order at growing level counts, and ends at the first missing id.
  int32_t lastCond = 0;
  // Runs on to the first missing id rather than stopping after four, so rungs added later are
  // checked as well.
  for (int32_t id = RewardEntity::CreateDefault().NextRewardThemeId; Theme(themes, id); ++id) {
    EXPECT_GT(Theme(themes, id)->unlockcond, lastCond) << id;
    EXPECT_NE(Theme(themes, id)->unlocktype, 2) << id;
    lastCond = Theme(themes, id)->unlockcond;
  }
  for (int32_t id = DailyDataController::kFirstRewardThemeId; Theme(themes, id); ++id) {
    EXPECT_EQ(Theme(themes, id)->unlocktype, 2) << "monthly theme " << id << " is listed before it is won";
  }
}

TEST(ConfigTablesTest, EveryResourceNumberOfAThemeNamesAnExistingLook) {
  auto themes = Shipped<ThemeConfig>();
  const auto raw = RawRows("ThemeConfig");
  // The loop pairs raw[i] with row i, so both views must have the same length and order.
  ASSERT_EQ(raw.size(), themes.dataArray.size());
  // Upper-case digits only, and regex_match needs the whole string to fit: "#A0B1C2" passes,
  // "#a0b1c2" does not.
  const std::regex colour("#[0-9A-F]{6}");
  for (size_t i = 0; i < themes.dataArray.size(); ++i) {
    const ThemeConfigData& row = themes.dataArray[i];
    const nlohmann::json& palette = raw[i]["palette"];
    ASSERT_TRUE(palette.is_object()) << row.id;
    for (const char* key : {"bgTop", "bgBottom", "tile", "pressed", "hint", "answer", "accent", "ink"}) {
      // The contains test has to come first, because reading a missing key of a const JSON object
      // is undefined.
      EXPECT_TRUE(palette.contains(key) && std::regex_match(palette[key].get<std::string>(), colour))
          << row.id << " " << key;
    }
    // A palette without a base reads as 0, which the range check below rejects.
    const int32_t base = palette.value("base", 0);
    const ThemeConfigData* look = Theme(themes, base);
    ASSERT_TRUE(look && base >= 1 && base <= 5) << row.id << " reuses palette " << base;
    EXPECT_FALSE(row.themename.empty()) << row.id;
    EXPECT_EQ(row.bgid, row.id);
    EXPECT_EQ(row.gamebgmid, base) << row.id << ": music of its palette";
    // Numbers are built from the id: theme 1002 has button colours 10021 and 10022, while its
    // tiles, on base 2 for example, use 21 to 24.
    EXPECT_EQ(row.btnnormalcolor, row.id * 10 + 1);
    EXPECT_EQ(row.btnpresscolor, row.id * 10 + 2);
    // Tiles are drawn once per palette.
    EXPECT_EQ((std::vector<int32_t>{row.blocknormalcolor, row.blockpresscolor, row.blocktipcolor, row.answercolor}),
              (std::vector<int32_t>{base * 10 + 1, base * 10 + 2, base * 10 + 3, base * 10 + 4}))
        << row.id;
    // A theme that borrows a palette must repeat its colours exactly, as the tiles are shared. The
    // accent is left out of the list, so it may differ.
    if (base != row.id) {
      for (const char* key : {"bgTop", "bgBottom", "tile", "pressed", "hint", "answer", "ink"}) {
        // The distance of look from the start of the array is its row index, which finds the same
        // theme in the raw rows.
        EXPECT_EQ(palette[key], raw[static_cast<size_t>(look - themes.dataArray.data())]["palette"][key])
            << row.id << " " << key;
      }
    }
  }
}

TEST(ConfigTablesTest, ShopHasEveryKindAndTheLimitedOfferItems) {
  auto shop = Shipped<ShopConfig>();
  std::set<int32_t> kinds, ids;
  std::set<std::string> products;
  for (const auto& row : shop.dataArray) {
    kinds.insert(row.shoptype);
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_TRUE(products.insert(row.androidid).second) << row.androidid;
    EXPECT_EQ(row.androidid, row.iosid);
    EXPECT_TRUE(row.defaultprice.starts_with("$")) << row.id;
    EXPECT_FALSE(row.name.empty() || row.discount.empty()) << row.id;
    // Holds in both directions: kind 2 must remove ads, and no other kind may.
    EXPECT_EQ(row.removeads == 1, row.shoptype == 2) << row.id;
    if (row.shoptype == 3) {
      // A smaller id would give a negative page.
      EXPECT_GE(row.id, 3) << "gift packs pick their picture page by id - 3";
    }
    // Removing ads is a purchase in itself; a row of another kind must contain some gold or at
    // least one prop.
    if (row.shoptype != 2) {
      EXPECT_GT(row.gold + row.prop1 + row.prop2 + row.prop3 + row.prop4, 0) << row.id;
    }
  }
  EXPECT_EQ(kinds, (std::set<int32_t>{1, 2, 3, 4}));
  // The limited-offer kinds are shop row ids.
  for (int32_t kind : {1, 15, 16, 17, 18}) {
    auto row = std::find_if(shop.dataArray.begin(), shop.dataArray.end(), [&](const auto& r) { return r.id == kind; });
    // Stops here when the row is absent, since the next check reads through the iterator.
    ASSERT_NE(row, shop.dataArray.end()) << kind;
    EXPECT_EQ(row->shoptype, 1) << kind;
  }
  EXPECT_EQ(shop.dataArray[0].id, 1) << "offer kind 1 sits at position 0";
}

TEST(ConfigTablesTest, GiftRowsCanBeDrawnAndRowZeroIsAFirstGift) {
  auto gifts = Shipped<GiftConfig>();
  EXPECT_EQ(gifts.dataArray[0].type, 100) << "the first gift is 200 of row 0's kind: coins";
  for (const auto& row : gifts.dataArray) {
    EXPECT_TRUE((std::set<int32_t>{1, 2, 3, 5, 100}).contains(row.type)) << row.id;
    // A row with no weight would have no chance in a weighted draw.
    EXPECT_GT(row.weight, 0) << row.id;
    EXPECT_GT(row.count, 0) << row.id;
  }
}

TEST(ConfigTablesTest, SevenWeekdaysSundayFirstWithPlayableKinds) {
  auto days = Shipped<DailyConfig>();
  // Has to stop the test, as the loop below indexes all seven rows.
  ASSERT_EQ(days.dataArray.size(), 7u);
  const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::set<int32_t> kinds;
  for (size_t i = 0; i < 7; ++i) {
    // The id equals the position, so Sunday is 0 and Saturday 6.
    EXPECT_EQ(days.dataArray[i].id, static_cast<int32_t>(i));
    EXPECT_EQ(days.dataArray[i].name, names[i]);
    kinds.insert(days.dataArray[i].type);
  }
  // Equality of the sets asks for two things: no kind outside 2, 3 and 4, and each of them on at
  // least one weekday.
  EXPECT_EQ(kinds, (std::set<int32_t>{2, 3, 4}));
}

TEST(ConfigTablesTest, TheBuiltPackageHoldsTheTables) {
  AssetBundleSystem assets(testing_support::BuildDir() / "StreamingAssets");
  assets.Initialize();
  ASSERT_TRUE(assets.IsReady()) << assets.InitializeError();
  engine::LogCapture log;
  // The packaged copy is compared with the source file, so a package staged from older tables
  // shows up as a difference; for themes only the number of rows is compared.
  EXPECT_EQ(ConfigTable::Load<ThemeConfig>(assets, "ThemeConfig").dataArray.size(),
            Shipped<ThemeConfig>().dataArray.size());
  EXPECT_EQ(ConfigTable::Load<ShopConfig>(assets, "ShopConfig").dataArray, Shipped<ShopConfig>().dataArray);
  EXPECT_EQ(ConfigTable::Load<GiftConfig>(assets, "GiftConfig").dataArray, Shipped<GiftConfig>().dataArray);
  EXPECT_EQ(ConfigTable::Load<DailyConfig>(assets, "DailyConfig").dataArray, Shipped<DailyConfig>().dataArray);
  EXPECT_EQ(assets.GetBundleName(ConfigTable::PathOf("ThemeConfig")), "config");
  // Load falls back to an empty table and only logs the reason, so the log is checked as well.
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "config table"));
}

}  // namespace
}  // namespace tessary
