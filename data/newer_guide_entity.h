#pragma once
// Tutorial flags: one document, Id 1.
#include <cstdint>

#include "engine/store/fields.h"

namespace tessary {

struct NewerGuideEntity {
  static constexpr const char* kCollection = "NewerGuideEntity";

  int64_t Id = 0;
  bool HasShowProp1 = false;  // the tutorial of prop 1 (shuffle) has ended; likewise 2 to 4
  bool HasShowProp2 = false;
  bool HasShowProp3 = false;
  bool HasShowProp4 = false;
  bool HasGainBonus = false;     // the bonus-word tutorial was shown
  bool HasInstTutorial = false;  // the interstitial notice was explained

  static NewerGuideEntity CreateDefault() {
    NewerGuideEntity e;
    e.Id = 1;
    return e;
  }

  static void Describe(engine::store::Fields<NewerGuideEntity>& f) {
    using T = NewerGuideEntity;
    f.Field("HasShowProp1", &T::HasShowProp1);
    f.Field("HasShowProp2", &T::HasShowProp2);
    f.Field("HasShowProp3", &T::HasShowProp3);
    f.Field("HasShowProp4", &T::HasShowProp4);
    f.Field("HasGainBonus", &T::HasGainBonus);
    f.Field("HasInstTutorial", &T::HasInstTutorial);
  }
  bool operator==(const NewerGuideEntity&) const = default;
};

}  // namespace tessary
