#pragma once
// A hand-written widget over a generated view (the sample icon package's badge), for the
// binding tests.
#include "ui/PkgSampleIcons/UI_Badge.h"

namespace tessary {

class SampleBadgeWidget : public PkgSampleIcons::UI_Badge {
 public:
  void OnConstruct() override {
    UI_Badge::OnConstruct();
    constructed = true;
  }
  bool constructed = false;
};

}  // namespace tessary
