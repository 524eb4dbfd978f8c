#pragma once
// The daily calendar's data record.
#include "framework/ui_types.h"

namespace tessary {

struct DailyData : IUIData {
  // Opened right after a completed daily puzzle whose star has not landed on the slider yet.
  bool IsResultShow = false;

  explicit DailyData(bool isResultShow) : IsResultShow(isResultShow) {}
};

}  // namespace tessary
