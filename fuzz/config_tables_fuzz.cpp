// The configuration tables: the same text read as each table of the package.
#include "data/config_table.h"
#include "data/daily_config.h"
#include "data/gift_config.h"
#include "data/shop_config.h"
#include "data/theme_config.h"
#include "fuzz/fuzz_support.h"

// Results are dropped because any text may be accepted or rejected; a run fails only if a parser
// crashes or trips a sanitizer. All four parses read the same uncopied view, valid only during
// this call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessary::fuzz::QuietLogs();
  const std::string_view text = tessary::fuzz::Bytes(data, size);
  (void)tessary::ConfigTable::Parse<tessary::ThemeConfig>(text, "ThemeConfig");
  (void)tessary::ConfigTable::Parse<tessary::ShopConfig>(text, "ShopConfig");
  (void)tessary::ConfigTable::Parse<tessary::GiftConfig>(text, "GiftConfig");
  (void)tessary::ConfigTable::Parse<tessary::DailyConfig>(text, "DailyConfig");
  return 0;
}
