#pragma once
// An opacity group: every renderer on its node and below it draws with its alpha
// multiplied by this alpha (groups nest by multiplying).
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1
};

}  // namespace engine
