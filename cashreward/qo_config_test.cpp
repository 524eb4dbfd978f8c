/*
 * Checks what QoConfig::Parse accepts and refuses, and how the lookups on a parsed config fall
 * back. The string constants hold one valid member each; Data joins them and Reply wraps them into
 * a successful reply, so a case swaps a single member and leaves the rest valid. The tests share
 * the language name kept in QoBase.
 */
#include "cashreward/qo_config.h"

#include <gtest/gtest.h>

#include "cashreward/qo_base.h"
#include "tests/support/qo_test_server.h"

namespace tessary {
namespace {

// Takes the members of data without their outer braces and puts them behind code 0, the one code
// for which Parse goes on to read data.
std::string Reply(const std::string& data) { return R"({"state":{"code":0},"data":{)" + data + "}}"; }

// The item's value is text while the condition's param is a number. Parse insists on this
// difference, and cases below swap the two forms to see them refused.
const std::string kItems = R"("items":[{"name":"g0","value":"1000","item_conditions":[)"
                           R"({"name":"active_day","param":3,"text_id":"t1","op":"moreThan"}]}])";
const std::string kRules =
    R"("pop_rules":[{"name":"event_with_interval","style":"flying","pick_condition":"direct","param":"2","event":"LevelCard"}])";
const std::string kCash = R"("cash_rule":{"name":"cost_total","params":["0,0.5,1"]})";
const std::string kVersion = R"("global_config":{"config_version":"v9"})";

// The members are joined with commas here, but extra is appended as it is and must bring its own
// leading comma.
std::string Data(std::string items = kItems, std::string rules = kRules, std::string cash = kCash,
                 std::string version = kVersion, std::string extra = "") {
  return Reply(items + "," + rules + "," + cash + "," + version + extra);
}

TEST(QoConfig, ParsesAFullReply) {
  auto config =
      QoConfig::Parse(Data(kItems, kRules, kCash, kVersion, R"(,"text_map":{"t1":{"en":"Days","zh":"天"}})"));
  // ASSERT ends the test at once, which matters because the lines below dereference config. The
  // size checks guard the indexing in the same way.
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->IsOK());
  EXPECT_EQ(config->configVersion, "v9");
  ASSERT_EQ(config->items.size(), 1u);
  EXPECT_EQ(config->items[0].value, 1000);
  ASSERT_EQ(config->items[0].conditions.size(), 1u);
  EXPECT_EQ(config->items[0].conditions[0].value, 3);
  EXPECT_EQ(config->items[0].conditions[0].op, "moreThan");
  ASSERT_EQ(config->popRules.size(), 1u);
  EXPECT_EQ(config->popRules[0].style, PopStyle::flying);
  EXPECT_EQ(config->popRules[0].pickCondition, PickCondition::direct);
  EXPECT_EQ(config->popRules[0].eventName, "LevelCard");
  EXPECT_EQ(config->cashRule.rules, std::vector<std::string>{"0,0.5,1"});
  // The language is read at each GetText call and not at parse time, so one config gives different
  // answers as the name changes. The test leaves "en" set.
  QoBase::SetLanguageName("zh");
  EXPECT_EQ(config->textMap.GetText("t1"), "天");
  QoBase::SetLanguageName("fr");
  // "t1" has texts for "en" and "zh" only. A missing language gives the placeholder and doesn't
  // fall back to another language.
  EXPECT_EQ(config->textMap.GetText("t1"), "$name needs $");
  QoBase::SetLanguageName("en");
  EXPECT_EQ(config->textMap.GetText("t1"), "Days");
  EXPECT_EQ(config->textMap.GetText("none"), "$name needs $");
  // Keeps the sample reply of the test server in step with the parser.
  EXPECT_TRUE(QoConfig::Parse(testing_support::QoTestServer::SampleRules()));
}

// Each row states only whether Parse yields a value. A nonzero code counts as parsed, and so do
// unknown style and pick words. The numeric rows sit beyond the type limits: 18446744073709551615
// is 2^64 - 1, too big for the 64-bit code, and 4294967296 is 2^32, which would turn into 0 if cut
// to 32 bits.
TEST(QoConfig, ParseCases) {
  struct Case {
    const char* name;
    std::string json;
    bool parses;
  } cases[] = {
      {"code only", R"({"state":{"code":3}})", true},
      {"negative code", R"({"state":{"code":-1}})", true},
      {"no text_map", Data(), true},
      {"style and pick unknown",
       Data(kItems, R"("pop_rules":[{"name":"x","style":"odd","pick_condition":"odd","param":"1"}])"), true},
      {"empty lists", Data(R"("items":[])", R"("pop_rules":[])"), true},
      {"not json", "<html>", false},
      {"array", "[1,2]", false},
      {"empty", "", false},
      {"truncated", Data().substr(0, 40), false},
      {"invalid utf-8", Reply("\"items\":[\"\xff\"]"), false},
      {"no state", R"({"data":{}})", false},
      {"code as text", R"({"state":{"code":"0"}})", false},
      {"code with fraction", R"({"state":{"code":0.0}})", false},
      {"code too big", R"({"state":{"code":18446744073709551615}})", false},
      {"code 0 without data", R"({"state":{"code":0}})", false},
      {"value as number", Data(R"("items":[{"name":"g0","value":1000,"item_conditions":[]}])"), false},
      {"value with fraction", Data(R"("items":[{"name":"g0","value":"10.5","item_conditions":[]}])"), false},
      {"value empty", Data(R"("items":[{"name":"g0","value":"","item_conditions":[]}])"), false},
      {"condition param text",
       Data(
           R"("items":[{"name":"g0","value":"1","item_conditions":[{"name":"a","param":"3","text_id":"t","op":"equal"}]}])"),
       false},
      {"condition param beyond 32 bits",
       Data(
           R"("items":[{"name":"g0","value":"1","item_conditions":[{"name":"a","param":4294967296,"text_id":"t","op":"equal"}]}])"),
       false},
      {"no item_conditions", Data(R"("items":[{"name":"g0","value":"1"}])"), false},
      {"pop_rules object", Data(kItems, R"("pop_rules":{})"), false},
      {"param number",
       Data(kItems, R"("pop_rules":[{"name":"x","style":"direct","pick_condition":"ad","param":2}])"), false},
      {"event number",
       Data(kItems,
            R"("pop_rules":[{"name":"x","style":"direct","pick_condition":"ad","param":"2","event":1}])"),
       false},
      {"params not strings", Data(kItems, kRules, R"("cash_rule":{"name":"cost_total","params":[1]})"),
       false},
      {"version number", Data(kItems, kRules, kCash, R"("global_config":{"config_version":7})"), false},
      {"no global_config", Reply(kItems + "," + kRules + "," + kCash), false},
      {"text_map text not string", Data(kItems, kRules, kCash, kVersion, R"(,"text_map":{"t":{"en":1}})"),
       false},
  };
  // EXPECT lets the loop go on after a failure, and the streamed name tells which row failed.
  for (auto& c : cases) EXPECT_EQ(QoConfig::Parse(c.json).has_value(), c.parses) << c.name;
  // Here data is a string, which would be refused under code 0. That it parses shows that data
  // isn't looked at for a nonzero code.
  auto coded = QoConfig::Parse(R"({"state":{"code":3},"data":"ignored"})");
  ASSERT_TRUE(coded);
  EXPECT_EQ(coded->code, 3);
  EXPECT_FALSE(coded->IsOK());
  EXPECT_TRUE(coded->items.empty());
}

// With "g1" listed first, falling back to the first item can be told from falling back to "g0":
// index 3 gives 5 and not 7. The two "g0" items show that the earlier duplicate wins.
TEST(QoConfig, ItemByIndex) {
  auto config = QoConfig::Parse(Data(R"("items":[{"name":"g1","value":"5","item_conditions":[]},)"
                                     R"({"name":"g0","value":"7","item_conditions":[]},)"
                                     R"({"name":"g0","value":"9","item_conditions":[]}])"));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetQoItemByIndex(0)->value, 7);  // the first "g0"
  EXPECT_EQ(config->GetQoItemByIndex(1)->value, 5);
  EXPECT_EQ(config->GetQoItemByIndex(3)->value, 5);  // none: the first item
  // An empty list is valid, so Parse succeeds and the lookup has no first item to fall back on.
  // This is the one case that returns null.
  auto empty = QoConfig::Parse(Data(R"("items":[])"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetQoItemByIndex(0), nullptr);
}

}  // namespace
}  // namespace tessary
