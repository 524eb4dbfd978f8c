#include "cashreward/demo/qo_demo_rules.h"

namespace tessary {

// The parts are tied together by name: each text_id in a condition needs an entry in text_map, and
// a condition's name has to match the counter it measures, such as level_up. Number forms differ
// by section and have to be kept: param is a bare number in item_conditions but a quoted string in
// pop_rules, and value is quoted as well.
std::string QoDemoSampleRules() {
  return R"({"state":{"code":0},"data":{)"
         R"("items":[)"
         R"({"name":"g0","value":"100","item_conditions":[]},)"
         R"({"name":"g1","value":"500","item_conditions":[{"name":"level_up","param":5,"text_id":"t_levels","op":"moreThan"}]},)"
         R"({"name":"g2","value":"1000","item_conditions":[{"name":"active_day","param":3,"text_id":"t_days","op":"moreThan"},)"
         R"({"name":"get_cash_number","param":10,"text_id":"t_collects","op":"moreThan"}]},)"
         R"({"name":"g3","value":"2000","item_conditions":[{"name":"show_ad_number","param":10,"text_id":"t_ads","op":"moreThan"}]},)"
         R"({"name":"g4","value":"5000","item_conditions":[{"name":"mission_complete","param":20,"text_id":"t_missions","op":"moreThan"}]},)"
         R"({"name":"g5","value":"10000","item_conditions":[)"
         R"({"name":"level_up","param":50,"text_id":"t_levels","op":"moreThan"},)"
         R"({"name":"active_day","param":7,"text_id":"t_days","op":"moreThan"},)"
         R"({"name":"get_cash_number","param":40,"text_id":"t_collects","op":"moreThan"},)"
         R"({"name":"show_ad_number","param":20,"text_id":"t_ads","op":"moreThan"},)"
         R"({"name":"mission_complete","param":30,"text_id":"t_missions","op":"moreThan"}]}],)"
         R"("pop_rules":[)"
         R"({"name":"global_date_limit","style":"direct","pick_condition":"direct","param":"50"},)"
         R"({"name":"event_with_interval","style":"direct","pick_condition":"direct","param":"0","event":"level_up"},)"
         R"({"name":"event_with_rate","style":"direct","pick_condition":"ad","param":"100","event":"mission_complete"},)"
         R"({"name":"event_with_interval","style":"flying","pick_condition":"direct","param":"0","event":"LevelCard"},)"
         R"({"name":"event_with_interval","style":"direct","pick_condition":"ad","param":"0","event":"LEVEL_COMPLETE"},)"
         R"({"name":"event_with_rate","style":"levitate","pick_condition":"direct","param":"100","event":"PP_NEW_PLAYER"},)"
         R"({"name":"event_with_rate","style":"flying","pick_condition":"ad","param":"100","event":"AirDrop"},)"
         R"({"name":"event_with_interval","style":"direct","pick_condition":"direct","param":"0","event":"DAILY_REWARD"}],)"
         R"("cash_rule":{"name":"cost_total","params":["0,0.3,0.6","5,0.1,0.3","50,0.01,0.05"]},)"
         R"("text_map":{)"
         R"("t_levels":{"en":"Pass $ levels","zh":"\u901a\u8fc7 $ \u5173"},)"
         R"("t_days":{"en":"Play $ days","zh":"\u6e38\u73a9 $ \u5929"},)"
         R"("t_collects":{"en":"Collect $ times","zh":"\u9886\u53d6 $ \u6b21"},)"
         R"("t_ads":{"en":"Watch $ videos","zh":"\u89c2\u770b $ \u4e2a\u89c6\u9891"},)"
         R"("t_missions":{"en":"Finish $ missions","zh":"\u5b8c\u6210 $ \u4e2a\u4efb\u52a1"}},)"
         R"("global_config":{"config_version":"demo-1"}}})";
}

}  // namespace tessary
